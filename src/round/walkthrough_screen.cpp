#include "round/walkthrough_screen.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "files/autosave_screen.h"
#include "model/combatant.h"
#include "model/world.h"
#include "roster/display_screen.h"
#include "round/fight_events.h"
#include "round/plain_result_screen.h"
#include "round/round_end_screen.h"
#include "round/round_number.h"
#include "round/sequence.h"
#include "round/timed_effects.h"
#include "round/walkthrough.h"
#include "rules/attack_screen.h"
#include "rules/maneuver_screen.h"
#include "ui/keyboard_screen.h"
#include "ui/windows_screen.h"

namespace {

constexpr int kLastLogRow = 17;  // below it the walk scrolls by three lines
constexpr int kScrollLines = 3;

WINDOW* mainWindow() { return screen().main; }

// Names as the battle log writes them: control bytes as visible escapes.
std::string nameOf(int slot) { return logText(fieldText(world().roster[slot].name)); }

// What one target's step gathers for the fight record as it goes.
struct Step {
  events::ActionRecord record;
  int16_t hitsBefore = 0;
};

template <typename Build>
void recordLine(Build&& build) {
  recordEvent(world().log, world().config, build);
}

// Names come from files and may hold control bytes: a newline or a tab
// written as it is would break the line and put the walk's rows out of step.
void writeLine(const std::string& line) {
  mvwaddstr(mainWindow(), world().state.logRow, 1, shownText(line).c_str());
}

void waitForKey() {
  cbreak();
  noecho();
  readKey(mainWindow());
  echo();
}

// A number typed after a prompt, ended with Enter.
int16_t readNumber() {
  echo();
  char line[16] = {};
  readLine(mainWindow(), line, sizeof line - 1);
  return parseTypedNumber(line);
}

// The row of the next line: below row 17 the window scrolls up by three.
void nextLine() {
  CombatState& state = world().state;
  state.logRow = static_cast<int16_t>(state.logRow + 1);
  if (state.logRow > kLastLogRow) {
    wscrl(mainWindow(), kScrollLines);
    state.logRow = static_cast<int16_t>(state.logRow - kScrollLines);
  }
}

void openAttackResultForm(Step& step) {
  const int row = world().state.logRow + 1;
  step.record.tables = world().config.toHitTables == 1;
  if (step.record.tables) {
    step.record.lookups = openTableAttackResultForm(row);
  } else {
    openPlainAttackResultForm(row);
  }
}

// The form's values applied to the target; spells and missiles end their
// log line with the result.
void applyResult(ActionKind kind, int a, int t, Step& step) {
  World& w = world();
  const AttackResult& r = w.state.attack;
  step.hitsBefore = w.roster[t].curHits;
  applyAttackResult(w.roster, r, a, t);
  step.record.hasResult = true;
  step.record.result = r;
  const bool endsLogLine =
      kind == ActionKind::Spell || kind == ActionKind::Missile || kind == ActionKind::Thrown;
  if (endsLogLine)
    logLine(w.log, w.config, " (%d/%s)\n", r.hits, logCritLetter(r.critLetter[0]).c_str());
}

void resolveSpell(int a, int t, int j, int16_t& spellLevel, Step& step) {
  World& w = world();
  Combatant& caster = w.roster[a];
  if (caster.action[1] == 'C') {
    step.record.what = "spell_charge";
    writeLine(spellChargeLine(w.roster, a));
    stageWindow(mainWindow());
    logLine(w.log, w.config, "Spell charging: %s\n", nameOf(a).c_str());
    return;
  }
  step.record.hasSpell = true;
  events::SpellParts& spell = step.record.spell;
  spell.charges = caster.charges;
  spell.resistanceModifiers = modifierSum(w.state, 'R', t);
  w.state.baseRR = baseResistance(w.roster[t].level, caster.level, spell.resistanceModifiers);
  spell.baseRR = w.state.baseRR;
  spell.first = j == 0;
  if (j == 0) {
    writeLine(spellFirstLine(w.roster, a, t, w.state.baseRR));
    caster.charges = 0;
    stageWindow(mainWindow());
    spellLevel = readNumber();
    logLine(w.log, w.config, "Spell casting: %s at %s (%d)", nameOf(a).c_str(), nameOf(t).c_str(),
            spellLevel);
    step.record.award = creditTypedAward(w.roster, a, ActionKind::Spell, spellLevel);
  } else {
    logLine(w.log, w.config, "Spell casting: %s at %s", nameOf(a).c_str(), nameOf(t).c_str());
    writeLine(spellLaterLine(w.roster, a, t, w.state.baseRR));
    stageWindow(mainWindow());
  }
  spell.spellLevel = spellLevel;
  openAttackResultForm(step);
  spell.baseRRAfter = w.state.baseRR;
  applyResult(ActionKind::Spell, a, t, step);
}

void resolveMissile(ActionKind kind, int a, int t, int n, Step& step) {
  World& w = world();
  Combatant& shooter = w.roster[a];
  if (shooter.action[1] == 'L') {
    step.record.what = "missile_load";
    writeLine(missileLoadLine(w.roster, a));
    stageWindow(mainWindow());
    logLine(w.log, w.config, "Missile load: %s\n", nameOf(a).c_str());
    return;
  }
  const AttackFigures f = attackFigures(w.roster, w.state, a, t, n);
  step.record.hasAttack = true;
  step.record.attack = events::attackParts(w.roster, w.state, a, t, n, f);
  w.state.attack.attackTotal = f.adjustment;
  if (kind == ActionKind::Missile) {
    logLine(w.log, w.config, "Attack (Miss): %s at %s", nameOf(a).c_str(), nameOf(t).c_str());
    writeLine(missileLine(w.roster, a, t, f));
    shooter.charges = 0;
  } else {
    logLine(w.log, w.config, "Attack (Thrown): %s at %s", nameOf(a).c_str(), nameOf(t).c_str());
    writeLine(thrownLine(w.roster, a, t, f));
  }
  stageWindow(mainWindow());
  openAttackResultForm(step);
  applyResult(kind, a, t, step);
}

void resolveMelee(int a, int t, int n, Step& step) {
  World& w = world();
  const AttackFigures f = attackFigures(w.roster, w.state, a, t, n);
  step.record.hasAttack = true;
  step.record.attack = events::attackParts(w.roster, w.state, a, t, n, f);
  w.state.attack.attackTotal = f.adjustment;
  writeLine(meleeLine(w.roster, a, t, f));
  stageWindow(mainWindow());
  openAttackResultForm(step);
  applyResult(ActionKind::Melee, a, t, step);
  const AttackResult& r = w.state.attack;
  logLine(w.log, w.config, "Attack: %s at %s (%d/%s)\n", nameOf(a).c_str(), nameOf(t).c_str(),
          r.hits, logCritLetter(r.critLetter[0]).c_str());
}

void resolveManeuver(ActionKind kind, int a, Step& step) {
  World& w = world();
  writeLine(maneuverPrompt(w.roster, w.state, a));
  stageWindow(mainWindow());
  step.record.hasManeuver = true;
  events::ManeuverParts& maneuver = step.record.maneuver;
  if (w.config.toHitTables == 1) {
    const int16_t pointsBefore = w.roster[a].xpPoints;
    maneuver.rolls = showManeuverResult();
    maneuver.byForm = true;
    maneuver.form = w.state.maneuver;
    maneuver.succeeded = maneuverSucceeded(kind == ActionKind::StaticManeuver, maneuver.form.roll);
    step.record.award = static_cast<int16_t>(w.roster[a].xpPoints - pointsBefore);
    return;
  }
  const int16_t v = readNumber();
  maneuver.difficulty = v;
  step.record.award = creditTypedAward(w.roster, a, kind, v);
  const char* format = kind == ActionKind::Maneuver ? "M & M: %s (%d)\n"
                       : kind == ActionKind::Move   ? "Moving: %s (%d)\n"
                                                    : "Static MM: %s (%d)\n";
  logLine(w.log, w.config, format, nameOf(a).c_str(), v);
}

void resolveSpecial(int a, int t, Step& step) {
  World& w = world();
  if (!specialGoesAhead(w.roster, a, t)) {
    step.record.what = "";
    return;
  }
  writeLine(specialPrompt(w.roster, w.state, a));
  stageWindow(mainWindow());
  const int16_t v = readNumber();
  step.record.hasManeuver = true;
  step.record.maneuver.difficulty = v;
  step.record.award = creditTypedAward(w.roster, a, ActionKind::Special, v);
  logLine(w.log, w.config, "Special: %s (%d)\n", nameOf(a).c_str(), v);
}

// The step as the fight record keeps it: the action, then what its result
// did to the target.
void recordStep(int a, int t, const Step& step) {
  World& w = world();
  const events::ActionRecord& rec = step.record;
  if (rec.what[0] == 0) return;
  recordLine([&] { return events::action(w.roster, rec); });
  if (!rec.hasResult) return;
  const AttackResult& r = rec.result;
  if (r.hits != 0)
    recordLine([&] { return events::hitsApplied(w.roster, rec.round, a, t, r, step.hitsBefore); });
  if (r.stun > 0) recordLine([&] { return events::stunTaken(w.roster, rec.round, a, t, r.stun); });
}

// `hitsBefore`: the target's hits when the action reached it. Whoever is
// down is announced; only a fall this action caused is logged as a kill.
// The record notes a death once, when the walk first finds it.
void afterTarget(int a, int t, int16_t hitsBefore) {
  World& w = world();
  const bool knownDown = std::strncmp(w.roster[t].action, "IN", 2) == 0;
  bool listed = false;
  const Fall fall = settleDeath(w.roster, a, t, hitsBefore, &listed);
  if (fall != Fall::Standing) {
    if (!knownDown || fall == Fall::Killed)
      recordLine([&] { return events::death(w.roster, w.state.roundNumber, a, t); });
    if (fall == Fall::Killed)
      recordLine([&] { return events::killCredited(w.roster, w.state.roundNumber, a, t, listed); });
    w.state.logRow = static_cast<int16_t>(w.state.logRow + 1);
    writeLine(deathLine(w.roster, t));
    if (fall == Fall::Killed)
      logLine(w.log, w.config, "Killed: %s by %s\n", nameOf(t).c_str(), nameOf(a).c_str());
    stageWindow(mainWindow());
    waitForKey();
  }
  settleStun(w.roster, w.state, t);
}

// One target of actor `a`'s action; false when the rest of its targets is
// to be skipped.
bool resolveTarget(int a, int j, int n, int phase, bool initiative, int16_t& spellLevel) {
  World& w = world();
  CombatState& state = w.state;
  const int t = walkTargetSlot(w.roster[a].targets[j]);
  if (!isRosterSlot(t) || isEmpty(w.roster, t)) return false;
  // Everything before this target is on disk: a restart resolves it again
  // from here.
  autosaveWalkStep({WalkStage::Target, static_cast<int16_t>(phase), static_cast<int16_t>(j),
                    static_cast<int16_t>(n), spellLevel});
  const int16_t hitsBefore = w.roster[t].curHits;

  Step step;
  events::ActionRecord& rec = step.record;
  rec.round = state.roundNumber;
  rec.phase = initiative ? 0 : phase;
  rec.actor = a;
  rec.target = t;
  if (hitsBefore < 1) {
    // Each turn that ends on a dead target leaves a line too; they scroll
    // like the others so that a run of them stays on the screen.
    nextLine();
    if (isParty(a) && isParty(t)) {
      // Resolved all the same: the game master may mean to heal.
      writeLine(deadComradeLine(w.roster, a, t));
      beep();
    } else {
      writeLine(deadTargetLine(w.roster, a, t));
      rec.what = "dead_target";
      recordStep(a, t, step);
      stageWindow(mainWindow());
      waitForKey();
      return false;
    }
  }

  nextLine();

  AttackResult& r = state.attack;
  r.hits = r.activityPenalty = r.bleeding = r.stun = r.attackTotal = r.critRoll = 0;
  r.critLetter[0] = r.critLetter[1] = 0;
  echo();
  state.targetSlot = static_cast<int16_t>(t);

  const ActionKind kind = actionKind(w.roster[a].action, initiative, phase);
  rec.what = kind == ActionKind::Aftermath ? "" : events::kindName(kind);
  switch (kind) {
    case ActionKind::Spell:
      resolveSpell(a, t, j, spellLevel, step);
      break;
    case ActionKind::Missile:
    case ActionKind::Thrown:
      resolveMissile(kind, a, t, n, step);
      break;
    case ActionKind::Maneuver:
    case ActionKind::Move:
    case ActionKind::StaticManeuver:
      resolveManeuver(kind, a, step);
      break;
    case ActionKind::Melee:
      resolveMelee(a, t, n, step);
      break;
    case ActionKind::Special:
      resolveSpecial(a, t, step);
      break;
    case ActionKind::Aftermath:
      break;
  }
  recordStep(a, t, step);
  afterTarget(a, t, hitsBefore);
  return true;
}

// Walks roundOrder from position 129 down, reading it afresh at every step:
// opportunity actions and maneuver modifiers may move entries meanwhile.
// The walk's lines start below `lastRowUsed`. A walk resumed after a
// restart goes on `from` the target it stood at, the cursor, the actor
// and the rows as they were then.
void walkSequence(int phase, bool initiative, int lastRowUsed, const WalkPosition* from = nullptr) {
  World& w = world();
  CombatState& state = w.state;
  if (!from) {
    state.orderCursor = kOrderPositions;
    state.logRow = static_cast<int16_t>(lastRowUsed);
  }
  for (;;) {
    int a = state.actorSlot;
    int n = 0;
    int first = 0;
    int16_t spellLevel = 0;
    if (from) {
      n = from->targetCount;
      first = from->targetIndex;
      spellLevel = from->spellLevel;
      from = nullptr;
    } else {
      state.orderCursor = static_cast<int16_t>(state.orderCursor - 1);
      if (state.orderCursor < 0) break;
      a = state.roundOrder[static_cast<size_t>(state.orderCursor)];
      if (!isRosterSlot(a) || w.roster[a].curHits <= 0) continue;
      if (!actsInPhase(w.roster[a].action, initiative, phase)) continue;
      state.actorSlot = static_cast<int16_t>(a);
      n = static_cast<int>(fieldLength(w.roster[a].targets));
    }
    for (int j = first; j < n; ++j)
      if (!resolveTarget(a, j, n, phase, initiative, spellLevel)) break;
  }
}

// An initiative round leaves out whoever has no initiative; a round that
// passes without them must not pass in silence. Written from the top of the
// cleared window; returns the last row it took.
int announceLeftOut(const std::vector<int>& slots, bool nobodyInOrder) {
  WINDOW* main = mainWindow();
  mvwaddstr(main, 0, 1, shownText(leftOutLine(world().roster, slots)).c_str());
  int row = getcury(main);
  if (nobodyInOrder) {
    ++row;
    mvwaddstr(main, row, 1, "Set In in Pty Acts / Mon Acts, or choose the actions again");
  }
  wrefresh(main);
  waitForKey();
  return row;
}

void showPhaseTitle(int phase) {
  const char* title = phaseTitles[phase];
  WINDOW* main = mainWindow();
  wattron(main, A_STANDOUT);
  mvwaddstr(main, 0, 40 - static_cast<int>(std::strlen(title)) / 2, title);
  wattroff(main, A_STANDOUT);
  wattrset(main, A_NORMAL);
}

}  // namespace

void redrawRoundMenu(WINDOW* menuWindow) {
  if (!menuWindow) return;
  char title[30];
  formatRoundMenuTitle(title, sizeof title, world().state.roundNumber);
  wattrset(menuWindow, A_NORMAL);
  drawSingleFrame(menuWindow);
  drawCentredTitle(menuWindow, title);
  stageWindow(menuWindow);
}

// A battle log that could not be written is told once, on the main
// window's bottom line: below the displays, where no line of the walk
// stands, and where it stays in view under the Round Menu. Every log line
// is written during the round, so its end is the first moment to tell it
// without breaking into the walk.
namespace {

void tellLogFailure() {
  const std::string notice = takeLogFailureNotice(world().log);
  if (notice.empty()) return;
  WINDOW* main = mainWindow();
  const int row = getmaxy(main) - 1;
  wattrset(main, A_NORMAL);
  wmove(main, row, 0);
  wclrtoeol(main);
  mvwaddnstr(main, row, 0, shownText(notice).c_str(), getmaxx(main) - 1);
  stageWindow(main);
}

}  // namespace

MenuResult playRound(WINDOW* menuWindow) {
  World& w = world();
  // A round the program was ended in goes on where it stood: its
  // preparation, its order and the targets before that step are kept.
  const std::optional<WalkPosition> resumed = takeWalkToResume();
  WINDOW* main = mainWindow();
  scrollok(main, TRUE);
  const bool initiative = w.config.useInitiatives == 1;
  std::vector<int> leftOut;
  int firstPhase = 1;
  if (resumed) {
    restoreWalkScreen();
    firstPhase = resumed->stage == WalkStage::Target ? resumed->phase : 10;
  } else {
    // Before anything of the round changes: what "Undo RND" puts back.
    w.history.push(w.roster, w.state);
    prepareRound(w.roster, w.state, w.config);
    logLine(w.log, w.config, "\n   Start RND %d\n", w.state.roundNumber);
    if (initiative) {
      leftOut = leftOutOfInitiative(w.roster);
      buildSequence(w.roster, w.state, w.config, 0);
    }
    recordLine([&] {
      return events::roundStart(w.roster, w.state, w.config,
                                events::roundOrder(w.roster, w.state, w.config), leftOut);
    });
  }
  for (int phase = firstPhase; phase <= 9; ++phase) {
    if (resumed && phase == firstPhase) {
      walkSequence(phase, initiative, 0, &*resumed);
      if (initiative) break;
      continue;
    }
    if (!initiative) buildSequence(w.roster, w.state, w.config, phase);
    const bool someone = w.state.orderMarker != -1;
    if (someone || !leftOut.empty()) {
      werase(main);
      if (!initiative) showPhaseTitle(phase);
      stageWindow(main);
      const int lastRowUsed = leftOut.empty() ? 0 : announceLeftOut(leftOut, !someone);
      if (someone) walkSequence(phase, initiative, lastRowUsed);
    }
    if (initiative) break;
  }
  autosaveWalkStep({WalkStage::RoundEnd, 0, 0, 0});
  scrollok(main, FALSE);
  werase(main);
  stageWindow(main);
  endRound();
  tellLogFailure();
  redrawRoundMenu(menuWindow);
  drawPartyDisplay();
  drawMonsterDisplay();
  return MenuResult::FirstItem;
}
