#include "round/sequence.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "round/action.h"
#include "round/timed_effects.h"

const char* const phaseTitles[10] = {
    "",
    "--< Spells >--",
    "--< Missiles >--",
    "--< Thrown Missiles >--",
    "--< M & M >--",
    "--< Attack >--",
    "--< Move >--",
    "--< Static M&M >--",
    "",
    "--< Special >--",
};

namespace {

bool hasName(const Combatant& c) { return c.name[0] != 0; }
bool hasTargets(const Combatant& c) { return c.targets[0] != 0; }

// A target ID as the round engine reads it: "0"-"9" and "A"-"U".
bool targetSlot(char id, int& slot) {
  if (!isSlotId(id)) return false;
  slot = slotFromId(id);
  return true;
}

// The order being built. The plain shift of the positions 1..pos down by
// one drops the entry at position 0 when it is taken; the builder keeps
// such entries below position 0 instead, in their order, and packs them
// back into the 130 positions when the build is done. Placement only ever
// looks at positions 5 and up, so the entries below 0 never sort by
// position, and no combatant is lost.
class OrderBuilder {
 public:
  OrderBuilder() { cells_.fill(-1); }
  int16_t& operator[](int pos) { return cells_[static_cast<size_t>(pos + kBelow)]; }

  // Puts `slot` at `pos` ahead of the entry there.
  void placeAhead(int pos, int16_t slot) {
    if ((*this)[pos] != -1) shiftDown(pos);
    (*this)[pos] = slot;
  }

  // Moves the entries at positions 1..pos down by one, whether or not
  // `pos` is taken, and puts `slot` at `pos`: the places below then lie
  // one lower for the combatants still to be placed.
  void shiftAndPlace(int pos, int16_t slot) {
    shiftDown(pos);
    (*this)[pos] = slot;
  }

  void store(CombatState& state) {
    // The entries below 0 and as many above as are needed to make room
    // for them are packed, in their order, into the lowest positions.
    int top = 0;
    int count = 0;
    for (int p = lowest_; p < 0; ++p) count += (*this)[p] != -1;
    if (count > 0) {
      for (top = 0; top < kOrderPositions; ++top) {
        count += (*this)[top] != -1;
        if (count <= top + 1) break;
      }
      std::vector<int16_t> packed;
      for (int p = top; p >= lowest_; --p)
        if ((*this)[p] != -1) packed.push_back((*this)[p]);
      for (int p = lowest_; p <= top; ++p) (*this)[p] = -1;
      for (size_t i = 0; i < packed.size(); ++i) (*this)[top - static_cast<int>(i)] = packed[i];
    }
    for (int p = 0; p < kOrderPositions; ++p) state.roundOrder[static_cast<size_t>(p)] = (*this)[p];
  }

 private:
  void shiftDown(int pos) {
    int from = 1;
    if ((*this)[0] != -1) {
      if (lowest_ == -kBelow) return;  // more entries than slots: cannot happen
      from = lowest_;
      --lowest_;
    }
    for (int k = from; k <= pos; ++k) (*this)[k - 1] = (*this)[k];
  }

  static constexpr int kBelow = kSlotCount;
  std::array<int16_t, kBelow + kOrderPositions> cells_{};
  int lowest_ = 0;  // lowest position in use below 0 (0 when none)
};

}  // namespace

void prepareRound(Roster& roster, CombatState& state, const SystemConfig& config) {
  for (int slot = 0; slot < kSlotCount; ++slot) roster[slot].attackersThisRound = 0;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    Combatant& c = roster[slot];
    if (c.action[0] == 0) {
      c.curOb = currentOb(roster, state, slot);
      // currentOb has added the defence modifiers; the round starts from
      // the plain figures for a combatant without an action.
      c.curDb = c.baseDb;
      c.roundShieldDb = c.shieldDb;
    }
    // Stale records of empty slots must not count as attackers.
    if (!hasName(c)) continue;
    const char second = c.action[1];
    const bool weaponAttack = second == 'A' || second == '2' || second == '3' || second == '5';
    if (!weaponAttack || c.action[0] == '1') continue;
    int16_t lowest = 120;
    bool aimed = false;
    const size_t n = fieldLength(c.targets);
    for (size_t i = 0; i < n; ++i) {
      int t = 0;
      if (!targetSlot(c.targets[i], t)) continue;
      Combatant& target = roster[t];
      target.attackersThisRound = static_cast<int16_t>(target.attackersThisRound + 1);
      lowest = std::min(lowest, target.curInit);
      aimed = true;
    }
    // A waiting opportunity action (no targets) keeps its initiative of 0.
    if (config.useInitiatives == 1 && c.action[0] == 'O' && aimed)
      c.curInit = static_cast<int16_t>(lowest - 1);
  }
}

int phasePosition(int key) { return key % 50 + 65; }

int initiativePosition(int key) {
  int pos = std::clamp(key, 10, 120);
  if (pos < 30) pos = 30 - ((30 - pos) % 5);
  if (pos > 100) pos = 100 + ((pos - 100) % 5);
  return pos;
}

bool buildSequence(Roster& roster, CombatState& state, const SystemConfig& config, int phase) {
  clearRoundOrder(state);
  OrderBuilder order;
  bool placed = false;
  if (config.useInitiatives != 1) {
    const char digit = static_cast<char>('0' + phase);
    for (int slot = 0; slot < kSlotCount; ++slot) {
      Combatant& c = roster[slot];
      if (!hasName(c) || !hasTargets(c) || c.action[0] != digit) continue;
      const int key = static_cast<int16_t>(c.maxMm - c.actPen + modifierSum(state, 'M', slot)) / 2;
      const int pos = phasePosition(key);
      placed = true;
      const int16_t s = static_cast<int16_t>(slot);
      int free = -1;
      for (int p = pos; p >= pos - 9; --p) {
        if (order[p] == -1) {
          free = p;
          break;
        }
      }
      if (free >= 0) {
        order[free] = s;
        continue;
      }
      const int tenth = pos - 10;
      const int16_t occupant = order[tenth];
      if (occupant == -1)
        order[tenth] = s;
      else if (roster[occupant].curMm < c.curMm)
        order.placeAhead(tenth, s);
      else
        order.shiftAndPlace(tenth - 1, s);
    }
  } else {
    for (int slot = kSlotCount - 1; slot >= 0; --slot) {
      Combatant& c = roster[slot];
      if (!hasName(c) || !hasTargets(c) || c.curInit == 0) continue;
      placed = true;
      const int16_t key = static_cast<int16_t>((100 - c.curInit) / 2 + 3 * c.level + c.curMm + 25);
      c.curInit = key;
      order.placeAhead(initiativePosition(key), static_cast<int16_t>(slot));
    }
  }
  order.store(state);
  state.orderMarker = placed ? 1 : -1;
  return placed;
}

std::vector<int> leftOutOfInitiative(const Roster& roster) {
  std::vector<int> slots;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const Combatant& c = roster[slot];
    const char first = c.action[0];
    if (!hasName(c) || !hasTargets(c) || c.curHits < 1 || c.curInit != 0) continue;
    if (first == 0 || first == '0' || first == 'I') continue;
    slots.push_back(slot);
  }
  return slots;
}

std::string leftOutLine(const Roster& roster, const std::vector<int>& slots) {
  std::string line = "No initiative, left out: ";
  for (size_t i = 0; i < slots.size(); ++i) {
    if (i > 0) line += ", ";
    line += fieldText(roster[slots[i]].name);
  }
  return line;
}

void updateCombatantAtRoundEnd(Roster& roster, CombatState& state, const SystemConfig& config,
                               int slot) {
  Combatant& c = roster[slot];
  c.curHits = static_cast<int16_t>(c.curHits - c.bleeding + modifierSum(state, 'H', slot));
  c.curHits = std::min(c.curHits, c.maxHits);
  c.curMm = static_cast<int16_t>(c.maxMm - c.actPen + modifierSum(state, 'M', slot));
  c.roundShieldDb = 0;
  c.addOb = 0;
  c.curOb = currentOb(roster, state, slot);
  c.attackersThisRound = 0;
  c.bleeding = static_cast<int16_t>(c.bleeding + c.roundBleeding);
  c.roundHits = 0;
  c.roundActPen = 0;
  c.roundBleeding = 0;
  c.roundStun = 0;
  c.curInit = 0;
  c.initSet = 0;
  const char first = c.action[0];
  if (config.useInitiatives == 1 && first != 0 && first != 'I' && first != '0') {
    c.curInit = baseInitiative(c);
    if (c.curInit < 11) c.curInit = rollInitiative(state.random, c.curInit);
    if (c.maxHits / 2 > c.curHits) c.curInit = static_cast<int16_t>(c.curInit + 15);
  }
  if (c.stunned > 0) {
    c.stunned = static_cast<int16_t>(c.stunned - 1);
    if (c.stunned > 0) {
      setActionCode(c.action, "9");
      c.curDb = static_cast<int16_t>(c.curDb + c.curOb + c.roundShieldDb);
    } else {
      setActionCode(c.action, "5A");
      c.curOb = currentOb(roster, state, slot);
    }
  }
  if (c.curHits < 1) setActionCode(c.action, "IN");
}
