/*
 * Redraws the party and monster windows from the shared World: one routine frames the window, then
 * writes a cell for each occupied slot of its range.
 */
#include "roster/display_screen.h"

#include <curses.h>

#include "model/world.h"
#include "roster/display.h"
#include "ui/windows_screen.h"

namespace {

int16_t drawDisplay(WINDOW* win, const char* title, int titleCol, int first, int last) {
  if (!win) return -1;
  const World& w = world();
  // Leaves the window as it stands, yet counts as success.
  if (w.state.logRow != 0) return 0;
  werase(win);
  drawSingleFrame(win);
  mvwaddstr(win, 0, titleCol, title);
  wattrset(win, A_NORMAL);
  // Neither caller's range takes in slot 9, so cellPlace gives a real row for each slot drawn
  // here.
  for (int slot = first; slot <= last; ++slot) {
    if (isEmpty(w.roster, slot)) continue;
    CellPlace place = cellPlace(slot);
    // A record of stray bytes may give a long cell: never write over the frame.
    mvwaddnstr(win, place.row, place.col, displayCell(w.roster[slot], slot).c_str(),
               getmaxx(win) - 1 - place.col);
  }
  stageWindow(win);
  return 0;
}

}  // namespace

int16_t drawPartyDisplay() { return drawDisplay(screen().party, "[ Party - Display ]", 31, 0, 8); }

int16_t drawMonsterDisplay() {
  return drawDisplay(screen().monster, "[ Monsters - Display ]", 29, 10, 30);
}

void drawRosterDisplays() {
  drawPartyDisplay();
  drawMonsterDisplay();
}
