// The text form of attack, critical and maneuver tables, as read and
// written by skirmora-data. A description compiles to the exact bytes the
// program loads from a "tab_*.dat" file, and any such file prints back as
// a description that compiles to the same bytes (see README, "Table files
// and skirmora-data").
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class TableKind { Attack, Critical, Maneuver };

std::optional<TableKind> tableKindFromName(std::string_view name);
const char* tableKindName(TableKind kind);
size_t tableRowSize(TableKind kind);
int tableRowLimit(TableKind kind);

struct TableBuild {
  bool ok = false;
  TableKind kind = TableKind::Attack;
  std::vector<uint8_t> bytes;
  // "FILE:LINE: text", in line order. Any error means no bytes to write.
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

// `fileName` only labels the messages.
TableBuild buildTableFromText(std::string_view text, std::string_view fileName);

struct TableShow {
  std::string text;
  // What the text cannot carry (trailing bytes, rows past the limit, the
  // unused maneuver byte, bytes after a message's terminator): a rebuild
  // differs from the file exactly there.
  std::vector<std::string> warnings;
};

TableShow showTableAsText(std::span<const uint8_t> bytes, TableKind kind,
                          std::string_view fileName);
