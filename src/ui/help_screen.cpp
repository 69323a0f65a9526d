/*
 * Shows the help pages of help.cpp in curses windows and waits for a key on each. The single pages
 * go through showSinglePage, while the round help turns three pages in one window. Both return 0
 * after showing and -1 when no window could be made. The in-round menu is reached through a stored
 * function pointer instead.
 */
#include "ui/help_screen.h"

#include <curses.h>

#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/keyboard_screen.h"
#include "ui/windows_screen.h"

namespace {

void drawPage(WINDOW* win, const HelpPage& page) {
  drawSingleFrame(win);
  mvwaddstr(win, 0, page.titleCol, page.title);
  for (const HelpLine* line = page.text; line->text; ++line)
    mvwaddstr(win, line->row, line->col, line->text);
  // Title and footer lie on the border rows, so they are written after the frame.
  mvwaddstr(win, page.footerRow, page.footerCol, page.footer);
}

// Waits for a key that produces a character: a cursor or function key
// arrives as one code and is passed over. Returns the key, or ERR.
int waitForCharacterKey(WINDOW* win) {
  // readLine leaves echo on when it returns, so both modes are set again for each wait.
  cbreak();
  noecho();
  for (;;) {
    int key = readKey(win);
    if (key == ERR || key <= 255 || key == kKeyNonAscii) return key;
  }
}

int16_t showSinglePage(const HelpPage& page) {
  WINDOW* win = newwin(page.lines, page.cols, page.y, page.x);
  if (!win) return -1;
  drawPage(win, page);
  wrefresh(win);
  waitForCharacterKey(win);
  closePopup(win);
  return 0;
}

}  // namespace

int16_t helpMainMenu() { return showSinglePage(kMainMenuHelpPage); }
int16_t helpParty() { return showSinglePage(kPartyHelpPage); }
int16_t helpMonsters() { return showSinglePage(kMonstersHelpPage); }
int16_t helpEditor() { return showSinglePage(kEditorHelpPage); }
int16_t helpActions() { return showSinglePage(kActionsHelpPage); }
int16_t helpModifiers() { return showSinglePage(kModifiersHelpPage); }
int16_t helpTriggers() { return showSinglePage(kTriggersHelpPage); }

int16_t helpRoundActions() {
  const HelpPage& first = kRoundHelpPages[0];
  WINDOW* win = newwin(first.lines, first.cols, first.y, first.x);
  if (!win) return -1;
  for (int i = 0; i < kRoundHelpPageCount; ++i) {
    drawPage(win, kRoundHelpPages[i]);
    wrefresh(win);
    const int key = waitForCharacterKey(win);
    // Blanks the window on every way out of the loop too.
    werase(win);
    const bool lastPage = i == kRoundHelpPageCount - 1;
    // On the last page q is just another key that ends the help.
    if (key == ERR || (!lastPage && (key == 'q' || key == 'Q'))) break;
  }
  stageWindow(win);
  delwin(win);
  return 0;
}

namespace {
int16_t (*roundHelp)() = nullptr;
}

// A later call replaces the routine, and nullptr removes it.
void setRoundHelpMenu(int16_t (*menu)()) { roundHelp = menu; }

int16_t roundHelpMenu() { return roundHelp ? roundHelp() : 0; }
