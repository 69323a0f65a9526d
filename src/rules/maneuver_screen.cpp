/*
 * Runs the forms that feed the maneuver rules and shows what comes back. Both screens write
 * through pointers into the one ManeuverForm of the round state, so each resets the fields it uses
 * before opening its form. In the result form checkManeuverRoll turns the typed roll into a
 * result, and experience is credited from it once the form has closed. The tool collects its
 * settings first, then fills the main window with rolls until a key is pressed.
 */
#include "rules/maneuver_screen.h"

#include <algorithm>
#include <optional>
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

namespace {

// Position of the Action row in maneuverResultForm. The bind functions also go by row position, so
// reordering a form's rows means changing them too.
constexpr int kActionFieldIndex = 1;

// Data pointers are bound when a form opens, to the round state's values.
FormField maneuverResultForm[] = {
    {0, 0, "", 0, nullptr, FIELD_HEADER, 0, nullptr, nullptr, roundHelpMenu},
    {2, 1, "Action", 7, nullptr, FIELD_UPPER, 1, pickSmAction, nullptr, nullptr},
    {12, 1, "Mods", 5, nullptr, FIELD_INT, 3, pickMmDifficulty, nullptr, nullptr},
    {22, 1, "Roll", 5, nullptr, FIELD_INT, 3, nullptr, checkManeuverRoll, nullptr},
    {43, 1, nullptr, 0, nullptr, FIELD_INT, 1, nullptr, nullptr, nullptr},
    {0, 0, nullptr, 0, nullptr, FIELD_END, 0, nullptr, nullptr, nullptr},
};

FormField staticToolForm[] = {
    {0, 0, "", 0, nullptr, FIELD_HEADER, 0, nullptr, nullptr, roundHelpMenu},
    {2, 1, "Action", 7, nullptr, FIELD_UPPER, 1, pickSmAction, nullptr, nullptr},
    {12, 1, "Walls", 6, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {22, 1, "Times", 6, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {32, 1, "Mods", 5, nullptr, FIELD_INT, 3, pickMmDifficulty, nullptr, nullptr},
    {42, 1, "Effects", 8, nullptr, FIELD_UPPER, 9, nullptr, nullptr, nullptr},
    {0, 0, nullptr, 0, nullptr, FIELD_END, 0, nullptr, nullptr, nullptr},
};

void bindManeuverResultForm(ManeuverForm& m) {
  maneuverResultForm[1].data = m.smAction;
  maneuverResultForm[2].data = &m.mods;
  maneuverResultForm[3].data = &m.roll;
  maneuverResultForm[4].data = &m.spare;
}

void bindStaticToolForm(ManeuverForm& m) {
  staticToolForm[1].data = m.smAction;
  staticToolForm[2].data = &m.walls;
  staticToolForm[3].data = &m.times;
  staticToolForm[4].data = &m.mods;
  staticToolForm[5].data = m.effects;
}

// The maneuver's line of the walk: its prompt and, after it, `message`.
// The line ends short of the last column; when both do not fit, the end of
// the prompt gives way so that the message is whole.
void showOnWalkLine(const std::string& message) {
  World& w = world();
  WINDOW* main = screen().main;
  if (!main) return;
  std::string line = shownText(maneuverPrompt(w.roster, w.state, w.state.actorSlot));
  if (!message.empty()) {
    const size_t room = static_cast<size_t>(std::max(getmaxx(main) - 2, 0));
    // With room 78, a prompt of 50 and a message of 40 need 91 cells, so the prompt is cut to 37
    // and the line fills exactly 78.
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

void showManeuverResult() {
  World& w = world();
  CombatState& s = w.state;
  if (!isRosterSlot(s.actorSlot)) return;
  ManeuverForm& m = s.maneuver;

  // The form array outlives the call, so Action is made read-only again each time; otherwise a
  // static maneuver would leave it editable for the next moving one.
  maneuverResultForm[kActionFieldIndex].type = FIELD_TEXT_RO;
  m.smAction[0] = 0;
  m.smAction[1] = 0;
  m.spare = 0;
  m.roll = 0;
  m.mods = 0;

  const bool staticManeuver = w.roster[s.actorSlot].action[0] == '7';
  const char* title = " < M&M Result > ";
  if (staticManeuver) {
    maneuverResultForm[kActionFieldIndex].type = FIELD_TEXT;
    title = " < Static M&M Result > ";
  }

  bindManeuverResultForm(m);
  runForm(10, s.logRow + 1, 45, 3, title, maneuverResultForm, nullptr);

  creditManeuverResult(w.roster, s.actorSlot, staticManeuver, m);
}

int16_t checkManeuverRoll(FormField*, WINDOW* win) {
  World& w = world();
  CombatState& s = w.state;
  if (!isRosterSlot(s.actorSlot)) return 1;
  const std::string message = applyManeuverRoll(s.maneuver, w.roster[s.actorSlot],
                                                modifierSum(s, 'M', s.actorSlot), w.tables);
  // Every result wipes the one before; a message wider than the form is
  // cut at its frame and stands whole on the walk-through line instead.
  wattrset(win, A_NORMAL);
  // The text starts at column 2 and must spare the right border: a window 45 wide leaves 42 cells,
  // one too few for the 43-character broken lockpick message.
  const size_t room = static_cast<size_t>(std::max(getmaxx(win) - 3, 0));
  mvwhline_set(win, 2, 1, WACS_D_HLINE, getmaxx(win) - 2);
  mvwaddstr(win, 2, 2, message.substr(0, room).c_str());
  // An empty text redraws the prompt alone, which removes a long message left by an earlier roll.
  showOnWalkLine(message.size() > room ? message : "");
  wattrset(win, A_REVERSE);
  return 1;
}

int16_t staticManeuverTool(WINDOW*) {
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

  bindStaticToolForm(m);
  runForm(10, 2, 60, 3, "[ Static M&M Actions ]", staticToolForm, nullptr);
  // A zero count or a blank Action ends the tool before the main window is erased.
  if (m.walls == 0 || m.times == 0 || m.smAction[0] == 0) return 0;

  WINDOW* main = screen().main;
  if (!main) return 0;
  werase(main);
  RandomState& dice = w.state.random;
  // The generator is captured by reference, so the rolls draw on the round state's own and not on
  // a copy made here.
  const std::optional<std::string> text =
      staticToolText(m, w.roster, [&dice] { return rollOpenEnded(dice); });
  // The letter names no skill. The window is already erased, so the displays are put back before
  // leaving.
  if (!text) {
    stageWindow(main);
    drawRosterDisplays();
    return 0;
  }
  waddstr(main, text->c_str());
  wrefresh(main);
  cbreak();
  noecho();
  // Drops keys typed ahead, so that they cannot dismiss the results unread.
  flushinp();
  readKey(main);
  nocbreak();
  echo();
  werase(main);
  stageWindow(main);
  drawRosterDisplays();
  return 0;
}
