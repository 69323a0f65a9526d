/*
 * Works out one actor's action against one target: what kind of action it is, its figures, the
 * text to show and the changes to the roster. actionKind selects the resolution, attackFigures or
 * baseResistance supplies the numbers, and the line builders format them. applyAttackResult then
 * charges the entered result to the target; settleDeath and settleStun follow in that order, since
 * both judge the hits and stun it left and the second reads the action code the first may have
 * set. The state lives in the Roster and CombatState passed in, and nothing is kept here between
 * calls.
 */
#include "round/walkthrough.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "model/format_text.h"
#include "round/action.h"
#include "round/timed_effects.h"
#include "rules/dice.h"

namespace {

std::string nameOf(const Roster& roster, int slot) { return fieldText(roster[slot].name); }

// Falls in steps as the target's level rises: 50 at level 1 or below, 30 at 5, 15 at 10, 5 at 15,
// and a flat 1 beyond. The bands must be tested in ascending order, since each test relies on the
// earlier ones having failed.
int targetPart(int level) {
  if (level <= 1) return 50;
  if (level <= 5) return 55 - 5 * level;
  if (level <= 10) return 45 - 3 * level;
  if (level <= 15) return 35 - 2 * level;
  return 1;
}

// Beyond level 15 the caster part stays where level 15 left it.
int casterPart(int level) {
  if (level <= 1) return 0;
  if (level <= 5) return 5 * level - 5;
  if (level <= 10) return 3 * level + 5;
  return 2 * std::min(level, 15) + 15;
}

// A phase digit as the kind the walk resolves it as.
ActionKind kindOfDigit(int digit) {
  switch (digit) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
      // The cast holds only while the enumerators keep the values of their digits; renumbering
      // ActionKind would redirect actions without an error.
      return static_cast<ActionKind>(digit);
    // Takes 0 and 8, and also values that are no digit at all: an empty code in initiative mode
    // arrives as -48.
    default:
      return ActionKind::Aftermath;
  }
}

}  // namespace

// The second character is tested first, so "O2" is a missile in either mode, whatever the phase. A
// letter there, as in "1C", falls through to the phase or to the leading digit.
ActionKind actionKind(const char* action, bool initiativeMode, int phase) {
  const char c0 = action[0];
  // An empty code ends at its first byte, so the second may be left over from an earlier action
  // and must not be read as a digit.
  const char c1 = c0 == 0 ? 0 : action[1];
  if (c1 == '1' || c1 == '2' || c1 == '3' || c1 == '5' || c1 == '6') return kindOfDigit(c1 - '0');
  if (!initiativeMode) return kindOfDigit(phase);
  if (c0 > '9') return ActionKind::Spell;
  return kindOfDigit(c0 - '0');
}

bool actsInPhase(const char* action, bool initiativeMode, int phase) {
  if (initiativeMode) return action[0] != 0 && action[0] != '0' && action[0] != 'I';
  return action[0] == '0' + phase || action[0] == 'O';
}

int16_t baseResistance(int targetLevel, int casterLevel, int16_t resistanceMods) {
  // Target level 6 gives 27 and caster level 10 gives 35; with modifiers of 5 the base is 27 + 35
  // - 5 = 57.
  return static_cast<int16_t>(targetPart(targetLevel) + casterPart(casterLevel) - resistanceMods);
}

int walkTargetSlot(char id) {
  // The punctuation between "9" and "A" would convert to party slots 3-9:
  // a stray byte in a target list must never attack a party member.
  return isSlotId(id) ? slotFromId(id) : -1;
}

std::string tagOf(int slot) {
  if (!isMonster(slot)) return "";
  return formatText("(%c)", idFromSlot(slot));
}

AttackFigures attackFigures(Roster& roster, CombatState& state, int a, int t, int n) {
  AttackFigures f;
  Combatant& attacker = roster[a];
  Combatant& target = roster[t];
  // The added OB is split along with the current OB, and the division drops the fraction: (80 +
  // 20) / 3 gives 33. A count of 0 divides by 1 instead.
  f.ob = static_cast<int16_t>((attacker.curOb + attacker.addOb) / (n > 0 ? n : 1));
  f.db = target.curDb;
  // The parry is measured against the OB the target held before currentOb:
  // for a target doing nothing ("0", "IN") that call resets curOb to the
  // melee OB, so it must be read first. Only OB the target gave up counts:
  // when its current OB has fallen since it was worked out (below half
  // hits) or the game master typed a higher one, that is no parry and must
  // not lower its DB.
  const int heldOb = target.curOb;
  const int worthOb = currentOb(roster, state, t);
  // A target worth 80 that holds 50 parries with 30; one holding 90 gives -10, which becomes 0.
  f.parry = static_cast<int16_t>(std::max(0, worthOb - heldOb));
  if (target.attackersThisRound > 1) {
    // Shield and parry are for the game master to divide among the
    // attackers: they are shown but not counted.
    f.dbText = formatText("%d+%d+%d", target.curDb, target.roundShieldDb, f.parry);
  } else {
    // With DB 20, shield 10 and parry 30, a lone attacker meets 60. Against several the text reads
    // "20+10+30" and f.db stays at 20.
    f.dbText = formatText("%d", target.curDb + target.roundShieldDb + f.parry);
    f.db = static_cast<int16_t>(f.db + target.roundShieldDb + f.parry);
  }
  // A party attacker gets 0 here, so its adjustment is plain OB minus DB.
  f.roll = static_cast<int16_t>(isMonster(a) ? rollOpenEnded(state.random) : 0);
  f.adjustment = static_cast<int16_t>(f.ob - f.db + f.roll);
  return f;
}

// An actor above the typed level gets a flat 100, and each level it falls short adds 10: level 3
// against 5 gives 100 + 20 = 120.
int16_t levelAward(int level, int s) {
  const int d = level - s;
  return static_cast<int16_t>(d > 0 ? 100 : 100 - 10 * d);
}

int16_t difficultyAward(int v) { return static_cast<int16_t>((v ^ 2) * 5); }

bool specialGoesAhead(const Roster& roster, int a, int t) {
  const Combatant& target = roster[t];
  return t == a || (target.stunned <= 0 && target.curHits >= 1);
}

// The amount returned is the amount added to the actor's points, so the caller can record it
// without working it out again.
int16_t creditTypedAward(Roster& roster, int a, ActionKind kind, int16_t v) {
  if (v <= 0 || !isParty(a)) return 0;
  Combatant& actor = roster[a];
  const bool byLevel = kind == ActionKind::Spell || kind == ActionKind::Maneuver;
  const int16_t award = byLevel ? levelAward(actor.level, v) : difficultyAward(v);
  actor.xpPoints = static_cast<int16_t>(actor.xpPoints + award);
  return award;
}

// The slot takes the low five bits and the letter the three above, so slots must stay below 32:
// "B" on slot 12 is 32 + 12 = 44.
uint8_t critEvent(char letter, int target) {
  return static_cast<uint8_t>((letter - 'A') * 32 + target);
}

// Uses group 5, the first one after the letters "A" to "E": a kill of slot 12 is 160 + 12 = 172.
uint8_t killEvent(int target) { return static_cast<uint8_t>(5 * 32 + target); }

// Hits, penalty and stun go both into the round's totals and into the current values, while
// bleeding goes into the round's total alone. Calling it twice for one result would charge the
// target twice.
void applyAttackResult(Roster& roster, const AttackResult& r, int a, int t) {
  Combatant& target = roster[t];
  target.roundHits = static_cast<int16_t>(target.roundHits + r.hits);
  target.roundActPen = static_cast<int16_t>(target.roundActPen + r.activityPenalty);
  target.roundBleeding = static_cast<int16_t>(target.roundBleeding + r.bleeding);
  target.roundStun = static_cast<int16_t>(target.roundStun + r.stun);
  target.curHits = static_cast<int16_t>(target.curHits - r.hits);
  target.actPen = static_cast<int16_t>(target.actPen + r.activityPenalty);
  // The penalty comes off the OB at once, so it already counts if the target is met again later in
  // the round.
  target.curOb = static_cast<int16_t>(target.curOb - r.activityPenalty);
  target.stunned = static_cast<int16_t>(target.stunned + r.stun);
  const char letter = r.critLetter[0];
  if (letter >= 'A' && letter <= 'E') {
    // A party target earns experience for the critical it suffers, 100 per step of the letter: "C"
    // gives 300.
    if (isParty(t))
      target.xpPoints = static_cast<int16_t>(target.xpPoints + 100 * (letter - 'A' + 1));
    // The event goes to the attacker's list, not the target's, and names the target by its slot.
    if (isParty(a)) appendXpEvent(roster[a], critEvent(letter, t));
  }
  target.xpPoints = static_cast<int16_t>(target.xpPoints + r.hits + r.bleeding);
}

Fall settleDeath(Roster& roster, int a, int t, int16_t hitsBefore, bool* listed) {
  Combatant& target = roster[t];
  if (target.curHits >= 1) return Fall::Standing;
  // Set before the check on earlier hits, so a target that was already down is made inactive too.
  setActionCode(target.action, "IN");
  if (hitsBefore < 1) return Fall::AlreadyDown;
  const bool appended = appendXpEvent(roster[a], killEvent(t));
  // Written on a kill alone; on the other returns the caller's variable keeps its value and must
  // have been initialised.
  if (listed) *listed = appended;
  return Fall::Killed;
}

void settleStun(Roster& roster, CombatState& state, int t) {
  Combatant& target = roster[t];
  if (target.stunned <= 0) return;
  // A blow that also killed leaves the target inactive ("IN"), not special.
  if (target.curHits >= 1 && target.action[0] != 0 && target.action[1] != 0 &&
      target.action[1] != 'P')
    setActionCode(target.action, "9");
  // Comes after the action code is settled, because the OB depends on what the target is doing.
  target.curOb = currentOb(roster, state, t);
  target.curDb = static_cast<int16_t>(target.curDb + target.roundShieldDb);
}

std::string deadComradeLine(const Roster& roster, int a, int t) {
  return formatText("%s %s -> %s %s DEAD", tagOf(a).c_str(), nameOf(roster, a).c_str(),
                    tagOf(t).c_str(), nameOf(roster, t).c_str());
}

std::string deadTargetLine(const Roster& roster, int a, int t) {
  return formatText("%s %s(%s) -> %s %s(%s) DEAD", tagOf(a).c_str(), nameOf(roster, a).c_str(),
                    fieldText(roster[a].meleeWeapon).c_str(), tagOf(t).c_str(),
                    nameOf(roster, t).c_str(), fieldText(roster[t].armor).c_str());
}

std::string spellChargeLine(const Roster& roster, int a) {
  return formatText("%s %s Charges their Spell", tagOf(a).c_str(), nameOf(roster, a).c_str());
}

// Shows the charges the caster still holds, so it must be built before the walk sets them to 0.
std::string spellFirstLine(const Roster& roster, int a, int t, int16_t baseRR) {
  return formatText("%s %s -> %s %s(%s). Chrg # %d. Base RR : %d. Spell lvl:", tagOf(a).c_str(),
                    nameOf(roster, a).c_str(), tagOf(t).c_str(), nameOf(roster, t).c_str(),
                    fieldText(roster[t].armor).c_str(), roster[a].charges, baseRR);
}

std::string spellLaterLine(const Roster& roster, int a, int t, int16_t baseRR) {
  return formatText("%s %s -> %s %s(%s). Base RR : %d.", tagOf(a).c_str(),
                    nameOf(roster, a).c_str(), tagOf(t).c_str(), nameOf(roster, t).c_str(),
                    fieldText(roster[t].armor).c_str(), baseRR);
}

std::string missileLoadLine(const Roster& roster, int a) {
  return formatText("%s %s Loads their Missile", tagOf(a).c_str(), nameOf(roster, a).c_str());
}

// As with a spell, the charges are read from the roster here, before the walk clears them.
std::string missileLine(const Roster& roster, int a, int t, const AttackFigures& f) {
  return formatText("%s %s(OB %d) -> %s %s(DB %s/%s). Chrg # %d.  Roll Adj : %d", tagOf(a).c_str(),
                    nameOf(roster, a).c_str(), f.ob, tagOf(t).c_str(), nameOf(roster, t).c_str(),
                    f.dbText.c_str(), fieldText(roster[t].armor).c_str(), roster[a].charges,
                    f.adjustment);
}

std::string thrownLine(const Roster& roster, int a, int t, const AttackFigures& f) {
  return formatText("%s %s(OB %d) -> %s %s(DB %s/%s)   Roll Adj : %d", tagOf(a).c_str(),
                    nameOf(roster, a).c_str(), f.ob, tagOf(t).c_str(), nameOf(roster, t).c_str(),
                    f.dbText.c_str(), fieldText(roster[t].armor).c_str(), f.adjustment);
}

std::string meleeLine(const Roster& roster, int a, int t, const AttackFigures& f) {
  return formatText("%s %s(OB %d/%s) -> %s %s(DB %s/%s)   Roll Adj : %d", tagOf(a).c_str(),
                    nameOf(roster, a).c_str(), f.ob, fieldText(roster[a].meleeWeapon).c_str(),
                    tagOf(t).c_str(), nameOf(roster, t).c_str(), f.dbText.c_str(),
                    fieldText(roster[t].armor).c_str(), f.adjustment);
}

// The figure after "@" is the actor's "M" modifiers plus its activity penalty: -10 and 30 show as
// @20.
std::string maneuverPrompt(const Roster& roster, const CombatState& state, int a) {
  return formatText("%s %s @%d  Difficulty Lvl :", tagOf(a).c_str(), nameOf(roster, a).c_str(),
                    modifierSum(state, 'M', a) + roster[a].actPen);
}

std::string specialPrompt(const Roster& roster, const CombatState& state, int a) {
  return formatText("%s %s (Stunned) @%d  Difficulty Lvl :", tagOf(a).c_str(),
                    nameOf(roster, a).c_str(), modifierSum(state, 'M', a) + roster[a].actPen);
}

std::string deathLine(const Roster& roster, int t) {
  return formatText("%s is DEAD", nameOf(roster, t).c_str());
}

int16_t parseTypedNumber(const char* line) {
  char* end = nullptr;
  const long value = std::strtol(line, &end, 10);
  // No digits were read, which covers an empty line as well; text after a number is ignored, so
  // "12x" is 12.
  if (end == line) return 0;
  // Limited before the narrowing cast, so 40000 becomes 32767 rather than wrapping to a negative
  // number.
  return static_cast<int16_t>(std::clamp<long>(value, -32768, 32767));
}
