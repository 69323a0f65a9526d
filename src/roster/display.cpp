#include "roster/display.h"

#include <cstdio>

int hitPercent(const Combatant& c) {
  if (c.maxHits == 0) return 0;
  return static_cast<int32_t>(c.curHits) * 100 / c.maxHits;
}

namespace {

// A field as it may be shown: a record of stray bytes cannot move the
// cursor or spill over the neighbouring cells and the frame.
std::string text(const char* field, size_t size) { return shownText(fieldText(field, size)); }

}  // namespace

std::string displayCell(const Combatant& c, int slot) {
  const char id = idFromSlot(slot);
  const std::string name = text(c.name, sizeof c.name);
  const std::string armor = text(c.armor, sizeof c.armor);
  const std::string weapon = text(c.meleeWeapon, sizeof c.meleeWeapon);
  const std::string action = text(c.action, sizeof c.action);
  char line[96];
  std::snprintf(line, sizeof line, "%c %-9.9s %d%%/%s/%s %2.2s", id, name.c_str(), hitPercent(c),
                armor.c_str(), weapon.c_str(), action.c_str());
  return line;
}

CellPlace cellPlace(int slot) {
  if (slot >= 0 && slot <= 8) return {slot % 3 + 1, slot / 3 == 0 ? 1 : slot / 3 == 1 ? 28 : 54};
  if (slot >= 10 && slot <= 30) {
    int i = slot - 10;
    return {i % 7 + 1, i / 7 == 0 ? 1 : i / 7 == 1 ? 28 : 54};
  }
  return {0, 0};
}
