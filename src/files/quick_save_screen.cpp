#include "files/quick_save_screen.h"

#include "files/quick_save.h"
#include "model/world.h"
#include "ui/windows_screen.h"

namespace {

// Failures are written as a line into the main window at its cursor:
// standard output would land in the middle of the curses screen.
void report(const char* message) {
  WINDOW* win = screen().main;
  if (!win) return;
  waddstr(win, message);
  wrefresh(win);
}

}  // namespace

int16_t quickSave(WINDOW*) {
  const World& w = world();
  static const char* const kFailures[] = {"Unable to Write to 0PARTY.PTY for saving\n",
                                          "Unable to Write to 0MONST.MON for saving\n",
                                          "Unable to Write to 0EXTRA.XTA for saving\n"};
  // A file that cannot be created stops the quick save; a short write is
  // reported with the same message (the old file stays) and the next file
  // is still written.
  const StateSave save = saveState(kQuickSaveNames, w.roster, w.state, AfterUnopened::Stop);
  for (int i = 0; i < save.tried; ++i)
    if (!save.files[static_cast<size_t>(i)].saved) report(kFailures[i]);
  return 0;
}
