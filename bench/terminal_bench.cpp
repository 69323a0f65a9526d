// Screen benchmarks of the real program in a pseudo-terminal, each measured
// side by side with its floor in the same run:
//   start-up: exec to the main menu drawn, against a minimal curses program
//     that draws the same permanent windows and waits for a key;
//   output: bytes written to the terminal per key of a scripted phase-mode
//     fight, against the screen cells that each key changed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "harness/fixtures.h"
#include "harness/terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Exec to the title, key to the notice, key to the main menu: the
// program's own time, without the time the harness held the keys back.
double startProgram() {
  const auto start = Clock::now();
  Terminal t;
  if (!t.waitFor("< Press Any Key >", 5000)) return -1;
  double total = msSince(start);
  auto key = Clock::now();
  t.key("Space");
  if (!t.waitFor("Rules material notice", 5000)) return -1;
  total += msSince(key);
  // The notice throws away keys typed before it waits, so a key sent too
  // early is lost: press again until the menu shows, timing the last key.
  for (int tries = 0; tries < 20; ++tries) {
    t.waitQuiet(20, 500);
    key = Clock::now();
    t.key("Space");
    if (t.waitFor("RND  Init  Extras", 300)) return total + msSince(key);
  }
  return -1;
}

double startMinimal() {
  const auto start = Clock::now();
  LaunchOptions o;
  o.program = std::string(SKIRMORA_BUILD_DIR) + "/bench/minimal_curses";
  Terminal t(o);
  if (!t.waitFor("RND  Init  Extras", 5000)) return -1;
  return msSince(start);
}

void benchStartup(int runs) {
  std::vector<double> program, minimal;
  for (int i = 0; i < runs; ++i) {
    program.push_back(startProgram());
    minimal.push_back(startMinimal());
  }
  const double p = median(program), m = median(minimal);
  std::printf("start-up: skirmora %.2f ms, minimal curses %.2f ms (medians of %d)\n", p, m, runs);
  std::printf("start-up ratio skirmora/minimal: %.2f\n", m > 0 ? p / m : 0.0);
}

// What the screen shows, cell by cell, with the attributes that matter.
struct Snapshot {
  std::vector<std::string> cells;
  std::vector<int> attrs;
};

Snapshot snapshot(Terminal& t) {
  Snapshot s;
  for (int r = 0; r < t.rows(); ++r)
    for (int c = 0; c < t.cols(); ++c) {
      s.cells.push_back(t.cellChar(r, c));
      CellAttr a = t.attr(r, c);
      s.attrs.push_back(a.bold | a.reverse << 1 | a.blink << 2 | a.underline << 3);
    }
  return s;
}

int changedCells(const Snapshot& a, const Snapshot& b) {
  int n = 0;
  for (size_t i = 0; i < a.cells.size(); ++i)
    if (a.cells[i] != b.cells[i] || a.attrs[i] != b.attrs[i]) ++n;
  return n;
}

struct OutputMeter {
  Terminal& t;
  size_t keys = 0;
  size_t bytes = 0;
  long cells = 0;

  void press(const std::string& name, bool literal = false) {
    t.waitQuiet(60, 2000);
    Snapshot before = snapshot(t);
    size_t b0 = t.bytesReceived();
    if (literal)
      t.type(name);
    else
      t.key(name);
    t.waitQuiet(60, 2000);
    keys += literal ? name.size() : 1;
    bytes += t.bytesReceived() - b0;
    cells += changedCells(before, snapshot(t));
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

void benchOutput() {
  LaunchOptions o;
  o.args = {"party.pty", "orcs.mon"};
  o.files["party.pty"] = partyFile(
      {member("Aragorn", 5, "Ch", "1E", 80, 20, 90), member("Legolas", 4, "SL", "1E", 75, 25, 60),
       member("Gandalf", 9, "No", "1C", 40, 30, 70), member("Gimli", 5, "Pl", "2H", 90, 10, 100)});
  o.files["orcs.mon"] = monsterFile({member("Orc 1", 2, "RL", "1E", 45, 10, 40),
                                     member("Orc 2", 2, "RL", "1E", 45, 10, 40),
                                     member("Orc 3", 2, "RL", "1E", 45, 10, 40)});
  Terminal t(o);
  t.waitFor("< Press Any Key >", 5000);
  t.key("Space");
  t.waitFor("Rules material notice", 5000);
  for (int tries = 0; tries < 20 && !t.waitFor("RND  Init  Extras", 300); ++tries) {
    t.waitQuiet(20, 500);
    t.key("Space");
  }
  OutputMeter m{t};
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
  std::printf("output: %zu keys, %zu bytes, %ld changed cells\n", m.keys, m.bytes, m.cells);
  std::printf("output bytes per key: %.1f, changed cells per key: %.1f\n",
              static_cast<double>(m.bytes) / static_cast<double>(m.keys),
              static_cast<double>(m.cells) / static_cast<double>(m.keys));
  std::printf("output ratio bytes/changed cell: %.2f (1.00 is the floor)\n",
              m.cells > 0 ? static_cast<double>(m.bytes) / static_cast<double>(m.cells) : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  benchStartup(runs);
  benchOutput();
  return 0;
}
