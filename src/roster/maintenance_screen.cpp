#include "roster/maintenance_screen.h"

#include <cstring>

#include "model/world.h"
#include "roster/display_screen.h"
#include "roster/editor_screen.h"
#include "roster/maintenance.h"
#include "round/fight_events.h"
#include "rules/experience.h"
#include "rules/experience_screen.h"
#include "ui/keyboard_screen.h"
#include "ui/prompt_screen.h"
#include "ui/windows_screen.h"

namespace {

constexpr const char* kFoldQuestion = "Fold experience first (Y/N) ";

// Events are priced against whoever stands in their opponent's slot when
// they are folded. Before a command changes slots that events name, the
// game master may fold them at the worth they were earned at; `ask` puts
// the question in the command's own window.
template <typename Ask>
void offerFold(const SlotSet& changed, Ask ask) {
  Roster& roster = world().roster;
  if (!eventsNameAnyOf(roster, changed)) return;
  if (ask()) foldPartyExperience();
}

bool askFoldInPrompt() { return askYesNoAt(25, 6, kFoldQuestion) == 1; }

}  // namespace

MenuResult resetParty(WINDOW*) {
  if (areYouSure() != 1) return MenuResult::Stay;
  resetPartyRecords(world().roster, world().state);
  drawRosterDisplays();
  return MenuResult::Stay;
}

MenuResult clearMonsters(WINDOW*) {
  if (areYouSure() != 1) return MenuResult::Stay;
  offerFold(slotsChangedByClear(world().roster), askFoldInPrompt);
  clearMonsterRecords(world().roster);
  drawRosterDisplays();
  return MenuResult::Stay;
}

MenuResult cleanMonsters(WINDOW*) {
  if (areYouSure() != 1) return MenuResult::Stay;
  World& w = world();
  offerFold(slotsChangedByClean(w.roster), askFoldInPrompt);
  const Roster before = w.roster;
  // A target or a modifier left on the old letter would now name whoever
  // moved into it.
  const SlotMoves moves = cleanMonsterRecords(w.roster);
  followSlotMoves(w.roster, w.state, moves);
  recordEvent(w.log, w.config, [&] { return events::clean(before, w.roster, moves); });
  drawMonsterDisplay();
  return MenuResult::Stay;
}

namespace {

// Y or y true, N or n false; every other key is ignored and shows nothing,
// the answer shows after the question. A keyboard that has gone away
// counts as no.
bool askClearFirst(WINDOW* win) {
  const int key = readYesNoKey(win);
  if (key == ERR) return false;
  waddch(win, static_cast<chtype>(key));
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
    readLine(win, line, sizeof line - 1);
    scanNumber(line, occurs);
  }
  return occurs;
}

}  // namespace

MenuResult quickAddMonsters(WINDOW*) {
  World& w = world();
  WINDOW* main = screen().main;
  echo();
  werase(main);
  mvwprintw(main, 0, 27, "--< Quick Monsters Add >--");
  wprintw(main, "\n\nClear Monsters First (Y/N) : ");
  wrefresh(main);
  flushinp();

  std::memset(&w.quickAddTemplate, 0, sizeof w.quickAddTemplate);
  const bool cleared = askClearFirst(main);
  if (cleared) {
    offerFold(slotsChangedByClear(w.roster, kFirstMonsterSlot, kLastMonsterSlot), [main] {
      wprintw(main, "\n%s", kFoldQuestion);
      wrefresh(main);
      return askClearFirst(main);
    });
    clearMonsterRecords(w.roster, kFirstMonsterSlot, kLastMonsterSlot);
  }

  wprintw(main, "\nOccurs ? : ");
  wrefresh(main);
  const int occurs = askOccurrences(main);

  EditedRecord edited{w.quickAddTemplate, kQuickAddSlot};
  runEditor(edited, "[ Quick Monster Add ]");

  const std::vector<int> added = addQuickCopies(w.roster, w.quickAddTemplate, occurs);
  recordEvent(w.log, w.config, [&] { return events::quickAdd(w.roster, added, cleared); });

  werase(main);
  wprintw(main, "\n\n%s", shownText(quickAddReport(w.roster, added, occurs)).c_str());
  stageWindow(main);
  drawRosterDisplays();
  return MenuResult::Stay;
}
