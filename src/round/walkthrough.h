// The arithmetic and the text of the round walk-through: what an action
// is, the figures of an attack, the base resistance roll of a spell,
// experience, and what a result does to its target. No drawing: the walk
// prints the lines these build.
#pragma once

#include <cstdint>
#include <string>

#include "model/combat_state.h"
#include "model/combatant.h"
#include "model/system_config.h"

// What the walk does with an action, numbered as the phase digits of the
// action codes.
enum class ActionKind {
  Aftermath = 0,  // nothing but what follows every target (kind 8 and any other)
  Spell = 1,
  Missile = 2,
  Thrown = 3,
  Maneuver = 4,  // M&M
  Melee = 5,
  Move = 6,
  StaticManeuver = 7,
  Special = 9,
};

// The kind of `action`: an opportunity act's digit, else the phase being
// walked (phase mode) or the action's own phase digit (initiative mode,
// where a code above "9" counts as a spell).
ActionKind actionKind(const char* action, bool initiativeMode, int phase);

// Whether an actor ordered for `phase` still acts in it (phase mode): a
// stun taken earlier in the phase, or an edit made from the Help Menu, may
// have given it another action since the phase was ordered. A started
// opportunity action ("O") acts wherever the walk meets it. With one order
// for the round, an actor set to none or inactive meanwhile does not act.
bool actsInPhase(const char* action, bool initiativeMode, int phase);

// Target part by the target's level plus caster part by the caster's
// level, minus the target's "R" modifiers.
int16_t baseResistance(int targetLevel, int casterLevel, int16_t resistanceMods);

// Whether actor `a`'s special goes ahead against target `t`: always on
// itself, otherwise not against a target that is stunned or has fallen.
bool specialGoesAhead(const Roster& roster, int a, int t);

// The slot a target ID names ("0"-"9" -> 0-9, "A"-"U" -> 10-30), or -1
// for any other character.
int walkTargetSlot(char id);

// "(A)" for a monster, "" for a party member.
std::string tagOf(int slot);
struct AttackFigures {
  int16_t ob = 0;
  int16_t db = 0;
  int16_t parry = 0;
  int16_t roll = 0;
  int16_t adjustment = 0;
  std::string dbText;
};
// The figures of attacker `a` on target `t` with `n` targets in all. The
// target's DB and OB are taken before currentOb refreshes them; a monster
// attacker rolls open-ended from the state's dice.
AttackFigures attackFigures(Roster& roster, CombatState& state, int a, int t, int n);

// Experience of a spell cast at spell level `s`, or of an M&M of difficulty
// `s`, by a caster of level `level`.
int16_t levelAward(int level, int s);
// Experience of a move, static maneuver or special of difficulty `v`.
int16_t difficultyAward(int v);
// Credits party member `a` with the award of the spell level or
// difficulty `v` typed for its action of kind `kind` (a spell and an M&M
// by level, the others by difficulty). Monsters, and a `v` of 0 or less,
// earn nothing. Returns the award, 0 for none.
int16_t creditTypedAward(Roster& roster, int a, ActionKind kind, int16_t v);

// Event bytes of a critical "A"-"E" dealt to `target` and of its kill.
uint8_t critEvent(char letter, int target);
uint8_t killEvent(int target);

// Subtracts the result the form left from target `t` and keeps the
// experience bookkeeping of a critical for attacker `a`.
void applyAttackResult(Roster& roster, const AttackResult& result, int a, int t);

// Where a target stands once an action has been resolved against it.
enum class Fall {
  Standing,     // 1 hit or more
  Killed,       // brought below 1 by this action: a kill of the actor's
  AlreadyDown,  // below 1 before this action reached it: no one's kill
};
// Makes a target below 1 hit "IN" and credits the kill to `a` only when
// `hitsBefore`, its hits as the action reached it, were 1 or more: a blow
// on a comrade who was down already kills no one. `listed`, when given,
// says whether the kill's event went into `a`'s list.
Fall settleDeath(Roster& roster, int a, int t, int16_t hitsBefore, bool* listed = nullptr);
// A stunned target loses its attack: action "9" (a parry stays), OB
// halved at once, shield counted into the DB.
void settleStun(Roster& roster, CombatState& state, int t);

// The lines the walk writes, tags and names filled in.
std::string deadComradeLine(const Roster& roster, int a, int t);
std::string deadTargetLine(const Roster& roster, int a, int t);
std::string spellChargeLine(const Roster& roster, int a);
std::string spellFirstLine(const Roster& roster, int a, int t, int16_t baseRR);
std::string spellLaterLine(const Roster& roster, int a, int t, int16_t baseRR);
std::string missileLoadLine(const Roster& roster, int a);
std::string missileLine(const Roster& roster, int a, int t, const AttackFigures& f);
std::string thrownLine(const Roster& roster, int a, int t, const AttackFigures& f);
std::string meleeLine(const Roster& roster, int a, int t, const AttackFigures& f);
// "@%d  Difficulty Lvl :" prompts of maneuvers (M&M, move and static
// maneuver) and of a special ("(Stunned)").
std::string maneuverPrompt(const Roster& roster, const CombatState& state, int a);
std::string specialPrompt(const Roster& roster, const CombatState& state, int a);
std::string deathLine(const Roster& roster, int t);

// Reads a typed number as the walk's prompts do: a decimal integer after
// optional blanks; anything unreadable is 0, values beyond 16 bits are
// limited to them.
int16_t parseTypedNumber(const char* line);
