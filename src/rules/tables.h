// Rules tables loaded from "tab_*.dat" files: attack results per weapon or
// spell, critical results per critical type, moving-maneuver percentages.
// A file is a bare run of fixed-size rows; its kind follows from the code
// under which it is asked for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TableFile {
  char code[3] = {0, 0, 0};  // the two characters after "tab_"; NUL = empty entry
  std::vector<uint8_t> data;
};

constexpr int kTableSetSize = 30;

struct TableSet {
  std::array<TableFile, kTableSetSize> entries;
};

struct AttackRow {
  uint8_t low;
  uint8_t high;
  int8_t plateHits;
  char plateCrit;
  int8_t chainHits;
  char chainCrit;
  int8_t rigidHits;
  char rigidCrit;
  int8_t softHits;
  char softCrit;
  int8_t noneHits;
  char noneCrit;
};
static_assert(sizeof(AttackRow) == 12);

struct CriticalRow {
  uint8_t low;
  uint8_t high;
  uint8_t hits;  // 255 = the defender's maxHits
  uint8_t activityPenalty;
  uint8_t bleeding;
  uint8_t stun;
  char message[46];
};
static_assert(sizeof(CriticalRow) == 52);

struct ManeuverRow {
  int16_t low;
  int16_t high;
  uint8_t percent[9];  // difficulty index 0..8; 0 = fumble
  uint8_t unused;
};
static_assert(sizeof(ManeuverRow) == 14);
static_assert(offsetof(ManeuverRow, percent) == 4);

constexpr int kMaxAttackRows = 25;
constexpr int kMaxCriticalRows = 19;
constexpr int kMaxManeuverRows = 23;
constexpr size_t kMaxTableFileSize = 65535;

// Loads every ordinary file of `dir` whose name matches "tab_*.dat" (case
// ignored), in byte order of the names, at most 30; files above 65,535
// bytes are skipped. Empties the set first.
void loadTables(TableSet& set, const std::string& dir = ".");
void releaseTables(TableSet& set);
bool tablesLoaded(const TableSet& set);  // entry 0 in use

// Equal with ASCII letter case ignored; other bytes must match exactly.
// Table codes, table file names and the words of a table's text form
// compare this way.
bool equalsFolded(std::string_view a, std::string_view b);

// First entry in load order whose code matches, ASCII case ignored.
std::optional<std::span<const uint8_t>> findTable(const TableSet& set, std::string_view code);

// First row whose low <= value <= high, looking only at rows lying wholly
// inside the data and at most the layout's row limit.
std::optional<AttackRow> findAttackRow(std::span<const uint8_t> table, int value);
std::optional<CriticalRow> findCriticalRow(std::span<const uint8_t> table, int value);
std::optional<ManeuverRow> findManeuverRow(std::span<const uint8_t> table, int value);
