/*
 * Asks a question or shows a notice in a three-line pop-up and waits for the key that ends it. The
 * public functions differ in how they place and size the window; openPrompt draws it, and yesNo or
 * showNotice reads the key and closes it.
 */
#include "ui/prompt_screen.h"

#include <curses.h>

#include <cstring>

#include "ui/keyboard_screen.h"
#include "ui/windows_screen.h"

namespace {

constexpr int kScreenCols = 80;

// A three-line window holding `text` at column 3, left open for its key.
WINDOW* openPrompt(int x, int y, int width, const char* text) {
  WINDOW* win = openPopup(x, y, width, 3, Frame::Single, nullptr);
  if (!win) return nullptr;
  mvwprintw(win, 1, 3, "%s", text);
  wrefresh(win);
  cbreak();
  noecho();
  return win;
}

// Takes openPrompt's result unchecked: a null window becomes -1. A read that ends in ERR counts as
// no.
int16_t yesNo(WINDOW* win) {
  if (!win) return -1;
  const int key = readYesNoKey(win);
  const int16_t answer = key == 'Y' || key == 'y' ? 1 : 0;
  closePopup(win);
  return answer;
}

// Text starts at column 3, so 20 characters give width 25: columns 3 to 22, one blank, then the
// frame at 24. Centred, that window starts at column 27.
int fittedWidth(const char* text) { return static_cast<int>(std::strlen(text)) + 5; }

}  // namespace

int16_t areYouSure() { return askYesNoAt(25, 6, "Are You Sure (Y/N) "); }

int16_t askYesNoAt(int x, int y, const char* question) {
  // Three columns of room on either side, as "Are You Sure (Y/N) " has.
  const int width = static_cast<int>(std::strlen(question)) + 6;
  return yesNo(openPrompt(x, y, width, question));
}

int16_t askYesNo(int row, const char* question) {
  const int width = fittedWidth(question);
  return yesNo(openPrompt((kScreenCols - width) / 2, row, width, question));
}

void showNotice(int row, const char* text) {
  const int width = fittedWidth(text);
  WINDOW* win = openPrompt((kScreenCols - width) / 2, row, width, text);
  if (!win) return;
  readKey(win);
  closePopup(win);
}
