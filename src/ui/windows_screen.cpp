#include "ui/windows_screen.h"

#include <langinfo.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <vector>

#include "ui/keyboard_screen.h"
#include "ui/window_image.h"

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

void redrawDoubleFrameLine(WINDOW* win, int row) {
  if (framesAreText())
    mvwhline_set(win, row, 1, WACS_D_HLINE, getmaxx(win) - 2);
  else
    mvwhline(win, row, 1, ACS_HLINE, getmaxx(win) - 2);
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

namespace {

ImageCell cellAt(WINDOW* win, int row, int col) {
  cchar_t cc{};
  wchar_t text[CCHARW_MAX + 1] = {};
  attr_t attrs = A_NORMAL;
  short pair = 0;
  if (mvwin_wch(win, row, col, &cc) == ERR || getcchar(&cc, text, &attrs, &pair, nullptr) == ERR)
    return {};
  return {static_cast<uint32_t>(text[0] ? text[0] : L' '), static_cast<uint32_t>(attrs),
          static_cast<uint16_t>(pair)};
}

}  // namespace

std::string windowImage(WINDOW* win) {
  const int rows = getmaxy(win);
  const int cols = getmaxx(win);
  const int y = getcury(win);
  const int x = getcurx(win);
  ImageRows cells(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) cells[static_cast<size_t>(r)].push_back(cellAt(win, r, c));
  wmove(win, y, x);
  return encodeWindowImage(rows, cols, cells);
}

bool restoreWindowImage(WINDOW* win, const std::string& image) {
  const std::optional<ImageRows> lines = decodeWindowImage(image, getmaxy(win), getmaxx(win));
  if (!lines) return false;
  // The bottom right cell would scroll the window.
  const bool hadScroll = is_scrollok(win);
  scrollok(win, FALSE);
  werase(win);
  for (size_t row = 0; row < lines->size(); ++row)
    for (size_t col = 0; col < (*lines)[row].size(); ++col) {
      const ImageCell& cell = (*lines)[row][col];
      const wchar_t text[2] = {static_cast<wchar_t>(cell.ch), L'\0'};
      cchar_t cc{};
      if (setcchar(&cc, text, static_cast<attr_t>(cell.attrs), static_cast<short>(cell.pair),
                   nullptr) == OK)
        mvwadd_wch(win, static_cast<int>(row), static_cast<int>(col), &cc);
    }
  scrollok(win, hadScroll);
  wattrset(win, A_NORMAL);
  stageWindow(win);
  return true;
}
