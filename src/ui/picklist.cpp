#include "ui/picklist.h"

#include <cstring>

namespace {

// Header and end entries of a list table, as in a menu table.
constexpr int16_t kListHeaderCol = -1;
constexpr int16_t kListEndCol = -2;

// No chain of the program is longer than four lists; the bound only keeps
// a table that links a list back to itself from searching for ever.
constexpr int kMaxChainLength = 8;

bool reaches(const PickChain& chain, const PickItem* list, PickWrite write, const PickCode& built,
             const char* target, int depth, const char** leading);

// True when choosing `item` in `list` can end the chain in `target`.
bool itemReaches(const PickChain& chain, const PickItem* list, PickWrite write,
                 const PickCode& built, const char* target, const PickItem& item, int depth) {
  PickCode code;
  std::memcpy(code, built, sizeof code);
  writePick(code, write, item.code);
  const PickLink* link = nextLink(chain, list, item.code);
  if (!link) return std::strcmp(code, target) == 0;
  return reaches(chain, link->next, link->write, code, target, depth + 1, nullptr);
}

bool reaches(const PickChain& chain, const PickItem* list, PickWrite write, const PickCode& built,
             const char* target, int depth, const char** leading) {
  if (!list || list[0].col != kListHeaderCol || depth >= kMaxChainLength) return false;
  for (const PickItem* item = list + 1; item->col != kListEndCol; ++item) {
    if (!itemReaches(chain, list, write, built, target, *item, depth)) continue;
    if (leading) *leading = item->code;
    return true;
  }
  return false;
}

}  // namespace

void writePick(PickCode& code, PickWrite write, const char* chosen) {
  if (write == PickWrite::Whole) {
    std::memset(code, 0, sizeof code);
    if (chosen) std::strncpy(code, chosen, sizeof code - 1);
    return;
  }
  code[1] = chosen ? chosen[0] : 0;
  code[2] = 0;
}

const PickLink* nextLink(const PickChain& chain, const PickItem* list, const char* chosen) {
  if (!chain.links || !chosen) return nullptr;
  for (const PickLink* link = chain.links; link->from; ++link) {
    if (link->from != list) continue;
    if (!link->after || std::strcmp(link->after, chosen) == 0) return link;
  }
  return nullptr;
}

const char* codeLeadingTo(const PickChain& chain, const PickItem* list, PickWrite write,
                          const PickCode& built, const char* target) {
  if (!target || !list || list[0].col != kListHeaderCol) return nullptr;
  // The item that makes the code exactly the held one comes first, even
  // where the chain would go on after it: "O", an opportunity action whose
  // next list was cancelled, reopens on "O" itself.
  for (const PickItem* item = list + 1; item->col != kListEndCol; ++item) {
    PickCode code;
    std::memcpy(code, built, sizeof code);
    writePick(code, write, item->code);
    if (std::strcmp(code, target) == 0) return item->code;
  }
  const char* leading = nullptr;
  reaches(chain, list, write, built, target, 0, &leading);
  return leading;
}
