#include "rules/tables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool equalsFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  return true;
}

namespace {

// "tab_*.dat" with letter case ignored; the star may match nothing.
bool matchesTablePattern(std::string_view name) {
  if (name.size() < 8) return false;
  return equalsFolded(name.substr(0, 4), "tab_") &&
         equalsFolded(name.substr(name.size() - 4), ".dat");
}

// Reads the whole file, refusing anything above the size limit. A read of
// one byte more than the limit tells a too-large file apart without
// trusting a size taken before the open.
bool readBounded(const std::filesystem::path& path, std::vector<uint8_t>& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::vector<uint8_t> buffer(kMaxTableFileSize + 1);
  size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed || got > kMaxTableFileSize) return false;
  buffer.resize(got);
  buffer.shrink_to_fit();
  out = std::move(buffer);
  return true;
}

template <typename Row>
std::optional<Row> findRow(std::span<const uint8_t> table, int value, int rowLimit) {
  size_t rows = std::min(table.size() / sizeof(Row), static_cast<size_t>(rowLimit));
  for (size_t i = 0; i < rows; ++i) {
    Row row;
    std::memcpy(&row, table.data() + i * sizeof(Row), sizeof(Row));
    if (row.low <= value && value <= row.high) return row;
  }
  return std::nullopt;
}

}  // namespace

void loadTables(TableSet& set, const std::string& dir) {
  releaseTables(set);

  // A directory's own order looks random to a user; byte order of the
  // names makes "the first 30" and "the first loaded" predictable.
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!matchesTablePattern(name)) continue;
    std::error_code statEc;
    if (!std::filesystem::is_regular_file(it->path(), statEc)) continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());

  size_t next = 0;
  for (const std::string& name : names) {
    if (next >= set.entries.size()) break;
    TableFile& entry = set.entries[next];
    if (!readBounded(std::filesystem::path(dir.empty() ? "." : dir) / name, entry.data)) continue;
    entry.code[0] = name[4];
    entry.code[1] = name[5];
    entry.code[2] = 0;
    ++next;
  }
}

void releaseTables(TableSet& set) {
  for (auto& e : set.entries) {
    e.code[0] = 0;
    e.code[1] = 0;
    e.code[2] = 0;
    e.data.clear();
    e.data.shrink_to_fit();
  }
}

bool tablesLoaded(const TableSet& set) { return set.entries[0].code[0] != 0; }

int tableCount(const TableSet& set) {
  int n = 0;
  while (n < kTableSetSize && set.entries[static_cast<size_t>(n)].code[0] != 0) ++n;
  return n;
}

std::optional<std::span<const uint8_t>> findTable(const TableSet& set, std::string_view code) {
  // Callers may pass a whole fixed text field; only the part before its
  // terminator is the code.
  code = code.substr(0, std::min(code.size(), code.find('\0')));
  for (const TableFile& e : set.entries) {
    if (e.code[0] == 0) break;
    if (equalsFolded(std::string_view(e.code, std::strlen(e.code)), code))
      return std::span<const uint8_t>(e.data);
  }
  return std::nullopt;
}

std::optional<AttackRow> findAttackRow(std::span<const uint8_t> table, int value) {
  return findRow<AttackRow>(table, value, kMaxAttackRows);
}

std::optional<CriticalRow> findCriticalRow(std::span<const uint8_t> table, int value) {
  return findRow<CriticalRow>(table, value, kMaxCriticalRows);
}

std::optional<ManeuverRow> findManeuverRow(std::span<const uint8_t> table, int value) {
  return findRow<ManeuverRow>(table, value, kMaxManeuverRows);
}
