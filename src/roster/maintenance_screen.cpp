#include "roster/maintenance_screen.h"

#include <cstring>

#include "model/world.h"
#include "roster/display_screen.h"
#include "roster/editor_screen.h"
#include "roster/maintenance.h"
#include "ui/form_screen.h"
#include "ui/help_screen.h"
#include "ui/windows_screen.h"

int16_t resetParty(WINDOW*) {
  if (areYouSure() != 1) return 0;
  resetPartyRecords(world().roster, world().state);
  return 0;
}

int16_t clearMonsters(WINDOW*) {
  if (areYouSure() != 1) return 0;
  clearMonsterRecords(world().roster);
  return 0;
}

int16_t cleanMonsters(WINDOW*) {
  if (areYouSure() != 1) return 0;
  cleanMonsterRecords(world().roster);
  drawMonsterDisplay();
  return 0;
}

namespace {

// Y or y true, N or n false; every other key is ignored. A keyboard that
// has gone away counts as no.
bool askClearFirst(WINDOW* win) {
  const int key = readYesNoKey(win);
  return key == 'Y' || key == 'y';
}

// Reads lines until one scans as a number from 1 to 20. A line that does
// not scan leaves the number as it was, so it is simply asked again; the
// prompt is not printed again. 0 (no copies) when the keyboard has gone
// away.
int askOccurrences(WINDOW* win) {
  int occurs = 0;
  while (occurs < kMinOccurrences || occurs > kMaxOccurrences) {
    char line[16] = {};
    if (wgetnstr(win, line, sizeof line - 1) == ERR) return 0;
    scanNumber(line, occurs);
  }
  return occurs;
}

}  // namespace

int16_t quickAddMonsters(WINDOW*) {
  World& w = world();
  WINDOW* main = screen().main;
  echo();
  werase(main);
  mvwprintw(main, 0, 27, "--< Quick Monsters Add >--");
  wprintw(main, "\n\nClear Monsters First (Y/N) : ");
  wrefresh(main);
  flushinp();

  std::memset(&w.quickAddTemplate, 0, sizeof w.quickAddTemplate);
  if (askClearFirst(main)) clearMonsterRecords(w.roster, kFirstMonsterSlot, kLastMonsterSlot);

  wprintw(main, "\nOccurs ? : ");
  wrefresh(main);
  const int occurs = askOccurrences(main);

  bindEditorForm(w.quickAddTemplate, true);
  w.state.editSlot = kQuickAddSlot;
  runForm(1, 4, 53, 17, "[ Quick Monster Add ]", editorForm, nullptr);

  addQuickCopies(w.roster, w.quickAddTemplate, occurs);

  werase(main);
  stageWindow(main);
  return 0;
}
