/*
 * Resets, clears, packs and fills roster slots in place, and reads and builds the short texts that
 * go with it. Packing takes two calls: cleanMonsterRecords moves the records and returns a slot
 * map, which followSlotMoves then applies to the IDs held in targets and modifiers. The
 * slotsChangedBy functions run the same clearing and packing on a copy, so a caller can learn the
 * effect before committing to it. The slots returned by addQuickCopies are what quickAddReport
 * turns into a message.
 */
#include "roster/maintenance.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "round/action.h"

void resetPartyRecords(Roster& roster, const CombatState& state) {
  for (int slot = kFirstPartySlot; slot <= kLastPartySlot; ++slot) {
    if (isEmpty(roster, slot)) continue;
    // The OB comes from the action the member still holds; actionOb also
    // leaves its mark on curDb and roundShieldDb, and curDb is set again
    // just below.
    const int16_t ob = actionOb(roster, state, slot);
    Combatant& c = roster[slot];
    c.curOb = ob;
    c.addOb = 0;
    c.curDb = c.baseDb;
    c.curHits = c.maxHits;
    c.curMm = c.maxMm;
    c.actPen = 0;
    c.bleeding = 0;
    c.stunned = 0;
    std::memset(c.targets, 0, sizeof c.targets);
    // Has to follow actionOb above, which needs the action still in place.
    std::memset(c.action, 0, sizeof c.action);
  }
}

void clearMonsterRecords(Roster& roster, int firstSlot, int lastSlot) {
  // Clamping keeps party slots out of reach whatever range is passed; a range that ends up
  // reversed clears nothing.
  if (firstSlot < kFirstMonsterSlot) firstSlot = kFirstMonsterSlot;
  if (lastSlot > kLastMonsterSlot) lastSlot = kLastMonsterSlot;
  for (int slot = firstSlot; slot <= lastSlot; ++slot) clearCombatant(roster[slot]);
}

SlotMoves cleanMonsterRecords(Roster& roster) {
  constexpr int kMonsterSlots = kLastMonsterSlot - kFirstMonsterSlot + 1;
  SlotMoves moves{};
  // 0 is a real party slot, so "gone" needs -1 rather than the zero fill.
  for (int slot = 0; slot < kSlotCount; ++slot) moves[static_cast<size_t>(slot)] = -1;
  for (int slot = kFirstPartySlot; slot <= kLastPartySlot; ++slot)
    moves[static_cast<size_t>(slot)] = slot;
  Combatant kept[kMonsterSlots];
  // The zeroed tail of this buffer is what empties the slots behind the last kept monster.
  std::memset(kept, 0, sizeof kept);
  int count = 0;
  for (int slot = kFirstMonsterSlot; slot <= kLastMonsterSlot; ++slot) {
    const Combatant& c = roster[slot];
    // With slot 10 at 5 hits, 11 empty, 12 at -3 and 13 at 0, the map reads 10 to 10, 13 to 11,
    // and -1 for 11 and 12.
    if (isEmpty(roster, slot) || c.curHits < 0) continue;
    moves[static_cast<size_t>(slot)] = kFirstMonsterSlot + count;
    kept[count++] = c;
  }
  for (int i = 0; i < kMonsterSlots; ++i) roster[kFirstMonsterSlot + i] = kept[i];
  return moves;
}

namespace {

// Rewrites the ID list in place: a monster ID follows its record or goes.
// Only the list's own text changes; the bytes after its terminator, which
// the files carry, stay as they were.
void followIds(char* ids, size_t size, const SlotMoves& moves) {
  const size_t length = fieldLength(ids, size);
  size_t out = 0;
  // `out` never passes `i`, so writing in place cannot overwrite an ID not yet read. If slot 10 is
  // gone and 11 moved to 10, "AB" becomes "A" and a zero byte.
  for (size_t i = 0; i < length; ++i) {
    const char id = ids[i];
    if (!isSlotId(id) || !isMonsterSlot(slotFromId(id))) {
      ids[out++] = id;
      continue;
    }
    const int to = moves[static_cast<size_t>(slotFromId(id))];
    if (to >= 0) ids[out++] = idFromSlot(to);
  }
  std::memset(ids + out, 0, length - out);
}

}  // namespace

// Apply a map once only: a second pass would take the new letters for old ones and move them
// again.
void followSlotMoves(Roster& roster, CombatState& state, const SlotMoves& moves) {
  for (Combatant& c : roster.slots) followIds(c.targets, sizeof c.targets, moves);
  for (Modifier& m : state.modifiers) followIds(m.ids, sizeof m.ids, moves);
}

namespace {

// Compares whole records byte by byte, so a monster that merely moves can mark both its old slot
// and its new one.
SlotSet changedSlots(const Roster& before, const Roster& after) {
  SlotSet changed;
  for (int slot = 0; slot < kSlotCount; ++slot)
    changed[static_cast<size_t>(slot)] =
        std::memcmp(&before[slot], &after[slot], sizeof(Combatant)) != 0;
  return changed;
}

}  // namespace

SlotSet slotsChangedByClear(const Roster& roster, int firstSlot, int lastSlot) {
  Roster after = roster;
  clearMonsterRecords(after, firstSlot, lastSlot);
  return changedSlots(roster, after);
}

SlotSet slotsChangedByClean(const Roster& roster) {
  Roster after = roster;
  cleanMonsterRecords(after);
  return changedSlots(roster, after);
}

void quickCopyName(const char* templateName, size_t templateSize, int number,
                   decltype(Combatant::name)& out) {
  constexpr size_t kMaxNameChars = sizeof out - 1;  // 21 and the terminator
  char suffix[16];
  const int suffixLength = std::snprintf(suffix, sizeof suffix, " %d", number);
  size_t keep = fieldLength(templateName, templateSize);
  // The number is never cut, only the name: " 12" takes 3 characters and leaves 18 of the 21.
  if (keep + static_cast<size_t>(suffixLength) > kMaxNameChars)
    keep = kMaxNameChars > static_cast<size_t>(suffixLength)
               ? kMaxNameChars - static_cast<size_t>(suffixLength)
               : 0;
  // `out` is wiped before the name is copied, so `templateName` must not point into it.
  std::memset(out, 0, sizeof out);
  std::memcpy(out, templateName, keep);
  std::memcpy(out + keep, suffix,
              std::min(static_cast<size_t>(suffixLength), kMaxNameChars - keep));
}

std::vector<int> addQuickCopies(Roster& roster, const Combatant& templ, int count) {
  std::vector<int> filled;
  for (int slot = kFirstMonsterSlot; slot <= kLastMonsterSlot; ++slot) {
    // The size of `filled` is both the stop test and the running number, so skipped slots leave no
    // gap in the names.
    if (static_cast<int>(filled.size()) >= count) break;
    if (!isEmpty(roster, slot)) continue;
    Combatant& c = roster[slot];
    c = templ;
    filled.push_back(slot);
    quickCopyName(templ.name, sizeof templ.name, static_cast<int>(filled.size()), c.name);
  }
  return filled;
}

namespace {

// "B-D", "B, D-E": the slots' IDs, each run of neighbours as its ends.
std::string slotRuns(const std::vector<int>& slots) {
  std::string out;
  // Runs are found only in ascending slots: 11, 13, 14 gives "B", then "D-E".
  for (size_t i = 0; i < slots.size();) {
    size_t end = i;
    while (end + 1 < slots.size() && slots[end + 1] == slots[end] + 1) ++end;
    if (!out.empty()) out += ", ";
    out += idFromSlot(slots[i]);
    if (end > i) {
      out += '-';
      out += idFromSlot(slots[end]);
    }
    i = end + 1;
  }
  return out;
}

}  // namespace

std::string quickAddReport(const Roster& roster, const std::vector<int>& slots, int asked) {
  if (slots.empty()) return "No empty monster slot: nothing added";
  // Names are read from the roster, so call this while the copies still stand in their slots.
  std::string line = "Added " + fieldText(roster[slots.front()].name);
  if (slots.size() > 1) line += " - " + fieldText(roster[slots.back()].name);
  line += " in " + slotRuns(slots);
  if (static_cast<int>(slots.size()) < asked)
    line += ": " + std::to_string(slots.size()) + " of " + std::to_string(asked) +
            ", no empty monster slot left";
  return line;
}

bool scanNumber(const char* text, int& value) {
  const char* p = text;
  while (*p != 0 && std::isspace(static_cast<unsigned char>(*p))) ++p;
  const char* digits = p;
  if (*digits == '+' || *digits == '-') ++digits;
  // strtol returns 0 for text without digits, so this test tells that from a real "0"; `value`
  // stays untouched on failure.
  if (!std::isdigit(static_cast<unsigned char>(*digits))) return false;
  errno = 0;
  const long n = std::strtol(p, nullptr, 10);
  // Where long is wider than int the comparison catches the excess; where they are equal only
  // ERANGE does, and the sign of n tells which end was passed.
  if (n > INT_MAX || (errno == ERANGE && n > 0))
    value = INT_MAX;
  else if (n < INT_MIN || (errno == ERANGE && n < 0))
    value = INT_MIN;
  else
    value = static_cast<int>(n);
  return true;
}
