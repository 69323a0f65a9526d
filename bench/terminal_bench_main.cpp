// Screen benchmarks of the real program in a pseudo-terminal, each measured
// side by side with its floor in the same run and printed beside its goal:
//   start-up: exec to the title window drawn, against a bare curses
//     program (minimal_curses) that draws the same window;
//   output: bytes written to the terminal over a scripted phase-mode
//     fight, against the screen cells that each key changed and against a
//     curses replay of the same screens (curses_replay: the fight's settled
//     screens written again through curses, only the changed cells);
//   latency: a key to the screen settling, for the keys that do the most
//     work, against the bare program's echo of a key; and a step of the
//     walk with the resume file and without it.
//
//   terminal_bench [runs] [--program PATH] [--only startup|output|latency]
// --program benches another build of skirmora (an older one, to compare).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "harness/fixtures.h"
#include "harness/terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

// The goals, printed beside the figures.
constexpr double kStartupRatioGoal = 1.15;
constexpr double kBytesPerCellGoal = 1.5;
// What the program sends beyond the least that curses sends for the same
// screens.
constexpr double kReplayRatioGoal = 1.02;
// A key that settles within a frame of a 60 Hz display feels immediate.
constexpr double kLatencyGoalMs = 16.7;
// What keeping the fight on disk after a step may add to that step's key.
constexpr double kResumeCostGoalMs = 2.0;

std::string program;  // "" = the build's own skirmora

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

LaunchOptions skirmora() {
  LaunchOptions o;
  o.program = program;
  return o;
}

LaunchOptions minimalCurses() {
  LaunchOptions o;
  o.program = std::string(SKIRMORA_BUILD_DIR) + "/bench/minimal_curses";
  return o;
}

// Exec to the last byte of the title window; -1 when it never came.
double timeToTitle(LaunchOptions o) {
  const auto start = Clock::now();
  Terminal t(std::move(o));
  if (!t.waitFor("< Press Any Key >", 5000)) return -1;
  t.waitQuiet(20, 1000);
  return msBetween(start, t.lastOutputAt());
}

void benchStartup(int runs) {
  std::vector<double> program, minimal;
  for (int i = 0; i < runs; ++i) {
    program.push_back(timeToTitle(skirmora()));
    minimal.push_back(timeToTitle(minimalCurses()));
  }
  auto line = [](const char* name, const std::vector<double>& v) {
    std::printf("  %-16s median %5.2f ms  (quartiles %.2f-%.2f, min %.2f)\n", name,
                quantile(v, 0.5), quantile(v, 0.25), quantile(v, 0.75), quantile(v, 0));
  };
  std::printf("start-up, exec to the title window drawn (%d runs each, interleaved):\n", runs);
  line("skirmora", program);
  line("minimal curses", minimal);
  const double m = quantile(minimal, 0.5);
  std::printf("  ratio of medians skirmora/minimal: %.2f   goal: at most %.2f\n",
              m > 0 ? quantile(program, 0.5) / m : 0.0, kStartupRatioGoal);
}

// Presses past the title and the notice to the main menu.
bool reachMainMenu(Terminal& t) {
  if (!t.waitFor("< Press Any Key >", 5000)) return false;
  t.key("Space");
  if (!t.waitFor("Rules material notice", 5000)) return false;
  // The notice throws away keys typed before it waits, so a key sent too
  // early is lost: press again until the menu shows.
  for (int tries = 0; tries < 20; ++tries) {
    t.waitQuiet(20, 500);
    t.key("Space");
    if (t.waitFor("RND  Init  Extras", 300)) return true;
  }
  return false;
}

// What the screen shows, cell by cell, with the attributes that matter.
struct Snapshot {
  std::vector<std::string> cells;
  std::vector<int> attrs;
  std::pair<int, int> cursor;
};

Snapshot snapshot(Terminal& t) {
  Snapshot s;
  for (int r = 0; r < t.rows(); ++r)
    for (int c = 0; c < t.cols(); ++c) {
      s.cells.push_back(t.cellChar(r, c));
      CellAttr a = t.attr(r, c);
      s.attrs.push_back(a.bold | a.reverse << 1 | a.blink << 2 | a.underline << 3);
    }
  s.cursor = t.cursor();
  return s;
}

int changedCells(const Snapshot& a, const Snapshot& b) {
  int n = 0;
  for (size_t i = 0; i < a.cells.size(); ++i)
    if (a.cells[i] != b.cells[i] || a.attrs[i] != b.attrs[i]) ++n;
  return n;
}

// The screens in the form curses_replay reads.
std::string replayText(const std::vector<Snapshot>& screens) {
  std::string out;
  for (const Snapshot& s : screens) {
    char line[48];
    std::snprintf(line, sizeof line, "cursor %d %d\n", s.cursor.first, s.cursor.second);
    out += line;
    for (size_t i = 0; i < s.cells.size(); ++i) {
      std::snprintf(line, sizeof line, "%d ", s.attrs[i]);
      out.append(line).append(s.cells[i]).append("\n");
    }
  }
  return out;
}

struct OutputMeter {
  Terminal& t;
  size_t keys = 0;
  size_t bytes = 0;
  long cells = 0;
  // Every settled screen, the one before the first key included.
  std::vector<Snapshot> screens;

  void press(const std::string& name, bool literal = false) {
    t.waitQuiet(60, 2000);
    if (screens.empty()) screens.push_back(snapshot(t));
    size_t b0 = t.bytesReceived();
    if (literal)
      t.type(name);
    else
      t.key(name);
    t.waitQuiet(60, 2000);
    keys += literal ? name.size() : 1;
    bytes += t.bytesReceived() - b0;
    screens.push_back(snapshot(t));
    cells += changedCells(screens[screens.size() - 2], screens.back());
  }
  void type(const std::string& text) {
    for (char c : text) press(std::string(1, c), true);
  }
};

Combatant member(const char* name, int16_t level, const char* armor, const char* weapon, int16_t ob,
                 int16_t db, int16_t hits) {
  CombatantFields fields;
  fields.name = name;
  fields.armor = armor;
  fields.meleeWeapon = weapon;
  fields.maxHits = fields.curHits = hits;
  Combatant c = makeCombatant(fields);
  c.level = level;
  c.meleeOb = ob;
  c.missileOb = ob;
  c.baseDb = db;
  return c;
}

// One row of the action form: choose the action from its list (and the
// spell from the second list), type the targets, step to the next row.
void recordAction(OutputMeter& m, const std::string& hotKey, const std::string& targets,
                  bool spell = false) {
  m.type(hotKey);
  m.press("Enter");
  if (spell) m.press("Enter");
  m.press("Tab");
  m.press("Tab");
  m.type(targets);
  for (int i = 0; i < 3; ++i) m.press("Tab");
}

// Answers whatever the walk-through asks until the round has ended.
bool playRound(OutputMeter& m, int roundNumber) {
  const std::string next = "[ Round Menu  RND : " + std::to_string(roundNumber + 1) + " ]";
  for (int step = 0; step < 200; ++step) {
    m.t.waitQuiet(60, 2000);
    const std::string screen = m.t.screenText();
    if (screen.find(next) != std::string::npos) return true;
    if (screen.find("< Attack Result >") != std::string::npos) {
      m.type("6");
      m.press("End");
    } else if (screen.find("Spell lvl:") != std::string::npos &&
               m.t.row(m.t.cursor().first).find("Spell lvl:") != std::string::npos) {
      m.type("4");
      m.press("Enter");
    } else if (m.t.row(m.t.cursor().first).find("Difficulty Lvl :") != std::string::npos) {
      m.type("3");
      m.press("Enter");
    } else {
      m.press("Space");  // a death announced or the round-end pause
    }
  }
  return false;
}

// The bytes curses_replay sends for every screen after the first, each
// drawn on a key as the program drew it; -1 when the replay failed.
long replayBytes(const std::vector<Snapshot>& screens) {
  if (screens.size() < 2) return -1;
  LaunchOptions o;
  o.program = std::string(SKIRMORA_BUILD_DIR) + "/bench/curses_replay";
  o.args = {"screens.txt"};
  o.files["screens.txt"] = replayText(screens);
  Terminal t(o);
  t.waitQuiet(60, 2000);
  long bytes = 0;
  for (size_t i = 1; i < screens.size(); ++i) {
    t.waitIdle();
    const size_t b0 = t.bytesReceived();
    t.type("x");
    t.waitIdle();
    bytes += static_cast<long>(t.bytesReceived() - b0);
  }
  // The replay ends on the screen the fight ended on.
  if (changedCells(snapshot(t), screens.back()) != 0) return -1;
  return bytes;
}

// The fight runs under a fixed clock, so that its rolls, and with them
// every screen and figure, are the same in every run.
void benchOutput() {
  LaunchOptions o = skirmora();
  o.args = {"party.pty", "orcs.mon"};
  o.fakeTime = "2026-01-01 10:00:00";
  o.files["party.pty"] = partyFile(
      {member("Aragorn", 5, "Ch", "1E", 80, 20, 90), member("Legolas", 4, "SL", "1E", 75, 25, 60),
       member("Gandalf", 9, "No", "1C", 40, 30, 70), member("Gimli", 5, "Pl", "2H", 90, 10, 100)});
  o.files["orcs.mon"] = monsterFile({member("Orc 1", 2, "RL", "1E", 45, 10, 40),
                                     member("Orc 2", 2, "RL", "1E", 45, 10, 40),
                                     member("Orc 3", 2, "RL", "1E", 45, 10, 40)});
  Terminal t(o);
  if (!reachMainMenu(t)) {
    std::printf("output: the main menu never came:\n%s\n", t.screenText().c_str());
    return;
  }
  OutputMeter m{t, 0, 0, 0, {}};
  m.press("Enter");  // RND
  for (int round = 1; round <= 4; ++round) {
    m.press("Enter");  // Pty Acts
    recordAction(m, "1", "A");
    recordAction(m, "2", "B");
    recordAction(m, "4", "BC", true);
    recordAction(m, "0", "C");
    m.press("Right");
    m.press("Enter");  // Mon Acts
    recordAction(m, "1", "0");
    recordAction(m, "1", "1");
    recordAction(m, "1", "3");
    m.press("Right");
    m.press("Enter");  // Init RND
    if (!playRound(m, round)) {
      std::printf("output: the scripted fight went astray in round %d:\n%s\n", round,
                  t.screenText().c_str());
      return;
    }
  }
  const double keys = static_cast<double>(m.keys);
  const double cellsPerKey = static_cast<double>(m.cells) / keys;
  const double cells = static_cast<double>(m.cells);
  const long replay = replayBytes(m.screens);
  std::printf("output over a scripted fight: %zu keys, %zu bytes, %ld changed cells\n", m.keys,
              m.bytes, m.cells);
  std::printf("  bytes per changed cell: %.2f   goal: at most %.2f\n",
              m.cells > 0 ? static_cast<double>(m.bytes) / cells : 0.0, kBytesPerCellGoal);
  std::printf("  bytes per key: %.1f   goal: at most %.1f (%.1f changed cells per key)\n",
              static_cast<double>(m.bytes) / keys, kBytesPerCellGoal * cellsPerKey, cellsPerKey);
  if (replay <= 0) {
    std::printf("  curses replay of the same screens: failed\n");
    return;
  }
  std::printf("  curses replay of the same %zu screens: %ld bytes, %.2f per changed cell\n",
              m.screens.size(), replay, m.cells > 0 ? static_cast<double>(replay) / cells : 0.0);
  std::printf("  ratio skirmora/replay: %.3f   goal: at most %.2f (%+ld bytes)\n",
              static_cast<double>(m.bytes) / static_cast<double>(replay), kReplayRatioGoal,
              static_cast<long>(m.bytes) - replay);
}

// Sends a key and waits for the screen to settle: the time from the key to
// the last byte it caused.
double timeKey(Terminal& t, const std::string& key) {
  t.waitQuiet(15, 2000);
  const auto sent = Clock::now();
  if (key.size() == 1)
    t.type(key);
  else
    t.key(key);
  t.waitQuiet(15, 2000);
  return std::max(0.0, msBetween(sent, t.lastOutputAt()));
}

// Keys whose screens the measured key needs, sent without timing.
void keys(Terminal& t, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    t.waitQuiet(15, 2000);
    if (std::strlen(name) == 1)
      t.type(name);
    else
      t.key(name);
  }
}

// Ten party members with experience to show, twenty monsters from the file
// and the twenty-first typed in, so that both displays are full. The last
// eight of the file are dead, for Clean to remove; the party's experience
// names none of their slots, so that Clean asks no fold question.
constexpr int kFileMonsters = 20;
constexpr int kFirstDead = 12;

LaunchOptions fullRoster() {
  LaunchOptions o = skirmora();
  o.args = {"party.pty", "monsters.mon"};
  std::vector<Combatant> party, monsters;
  for (int i = 0; i < 10; ++i) {
    Combatant c = member(("Member " + std::to_string(i)).c_str(), static_cast<int16_t>(3 + i), "Ch",
                         "1E", 70, 20, 80);
    c.xpPoints = static_cast<int16_t>(100 + 25 * i);
    const uint8_t events[] = {static_cast<uint8_t>(1 * 32 + 10 + i),
                              static_cast<uint8_t>(3 * 32 + 11 + i),
                              static_cast<uint8_t>(5 * 32 + 10 + i), 0};
    std::memcpy(c.xpEvents, events, sizeof events);
    party.push_back(c);
  }
  for (int i = 0; i < kFileMonsters; ++i) {
    Combatant c = member(("Orc " + std::to_string(i + 1)).c_str(), 2, "RL", "1E", 45, 10,
                         static_cast<int16_t>(40 - i));
    if (i >= kFirstDead) c.curHits = -5;
    monsters.push_back(c);
  }
  o.files["party.pty"] = partyFile(party);
  o.files["monsters.mon"] = monsterFile(monsters);
  return o;
}

struct LatencyCase {
  const char* name;
  std::vector<double> samples;
};

// Ten party members each attacking the one orc with eight targets: every
// result form closed with End resolves the next target, a step the
// program keeps on disk in the resume file before it draws it.
LaunchOptions walkOfEightyTargets() {
  LaunchOptions o = skirmora();
  o.args = {"party.pty", "orc.mon"};
  std::vector<Combatant> party;
  for (int i = 0; i < 10; ++i) {
    Combatant c = member(("Member " + std::to_string(i)).c_str(), 3, "Ch", "1E", 60, 20, 80);
    std::memcpy(c.action, "5A", 2);
    std::memcpy(c.targets, "AAAAAAAA", 8);
    party.push_back(c);
  }
  o.files["party.pty"] = partyFile(party);
  o.files["orc.mon"] = monsterFile({member("Orc", 2, "RL", "1E", 45, 10, 30000)});
  return o;
}

// The key that closes a result form, the next target's line and form
// drawn, with the resume file and without it (SKIRMORA_TEST_RESUME=off),
// one key of each in turn so that both see the same machine.
bool benchStepLatency(int samples, LatencyCase& on, LatencyCase& off) {
  LaunchOptions without = walkOfEightyTargets();
  without.env["SKIRMORA_TEST_RESUME"] = "off";
  Terminal a(walkOfEightyTargets());
  Terminal b(without);
  for (Terminal* t : {&a, &b}) {
    if (!reachMainMenu(*t)) return false;
    keys(*t, {"Enter"});  // RND
  }
  for (int i = 0; i < samples; ++i) {
    for (Terminal* t : {&a, &b}) {
      if (!t->waitFor("< Attack Result >", 50)) keys(*t, {"I", "Enter"});  // Init RND
      if (!t->waitFor("< Attack Result >", 2000)) {
        std::printf("latency: the walk never came:\n%s\n", t->screenText().c_str());
        return false;
      }
      (t == &a ? on : off).samples.push_back(timeKey(*t, "End"));
    }
  }
  return true;
}

void printLatency(const LatencyCase& c, const char* goal) {
  std::printf("  %-44s median %5.2f ms  p99 %5.2f ms   %s\n", c.name, quantile(c.samples, 0.5),
              quantile(c.samples, 0.99), goal);
}

void benchLatency(int samples) {
  LatencyCase echo{"bare curses program, echo of a key", {}};
  LatencyCase editor{"party editor opened over full displays", {}};
  LatencyCase editorClosed{"party editor closed, both displays redrawn", {}};
  LatencyCase clean{"Clean: 8 of 20 monsters removed, redrawn", {}};
  LatencyCase calcXp{"Calc XP page of a full party", {}};
  {
    Terminal t(minimalCurses());
    t.waitFor("< Press Any Key >", 5000);
    t.type(" ");
    t.waitFor("RND  Init  Extras", 5000);
    for (int i = 0; i < samples; ++i) echo.samples.push_back(timeKey(t, "x"));
  }
  {
    Terminal t(fullRoster());
    if (!reachMainMenu(t)) {
      std::printf("latency: the main menu never came:\n%s\n", t.screenText().c_str());
      return;
    }
    // Monster U by the editor: a name is enough to fill its cell.
    keys(t, {"M", "Enter", "Enter", "U", "Enter", "T", "r", "o", "l", "l", "End"});
    if (!t.waitFor("U Troll", 2000)) {
      std::printf("latency: monster U was not added:\n%s\n", t.screenText().c_str());
      return;
    }
    keys(t, {"End", "P", "Enter"});  // the Party Menu, its highlight on Edit
    for (int i = 0; i < samples; ++i) {
      keys(t, {"Enter", "0"});
      editor.samples.push_back(timeKey(t, "Enter"));
      editorClosed.samples.push_back(timeKey(t, "End"));
    }
    keys(t, {"End", "C"});  // Calc XP on the main menu
    for (int i = 0; i < samples; ++i) {
      calcXp.samples.push_back(timeKey(t, "Enter"));
      for (int k = 0; k < 5 && !t.waitFor("Clear XP (Y/N)", 50); ++k) keys(t, {"Space"});
      keys(t, {"N", "Space"});
    }
    // Each Clean has the file's dead to remove: the file is loaded again
    // first (no merge, no collation), its highlight left on Load.
    keys(t, {"M", "Enter", "L"});
    for (int i = 0; i < samples; ++i) {
      keys(t, {"Enter"});
      t.waitQuiet(15, 2000);
      t.type("monsters.mon");
      keys(t, {"Enter", "N", "N", "C", "Enter"});
      const std::string dead = "T Orc " + std::to_string(kFileMonsters);
      if (i == 0 && !t.waitFor(dead, 2000)) {
        std::printf("latency: the dead monsters were not loaded:\n%s\n", t.screenText().c_str());
        return;
      }
      clean.samples.push_back(timeKey(t, "Y"));
      if (i == 0 && !t.waitGone(dead, 2000)) {
        std::printf("latency: Clean removed nothing:\n%s\n", t.screenText().c_str());
        return;
      }
      keys(t, {"L"});
    }
  }
  LatencyCase stepOn{"result closed, next target written to disk", {}};
  LatencyCase stepOff{"the same without the resume file", {}};
  const bool stepped = benchStepLatency(samples, stepOn, stepOff);
  std::printf("latency, a key to the screen settled (%d keys each):\n", samples);
  char goal[64];
  std::snprintf(goal, sizeof goal, "goal: p99 at most %.1f ms", kLatencyGoalMs);
  printLatency(echo, "(the floor)");
  for (const LatencyCase* c : {&editor, &editorClosed, &calcXp, &clean}) printLatency(*c, goal);
  if (!stepped) return;
  printLatency(stepOn, goal);
  printLatency(stepOff, "(the floor of the step)");
  std::printf(
      "  the resume file adds %.2f ms at the median, %.2f ms at p99   goal: at most %.1f ms\n",
      quantile(stepOn.samples, 0.5) - quantile(stepOff.samples, 0.5),
      quantile(stepOn.samples, 0.99) - quantile(stepOff.samples, 0.99), kResumeCostGoalMs);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 31;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--program" && i + 1 < argc)
      program = argv[++i];
    else if (arg == "--only" && i + 1 < argc)
      only = argv[++i];
    else
      runs = std::max(1, std::atoi(arg.c_str()));
  }
  if (only.empty() || only == "startup") benchStartup(runs);
  if (only.empty() || only == "output") benchOutput();
  if (only.empty() || only == "latency") benchLatency(std::max(100, runs * 4));
  return 0;
}
