#include "round/undo_screen.h"

#include <cstdio>

#include "model/battle_log.h"
#include "model/world.h"
#include "roster/display_screen.h"
#include "round/walkthrough_screen.h"
#include "ui/prompt_screen.h"

namespace {

// Above the Round Menu, where the main menu bar stood.
constexpr int kPromptRow = 2;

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
  redrawRoundMenu(menuWindow);
  drawPartyDisplay();
  drawMonsterDisplay();
  return MenuResult::Stay;
}
