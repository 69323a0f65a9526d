/*
 * Takes back the newest round in the history after a yes/no question, restoring roster and combat
 * state together before the log line and the redraws.
 */
#include "round/undo_screen.h"

#include <cstdio>

#include "model/battle_log.h"
#include "model/world.h"
#include "roster/display_screen.h"
#include "round/walkthrough_screen.h"
#include "ui/help_screen.h"

namespace {

// Above the Round Menu, where the main menu bar stood.
constexpr int kPromptRow = 2;

}  // namespace

int16_t undoRound(WINDOW* menuWindow) {
  World& w = world();
  if (w.history.empty()) {
    showNotice(kPromptRow, "Nothing to undo");
    return 0;
  }
  // Read before the pop, since the question and the log line both name the round being removed.
  const int16_t round = w.history.latestRound();
  char question[32];
  std::snprintf(question, sizeof question, "Undo RND %d (Y/N) ", round);
  if (askYesNo(kPromptRow, question) != 1) return 0;
  w.history.pop(w.roster, w.state);
  logLine(w.log, w.config, "   Undo RND %d\n", round);
  redrawRoundMenu(menuWindow);
  drawPartyDisplay();
  drawMonsterDisplay();
  return 0;
}
