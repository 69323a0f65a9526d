#include "round/round_end_screen.h"

#include <curses.h>

#include "round/countdowns.h"
#include "round/sequence.h"
#include "model/world.h"
#include "ui/windows_screen.h"

void endRound() {
  World& w = world();
  WINDOW* main = screen().main;
  w.state.roundNumber = static_cast<int16_t>(w.state.roundNumber + 1);
  w.state.logRow = 0;
  wclear(main);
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
    wclear(main);
  }
  for (int slot = 0; slot < kSlotCount; ++slot)
    updateCombatantAtRoundEnd(w.roster, w.state, w.config, slot);
}
