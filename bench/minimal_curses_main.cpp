// The floor the start-up benchmark measures against: start curses, draw the
// same three permanent windows the program draws, and wait for a key.
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  set_escdelay(25);
  cbreak();
  noecho();
  WINDOW* main = newwin(0, 0, 0, 0);
  WINDOW* party = derwin(main, 5, 80, 11, 0);
  WINDOW* monster = derwin(main, 9, 80, 15, 0);
  box(party, 0, 0);
  mvwaddstr(party, 0, 31, "[ Party - Display ]");
  box(monster, 0, 0);
  mvwaddstr(monster, 0, 29, "[ Monsters - Display ]");
  WINDOW* menu = newwin(3, 50, 2, 15);
  box(menu, 0, 0);
  mvwaddstr(menu, 0, 18, "[ Main Menu ]");
  mvwaddstr(menu, 1, 2, "RND  Init  Extras  Party  Monst  Calc XP  Quit");
  wrefresh(main);
  wrefresh(party);
  wrefresh(monster);
  wrefresh(menu);
  wgetch(menu);
  endwin();
  return 0;
}
