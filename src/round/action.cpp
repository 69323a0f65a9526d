/*
 * Turns a combatant's action code into figures and writes them to its record: OB, DB, initiative,
 * targets, and the pages that list who may act. The routines branch on the first two characters of
 * `action` and read a zero first byte as no action. currentOb builds on actionOb, which also
 * rewrites curDb, so asking for an OB changes the record. settleInitiative starts from
 * baseInitiative and may pass the result on to rollInitiative.
 */
#include "round/action.h"

#include <algorithm>
#include <cstring>

#include "round/timed_effects.h"
#include "rules/dice.h"

namespace {

// strchr also finds the closing zero of `set`, so without the first test an absent character would
// match.
bool isOneOf(char c, const char* set) { return c != 0 && std::strchr(set, c) != nullptr; }

bool sameSide(int a, int b) { return (isParty(a) && isParty(b)) || (isMonster(a) && isMonster(b)); }

int16_t orNine(int16_t init) { return init == 0 ? 9 : init; }

}  // namespace

// A slot without a name is empty whatever stale figures it still holds
// (a combatant is removed by clearing its name).
bool isListedForActions(const Combatant& c) {
  return c.name[0] != 0 && c.curHits > 0 && c.action[0] != 'I';
}

std::vector<ActionPage> buildActionPages(const Roster& roster, int first, int last) {
  std::vector<int> order;
  std::vector<int> idle;
  for (int slot = first; slot <= last; ++slot) {
    const Combatant& c = roster[slot];
    if (!isListedForActions(c)) continue;
    (c.action[0] == '0' ? idle : order).push_back(slot);
  }
  order.insert(order.end(), idle.begin(), idle.end());

  std::vector<ActionPage> pages;
  for (size_t i = 0; i < order.size(); ++i) {
    // A page is opened just before a slot goes on it, so 12 slots give pages of 10 and 2, and an
    // empty order gives none.
    if (i % kActionPageRows == 0) pages.emplace_back();
    ActionPage& page = pages.back();
    page.slots[static_cast<size_t>(page.rows++)] = order[i];
  }
  return pages;
}

int actionWindowHeight(int rows) { return std::max(rows, 6) + 3; }

void refreshRowFigures(Roster& roster, const CombatState& state, int slot) {
  Combatant& c = roster[slot];
  c.curMm = static_cast<int16_t>(c.maxMm - c.actPen + modifierSum(state, 'M', slot));
  // This call refreshes curDb as well, through actionOb.
  c.curOb = currentOb(roster, state, slot);
}

void setActionCode(char (&action)[3], const char* code) {
  // Clearing first and copying at most two characters keeps the last byte zero; a null code leaves
  // the field empty.
  std::memset(action, 0, sizeof action);
  if (code) std::strncpy(action, code, sizeof action - 1);
}

void targetSelf(Combatant& c, int slot) {
  std::memset(c.targets, 0, sizeof c.targets);
  c.targets[0] = idFromSlot(slot);
}

// The charge and the halving are applied in place, so they build up with each call: with a second
// "P", curOb 75 becomes 37, then 18.
void applyConfirmedAction(Combatant& c, int slot) {
  const char first = c.action[0];
  const char second = first == 0 ? 0 : c.action[1];
  if ((first == '1' && second == 'C') || (first == '2' && second == 'L'))
    c.charges = static_cast<int16_t>(c.charges + 1);
  if (second == 'P') {
    c.curOb = static_cast<int16_t>(c.curOb / 2);
  } else if (second == 'L') {
    if (first == '2') targetSelf(c, slot);
  } else if (!isOneOf(second, "1235ABFIORSW")) {
    // Reached by any other second character and by none at all; targets entered before are
    // overwritten.
    targetSelf(c, slot);
  }
}

TargetVerdict checkTargetList(Roster& roster, int slot) {
  Combatant& c = roster[slot];
  const char first = c.action[0];
  const char second = first == 0 ? 0 : c.action[1];
  constexpr size_t kSize = sizeof c.targets;

  if (c.targets[0] == 0) {
    if (first == 'O') {
      c.curInit = 0;
      return TargetVerdict::Accept;
    }
    if (second == 'C' || second == 0) return TargetVerdict::Accept;
    return TargetVerdict::RefuseQuietly;
  }

  // Blanks between IDs are squeezed out; anything else that names no
  // combatant is refused before the list is looked at.
  size_t i = 0;
  while (i < kSize && c.targets[i] != 0) {
    const char ch = c.targets[i];
    if (ch == ' ') {
      size_t end = i;
      while (end < kSize && c.targets[end] == ' ') ++end;
      // With "A  B", i is 1 and end is 3: B moves to index 1 and the two freed bytes at the end
      // are zeroed, or old IDs would remain there. i stays put so that the moved byte is checked
      // next.
      std::memmove(c.targets + i, c.targets + end, kSize - end);
      std::memset(c.targets + kSize - (end - i), 0, end - i);
      continue;
    }
    if (!isSlotId(ch)) return TargetVerdict::Refuse;
    ++i;
  }

  bool warn = false;
  for (size_t k = 0; k < kSize && c.targets[k] != 0; ++k) {
    const int t = slotFromId(c.targets[k]);
    // An empty slot refuses the whole list, even when an earlier ID has already set the warning.
    if (isEmpty(roster, t)) return TargetVerdict::Refuse;
    // Own side matters only for these second characters; a target without hits warns for every
    // code except "2L".
    if (sameSide(slot, t) && isOneOf(second, "ASWILFORB"))
      warn = true;
    else if (roster[t].curHits < 1)
      warn = true;
  }
  if (warn && !(first == '2' && second == 'L')) return TargetVerdict::AcceptWithWarning;
  return TargetVerdict::Accept;
}

void settleInitiative(Combatant& c, bool monster, const SystemConfig& config, RandomState& random) {
  const char first = c.action[0];
  if (first == 'I' || first == '0' || first == 0 || config.useInitiatives != 1) {
    c.curInit = 0;
    return;
  }
  // The first initiative of the round is kept; but 0, left by "None",
  // "Inactive" or a waiting opportunity action, is no initiative at all and
  // would keep the new action out of the order.
  if (c.initSet != 0 && c.curInit != 0) return;
  c.initSet = 1;
  c.curInit = baseInitiative(c);
  if ((monster || config.systemGeneratedInit == 1) && c.curInit < 11)
    c.curInit = rollInitiative(random, c.curInit);
  // Added after the roll so that it does not widen the die. Half is rounded down: with maxHits 41,
  // 20 hits go free and 19 cost 15.
  if (c.curHits < c.maxHits / 2) c.curInit = static_cast<int16_t>(c.curInit + 15);
}

int16_t actionOb(Combatant& c, const CombatState& state, int slot) {
  // Set before any return, so curDb is fresh even without an action.
  c.curDb = static_cast<int16_t>(c.baseDb + modifierSum(state, 'D', slot));
  if (c.action[0] == 0) return c.meleeOb;
  char k = c.action[0];
  const char second = c.action[1];
  if (second == '1') return 0;
  // The second character picks the weapon: "O3" is handled as "3" and yields the thrown OB.
  if (second == '2' || second == '3' || second == '5') k = second;
  switch (k) {
    case '0':
    case '5':
    case '9':
    case 'I':
      if (c.meleeWeapon[0] == '1') c.roundShieldDb = c.shieldDb;
      if (k == 'I' || k == '0') c.curOb = c.meleeOb;
      return c.meleeOb;
    case '2':
      return c.missileOb;
    case '3':
      c.roundShieldDb = c.shieldDb;
      return c.thrownOb;
    default:
      return c.meleeOb;
  }
}

int16_t actionOb(Roster& roster, const CombatState& state, int slot) {
  return actionOb(roster[slot], state, slot);
}

int16_t currentOb(Combatant& c, const CombatState& state, int slot) {
  const int16_t weaponOb = actionOb(c, state, slot);
  // The order matters, since stun halves the wound penalty too: 80 - 10 + 5 = 75, below half hits
  // 55, stunned 27.
  int16_t ob = static_cast<int16_t>(weaponOb - c.actPen + modifierSum(state, 'A', slot));
  if (c.maxHits / 2 > c.curHits) ob = static_cast<int16_t>(ob - 20);
  if (c.stunned > 0) ob = static_cast<int16_t>(ob / 2);
  return ob;
}

int16_t currentOb(Roster& roster, const CombatState& state, int slot) {
  return currentOb(roster[slot], state, slot);
}

int16_t baseInitiative(const Combatant& c) {
  const char first = c.action[0];
  if (first == 0) return orNine(c.meleeInit);
  const char s = c.action[1];
  char k = first;
  // Tested before the phase, so "5F" gives 3 whatever the melee Init is.
  if (isOneOf(s, "CFIORSW1")) return 3;
  if (s == 'A' && (first == 'O' || first == '1')) return 3;
  // The plain attack codes "5A", "2A" and "3A" take the Init of their
  // weapon, as the parry and opportunity codes of the same phases do.
  if (s == 'A' || s == '2' || s == '3' || s == '5') k = (s == 'A') ? first : s;
  switch (k) {
    case '1':
      return 3;
    case '2':
      if (s == 'L') return 2;
      if (s == 'P') return orNine(c.meleeInit);
      // The weapon's own Init counts only with a positive OB; otherwise the action falls to 9.
      return (c.missileOb > 0 && c.missileInit != 0) ? c.missileInit : 9;
    case '3':
      return (c.thrownOb > 0 && c.thrownInit != 0) ? c.thrownInit : 9;
    case '4':
    case '6':
      return 5;
    case '5':
    case '9':
      return c.meleeOb > 0 ? orNine(c.meleeInit) : 9;
    case '7':
      return 7;
    default:
      return 9;
  }
}

int16_t rollInitiative(RandomState& random, int16_t v) {
  return static_cast<int16_t>(rollDie(random, 10 * v));
}
