// Rules tables loaded from "tab_*.dat" files: attack results per weapon or
// spell, critical results per critical type, moving-maneuver percentages.
// A file is a bare run of fixed-size rows; its kind follows from the code
// under which it is asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/table_set.h"

// Loads every ordinary file of `dir` whose name matches "tab_*.dat" (case
// ignored), in byte order of the names, at most 30; files above 65,535
// bytes are skipped. Empties the set first.
void loadTables(TableSet& set, const std::string& dir = ".");
void releaseTables(TableSet& set);
bool tablesLoaded(const TableSet& set);  // entry 0 in use
int tableCount(const TableSet& set);     // entries in use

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
