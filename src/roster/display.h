// The text of one roster display cell: ID, name, hit percentage, armor,
// melee weapon and action.
#pragma once

#include <string>

#include "model/combatant.h"

// Hits in percent of maxHits, truncated toward zero; 0 when maxHits is 0.
int hitPercent(const Combatant& c);
// "%c %-9.9s %d%%/%s/%s %2.2s"; text fields are cut to their storage, so
// a record without terminators still gives a bounded line.
std::string displayCell(const Combatant& c, int slot);

struct CellPlace {
  int row;
  int col;
};
// Where a slot's cell stands in its display window (party 0-8, monsters
// 10-30); row 0 for slots that have no cell (slot 9).
CellPlace cellPlace(int slot);
