#include "rules/experience_screens.h"

#include "roster/display.h"
#include "rules/experience.h"
#include "shell/world.h"
#include "ui/screen.h"

namespace {

// Waits for one key on the main window. Keypad translation is on while
// waiting so that a cursor or function key is one key, not a burst of
// characters that would leak into the menu afterwards.
int waitKey(WINDOW* win) {
  const bool hadKeypad = is_keypad(win);
  keypad(win, TRUE);
  cbreak();
  noecho();
  flushinp();
  const int key = wgetch(win);
  keypad(win, hadKeypad);
  return key;
}

// Reads keys until Y, y, N or n; a keyboard error counts as no.
bool askYesNo(WINDOW* win) {
  const bool hadKeypad = is_keypad(win);
  keypad(win, TRUE);
  cbreak();
  noecho();
  flushinp();
  bool yes = false;
  for (;;) {
    const int key = wgetch(win);
    if (key == 'Y' || key == 'y') { yes = true; break; }
    if (key == 'N' || key == 'n' || key == ERR) break;
  }
  keypad(win, hadKeypad);
  return yes;
}

}  // namespace

int16_t experienceCalculator(WINDOW*) {
  WINDOW* win = screen().main;
  World& w = world();
  wclear(win);
  wmove(win, 1, 0);
  wattrset(win, A_STANDOUT);
  mvwaddstr(win, 0, 30, "EXPERIENCE CALCULATOR");
  wattrset(win, A_NORMAL);

  const CalculatorReport report = calculateExperience(w.roster, w.config.xpMultiplier);
  for (const CalculatorLine& line : report.lines) {
    wprintw(win, "\n%s:", line.name.c_str());
    wprintw(win, "    %d", line.points);
    for (const CalculatorItem& item : line.items) {
      if (item.kill)
        wprintw(win, " + K:%c", item.opponentId);
      else
        wprintw(win, " + %d:%c", item.value, item.opponentId);
    }
    wprintw(win, " = %d ", line.total);
    wrefresh(win);
  }
  wprintw(win, "\n\nKill Points:\n");
  for (const KillLine& kill : report.kills)
    wprintw(win, "%s:   %d\n", kill.killerName.c_str(), kill.points);
  wprintw(win, "\n\nGrand Total : %d", report.grandTotal);

  wprintw(win, "\n\nClear XP (Y/N) : ");
  wrefresh(win);
  if (askYesNo(win)) clearPartyExperience(w.roster);

  wprintw(win, "\n\nPress Any Key");
  wrefresh(win);
  waitKey(win);
  wclear(win);
  wrefresh(win);
  return 0;
}

int16_t collateExperience(WINDOW*) {
  WINDOW* win = screen().main;
  World& w = world();
  wclear(win);
  wprintw(win, "\n\n\t\tFinished This Combat\n\n");
  wprintw(win, "\n\n\tCalculating XP for this combat .....\n\n");
  const int grand = foldExperience(w.roster);
  wprintw(win, "\n\nGrand Total : %d", grand);
  wprintw(win, "\n\nContinue .... Press Any Key");
  wrefresh(win);
  waitKey(win);
  wclear(win);
  wrefresh(win);
  drawPartyDisplay();
  drawMonsterDisplay();
  return 0;
}
