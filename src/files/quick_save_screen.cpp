#include "files/quick_save_screen.h"

#include <vector>

#include "files/quick_save.h"
#include "model/world.h"
#include "ui/windows_screen.h"

namespace {

// What a quick save did goes on the bottom rows of the main window, below
// the displays, one line a row (standard output would land in the middle of
// the curses screen). A save made from the Help Menu in the middle of a
// round so writes over neither the walk-through's lines nor the roster, and
// each save's line takes the place of the one before.
void report(const std::vector<const char*>& lines) {
  WINDOW* win = screen().main;
  if (!win || lines.empty()) return;
  const int bottom = getmaxy(win) - 1;
  int row = bottom + 1 - static_cast<int>(lines.size());
  if (row < 0) row = 0;
  for (const char* line : lines) {
    wmove(win, row, 0);
    wclrtoeol(win);
    mvwaddstr(win, row, 1, line);
    ++row;
  }
  stageWindow(win);
}

}  // namespace

MenuResult quickSave(WINDOW*) {
  const World& w = world();
  static const char* const kFailures[] = {"Unable to Write to 0PARTY.PTY for saving",
                                          "Unable to Write to 0MONST.MON for saving",
                                          "Unable to Write to 0EXTRA.XTA for saving"};
  // A file that cannot be created stops the quick save; a short write is
  // reported with the same message (the old file stays) and the next file
  // is still written.
  const StateSave save = saveState(kQuickSaveNames, w.roster, w.state, AfterUnopened::Stop);
  std::vector<const char*> lines;
  for (int i = 0; i < save.tried; ++i)
    if (!save.files[static_cast<size_t>(i)].saved) lines.push_back(kFailures[i]);
  if (lines.empty()) lines.push_back("Saved 0party.pty, 0monst.mon, 0extra.xta");
  report(lines);
  return MenuResult::Stay;
}
