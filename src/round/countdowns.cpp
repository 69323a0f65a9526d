/*
 * Runs the countdowns of triggers and modifiers on the combat state, then writes what ran out to
 * the main window. Fired triggers are also logged.
 */
#include "round/countdowns.h"

#include <curses.h>

#include "round/timed_effects.h"
#include "model/battle_log.h"
#include "model/world.h"
#include "ui/windows_screen.h"

namespace {

void writeRuns(WINDOW* win, const std::vector<TextRun>& runs) {
  // Without a window the text is dropped, but the tables have already been counted down and the
  // callers still return their counts.
  if (win == nullptr) return;
  for (const TextRun& run : runs) {
    if (run.standout) wattron(win, A_STANDOUT);
    waddstr(win, run.text.c_str());
    if (run.standout) wattroff(win, A_STANDOUT);
  }
}

}  // namespace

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
