// The events of the fight record (model/fight_record.h), each built as one
// JSON object on one line: its "type" first, then what a game master
// looking back needs to rebuild the step, combatants named by slot, ID and
// name ({"slot": 10, "id": "A", "name": "Grisk"}). Pure: the screens
// gather the parts as the step goes and write the line these return.
// README.md ("The fight record") lists every event and its fields.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/combat_state.h"
#include "model/combatant.h"
#include "model/system_config.h"
#include "roster/maintenance.h"
#include "round/timed_effects.h"
#include "round/walkthrough.h"
#include "rules/attack.h"
#include "rules/experience.h"
#include "rules/maneuver.h"

namespace events {

// --- The round -------------------------------------------------------------

// Who acts in the round, in the order the walk takes them: in phase mode
// phase by phase, each entry with its phase; in initiative mode with the
// ordering key. Taken after prepareRound, and in initiative mode after
// buildSequence; the phase orders are worked out on copies, so nothing of
// the round changes.
struct OrderEntry {
  int slot = 0;
  int phase = 0;    // 1-9 in phase mode, 0 in initiative mode
  int16_t key = 0;  // the initiative key (initiative mode)
};
std::vector<OrderEntry> roundOrder(const Roster& roster, const CombatState& state,
                                   const SystemConfig& config);

// "round_start": the round, the mode, the order, who an initiative round
// leaves out, and every combatant's hits as the round begins.
std::string roundStart(const Roster& roster, const CombatState& state, const SystemConfig& config,
                       const std::vector<OrderEntry>& order, const std::vector<int>& leftOut);

// "round_end": every combatant after the round's end (`after`) with what
// the round end did to it (`before`, the roster as the end began): hits
// and maximum, the bleeding it lost, bleeding, stun, activity penalty, Cur
// OB and DB, and its status: "dead" (below 1 hit), "stunned", "down"
// (inactive) or "acting".
std::string roundEnd(const Roster& before, const Roster& after, int round);

// The status a combatant leaves a round end with.
const char* statusOf(const Combatant& c);

// --- One target of an action ----------------------------------------------

// What the line of an attack showed and what it was made of: the OB
// (Cur OB and +OB split among the targets; the "A" modifiers and the
// activity penalty are inside Cur OB), the DB (the target's DB, shield and
// parry, the "D" modifiers inside it), a monster's open-ended roll and the
// Roll Adj.
struct AttackParts {
  int16_t curOb = 0, addOb = 0;
  int split = 1;
  int16_t ob = 0, obModifiers = 0, actPen = 0;
  int16_t db = 0;
  std::string dbText;
  int16_t shield = 0, parry = 0, dbModifiers = 0, attackers = 0;
  bool rolled = false;
  int16_t roll = 0;
  int16_t adjustment = 0;
};
// Taken right after attackFigures, before anything of the result.
AttackParts attackParts(const Roster& roster, const CombatState& state, int a, int t, int n,
                        const AttackFigures& f);

struct SpellParts {
  int16_t charges = 0;      // before the cast spent them
  int16_t baseRR = 0;       // as the line showed it
  int16_t baseRRAfter = 0;  // after a table's change of the resistance roll
  int16_t resistanceModifiers = 0;
  int16_t spellLevel = 0;
  bool first = true;  // the cast's first target: the level was asked here
};

// A maneuver: the difficulty typed at its prompt, or (with tables) the
// result form's values and each leaving of "Roll".
struct ManeuverParts {
  bool byForm = false;
  int16_t difficulty = 0;  // typed (no form)
  ManeuverForm form;       // as the form left it
  std::vector<ManeuverRollRecord> rolls;
  bool succeeded = false;
};

struct ActionRecord {
  int round = 0;
  int phase = 0;  // the phase walked, 0 in initiative mode
  int actor = 0, target = 0;
  // "melee", "missile", "thrown", "spell", "spell_charge", "missile_load",
  // "maneuver", "move", "static_maneuver", "special", "dead_target"
  const char* what = "";
  bool hasAttack = false;
  AttackParts attack;
  bool hasSpell = false;
  SpellParts spell;
  bool hasResult = false;
  AttackResult result;  // what the result form left and was applied
  bool tables = false;  // the table form was used: `lookups` holds its look-ups
  ResultLookups lookups;
  bool hasManeuver = false;
  ManeuverParts maneuver;
  int16_t award = 0;  // experience credited for the action itself
};
// "action": actor, target, the actor's action code and targets, and the
// parts above that the kind has. An attack with tables names the table
// and row found, the critical look-ups (each with its table, severity,
// rolls, row, effects and message, the secondary marked) and a fumble; a
// spell its Base RR after the table and a monster's resistance roll.
std::string action(const Roster& roster, const ActionRecord& record);

// The word for an action kind in "what".
const char* kindName(ActionKind kind);

// "hits": a result applied to `t` by `a`'s action, hits before and after,
// with the penalty, bleeding and stun it added.
std::string hitsApplied(const Roster& roster, int round, int a, int t, const AttackResult& result,
                        int16_t hitsBefore);
// "stun": rounds of stun `t` took, and its stun count after.
std::string stunTaken(const Roster& roster, int round, int a, int t, int16_t rounds);
// "death": `t` fell below 1 hit during `a`'s action.
std::string death(const Roster& roster, int round, int a, int t);
// "kill": the kill of `t` credited to `a` (listed: the event went into
// `a`'s experience list; a full list drops it).
std::string killCredited(const Roster& roster, int round, int a, int t, bool listed);

// --- Timed effects -------------------------------------------------------

// "trigger": a trigger fell due at the end of `round`.
std::string triggerDue(int round, const std::string& description);
// "modifier_start": record `index`, switched on in the editor.
std::string modifierStart(const CombatState& state, int index);
// "modifier_end": a modifier ran out at the end of `round`.
std::string modifierEnd(int round, const ExpiredModifier& m);
// "opportunity_start": waiting opportunity actions started from the Help
// Menu, with the targets typed for them.
std::string opportunityStart(const Roster& roster, int round, const std::vector<int>& started);

// --- Outside the round -----------------------------------------------------

// "experience": the figures of the Experience Calculator ("calc", with its
// multiplier) or of a fold ("fold": Fin Cmbt, or before a command that
// changes monster slots, at a multiplier of 1), every award of every party
// member, the kill values and the grand total; a fold also gives the
// points each member holds after it (`after`), a calculation whether
// "Clear XP" was answered Y. `roster` names the members and opponents as
// they stood.
std::string experience(const Roster& roster, const char* how, double multiplier,
                       const CalculatorReport& report, const Roster* after, bool cleared = false);
// "quick_add": the copies Qk Add made, and whether the monsters were
// cleared first.
std::string quickAdd(const Roster& roster, const std::vector<int>& added, bool cleared);
// "clean": which monsters Clean moved to which slot and which it removed,
// as `moves` (what cleanMonsterRecords returned) says; `before` and
// `after` are the rosters on either side of it.
std::string clean(const Roster& before, const Roster& after, const SlotMoves& moves);
// "load": a party, monster or extras file read (at start-up or through a
// Load), whether all of it was read and, for a merge, that it merged; then
// the combatants of the loaded side, or the round number and the live
// triggers and modifiers.
std::string load(const char* kind, const std::string& file, bool whole, bool merge,
                 const Roster& roster, const CombatState& state);
// "undo": round `round` was taken back by Undo RND; every event since that
// round's "round_start" is undone with it.
std::string undo(int round);
// "resume": the fight went on after a restart, at `round`.
std::string resume(int round);

}  // namespace events
