/*
 * Builds the one-line text of a roster cell and works out the row and column where it stands.
 */
#include "roster/display_cell.h"

#include <cstdio>
#include <string_view>

int hitPercent(const Combatant& c) {
  if (c.maxHits == 0) return 0;
  // Multiplying before dividing keeps the fraction: 45 of 60 hits gives 4500 / 60 = 75.
  return static_cast<int32_t>(c.curHits) * 100 / c.maxHits;
}

namespace {

// The view carries no terminator of its own, so callers must pass its length to printf or copy it
// first.
std::string_view text(const char* field, size_t size) {
  return std::string_view(field, fieldLength(field, size));
}

}  // namespace

std::string displayCell(const Combatant& c, int slot) {
  const char id = slot < 10 ? static_cast<char>('0' + slot) : static_cast<char>('A' + slot - 10);
  const std::string_view name = text(c.name, sizeof c.name);
  const std::string_view armor = text(c.armor, sizeof c.armor);
  const std::string_view weapon = text(c.meleeWeapon, sizeof c.meleeWeapon);
  const std::string_view action = text(c.action, sizeof c.action);
  char line[96];
  std::snprintf(line, sizeof line, "%c %-9.9s %d%%/%.*s/%.*s %2.2s", id,
                std::string(name).c_str(), hitPercent(c), static_cast<int>(armor.size()),
                armor.data(), static_cast<int>(weapon.size()), weapon.data(),
                std::string(action).c_str());
  return line;
}

CellPlace cellPlace(int slot) {
  if (slot >= 0 && slot <= 8) return {slot % 3 + 1, slot / 3 == 0 ? 1 : slot / 3 == 1 ? 28 : 54};
  if (slot >= 10 && slot <= 30) {
    int i = slot - 10;
    // Seven rows to a column: slot 18 gives i = 8, so row 2, column 28.
    return {i % 7 + 1, i / 7 == 0 ? 1 : i / 7 == 1 ? 28 : 54};
  }
  return {0, 0};
}
