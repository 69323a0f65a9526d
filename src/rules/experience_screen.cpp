#include "rules/experience_screen.h"

#include <string>

#include "model/world.h"
#include "roster/display_screen.h"
#include "round/fight_events.h"
#include "rules/experience.h"
#include "ui/paging_screen.h"
#include "ui/windows_screen.h"

namespace {

// Reads keys until Y, y, N or n; a keyboard error counts as no.
bool askYesNo(WINDOW* win) {
  cbreak();
  noecho();
  flushinp();
  const int key = readYesNoKey(win);
  return key == 'Y' || key == 'y';
}

}  // namespace

MenuResult experienceCalculator(WINDOW*) {
  WINDOW* win = screen().main;
  World& w = world();
  werase(win);
  wmove(win, 1, 0);
  wattrset(win, A_STANDOUT);
  mvwaddstr(win, 0, 30, "EXPERIENCE CALCULATOR");
  wattrset(win, A_NORMAL);

  const CalculatorReport report = calculateExperience(w.roster, w.config.xpMultiplier);
  // A full party can write more rows than the screen holds: the window
  // scrolls, and the output waits for a key before unseen rows go.
  const bool hadScroll = is_scrollok(win);
  scrollok(win, TRUE);
  writePaged(win, {{calculatorText(report)}});
  const bool cleared = askYesNo(win);
  recordEvent(w.log, w.config, [&] {
    return events::experience(w.roster, "calc", w.config.xpMultiplier, report, nullptr, cleared);
  });
  if (cleared) clearPartyExperience(w.roster);

  wprintw(win, "\n\nPress Any Key");
  wrefresh(win);
  waitForAnyKey(win);
  scrollok(win, hadScroll);
  werase(win);
  stageWindow(win);
  drawRosterDisplays();
  return MenuResult::Stay;
}

int foldPartyExperience() {
  World& w = world();
  // The fold values events as the calculator does at a multiplier of 1.
  const Roster before = w.roster;
  const CalculatorReport report = calculateExperience(before, 1.0);
  const int grand = foldExperience(w.roster);
  recordEvent(w.log, w.config,
              [&] { return events::experience(before, "fold", 1.0, report, &w.roster); });
  return grand;
}

MenuResult collateExperience(WINDOW*) {
  WINDOW* win = screen().main;
  World& w = world();
  werase(win);
  wprintw(win, "\n\n\t\tFinished This Combat\n\n");
  wprintw(win, "\n\n\tCalculating XP for this combat .....\n\n");
  // A mis-press folds every event of the fight: "Undo RND" takes it back
  // as it takes back a round.
  w.history.push(w.roster, w.state);
  const int grand = foldPartyExperience();
  wprintw(win, "\n\nGrand Total : %d", grand);
  wprintw(win, "\n\nContinue .... Press Any Key");
  wrefresh(win);
  waitForAnyKey(win);
  werase(win);
  stageWindow(win);
  drawRosterDisplays();
  return MenuResult::Stay;
}
