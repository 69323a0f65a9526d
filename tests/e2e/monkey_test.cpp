// Hostile input against the whole program: rosters, extras and table files
// of random bytes or of crafted nasty records, then long fixed-seed
// sequences of keys in every major screen. The program must never die of a
// signal (under the sanitizer build any report of the child fails the test
// through the harness), and must always come back to the main menu after a
// bounded number of closing keys. A confirmed Quit is allowed: the exit
// status must then be 0 and the program is started again.
// MONKEY_TRACE=1 prints the screen in each scene, MONKEY_TRACE_KEYS=1 the
// screen after every closing key.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "harness/fixtures.h"
#include "harness/terminal.h"
#include "model/combat_state.h"
#include "model/combatant.h"

namespace {

// ---- hostile files --------------------------------------------------------

void fillInts(Combatant& c, int16_t v) {
  for (int16_t* p : {&c.level,      &c.meleeInit,   &c.missileInit,
                     &c.thrownInit, &c.meleeOb,     &c.missileOb,
                     &c.thrownOb,   &c.curOb,       &c.addOb,
                     &c.baseDb,     &c.shieldDb,    &c.roundShieldDb,
                     &c.curDb,      &c.maxHits,     &c.curHits,
                     &c.bleeding,   &c.stunned,     &c.maxMm,
                     &c.curMm,      &c.actPen,      &c.attackersThisRound,
                     &c.roundHits,  &c.roundActPen, &c.roundBleeding,
                     &c.roundStun,  &c.xpPoints,    &c.charges,
                     &c.curInit,    &c.initSet,     &c.perception,
                     &c.tracking,   &c.useItems,    &c.readRunes,
                     &c.pickLocks,  &c.disarmTraps, &c.influence})
    *p = v;
}

// Records that break every assumption a reader could make about text
// terminators, ID characters, action codes and figures.
Combatant nasty(int variant) {
  Combatant c{};
  static const char* const kActions[] = {"5A",    "1\xFF", "O9",    "OZ", "\x80\x81\x82", "2L",
                                         "3\x01", "4\x7F", "7Z",    "9~", "1E",           "1B",
                                         "1O",    "IN",    "O\xFF", "6C", "5P",           "0"};
  static const char* const kTargets[] = {"abcdefghi",  "!\"#$%&'()",
                                         ":;<=>?@[\\", "0ABCDEFGH",
                                         "zzzzzzzzz",  "\x7F\xFF\x80\x01\x02\x03\x04\x05\x06",
                                         "U0U0U0U0U",  "9:@AU^_`a"};
  std::memset(c.name, 'A' + variant % 26, sizeof c.name);  // no terminator
  if (variant % 3 == 1) std::memcpy(c.name, "\x1B[2J\x07\x08\x09\x0A\x0D", 10);
  const int16_t figures[] = {INT16_MIN, INT16_MAX, -1, 0, 1, 32000, -32000, 150};
  fillInts(c, figures[variant % 8]);
  c.maxHits = static_cast<int16_t>(variant % 4 == 0 ? 0 : (variant % 4 == 1 ? -7 : c.maxHits));
  c.curHits = static_cast<int16_t>(variant % 5 == 0 ? INT16_MIN : c.curHits);
  std::memcpy(c.armor, variant % 2 ? "Chx" : "\xFF\xFE\xFD", 3);
  std::memcpy(c.meleeWeapon, variant % 2 ? "1Ez" : "bsQ", 3);
  std::memcpy(c.missileWeapon, "Ms\x80", 3);
  std::memcpy(c.thrownWeapon, "\0\xFF\xFF", 3);
  std::memcpy(c.meleeCrit, variant % 2 ? "SSS" : "\x7F\x7F\x7F", 3);
  std::memcpy(c.missileCrit, "zZz", 3);
  std::memcpy(c.thrownCrit, "P\xFF\xFF", 3);
  std::memset(c.xpEvents, 0xFF, sizeof c.xpEvents);
  if (variant % 3 == 2)
    for (size_t i = 0; i < sizeof c.xpEvents; ++i) c.xpEvents[i] = static_cast<uint8_t>(i * 37 + 1);
  std::memcpy(c.targets, kTargets[variant % 8], 9);
  std::memcpy(c.action, kActions[variant % 18],
              std::strlen(kActions[variant % 18]) > 3 ? 3 : std::strlen(kActions[variant % 18]));
  c.size = static_cast<char>(variant % 2 ? 0xFF : 'q');
  return c;
}

std::string nastyImage(int count, int firstVariant) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += recordBytes(nasty(firstVariant + i));
  return bytes;
}

std::string nastyExtras(int variant) {
  std::string bytes(kExtrasImageSize, '\0');
  int16_t round = variant % 2 ? INT16_MAX : INT16_MIN;
  std::memcpy(bytes.data(), &round, 2);
  for (int i = 0; i < kTriggerCount; ++i) {
    Trigger t{};
    std::memset(t.description, 'T' + i % 3, sizeof t.description);  // no terminator
    t.roundsLeft = static_cast<int16_t>(i % 3 == 0 ? 1 : (i % 3 == 1 ? INT16_MAX : INT16_MIN));
    std::memcpy(bytes.data() + 2 + i * sizeof t, &t, sizeof t);
  }
  for (int i = 0; i < kModifierCount; ++i) {
    Modifier m{};
    std::memcpy(m.types, variant % 2 ? "ADMRH" : "\xFF\x80zq!", 5);
    std::memcpy(m.ids, i % 2 ? "0123456789ABCDEFU" : "abc:;<=>?@\x7F\xFFUUUUU", 17);
    m.bonus = static_cast<int16_t>(i % 2 ? INT16_MAX : INT16_MIN);
    m.rounds = static_cast<int16_t>(i % 3 == 0 ? 1 : (i % 3 == 1 ? INT16_MAX : 2));
    std::memcpy(bytes.data() + 2 + kTriggerCount * sizeof(Trigger) + i * sizeof m, &m, sizeof m);
  }
  return bytes;
}

// Table files under every code the program asks for: random bytes of odd
// sizes, or rows whose every range matches and whose texts never end.
void addHostileTables(LaunchOptions& o, uint32_t seed) {
  static const char* const kCodes[] = {"1E", "bs", "Ms", "1A", "1B",    "1O", "MS", "TC",
                                       "GR", "CS", "CC", "CP", "CU",    "CG", "CH", "CO",
                                       "CE", "CI", "MM", "Cz", "C\x7f", "x"};
  static const size_t kSizes[] = {0, 1, 11, 12, 13, 51, 52, 300, 322, 988, 4000};
  std::mt19937 gen(seed);
  int i = 0;
  for (const char* code : kCodes) {
    size_t size = kSizes[(i++ + seed) % (sizeof kSizes / sizeof *kSizes)];
    std::string bytes = randomBytes(size, gen());
    if (seed % 2 == 0) {
      // Every 16-bit low/high pair spans the whole range, the texts are full.
      for (size_t k = 0; k + 4 <= bytes.size(); k += 2) {
        bytes[k] = '\x00';
        bytes[k + 1] = '\x80';  // low -32768
        if (k + 3 < bytes.size()) {
          bytes[k + 2] = '\xFF';
          bytes[k + 3] = '\x7F';
        }  // high 32767
        k += 2;
      }
    }
    o.files[std::string("tab_") + code + ".dat"] = bytes;
  }
}

// ---- the monkey -----------------------------------------------------------

// MONKEY_SEED=n moves every seed by n, for a longer search by hand; the
// tests as run by ctest always use the same seeds.
uint32_t seedShift() {
  const char* shift = getenv("MONKEY_SEED");
  return shift ? static_cast<uint32_t>(std::strtoul(shift, nullptr, 10)) : 0;
}

const char* const kNamedKeys[] = {
    "Enter", "Enter", "Enter", "Tab", "BackTab", "Up",  "Down",      "Left",   "Right", "PgUp",
    "PgDn",  "Home",  "End",   "End", "Ins",     "Del", "Backspace", "Escape", "F1",    "^E",
    "^F",    "^X",    "^W",    "^U",  "^K",      "^I",  "^J",        "Space"};

class Monkey {
 public:
  Monkey(LaunchOptions options, uint32_t seed)
      : options_(std::move(options)), gen_(seed + seedShift()) {
    start();
  }

  Terminal& t() { return *t_; }
  uint32_t next(uint32_t n) { return gen_() % n; }

  // One random key: named keys, printable characters, digits.
  void randomKey() {
    switch (next(10)) {
      case 0:
      case 1:
      case 2:
      case 3:
        press(kNamedKeys[next(sizeof kNamedKeys / sizeof *kNamedKeys)]);
        break;
      case 4:
      case 5:
        typeText(std::string(1, static_cast<char>('0' + next(10))));
        break;
      case 6:
        typeText(next(2) ? "-" : std::to_string(static_cast<int>(next(70000)) - 35000));
        break;
      default: {
        char ch = static_cast<char>(' ' + next(95));
        if (ch == 'Q' || ch == 'q') ch = 'x';  // quitting is tried on purpose, below
        typeText(std::string(1, ch));
      }
    }
  }

  // Keys go through these two so that a failure can list the last ones.
  void press(const char* name) {
    t_->key(name);
    remember(std::string("<") + name + ">");
  }
  void typeText(const std::string& text) {
    t_->type(text);
    remember(text);
  }

  // `count` random keys with short pauses; a confirmed quit restarts.
  void burst(int count) {
    for (int i = 0; i < count; ++i) {
      randomKey();
      if (i % 3 == 2) t_->waitQuiet(15, 150);
      if (i % 97 == 96) tryQuit();
      if (checkExit()) return;
    }
    t_->waitQuiet(30, 300);
    checkExit();
  }

  // Quit from wherever the keys have got to: only the main menu quits.
  void tryQuit() {
    typeText("Q");
    press("Enter");
    t_->waitQuiet(20, 200);
    typeText(next(2) ? "y" : "n");
    t_->waitQuiet(20, 200);
  }

  // True when the program ended (status checked) and was started again.
  bool checkExit() {
    int status = t_->waitExit(0);
    if (status == -1) return false;
    EXPECT_EQ(status, 0) << "the program ended with " << status << "\n"
                         << t_->screenText() << "\nlast keys: " << last_;
    ++restarts_;
    start();
    return true;
  }

  // Presses closing keys until the main menu answers; fails on a hang.
  // What the program stands in is read at the cursor: a yes/no question
  // is answered "n", a line typed after a prompt on the main window (a
  // number, a name) is cleared with ^U and answered with a digit and
  // Enter, so that any prompt, whatever its wording, lets the keys
  // through. One key in four is a closing key drawn at random all the
  // same (from the fixed seed), so that no prompt or menu highlight can
  // hold them in a cycle.
  void backToMainMenu(int tries = 400) {
    static const char* const kClose[] = {"End", "End", "End",   "End",    "Enter",
                                         "n",   "1",   "Space", "Escape", "^X"};
    for (int i = 0; i < tries; ++i) {
      if (checkExit()) return;
      if (atMainMenu()) return;
      const Prompt prompt = promptAtCursor();
      if (prompt != Prompt::None && next(4) != 0) {
        answer(prompt);
      } else {
        const char* k = kClose[next(sizeof kClose / sizeof *kClose)];
        if (std::strlen(k) == 1)
          typeText(k);
        else
          press(k);
      }
      t_->waitQuiet(20, 300);
    }
    ADD_FAILURE() << "no way back to the main menu:\n"
                  << t_->screenText() << "\nlast keys: " << last_;
  }

  enum class Prompt { None, YesNo, Line };

  // The text left of the cursor on its row tells: "(Y/N)" is a yes/no
  // question; a ':' or '?' outside any frame is a prompt on the main
  // window waiting for a typed line.
  Prompt promptAtCursor() {
    const auto [row, col] = t_->cursor();
    if (row < 0 || col <= 0) return Prompt::None;
    const std::string before = t_->text(row, 0, col);
    if (before.find("(Y/N)") != std::string::npos) return Prompt::YesNo;
    for (const char* frame : {"│", "║", "┌", "╔", "└", "╚"})
      if (before.find(frame) != std::string::npos) return Prompt::None;
    if (before.find(':') != std::string::npos || before.find('?') != std::string::npos)
      return Prompt::Line;
    return Prompt::None;
  }

  void answer(Prompt prompt) {
    if (prompt == Prompt::YesNo) {
      typeText("n");
      return;
    }
    press("^U");
    typeText(std::string(1, static_cast<char>('0' + next(10))));
    press("Enter");
  }

  // The main menu is on top when its Extras hot key opens the Extra Menu
  // and End closes it again.
  bool atMainMenu() {
    if (t_->row(2).find("[ Main Menu ]") == std::string::npos) return false;
    // Nothing framed below the main menu's window: no sub-menu, form,
    // pick list or prompt lies over it.
    for (int r = 5; r <= 10; ++r)
      for (const char* frame : {"┌", "╔", "│", "║", "┘", "╝"})
        if (t_->row(r).find(frame) != std::string::npos) return false;
    typeText("E");
    press("Enter");
    if (!t_->waitFor("[ Extra Menu ]", 400)) return false;
    press("End");
    if (!t_->waitGone("[ Extra Menu ]", 2000)) return false;
    t_->waitQuiet(30, 500);
    return t_->screenText().find("[ Main Menu ]") != std::string::npos;
  }

  // From the main menu, presses the hot keys (each followed by Enter).
  void open(const std::vector<const char*>& hotKeys) {
    for (const char* k : hotKeys) {
      typeText(k);
      press("Enter");
      t_->waitQuiet(30, 500);
    }
  }

  int restarts() const { return restarts_; }
  long keys() const { return keys_; }

 private:
  void remember(const std::string& keys) {
    ++keys_;
    last_ += keys;
    if (last_.size() > 600) last_.erase(0, last_.size() - 600);
  }

  void start() {
    t_ = startAtMainMenu(options_);
    last_ = "";
  }

  LaunchOptions options_;
  std::mt19937 gen_;
  std::unique_ptr<Terminal> t_;
  std::string last_;
  int restarts_ = 0;
  long keys_ = 0;
};

LaunchOptions hostileRun(uint32_t seed, bool crafted, bool tables, bool log = false) {
  seed += seedShift();
  LaunchOptions o;
  o.fakeTime = "2026-01-01 10:00:00";
  if (tables) {
    o.args.push_back("/t");
    addHostileTables(o, seed);
  }
  if (seed % 2) o.args.push_back("/is");
  if (log || seed % 3 == 0) o.args.push_back("/l");
  o.files["p.pty"] =
      crafted ? nastyImage(10, static_cast<int>(seed)) : randomBytes(kPartyImageSize, seed);
  o.files["m.mon"] = crafted ? nastyImage(20, static_cast<int>(seed) + 10)
                             : randomBytes(kMonsterImageSize, seed + 1);
  o.files["short.mon"] = randomBytes(1000 + seed % 204, seed + 2);
  o.files["x.xta"] =
      crafted ? nastyExtras(static_cast<int>(seed)) : randomBytes(kExtrasImageSize, seed + 3);
  o.files["s.xta"] = randomBytes(100, seed + 4);
  o.args.push_back("p.pty");
  o.args.push_back("m.mon");
  return o;
}

// Loads the hostile extras file through the Extras menu.
void loadExtras(Monkey& m, const char* name) {
  m.open({"E", "L"});
  m.typeText(std::string(name) + "\n");
  m.t().waitQuiet(50, 800);
  m.press("Space");  // past a READ message, if any
  m.backToMainMenu();
}

struct Scene {
  std::vector<const char*> hotKeys;  // from the main menu
  int keys;
};

// Every major screen: action forms, the round walk, the static maneuver
// tool, the editors, the extras editors, the file prompts, the config form.
const std::vector<Scene> kScenes = {
    {{"R", "I"}, 150},  // Init RND: the walk with crafted actions and targets
    {{"R", "P"}, 120},  // party actions
    {{"R", "M"}, 120},  // monster actions
    {{"R", "S"}, 100},  // static maneuver tool
    {{"R", "F"}, 40},   // finish combat
    {{"P", "E"}, 120},  // party editor
    {{"M", "E"}, 120},  // monster editor
    {{"M", "Q"}, 80},   // quick add
    {{"M", "C"}, 30},   // clean
    {{"E", "T"}, 100},  // triggers
    {{"E", "M"}, 100},  // modifiers
    {{"E", "C"}, 60},   // config
    {{"E", "R"}, 30},   // round number
    {{"C"}, 40},        // Calc XP
    {{"R", "I"}, 150},  // the walk again, now with what the keys changed
    {{}, 200},          // anywhere
};

// The scenes of the soak: every screen above, and the file prompts, the
// quick save, the reset question, Init and a long walk (whose result
// forms reach the in-round Help Menu through F1).
std::vector<Scene> soakScenes() {
  std::vector<Scene> scenes = kScenes;
  const std::vector<Scene> more = {
      {{"R", "Q"}, 20}, {{"P", "R"}, 20}, {{"P", "L"}, 40}, {{"P", "S"}, 40}, {{"M", "L"}, 40},
      {{"M", "S"}, 40}, {{"E", "L"}, 40}, {{"E", "S"}, 40}, {{"I"}, 10},      {{"R", "I"}, 300},
  };
  scenes.insert(scenes.end(), more.begin(), more.end());
  return scenes;
}

void runScenes(Monkey& m, int rounds, const std::vector<Scene>& scenes = kScenes) {
  for (int r = 0; r < rounds; ++r)
    for (const Scene& s : scenes) {
      m.open(s.hotKeys);
      m.burst(s.keys / 10);
      if (getenv("MONKEY_TRACE"))
        fprintf(stderr, "=== scene %s %s\n%s\n", s.hotKeys.empty() ? "" : s.hotKeys[0],
                s.hotKeys.size() > 1 ? s.hotKeys[1] : "", m.t().screenText().c_str());
      m.burst(s.keys - s.keys / 10);
      m.backToMainMenu();
      if (::testing::Test::HasFailure()) return;
    }
}

// ---- the tests ------------------------------------------------------------

TEST(MonkeyE2E, RandomRostersAndExtrasSurviveRandomKeysInEveryScreen) {
  for (uint32_t seed : {311u, 12u}) {  // 311 once found the Calc XP overflow
    Monkey m(hostileRun(seed, false, false), seed * 7919);
    loadExtras(m, "x.xta");
    runScenes(m, 1);
    if (HasFailure()) return;
  }
}

TEST(MonkeyE2E, CraftedRecordsSurviveTheRoundWalkAndTheEditors) {
  for (uint32_t seed : {1u, 4u}) {
    Monkey m(hostileRun(seed, true, false), seed * 104729);
    loadExtras(m, "x.xta");
    runScenes(m, 1);
    if (HasFailure()) return;
  }
}

TEST(MonkeyE2E, RandomTableFilesSurviveTheResultForms) {
  for (uint32_t seed : {2u, 3u}) {
    Monkey m(hostileRun(seed, seed == 2, true), seed * 31337);
    loadExtras(m, "s.xta");
    runScenes(m, 1);
    if (HasFailure()) return;
  }
}

// The file prompts with very long names, spaces, control characters and
// names of the hostile files, answered at random.
TEST(MonkeyE2E, FilePromptsTakeLongNamesSpacesAndControlCharacters) {
  Monkey m(hostileRun(5, true, false), 5);
  const std::vector<std::vector<const char*>> prompts = {{"P", "L"}, {"P", "S"}, {"M", "L"},
                                                         {"M", "S"}, {"E", "L"}, {"E", "S"}};
  const std::vector<std::string> names = {
      std::string(200, 'n'),
      std::string(27, 'a') + ".pty",
      std::string(29, 'b'),
      "a b c d e f g h i j k l m n o p q r s t u v w x y z",
      // Not ^C or ^\: at a typed line as at any key they end the program.
      "\x01\x02\x04\x7F\x1B\x08\x09name",
      "....................................",
      "short.mon",
      "m.mon",
      "p.pty",
      "x.xta",
      "s.xta",
      "%s%n%d%x%s%s%s",
  };
  for (size_t i = 0; i < prompts.size() * names.size(); ++i) {
    const auto& p = prompts[i % prompts.size()];
    m.open({p[0], p[1]});
    m.typeText(names[(i * 5) % names.size()]);
    m.press("Enter");
    m.t().waitQuiet(20, 300);
    m.burst(6);
    m.backToMainMenu();
    if (HasFailure()) return;
  }
}

}  // namespace
namespace {

// A name of control characters (a newline, a tab, a backspace) from a file
// is shown in the action form as marks, inside its column: the row's frame
// and the next columns stay where they are while the action is chosen.
TEST(ControlCharactersInNames, ControlCharactersInANameKeepTheActionFormRowIntact) {
  Combatant c = makeCombatant({.name = "Ab\ncd\tef\bgh", .curHits = 30, .maxHits = 30});
  LaunchOptions o;
  o.files["p.pty"] = partyFile({c});
  o.args = {"p.pty"};
  auto t = startAtMainMenu(o);
  t->type("R");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Round Menu")) << t->screenText();
  t->type("P");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Actions Party")) << t->screenText();
  t->waitQuiet(200, 2000);  // the action list is open, the name blinks
  auto [row, col] = t->find("Ab?cd?ef?gh");
  EXPECT_NE(row, -1) << t->screenText();
  const auto frame = t->find("[ Actions Party");
  ASSERT_NE(frame.first, -1);
  // The right frame line of the name's row is where the title's row ends.
  EXPECT_EQ(t->cellChar(row, 62), "║") << t->screenText();
  t->key("End");
  t->waitQuiet(200, 2000);
  std::tie(row, col) = t->find("Ab?cd?ef?gh");
  EXPECT_NE(row, -1) << t->screenText();
  EXPECT_EQ(t->cellChar(row, 62), "║") << t->screenText();
}

}  // namespace

namespace {

// The walk-through writes a line per action on the main window; a name's
// control bytes from a file are shown as marks, so a newline in a name
// cannot split the line and throw the walk's rows out of step.
TEST(ControlCharactersInNames, ControlCharactersInANameStayOnTheirWalkThroughLine) {
  Combatant hero = makeCombatant(
      {.name = "Ab\ncd\tef", .curHits = 30, .maxHits = 30, .meleeWeapon = "bs", .action = "5A"});
  std::memcpy(hero.targets, "A", 2);
  Combatant orc = makeCombatant({.name = "Orc", .curHits = 30, .maxHits = 30});
  LaunchOptions o;
  o.fakeTime = "2026-01-01 10:00:00";
  o.files["p.pty"] = partyFile({hero});
  o.files["m.mon"] = monsterFile({orc});
  o.args = {"p.pty", "m.mon"};
  auto t = startAtMainMenu(o);
  t->type("R");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Round Menu")) << t->screenText();
  t->type("I");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Roll Adj")) << t->screenText();
  const auto [row, col] = t->find("Ab?cd?ef(OB");
  ASSERT_NE(row, -1) << t->screenText();
  EXPECT_NE(t->row(row).find("Orc"), std::string::npos) << t->screenText();
}

// The long soak of `make soak`, skipped otherwise: MONKEY_SOAK_SEEDS
// seeds (moved by MONKEY_SEED, so that runs side by side take different
// ones), each with hostile rosters, extras and tables, the battle log on,
// two passes over every screen; no new seed is started after
// MONKEY_SOAK_SECONDS. Prints its figures.
TEST(MonkeySoak, ManySeedsEveryScreenWithTablesAndTheLog) {
  const char* seeds = getenv("MONKEY_SOAK_SEEDS");
  if (!seeds) GTEST_SKIP() << "run by make soak";
  const int count = std::atoi(seeds);
  const char* seconds = getenv("MONKEY_SOAK_SECONDS");
  const double limit = seconds ? std::atof(seconds) : 1e12;
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const std::vector<Scene> scenes = soakScenes();
  int done = 0, restarts = 0;
  long keys = 0;
  for (int i = 0; i < count && elapsed() < limit && !HasFailure(); ++i) {
    const uint32_t seed = 1000 + static_cast<uint32_t>(i);
    SCOPED_TRACE("soak seed " + std::to_string(seed + seedShift()));
    Monkey m(hostileRun(seed, seed % 2 == 0, true, true), seed * 2654435761u);
    loadExtras(m, seed % 2 ? "x.xta" : "s.xta");
    runScenes(m, 2, scenes);
    ++done;
    restarts += m.restarts();
    keys += m.keys();
  }
  std::printf("soak: %d seeds from %u, %ld keys, %d restarts, %.0f seconds\n", done,
              1000 + seedShift(), keys, restarts, elapsed());
}

}  // namespace
