#include "files/autosave_screen.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "files/quick_save.h"
#include "files/state_dir.h"
#include "model/world.h"
#include "ui/menu_screen.h"
#include "ui/windows_screen.h"

namespace {

struct Autosave {
  bool started = false;
  bool off = false;  // SKIRMORA_TEST_RESUME=off: the benchmark's program without it
  std::string directory;
  std::optional<ResumeWriter> here;
  std::optional<ResumeWriter> elsewhere;
  uint32_t serial = 0;
  bool written = false;  // a write of this fight has been staged
  std::vector<uint8_t> lastFight;
  uint64_t lastHistory = UINT64_MAX;  // the history's change count at the last write
  uint64_t historyChanges = UINT64_MAX;
  EncodedHistory history;  // the history as last encoded
  std::optional<WalkPosition> walkToResume;
  EditorWalk editorToResume;
  std::string screenToRestore;
  bool toldElsewhere = false;
  bool toldLost = false;
};

Autosave& autosave() {
  static Autosave a;
  if (!a.started) {
    a.started = true;
#ifdef SKIRMORA_TEST_SEAMS
    // The bench's step without the resume file, for its cost.
    const char* knob = std::getenv("SKIRMORA_TEST_RESUME");
    a.off = knob && std::strcmp(knob, "off") == 0;
#endif
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) a.directory = cwd;
    a.here.emplace(kResumeFileName);
  }
  return a;
}

// The history changes only at Init RND, Undo, Fin Cmbt, the loads and
// Init: it is encoded again only then.
const EncodedHistory& historyNow(Autosave& a) {
  const RoundHistory& h = world().history;
  if (h.changes() != a.historyChanges) {
    a.historyChanges = h.changes();
    std::vector<RoundSnapshot> rounds;
    for (size_t i = 0; i < h.size(); ++i) rounds.push_back(h.at(i));
    a.history = encodeHistory(rounds);
  }
  return a.history;
}

ResumeImage fightImage(const WalkPosition& at, const EditorWalk& editor) {
  const World& w = world();
  ResumeImage m;
  m.config = w.config;
  m.roster = w.roster;
  m.quickAddTemplate = w.quickAddTemplate;
  m.state = w.state;
  m.walk = at;
  m.editorWalk = editor;
  m.loadedFrom = w.loadedFrom;
  return m;
}

// One line on the main window's bottom row, under the displays, as the
// quick save and the log tell their failures.
void tell(const std::string& line) {
  WINDOW* main = screen().main;
  if (!main) return;
  const int row = getmaxy(main) - 1;
  wattrset(main, A_NORMAL);
  wmove(main, row, 0);
  wclrtoeol(main);
  mvwaddnstr(main, row, 1, line.c_str(), getmaxx(main) - 2);
  stageWindow(main);
}

void stage(Autosave& a, const std::vector<uint8_t>& head, const std::vector<uint8_t>& history) {
  const int hereError = a.here->stage(head, history, a.serial);
  if (hereError == 0) return;
  const std::string dir = stateDirectory();
  int error = dir.empty() ? ENOENT : makeDirectories(dir);
  if (error == 0) {
    if (!a.elsewhere) a.elsewhere.emplace(dir + "/" + stateResumeName(a.directory));
    error = a.elsewhere->stage(head, history, a.serial);
  }
  if (error == 0) {
    if (!std::exchange(a.toldElsewhere, true))
      tell(std::string("Cannot write ") + kResumeFileName + " here (" + std::strerror(hereError) +
           "): the fight is kept in " + dir);
    return;
  }
  if (!std::exchange(a.toldLost, true))
    tell(std::string("Cannot write ") + kResumeFileName + " (" + std::strerror(hereError) +
         "): a restart cannot offer this fight back");
}

void write(const WalkPosition& at, bool quit, const EditorWalk& editor = {}) {
  Autosave& a = autosave();
  if (a.off) return;
  World& w = world();
  ResumeImage m = fightImage(at, editor);
  std::vector<uint8_t> fight = encodeFight(m);
  if (!quit && fight == a.lastFight && w.history.changes() == a.lastHistory) return;
  // Nothing to keep: no file is started for it, and a resume file of an
  // earlier fight stays as it is.
  if (!a.written && isBlankState(w.roster, w.state) && w.history.empty()) return;
  a.lastFight = std::move(fight);
  a.lastHistory = w.history.changes();
  a.written = true;
  m.serial = ++a.serial;
  m.writtenAt = std::time(nullptr);
  m.endedByQuit = quit;
  m.directory = a.directory;
  std::vector<MenuTrailStep> trail;
  // A program ended by Quit is resumed from the main menu.
  if (!quit && currentMenuTrail(trail))
    for (const MenuTrailStep& step : trail) m.menuTrail.push_back({step.highlight, step.running});
  if (w.log.file) m.logName = w.log.name;
  m.logMark = markBattleLog(w.log);
  if (at.stage == WalkStage::Target && screen().main) m.screen = windowImage(screen().main);
  const EncodedHistory& history = historyNow(a);
  stage(a, encodeResumeHead(m, history), history.bytes);
}

}  // namespace

void autosaveBetweenCommands() { write({}, false); }

void autosaveWalkStep(const WalkPosition& at) { write(at, false); }

void autosaveEditorWalk(EditorSide side, int nextSlot) {
  write({}, false, {side, static_cast<int16_t>(nextSlot)});
}

void commitAutosave() {
  Autosave& a = autosave();
  for (std::optional<ResumeWriter>* writer : {&a.here, &a.elsewhere})
    if (*writer && (*writer)->pending()) (*writer)->commit();
}

void autosaveAtQuit() {
  Autosave& a = autosave();
  if (!a.written) return;
  write({}, true);
  commitAutosave();
}

void adoptResumedFight(const ResumeImage& image) {
  Autosave& a = autosave();
  a.serial = image.serial;
  a.written = true;
  a.lastFight = encodeFight(image);
  a.lastHistory = world().history.changes();
  if (image.walk.stage != WalkStage::None) a.walkToResume = image.walk;
  a.editorToResume = image.editorWalk;
  a.screenToRestore = image.screen;
}

std::optional<WalkPosition> takeWalkToResume() {
  return std::exchange(autosave().walkToResume, std::nullopt);
}

std::optional<int> takeEditorWalkToResume(EditorSide side) {
  Autosave& a = autosave();
  const EditorWalk walk = std::exchange(a.editorToResume, EditorWalk{});
  if (walk.side == EditorSide::None || walk.side != side) return std::nullopt;
  return walk.nextSlot;
}

void restoreWalkScreen() {
  Autosave& a = autosave();
  if (screen().main) restoreWindowImage(screen().main, a.screenToRestore);
  a.screenToRestore.clear();
}

const std::string& fightDirectory() { return autosave().directory; }
