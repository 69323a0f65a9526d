#include "rules/tables.h"

void loadTables(TableSet& set, const std::string&) { releaseTables(set); }

void releaseTables(TableSet& set) {
  for (auto& e : set.entries) {
    e.code[0] = 0;
    e.data.clear();
    e.data.shrink_to_fit();
  }
}

bool tablesLoaded(const TableSet& set) { return set.entries[0].code[0] != 0; }

std::optional<std::span<const uint8_t>> findTable(const TableSet&, std::string_view) {
  return std::nullopt;
}

std::optional<AttackRow> findAttackRow(std::span<const uint8_t>, int) { return std::nullopt; }
std::optional<CriticalRow> findCriticalRow(std::span<const uint8_t>, int) { return std::nullopt; }
std::optional<ManeuverRow> findManeuverRow(std::span<const uint8_t>, int) { return std::nullopt; }
