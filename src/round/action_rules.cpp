/*
 * Derives OB, DB and initiative from the action code, the record's weapon figures and the
 * modifiers in the combat state. currentOb calls actionOb first and then applies penalties, so
 * both write to the record, while baseInitiative only reads it. The roster overloads look up the
 * slot and pass its record on.
 */
#include "round/action_rules.h"

#include "round/modifiers.h"
#include "rules/dice.h"

namespace {

int16_t orNine(int16_t init) { return init == 0 ? 9 : init; }

bool isOneOf(char c, const char* set) {
  if (c == 0) return false;
  for (; *set; ++set)
    if (*set == c) return true;
  return false;
}

}  // namespace

int16_t actionOb(Combatant& c, const CombatState& state, int slot) {
  c.curDb = static_cast<int16_t>(c.baseDb + modifierSum(state, 'D', slot));
  if (c.action[0] == 0) return c.meleeOb;
  char k = c.action[0];
  const char second = c.action[1];
  if (second == '1') return 0;
  if (second == '2' || second == '3' || second == '5') k = second;
  switch (k) {
    case '0':
    case '5':
    case '9':
    case 'I':
      // The shield is taken over here only when meleeWeapon starts with "1"; otherwise
      // roundShieldDb keeps its earlier value.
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
  int16_t ob = static_cast<int16_t>(weaponOb - c.actPen + modifierSum(state, 'A', slot));
  if (c.maxHits / 2 > c.curHits) ob = static_cast<int16_t>(ob - 20);
  // Halving comes last and drops the fraction: 55 becomes 27.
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
      // A parry in phase 2 uses the melee Init, with 0 read as 9.
      if (s == 'P') return orNine(c.meleeInit);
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
  // The value scales the die: 3 rolls up to 30, so a low value tends to stay low.
  return static_cast<int16_t>(rollDie(random, 10 * v));
}
