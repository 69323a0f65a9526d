// The rules of moving and static maneuvers: the difficulty index, the
// result bands and their messages by skill group, the experience award,
// the roll handler's arithmetic and the static maneuver tool's rolls and
// output. Curses-free; the screens only draw what these return.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/combat_state.h"
#include "model/combatant.h"
#include "rules/tables.h"

// Column of the maneuver table and step of the award for a difficulty
// modifier: +30 gives 0 (Routine) ... -70 gives 8 (Absurd). Values off the
// list can fall outside 0..8 (-60 gives 9).
int difficultyIndex(int16_t mods);

// Experience for a successful maneuver at difficulty index d: 5 x (d XOR 2).
int maneuverAward(int d);

// A static maneuver succeeds above 75; a moving one at 100 percent or more.
bool maneuverSucceeded(bool staticManeuver, int16_t roll);

// After the result form: a party member in `slot` whose maneuver
// succeeded earns the award of the form's difficulty; monsters earn none.
void creditManeuverResult(Roster& roster, int slot, bool staticManeuver, const ManeuverForm& form);

enum class SmCode { B, AF, F, PS, NS, S, AS };
SmCode staticBand(int total);
const char* smCodeName(SmCode code);  // "B", "AF", ...

// The four message groups of the seven skills.
enum class SmGroup { Perception, Influence, Lore, Mechanism };
std::optional<SmGroup> skillGroup(char smAction);

// The combatant's skill for a static maneuver code; 0 for any other code.
int16_t skillFor(const Combatant& c, char smAction);

// "Msg : ..." of the result form, as shown.
const char* staticResultMessage(SmGroup group, SmCode code);
// The tool's line explaining a code, as shown, newline included.
const char* resultMeaningLine(SmGroup group, SmCode code);
// The tool's heading of a skill; nullptr for a code that is no skill.
const char* skillHeading(char smAction);

// One leaving of "Roll" in the M&M result form, for the fight record:
// the roll as it stood, what was added to it, and what it became.
struct ManeuverRollRecord {
  int16_t typed = 0;
  int16_t modifiers = 0;  // the actor's "M" modifiers
  int16_t actPen = 0;
  int16_t mods = 0;    // the difficulty, added for a static maneuver
  int16_t skill = 0;   // the skill, added for a static maneuver
  int16_t result = 0;  // the total (static) or the table's percentage (moving)
  std::string message;
};

// Leaving "Roll": adjusts form.roll in place (for a moving maneuver it
// then holds the table's percentage) and returns what it was made of, with
// the message to show (empty for none). `maneuverModifiers` is the actor's
// "M" sum.
ManeuverRollRecord applyManeuverRoll(ManeuverForm& form, const Combatant& actor,
                                     int16_t maneuverModifiers, const TableSet& tables);

// One attempt of the static maneuver tool. A first roll of 5 or less has
// a second roll taken off; its code then follows that difference alone.
struct ToolAttempt {
  int value = 0;
  SmCode code = SmCode::F;
};
ToolAttempt toolAttempt(const std::function<int()>& openEndedRoll, int skill, int actPen, int mods);

// Everything the tool writes into the cleared main window, heading to
// "Press Any Key"; none when `smAction` names no skill.
std::optional<std::string> staticToolText(const ManeuverForm& form, const Roster& roster,
                                          const std::function<int()>& openEndedRoll);
