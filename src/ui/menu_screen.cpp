#include "ui/menu_screen.h"

#include <vector>

#include "ui/windows_screen.h"

namespace {

int itemCount(const MenuItem* items) {
  int n = 0;
  while (items[n + 1].col != kEndCol) ++n;
  return n;
}

void drawLabel(WINDOW* win, const MenuItem& item, attr_t attr) {
  wattrset(win, attr);
  mvwaddstr(win, item.row, item.col, item.label);
}

bool isLeaveKey(int key) {
  return key == KEY_END || key == KEY_LL || key == 5 /*^E*/ || key == 6 /*^F*/ || key == 24 /*^X*/;
}

bool isNextKey(int key) {
  return key == KEY_RIGHT || key == KEY_DOWN || key == '\t' || key == 12 /*^L*/ || key == ' ';
}

bool isPreviousKey(int key) {
  return key == KEY_LEFT || key == KEY_UP || key == KEY_BACKSPACE || key == 8 /*^H*/ ||
         key == 127 || key == 11 /*^K*/ || key == 21 /*^U*/;
}

void repaintAfterHandler(WINDOW* win) {
  touchwin(win);
  if (screen().main) {
    touchwin(screen().main);
    stageWindow(screen().main);
  }
}

}  // namespace

int hotKeySearch(const char* firstChars, int count, int current, int key) {
  if (key < 0 || key > 255) return current;
  int searchKey = (key >= 'a' && key <= 'z') ? key - 'a' + 'A' : key;
  char c = static_cast<char>(searchKey);
  for (int i = current + 1; i <= count; ++i)
    if (firstChars[i - 1] == c) return i;
  for (int i = count; i >= 1; --i)
    if (i != current && firstChars[i - 1] == c) return i;
  return current;
}

int16_t drawMenuItems(const MenuItem* items, WINDOW* win) {
  if (items[0].col != kHeaderCol) return -1;
  wattrset(win, A_BOLD);
  for (const MenuItem* item = items + 1; item->col != kEndCol; ++item)
    mvwaddstr(win, item->row, item->col, item->label);
  stageWindow(win);
  return 0;
}

int16_t menuLoop(const MenuItem* items, WINDOW* win) {
  if (items[0].col != kHeaderCol) return -1;
  const HelpRoutine help = items[0].help;
  const int count = itemCount(items);
  if (count == 0) return 0;
  std::vector<char> firstChars(static_cast<size_t>(count));
  for (int i = 1; i <= count; ++i) firstChars[static_cast<size_t>(i - 1)] = items[i].label[0];
  int current = 1;
  bool highlight = true;
  for (;;) {
    if (highlight) drawLabel(win, items[current], A_REVERSE);
    highlight = true;
    cbreak();
    noecho();
    wmove(win, items[current].row, items[current].col);
    wrefresh(win);
    int key = wgetch(win);
    if (key == ERR) return -3;
    if (isNextKey(key)) {
      drawLabel(win, items[current], A_BOLD);
      current = current == count ? 1 : current + 1;
    } else if (isPreviousKey(key)) {
      drawLabel(win, items[current], A_BOLD);
      current = current == 1 ? count : current - 1;
    } else if (key == '\n' || key == '\r' || key == KEY_ENTER) {
      MenuHandler handler = items[current].handler;
      int16_t status = handler ? handler(win) : 0;
      if (status == -1) {
        repaintAfterHandler(win);
        return 0;
      }
      if (status == -2) {
        drawLabel(win, items[current], A_BOLD);
        current = 1;
        drawLabel(win, items[current], A_REVERSE);
      }
      repaintAfterHandler(win);
      highlight = false;
    } else if (key == KEY_F(1) || key == 23 /*^W*/) {
      if (help) help();
      repaintAfterHandler(win);
      highlight = false;
    } else if (isLeaveKey(key)) {
      return 0;
    } else {
      drawLabel(win, items[current], A_BOLD);
      current = hotKeySearch(firstChars.data(), count, current, key);
    }
  }
}

int16_t runMenu(int x, int y, int width, int height, const char* title, const MenuItem* items) {
  WINDOW* win = openPopup(x, y, width, height, Frame::Single, title);
  if (!win) return -1;
  drawMenuItems(items, win);
  keypad(win, TRUE);
  menuLoop(items, win);
  closePopup(win);
  repaintMain();
  nocbreak();
  echo();
  return 0;
}
