#include "shell/resume_screen.h"

#include <curses.h>

#include <cstdio>
#include <ctime>
#include <optional>

#include "files/autosave_screen.h"
#include "files/file_names.h"
#include "files/quick_save.h"
#include "files/resume_file.h"
#include "files/set_aside.h"
#include "files/state_dir.h"
#include "model/world.h"
#include "roster/display_screen.h"
#include "round/fight_events.h"
#include "shell/config.h"
#include "ui/keyboard_screen.h"
#include "ui/menu_screen.h"
#include "ui/prompt_screen.h"
#include "ui/windows_screen.h"

namespace {

// Where the question stands: above the displays, where the menus open.
constexpr int kQuestionRow = 5;
// The widest question that fits its window on an 80-column screen.
constexpr size_t kQuestionLength = 75;

struct Pending {
  bool asked = false;  // --resume
  bool looked = false;
  ResumeFound found;
};

Pending& pending() {
  static Pending p;
  return p;
}

// Kept beside itself under a name with its time; the new name, or the
// old one when it could not be renamed.
std::string keepAside(const std::string& path) {
  const std::optional<std::string> kept = setAside(directoryOf(path), baseOf(path));
  return kept ? *kept : baseOf(path);
}

bool nothingInIt(const ResumeImage& m) {
  return isBlankState(m.roster, m.state) && m.history.empty();
}

// The fight was resumed after the program was ended without Quit: the
// log's one line ("   Resumed RND n") and the fight record's "resume"
// event, each where it was cut back to.
void noteFightResumed(World& w) {
  logLine(w.log, w.config, "   Resumed RND %d\n", w.state.roundNumber);
  recordEvent(w.log, w.config, [&] { return events::resume(w.state.roundNumber); });
}

// The world as the image holds it; the log cut back to where the step
// began, and told that the fight was resumed.
void resume(const ResumeImage& m) {
  World& w = world();
  w.config = m.config;
  w.roster = m.roster;
  w.quickAddTemplate = m.quickAddTemplate;
  w.state = m.state;
  w.history.clear();
  for (const RoundSnapshot& round : m.history) w.history.push(round.roster, round.state);
  w.loadedFrom = m.loadedFrom;
  if (w.log.file && (w.config.logging != 1 || w.log.name != m.logName)) closeBattleLog(w.log);
  if (w.config.logging == 1 && !m.logName.empty()) openBattleLog(w.log, w.config, m.logName);
  cutBattleLogBack(w.log, m.logMark);
  noteFightResumed(w);
  applySystemConfig(w.config, w.log, w.tables);
  adoptResumedFight(m);
  std::vector<MenuTrailStep> trail;
  for (const ResumeMenuStep& step : m.menuTrail) trail.push_back({step.highlight, step.running});
  reopenMenuTrail(trail);
  drawPartyDisplay();
  drawMonsterDisplay();
}

}  // namespace

void installAutosave() {
  setStepRoutine(autosaveBetweenCommands);
  setIdleRoutine(commitAutosave);
}

std::string findFightToResume(bool asked) {
  Pending& p = pending();
  p.asked = asked;
  p.looked = true;
  p.found = findResumeFile(fightDirectory(), stateDirectory());
  if (!asked || !p.found.path.empty()) return "";
  if (!p.found.refusedPath.empty()) {
    const std::string refusal = resumeRefusal(p.found.refusedPath, p.found.refused);
    return "skirmora: " + refusal + " (kept as " + keepAside(p.found.refusedPath) +
           "): there is no fight to resume";
  }
  return "skirmora: there is no fight to resume in this directory";
}

bool offerFightToResume(std::vector<std::string>& messages) {
  Pending& p = pending();
  if (!p.looked) findFightToResume(false);
  const ResumeFound found = std::move(p.found);
  p.found = {};
  if (!found.refusedPath.empty())
    messages.push_back(resumeRefusal(found.refusedPath, found.refused) + ": kept as " +
                       keepAside(found.refusedPath));
  if (found.path.empty()) return false;
  const ResumeImage& m = found.read.image;
  if (!p.asked) {
    if (m.endedByQuit || nothingInIt(m)) return false;
    const int16_t answer = askYesNo(kQuestionRow, resumeQuestion(m, kQuestionLength).c_str());
    repaintMain();
    if (answer != 1) {
      if (answer == 0)
        messages.push_back("The fight not resumed is kept as " + keepAside(found.path));
      return false;
    }
  }
  resume(m);
  return true;
}
