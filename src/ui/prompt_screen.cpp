#include <curses.h>

#include <cstring>

#include "ui/help_screen.h"
#include "ui/windows_screen.h"

int16_t areYouSure() { return askYesNo("Are You Sure (Y/N) "); }

int16_t askYesNo(const char* question) {
  // Three columns of room on either side, as "Are You Sure (Y/N) " has.
  const int width = static_cast<int>(std::strlen(question)) + 6;
  WINDOW* win = openPopup(25, 6, width, 3, Frame::Single, nullptr);
  if (!win) return -1;
  mvwaddstr(win, 1, 3, question);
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
