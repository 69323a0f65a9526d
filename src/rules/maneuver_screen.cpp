/*
 * Runs the two maneuver windows: the result form of the walk-through and the static maneuver tool.
 * Both work on the one ManeuverForm in the combat state, so each resets the fields it uses before
 * its form opens. In the result form, checkManeuverRoll applies the rules and shows the message,
 * and showManeuverResult credits the experience once the form has closed. The tool reads its
 * inputs first, then fills the main window with the rolls and rebuilds the screen after a key.
 */
#include "rules/maneuver_screen.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "model/world.h"
#include "roster/display_screen.h"
#include "round/timed_effects.h"
#include "round/walkthrough.h"
#include "rules/dice.h"
#include "rules/maneuver.h"
#include "ui/help_screen.h"
#include "ui/keyboard_screen.h"
#include "ui/picklist_screen.h"
#include "ui/windows_screen.h"

// The letters are the codes that skillGroup, skillFor and skillHeading switch on, so a new entry
// needs a case in each of them.
const PickItem kSmActionList[] = {
    {-1, 0, "", ""},
    {1, 1, "Perception", "P"},
    {1, 2, "Tracking", "T"},
    {1, 3, "Influence", "I"},
    {1, 4, "Use Items", "U"},
    {1, 5, "Read Runes", "R"},
    {1, 6, "Disarm Trap", "D"},
    {1, 7, "Pick Locks", "L"},
    {-2, 0, "", ""},
};

// The digit in each label is what difficultyIndex makes of the modifier beside it: -50 gives 10 -
// 20 / 10 = 8, pulled down to 7.
const PickItem kMmModsList[] = {
    {-1, 0, "", ""},
    {1, 1, "0 Routine", "+30"},
    {1, 2, "1 Easy", "+20"},
    {1, 3, "2 Light", "+10"},
    {1, 4, "3 Medium", "0"},
    {1, 5, "4 Hard", "-10"},
    {1, 6, "5 V Hard", "-20"},
    {1, 7, "6 Ex Hard", "-30"},
    {1, 8, "7 Shr Folly", "-50"},
    {1, 9, "8 Absurd", "-70"},
    {-2, 0, "", ""},
};

const PickPlace kSmActionPlace = {62, 1, 14, 9, "[ S M Acts ]"};
const PickPlace kMmModsPlace = {62, 1, 16, 11, "[ M&M Mods ]"};

void pickSmAction(FormField& field, WINDOW*) {
  if (!field.data) return;
  const char* code = runPickList(kSmActionPlace, kSmActionList, "");
  // The copy includes the terminator, so the variable behind the field needs two bytes for these
  // one-letter codes.
  if (code) std::memcpy(field.data, code, std::strlen(code) + 1);
}

// Roll and difficulty are cleared before the list opens, so a roll worked out under another
// difficulty does not stay. A cancelled list leaves a modifier of 0, which is Medium.
void pickMmDifficulty(FormField& field, WINDOW*, ManeuverForm& maneuver) {
  if (!field.data) return;
  maneuver.roll = 0;
  maneuver.spare = 0;
  maneuver.mods = 0;
  const char* code = runPickList(kMmModsPlace, kMmModsList, "");
  if (code) {
    const int16_t value = textToInt16(code);
    // Writes the bytes of an int16_t, so the field has to be bound to a variable of that type, as
    // mods is.
    std::memcpy(field.data, &value, sizeof value);
  }
}

namespace {

// The maneuver's line of the walk: its prompt and, after it, `message`.
// The line ends short of the last column; when both do not fit, the end of
// the prompt gives way so that the message is whole.
void showOnWalkLine(const std::string& message) {
  World& w = world();
  WINDOW* main = screen().main;
  if (!main) return;
  std::string line = shownText(maneuverPrompt(w.roster, w.state, w.state.actorSlot));
  if (!message.empty()) {
    // The text starts in column 1, so a width less 2 keeps the last column free. With 80 columns
    // room is 78, and a message of 50 leaves 27 for the prompt and 1 for the space.
    const size_t room = static_cast<size_t>(std::max(getmaxx(main) - 2, 0));
    if (line.size() + 1 + message.size() > room)
      line.resize(room > message.size() + 1 ? room - message.size() - 1 : 0);
    line += " " + message;
  }
  wattrset(main, A_NORMAL);
  mvwaddstr(main, w.state.logRow, 1, line.c_str());
  wclrtoeol(main);
  wrefresh(main);
}

}  // namespace

std::vector<ManeuverRollRecord> showManeuverResult() {
  World& w = world();
  CombatState& s = w.state;
  std::vector<ManeuverRollRecord> rolls;
  if (!isRosterSlot(s.actorSlot)) return rolls;
  ManeuverForm& m = s.maneuver;
  // The static maneuver tool uses the same form, so its action, roll and difficulty must not carry
  // over into this result.
  m.smAction[0] = 0;
  m.smAction[1] = 0;
  m.spare = 0;
  m.roll = 0;
  m.mods = 0;

  // Only a static maneuver asks which skill it is.
  const bool staticManeuver = w.roster[s.actorSlot].action[0] == '7';
  const auto action = staticManeuver ? textField : textFieldRO;
  FormField fields[] = {
      formHeader(roundHelpMenu),
      action(2, 1, "Action", 7, std::span<char>(m.smAction), 1).withList<pickSmAction>(),
      intField(12, 1, "Mods", 5, &m.mods, 3).withList<pickMmDifficulty>(m),
      intField(22, 1, "Roll", 5, &m.roll, 3).withCheck<checkManeuverRoll>(rolls),
      intField(43, 1, nullptr, 0, &m.spare, 1),
      formEnd(),
  };
  const char* title = staticManeuver ? " < Static M&M Result > " : " < M&M Result > ";
  // The Roll check appends to `rolls` by reference while the form runs, so the vector has to
  // outlive this call.
  runForm(10, s.logRow + 1, 45, 3, title, fields, nullptr);

  // Credited once, from the last roll and difficulty, however often Roll was left. If it was never
  // left with a result, the roll is still 0 and earns nothing.
  creditManeuverResult(w.roster, s.actorSlot, staticManeuver, m);
  return rolls;
}

CheckResult checkManeuverRoll(FormField&, WINDOW* win, std::vector<ManeuverRollRecord>& rolls) {
  World& w = world();
  CombatState& s = w.state;
  if (!isRosterSlot(s.actorSlot)) return CheckResult::RedrawLater;
  rolls.push_back(applyManeuverRoll(s.maneuver, w.roster[s.actorSlot],
                                    modifierSum(s, 'M', s.actorSlot), w.tables));
  const std::string& message = rolls.back().message;
  // Every result wipes the one before; a message wider than the form is
  // cut at its frame and stands whole on the walk-through line instead.
  wattrset(win, A_NORMAL);
  // Text starts in column 2 and must stop before the frame in the last one: a window 45 wide has
  // room for 42 characters, columns 2 to 43.
  const size_t room = static_cast<size_t>(std::max(getmaxx(win) - 3, 0));
  redrawDoubleFrameLine(win, 2);
  mvwaddstr(win, 2, 2, message.substr(0, room).c_str());
  // An empty message still rewrites the walk-through line with the prompt alone, which removes a
  // long message from an earlier roll.
  showOnWalkLine(message.size() > room ? message : "");
  wattrset(win, A_REVERSE);
  return CheckResult::RedrawLater;
}

MenuResult staticManeuverTool(WINDOW*) {
  World& w = world();
  ManeuverForm& m = w.state.maneuver;
  m.walls = 1;
  m.times = 1;
  m.mods = 0;
  m.roll = 0;
  m.smAction[0] = 0;
  m.smAction[1] = 0;
  for (char& c : m.effects) c = 0;
  drawPartyDisplay();

  FormField fields[] = {
      formHeader(roundHelpMenu),
      upperField(2, 1, "Action", 7, m.smAction, 1).withList<pickSmAction>(),
      intField(12, 1, "Walls", 6, &m.walls, 3),
      intField(22, 1, "Times", 6, &m.times, 3),
      intField(32, 1, "Mods", 5, &m.mods, 3).withList<pickMmDifficulty>(m),
      upperField(42, 1, "Effects", 8, m.effects, 9),
      formEnd(),
  };
  runForm(10, 2, 60, 3, "[ Static M&M Actions ]", fields, nullptr);
  // Leaves before the main window is erased or a die is rolled, so there is nothing to restore.
  if (m.walls == 0 || m.times == 0 || m.smAction[0] == 0) return MenuResult::Stay;

  WINDOW* main = screen().main;
  if (!main) return MenuResult::Stay;
  werase(main);
  // The tool draws from the fight's own random state, so its attempts shift the rolls that come
  // after them.
  RandomState& dice = w.state.random;
  const std::optional<std::string> text =
      staticToolText(m, w.roster, [&dice] { return rollOpenEnded(dice); });
  // A typed letter can be no skill. The main window is already erased by now, so the display has
  // to be rebuilt here as well.
  if (!text) {
    stageWindow(main);
    drawRosterDisplays();
    return MenuResult::Stay;
  }
  waddstr(main, text->c_str());
  wrefresh(main);
  cbreak();
  noecho();
  // Drops keys typed ahead, which would otherwise dismiss the results at once.
  flushinp();
  readKey(main);
  nocbreak();
  echo();
  werase(main);
  stageWindow(main);
  drawRosterDisplays();
  return MenuResult::Stay;
}
