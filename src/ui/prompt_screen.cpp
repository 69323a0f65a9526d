#include <curses.h>

#include "ui/help_screen.h"
#include "ui/windows_screen.h"

int16_t areYouSure() {
  WINDOW* win = openPopup(25, 6, 25, 3, Frame::Single, nullptr);
  if (!win) return -1;
  mvwprintw(win, 1, 3, "Are You Sure (Y/N) ");
  wrefresh(win);
  cbreak();
  noecho();
  // Keypad translation stays on so that a cursor or function key arrives
  // as one code above 255 and is ignored, instead of leaking characters.
  keypad(win, TRUE);
  const int key = readYesNoKey(win);
  const int16_t answer = key == 'Y' || key == 'y' ? 1 : 0;
  closePopup(win);
  return answer;
}
