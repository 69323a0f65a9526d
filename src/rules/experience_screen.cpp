#include "rules/experience_screen.h"

#include <string>

#include "model/world.h"
#include "roster/display_screen.h"
#include "rules/experience.h"
#include "ui/paging.h"
#include "ui/windows_screen.h"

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
  const int key = readYesNoKey(win);
  const bool yes = key == 'Y' || key == 'y';
  keypad(win, hadKeypad);
  return yes;
}

constexpr char kMorePrompt[] = "More .... Press Any Key";

// Writes `text` from the cursor, stopping at each page break with the
// prompt on the bottom row; the prompt is wiped before the text goes on.
void writePaged(WINDOW* win, const std::string& text) {
  int row = 0, col = 0;
  getyx(win, row, col);
  size_t from = 0;
  for (size_t pause : pagePauses(text, getmaxx(win), getmaxy(win), row, col)) {
    waddnstr(win, text.c_str() + from, static_cast<int>(pause - from));
    from = pause;
    const int bottom = getmaxy(win) - 1;
    mvwaddstr(win, bottom, 0, kMorePrompt);
    wrefresh(win);
    waitKey(win);
    wmove(win, bottom, 0);
    wclrtoeol(win);
  }
  waddstr(win, text.c_str() + from);
  wrefresh(win);
}

}  // namespace

int16_t experienceCalculator(WINDOW*) {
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
  writePaged(win, calculatorText(report));
  if (askYesNo(win)) clearPartyExperience(w.roster);

  wprintw(win, "\n\nPress Any Key");
  wrefresh(win);
  waitKey(win);
  scrollok(win, hadScroll);
  werase(win);
  stageWindow(win);
  return 0;
}

int16_t collateExperience(WINDOW*) {
  WINDOW* win = screen().main;
  World& w = world();
  werase(win);
  wprintw(win, "\n\n\t\tFinished This Combat\n\n");
  wprintw(win, "\n\n\tCalculating XP for this combat .....\n\n");
  const int grand = foldExperience(w.roster);
  wprintw(win, "\n\nGrand Total : %d", grand);
  wprintw(win, "\n\nContinue .... Press Any Key");
  wrefresh(win);
  waitKey(win);
  werase(win);
  stageWindow(win);
  drawPartyDisplay();
  drawMonsterDisplay();
  return 0;
}
