#include "round/round_end_screen.h"

#include <curses.h>

#include "model/battle_log.h"
#include "model/world.h"
#include "round/fight_events.h"
#include "round/sequence.h"
#include "round/timed_effects.h"
#include "ui/keyboard_screen.h"
#include "ui/paging_screen.h"
#include "ui/windows_screen.h"

namespace {

void addRuns(std::vector<PagedRun>& out, const std::vector<TextRun>& runs) {
  for (const TextRun& run : runs) out.push_back({run.text, run.standout});
}

// Each countdown adds what fell due to the announcements and returns how
// many it announced. `round` is the round that is ending.
int countDownTriggers(std::vector<PagedRun>& announcements, int round) {
  World& w = world();
  const std::vector<std::string> fired = countDownTriggerTable(w.state);
  for (const std::string& description : fired) {
    logLine(w.log, w.config, "Trigger: %s\n", logText(description).c_str());
    recordEvent(w.log, w.config, [&] { return events::triggerDue(round, description); });
  }
  addRuns(announcements, triggerAnnouncements(fired));
  return static_cast<int>(fired.size());
}

int countDownModifiers(std::vector<PagedRun>& announcements, int round) {
  World& w = world();
  const std::vector<ExpiredModifier> expired = countDownModifierTable(w.state);
  for (const ExpiredModifier& m : expired)
    recordEvent(w.log, w.config, [&] { return events::modifierEnd(round, m); });
  addRuns(announcements, modifierAnnouncements(expired));
  return static_cast<int>(expired.size());
}

// More announcements than the screen holds scroll by, a page at a time;
// the prompt is written with them so that it is never lost past the last
// row.
void writeAnnouncements(WINDOW* win, std::vector<PagedRun> announcements) {
  announcements.push_back({"\n   Any key to continue  "});
  const bool hadScroll = is_scrollok(win);
  scrollok(win, TRUE);
  writePaged(win, announcements);
  scrollok(win, hadScroll);
}

}  // namespace

void endRound() {
  World& w = world();
  WINDOW* main = screen().main;
  const int ending = w.state.roundNumber;
  w.state.roundNumber = static_cast<int16_t>(w.state.roundNumber + 1);
  w.state.logRow = 0;
  werase(main);
  std::vector<PagedRun> announcements;
  int announced = countDownTriggers(announcements, ending);
  announced += countDownModifiers(announcements, ending);
  // Nothing of what follows reads the key or shows before the displays
  // are drawn again: the whole round end is done before the announcements
  // wait, so that a rescue during that wait saves the next round whole,
  // as a quick save taken after it would.
  const Roster before = w.roster;
  for (int slot = 0; slot < kSlotCount; ++slot)
    updateCombatantAtRoundEnd(w.roster, w.state, w.config, slot);
  recordEvent(w.log, w.config, [&] { return events::roundEnd(before, w.roster, ending); });
  if (announced != 0) {
    writeAnnouncements(main, announcements);
    flushinp();
    cbreak();
    noecho();
    readKey(main);
    echo();
    werase(main);
  }
}
