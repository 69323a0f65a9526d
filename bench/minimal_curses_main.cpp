// The floor the screen benchmarks measure against, a bare C curses program:
// start curses and draw the same title window the program draws first;
// after a key, the same three permanent windows and the main menu; then
// echo every key typed, which is the least a program can do with a key.
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  set_escdelay(25);
  cbreak();
  noecho();
  WINDOW* title = newwin(9, 40, 8, 20);
  box(title, 0, 0);
  mvwaddstr(title, 1, 8, "Skirmora  v1.5");
  mvwaddstr(title, 3, 15, "Free software");
  mvwaddstr(title, 5, 9, "by the Skirmora authors");
  mvwaddstr(title, 8, 12, "< Press Any Key >");
  wrefresh(title);
  wgetch(title);
  delwin(title);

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
  touchwin(main);
  wnoutrefresh(main);
  wnoutrefresh(menu);
  doupdate();
  // Each key lands one column further on, so that every echo changes a cell.
  for (int col = 0;; col = (col + 1) % 80) {
    const int key = wgetch(menu);
    if (key == ERR) break;
    mvwaddch(main, 0, col, static_cast<chtype>(key & 0x7f));
    wnoutrefresh(main);
    wnoutrefresh(menu);
    doupdate();
  }
  endwin();
  return 0;
}
