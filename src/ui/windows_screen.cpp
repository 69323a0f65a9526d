#include "ui/windows_screen.h"

#include <langinfo.h>

#include <cstring>
#include <initializer_list>

#include "ui/keyboard_screen.h"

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

namespace {

// The single-line set as characters (vertical, horizontal, then the
// corners), or null where the locale cannot write them. Sent as text, a
// frame needs no change of the terminal's character set: curses draws its
// own line set by switching to the terminal's alternate set and back around
// every run of frame characters and before every cursor move.
const cchar_t* unicodeSingleLines() {
  static cchar_t lines[6];
  static const bool usable = [] {
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) return false;
    const wchar_t codes[6] = {L'\u2502', L'\u2500', L'\u250C', L'\u2510', L'\u2514', L'\u2518'};
    for (int i = 0; i < 6; ++i) {
      const wchar_t text[2] = {codes[i], L'\0'};
      setcchar(&lines[i], text, A_NORMAL, 0, nullptr);
    }
    return true;
  }();
  return usable ? lines : nullptr;
}

}  // namespace

bool framesAreText() { return unicodeSingleLines() != nullptr; }

void drawSingleFrame(WINDOW* win) {
  if (const cchar_t* c = unicodeSingleLines())
    wborder_set(win, &c[0], &c[0], &c[1], &c[1], &c[2], &c[3], &c[4], &c[5]);
  else
    box(win, 0, 0);
}

void drawDoubleFrame(WINDOW* win) {
  // The terminal's line-drawing set has no double lines, and curses draws
  // them in ASCII there: its single lines frame the window instead.
  if (!framesAreText()) {
    box(win, 0, 0);
    return;
  }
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
    const int key = readKey(win);
    if (key == 'Y' || key == 'y' || key == 'N' || key == 'n' || key == ERR) return key;
  }
}

void closePopup(WINDOW* win) {
  wattrset(win, A_NORMAL);
  werase(win);
  stageWindow(win);
  delwin(win);
}
