// The floor of the output benchmark: the settled screens of the bench
// fight, as libvterm read them, written again through curses with only the
// cells that changed from one screen to the next. What curses sends for
// them is the least a curses program can send to show those screens.
//
//   curses_replay SCREENS
// SCREENS holds the screens one after another: a line "cursor ROW COL",
// then for every cell a line "ATTR TEXT" (ATTR: bold 1, reverse 2, blink
// 4, underline 8; TEXT the cell's character in UTF-8). The first screen
// is drawn at once; each key typed draws the next; after the last, a key
// ends the program. It sets the terminal up as the program does (the
// attribute strings without their character-set resets, keypad mode and
// the block cursor before the first screen), so that only the drawing is
// compared.
#include <curses.h>

#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <string>
#include <vector>

#include "ui/terminal_screen.h"

namespace {

constexpr int kRows = 25;
constexpr int kCols = 80;

struct Cell {
  int attr = 0;
  std::string text = " ";
  bool operator!=(const Cell& o) const { return attr != o.attr || text != o.text; }
};

struct Screen {
  int cursorRow = 0;
  int cursorCol = 0;
  std::vector<Cell> cells;
};

bool readScreen(std::ifstream& in, Screen& s) {
  std::string word;
  if (!(in >> word >> s.cursorRow >> s.cursorCol) || word != "cursor") return false;
  in.get();
  s.cells.assign(kRows * kCols, Cell{});
  for (Cell& c : s.cells) {
    std::string line;
    if (!std::getline(in, line)) return false;
    const size_t blank = line.find(' ');
    if (blank == std::string::npos) return false;
    c.attr = std::atoi(line.substr(0, blank).c_str());
    c.text = blank + 1 < line.size() ? line.substr(blank + 1) : std::string(1, ' ');
  }
  return true;
}

attr_t cursesAttr(int bits) {
  attr_t a = A_NORMAL;
  if (bits & 1) a |= A_BOLD;
  if (bits & 2) a |= A_REVERSE;
  if (bits & 4) a |= A_BLINK;
  if (bits & 8) a |= A_UNDERLINE;
  return a;
}

void drawCell(int row, int col, const Cell& c) {
  wchar_t wide[4] = {};
  std::mbstate_t state{};
  const char* from = c.text.c_str();
  if (std::mbsrtowcs(wide, &from, 3, &state) == static_cast<size_t>(-1)) wide[0] = L'?';
  cchar_t cell;
  setcchar(&cell, wide, cursesAttr(c.attr), 0, nullptr);
  mvwadd_wch(stdscr, row, col, &cell);
}

void draw(const Screen& s, const Screen* before) {
  for (int r = 0; r < kRows; ++r)
    for (int col = 0; col < kCols; ++col) {
      const Cell& c = s.cells[static_cast<size_t>(r * kCols + col)];
      if (!before || c != before->cells[static_cast<size_t>(r * kCols + col)]) drawCell(r, col, c);
    }
  wmove(stdscr, s.cursorRow, s.cursorCol);
  wrefresh(stdscr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream in(argv[1]);
  std::vector<Screen> screens;
  for (Screen s; readScreen(in, s);) screens.push_back(s);
  if (screens.empty()) return 1;
  std::setlocale(LC_ALL, "");
  initscr();
  // The frames are text, as the program's are on this terminal: its
  // attribute strings are cut the same way.
  dropCharsetResets();
  set_escdelay(25);
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  // The bottom right cell is written as the program's screens write it.
  scrollok(stdscr, FALSE);
  curs_set(2);
  draw(screens[0], nullptr);
  for (size_t i = 1; i < screens.size(); ++i) {
    if (wgetch(stdscr) == ERR) break;
    draw(screens[i], &screens[i - 1]);
  }
  wgetch(stdscr);
  endwin();
  return 0;
}
