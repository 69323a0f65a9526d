#include "round/round_end_screen.h"

#include <curses.h>

#include "model/battle_log.h"
#include "model/world.h"
#include "round/sequence.h"
#include "round/timed_effects.h"
#include "ui/windows_screen.h"

namespace {

void writeRuns(WINDOW* win, const std::vector<TextRun>& runs) {
  if (win == nullptr) return;
  for (const TextRun& run : runs) {
    if (run.standout) wattron(win, A_STANDOUT);
    waddstr(win, run.text.c_str());
    if (run.standout) wattroff(win, A_STANDOUT);
  }
}

// Each countdown announces on the main window what fell due and returns
// how many it announced.
int countDownTriggers() {
  World& w = world();
  const std::vector<std::string> fired = countDownTriggerTable(w.state);
  for (const std::string& description : fired)
    logLine(w.log, w.config, "Trigger: %s\n", description.c_str());
  writeRuns(screen().main, triggerAnnouncements(fired));
  return static_cast<int>(fired.size());
}

int countDownModifiers() {
  const std::vector<ExpiredModifier> expired = countDownModifierTable(world().state);
  writeRuns(screen().main, modifierAnnouncements(expired));
  return static_cast<int>(expired.size());
}

}  // namespace

void endRound() {
  World& w = world();
  WINDOW* main = screen().main;
  w.state.roundNumber = static_cast<int16_t>(w.state.roundNumber + 1);
  w.state.logRow = 0;
  werase(main);
  int announced = countDownTriggers();
  announced += countDownModifiers();
  if (announced != 0) {
    flushinp();
    wprintw(main, "\n   Any key to continue  ");
    wrefresh(main);
    cbreak();
    noecho();
    wgetch(main);
    echo();
    werase(main);
  }
  for (int slot = 0; slot < kSlotCount; ++slot)
    updateCombatantAtRoundEnd(w.roster, w.state, w.config, slot);
}
