#include "ui/windows_screen.h"

#include <cstring>
#include <initializer_list>

Screen& screen() {
  static Screen instance;
  return instance;
}

void stageWindow(WINDOW* win) {
  wnoutrefresh(win);
  // Moving a window's cursor where it already is marks it as moved (and
  // changes nothing else), and wgetch refreshes a moved window.
  if (WINDOW* main = screen().main) wmove(main, getcury(main), getcurx(main));
}

void repaintMain() {
  if (!screen().main) return;
  touchwin(screen().main);
  stageWindow(screen().main);
}

void repaintDisplays() {
  for (WINDOW* w : {screen().party, screen().monster}) {
    if (!w) continue;
    touchwin(w);
    stageWindow(w);
  }
}

void drawSingleFrame(WINDOW* win) { box(win, 0, 0); }

void drawDoubleFrame(WINDOW* win) {
  wborder_set(win, WACS_D_VLINE, WACS_D_VLINE, WACS_D_HLINE, WACS_D_HLINE, WACS_D_ULCORNER,
              WACS_D_URCORNER, WACS_D_LLCORNER, WACS_D_LRCORNER);
}

void drawCentredTitle(WINDOW* win, const char* title) {
  int width = getmaxx(win);
  int col = (width - static_cast<int>(std::strlen(title))) / 2;
  mvwaddstr(win, 0, col < 0 ? 0 : col, title);
}

WINDOW* openPopup(int x, int y, int width, int height, Frame frame, const char* title) {
  WINDOW* win = newwin(height, width, y, x);
  if (!win) return nullptr;
  if (frame == Frame::Double)
    drawDoubleFrame(win);
  else
    drawSingleFrame(win);
  if (title) drawCentredTitle(win, title);
  return win;
}

int readYesNoKey(WINDOW* win) {
  for (;;) {
    const int key = wgetch(win);
    if (key == 'Y' || key == 'y' || key == 'N' || key == 'n' || key == ERR) return key;
  }
}

void closePopup(WINDOW* win) {
  wattrset(win, A_NORMAL);
  werase(win);
  stageWindow(win);
  delwin(win);
}
