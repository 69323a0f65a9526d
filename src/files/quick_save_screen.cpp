#include "files/quick_save_screen.h"

#include "files/roster_files.h"
#include "model/world.h"
#include "ui/windows_screen.h"

namespace {

// Failures are written as a line into the main window at its cursor:
// standard output would land in the middle of the curses screen.
void report(const char* message) {
  WINDOW* win = screen().main;
  if (!win) return;
  waddstr(win, message);
  stageWindow(win);
}

}  // namespace

int16_t quickSave(WINDOW*) {
  const World& w = world();
  // A file that cannot be created stops the quick save; a short write is
  // reported with the same message (the old file stays) and the next file
  // is still written.
  SaveOutcome party = saveFile("0party.pty", {partyImage(w.roster)});
  if (!party.saved) report("Unable to Write to 0PARTY.PTY for saving\n");
  if (!party.opened) return 0;
  SaveOutcome monsters = saveFile("0monst.mon", {monsterImage(w.roster)});
  if (!monsters.saved) report("Unable to Write to 0MONST.MON for saving\n");
  if (!monsters.opened) return 0;
  SaveOutcome extras = saveFile(
      "0extra.xta", {roundNumberBlock(w.state), triggerBlock(w.state), modifierBlock(w.state)});
  if (!extras.saved) report("Unable to Write to 0EXTRA.XTA for saving\n");
  return 0;
}
