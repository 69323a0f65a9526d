#include "round/undo_screen.h"

#include <cstdio>

#include "model/battle_log.h"
#include "model/world.h"
#include "roster/display_screen.h"
#include "round/fight_events.h"
#include "round/walkthrough_screen.h"
#include "ui/prompt_screen.h"
#include "ui/windows_screen.h"

namespace {

// Above the Round Menu, where the main menu bar stood.
constexpr int kPromptRow = 2;

// The line a command left on the main window told of something the undo
// has taken back (the monsters Qk Add added, the tables it loaded): it
// makes way for what the game master is back at.
void tellRoundRestored(int16_t round) {
  WINDOW* main = screen().main;
  werase(main);
  mvwprintw(main, kPromptRow, 1, "Back at RND %d", round);
  stageWindow(main);
}

}  // namespace

MenuResult undoRound(WINDOW* menuWindow) {
  World& w = world();
  if (w.history.empty()) {
    showNotice(kPromptRow, "Nothing to undo");
    return MenuResult::Stay;
  }
  const int16_t round = w.history.latestRound();
  char question[32];
  std::snprintf(question, sizeof question, "Undo RND %d (Y/N) ", round);
  if (askYesNo(kPromptRow, question) != 1) return MenuResult::Stay;
  w.history.pop(w.roster, w.state);
  logLine(w.log, w.config, "   Undo RND %d\n", round);
  recordEvent(w.log, w.config, [&] { return events::undo(round); });
  tellRoundRestored(round);
  redrawRoundMenu(menuWindow);
  drawPartyDisplay();
  drawMonsterDisplay();
  return MenuResult::Stay;
}
