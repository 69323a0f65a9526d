// The rescue save: a program ended without Quit (a signal, a closed
// terminal, a keyboard gone) writes the whole fight to the
// 0rescue files, gives the terminal back sane, names the files on standard
// error and ends with 128 + the signal. The fight then resumes from them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fight_steps.h"
#include "harness/fixtures.h"
#include "harness/terminal.h"
#include "model/combat_state.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Round 3, a trigger and a modifier: what a resumed fight must bring back.
std::string extrasFile() {
  CombatState s;
  s.roundNumber = 3;
  std::strcpy(s.triggers[0].description, "Bridge falls");
  s.triggers[0].roundsLeft = 2;
  std::strcpy(s.modifiers[0].types, "A");
  std::strcpy(s.modifiers[0].ids, "0");
  s.modifiers[0].bonus = 10;
  s.modifiers[0].rounds = 2;
  std::string out(reinterpret_cast<const char*>(&s.roundNumber), sizeof s.roundNumber);
  out.append(reinterpret_cast<const char*>(s.triggers.data()), sizeof s.triggers);
  out.append(reinterpret_cast<const char*>(s.modifiers.data()), sizeof s.modifiers);
  return out;
}

LaunchOptions fightOptions() {
  LaunchOptions o = fight::smallFight();
  o.files["fight.xta"] = extrasFile();
  o.stderrToFile = true;
  return o;
}

struct QuickSave {
  std::string party, monsters, extras;
};

QuickSave quickSaveFiles(Terminal& t) {
  return {t.readFile("0party.pty"), t.readFile("0monst.mon"), t.readFile("0extra.xta")};
}

// From the main menu, or from the Round Menu itself when it is open.
void roundMenuQuickSave(Terminal& t, int round = 3) {
  const std::string title = "[ Round Menu  RND : " + std::to_string(round) + " ]";
  if (t.find(title).first < 0) {
    ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(t, round));
  }
  fight::runItem(t, "Q");
  ASSERT_TRUE(t.waitFor("Saved 0party.pty, 0monst.mon, 0extra.xta"));
  ASSERT_EQ(t.readFile("0extra.xta").size(), 646u);
}

// --- Where the game master stands when the program must end ---------------

void atTheMainMenu(Terminal& t) {
  ASSERT_NO_FATAL_FAILURE(roundMenuQuickSave(t));
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(t, "[ Round Menu  RND : 3 ]"));
  ASSERT_TRUE(t.waitFor("[ Main Menu ]"));
}

// The trigger editor, with a description half typed.
void inAForm(Terminal& t) {
  ASSERT_NO_FATAL_FAILURE(atTheMainMenu(t));
  ASSERT_NO_FATAL_FAILURE(fight::openMenu(t, "E", "[ Extra Menu ]"));
  fight::runItem(t, "T");
  ASSERT_TRUE(t.waitFor("[ Trigger Editor ]")) << t.screenText();
  t.key("Tab");
  t.type("Gate");
  t.waitQuiet();
}

// The Orc's attack on the walk, its result form open, quick-saved from
// the in-round Help Menu.
void inTheWalkThrough(Terminal& t) {
  ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(t, 3));
  fight::runItem(t, "I");
  ASSERT_TRUE(t.waitFor(" < Attack Result > ")) << t.screenText();
  ASSERT_NO_FATAL_FAILURE(fight::inRoundHelp(t, "Q"));
  fight::runItem(t, "E");
  ASSERT_TRUE(t.waitGone("[ Help Menu ]")) << t.screenText();
  ASSERT_TRUE(t.waitFor(" < Attack Result > ")) << t.screenText();
  ASSERT_EQ(t.readFile("0extra.xta").size(), 646u);
}

struct Place {
  const char* name;
  std::function<void(Terminal&)> reach;
};

// --- How the program is made to end ---------------------------------------

struct Ending {
  const char* name;
  std::function<void(Terminal&)> act;
  int status;
  const char* cause;  // the start of the standard error line
  bool keysByPipe = false;
  bool ignoreHangup = false;
  bool terminalStays = true;  // the terminal's modes can be read afterwards
};

constexpr const char* kSaved = "the fight is saved in 0rescue.pty, 0rescue.mon and 0rescue.xta\n";

const Ending kEndings[] = {
    {"Sighup", [](Terminal& t) { t.signal(SIGHUP); }, 129, "skirmora: ended by SIGHUP; "},
    {"Sigint", [](Terminal& t) { t.signal(SIGINT); }, 130, "skirmora: ended by SIGINT; "},
    {"Sigquit", [](Terminal& t) { t.signal(SIGQUIT); }, 131, "skirmora: ended by SIGQUIT; "},
    {"Sigterm", [](Terminal& t) { t.signal(SIGTERM); }, 143, "skirmora: ended by SIGTERM; "},
    // A second signal while the first is being handled changes nothing.
    {"SignalsInABurst",
     [](Terminal& t) {
       for (int s : {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGHUP}) t.signal(s);
     },
     129, "skirmora: ended by SIGHUP; "},
    {"TerminalClosed", [](Terminal& t) { t.closeTerminal(); }, 129, "skirmora: ended by SIGHUP; ",
     false, false, false},
    {"TerminalClosedUnderNohup", [](Terminal& t) { t.closeTerminal(); }, 129,
     "skirmora: the keyboard is gone; ", false, true, false},
};

const Place kPlaces[] = {
    {"MainMenu", atTheMainMenu},
    {"Form", inAForm},
    {"WalkThrough", inTheWalkThrough},
};

void PrintTo(const Place& p, std::ostream* os) { *os << p.name; }
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

using RescueCase = std::tuple<Place, Ending>;

class RescueSave : public testing::TestWithParam<RescueCase> {};

TEST_P(RescueSave, WritesTheQuickSaveImagesUnderTheRescueNames) {
  const auto& [place, ending] = GetParam();
  LaunchOptions o = fightOptions();
  o.keysByPipe = ending.keysByPipe;
  o.ignoreHangup = ending.ignoreHangup;
  auto t = startAtMainMenu(o);
  ASSERT_NO_FATAL_FAILURE(fight::loadExtras(*t, "fight.xta"));
  ASSERT_NO_FATAL_FAILURE(place.reach(*t));
  const QuickSave before = quickSaveFiles(*t);

  const auto start = Clock::now();
  ending.act(*t);
  ASSERT_EQ(t->waitExit(3000), ending.status) << t->screenText();
  // No spinning: the end comes at once, a gone keyboard included.
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));

  EXPECT_EQ(t->readFile("0rescue.pty"), before.party);
  EXPECT_EQ(t->readFile("0rescue.mon"), before.monsters);
  EXPECT_EQ(t->readFile("0rescue.xta"), before.extras);
  const QuickSave after = quickSaveFiles(*t);
  EXPECT_EQ(after.party, before.party) << "the quick-save files are not touched";
  EXPECT_EQ(after.monsters, before.monsters);
  EXPECT_EQ(after.extras, before.extras);
  for (const auto& entry : fs::directory_iterator(t->dir()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << "temporary file left behind";

  EXPECT_EQ(t->stderrText(), std::string(ending.cause) + kSaved);
  if (ending.terminalStays) {
    const TerminalModes modes = t->terminalModes();
    EXPECT_TRUE(modes.echo) << "echo is back";
    EXPECT_TRUE(modes.canonical) << "line mode is back";
  }
}

INSTANTIATE_TEST_SUITE_P(, RescueSave,
                         testing::Combine(testing::ValuesIn(kPlaces), testing::ValuesIn(kEndings)),
                         [](const testing::TestParamInfo<RescueCase>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// `skirmora </dev/null`: keys that come from no terminal are refused
// before the files named are read. There is no fight to save, and an
// earlier rescue is left as it was.
TEST(RescueSaveStart, KeysFromAPipeEndAtOnceAndKeepAnEarlierRescue) {
  LaunchOptions o = fightOptions();
  o.keysByPipe = true;
  o.files["0rescue.pty"] = o.files["fight.pty"];
  Terminal t(o);
  ASSERT_EQ(t.waitExit(3000), 1) << t.screenText();
  EXPECT_EQ(t.readFile("0rescue.pty"), o.files["fight.pty"]);
  EXPECT_FALSE(t.fileExists("0rescue.mon"));
  EXPECT_FALSE(t.fileExists("0rescue.xta"));
  EXPECT_EQ(t.stderrText(),
            "skirmora: standard input is not a terminal: skirmora reads its keys from the "
            "terminal it runs in\n");
  EXPECT_TRUE(t.terminalModes().echo);
}

// A fight hung up in the walk comes back from the rescue files: the
// rosters on the command line, the round, trigger and modifier by a load.
TEST(RescueSaveResume, TheRescueFilesBringTheFightBack) {
  QuickSave rescued;
  {
    auto t = startAtMainMenu(fightOptions());
    ASSERT_NO_FATAL_FAILURE(fight::loadExtras(*t, "fight.xta"));
    ASSERT_NO_FATAL_FAILURE(inTheWalkThrough(*t));
    t->signal(SIGHUP);
    ASSERT_EQ(t->waitExit(3000), 129);
    rescued = {t->readFile("0rescue.pty"), t->readFile("0rescue.mon"), t->readFile("0rescue.xta")};
  }
  LaunchOptions o;
  o.files = {{"0rescue.pty", rescued.party},
             {"0rescue.mon", rescued.monsters},
             {"0rescue.xta", rescued.extras}};
  o.args = {"0rescue.pty", "0rescue.mon"};
  auto t = startAtMainMenu(o);
  EXPECT_TRUE(t->waitFor("0 Hero")) << t->screenText();
  EXPECT_TRUE(t->waitFor("A Orc")) << t->screenText();
  ASSERT_NO_FATAL_FAILURE(fight::loadExtras(*t, "0rescue.xta"));
  ASSERT_NO_FATAL_FAILURE(fight::openMenu(*t, "E", "[ Extra Menu ]"));
  fight::runItem(*t, "T");
  EXPECT_TRUE(t->waitFor("Bridge falls")) << t->screenText();
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Trigger Editor ]"));
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Extra Menu ]"));
  // The round as it stood, and a quick save gives the rescue's bytes again.
  ASSERT_NO_FATAL_FAILURE(roundMenuQuickSave(*t));
  const QuickSave again = quickSaveFiles(*t);
  EXPECT_EQ(again.party, rescued.party);
  EXPECT_EQ(again.monsters, rescued.monsters);
  EXPECT_EQ(again.extras, rescued.extras);
}

// SIGTERM while the round end's announcements wait for a key: the rescue
// holds the round before its end or the round after it, as a quick save
// would, never the round number and countdowns of the one with the
// bleeding, stun and hits of the other. Hero is at 40 hits, bleeding 3,
// stunned 2: the finished round end leaves him 37 hits and stunned 1.
TEST(RescueSaveRoundEnd, ARescueAtTheAnnouncementsEqualsAQuickSaveBeforeOrAfterTheEnd) {
  Combatant hero = makeCombatant({.name = "Hero", .curHits = 40, .maxHits = 50});
  hero.bleeding = 3;
  hero.stunned = 2;
  CombatState extras;
  std::strcpy(extras.triggers[0].description, "Bridge falls");
  extras.triggers[0].roundsLeft = 1;
  LaunchOptions o;
  o.files["hero.pty"] = partyFile({hero});
  std::string bridge(reinterpret_cast<const char*>(&extras.roundNumber), 2);
  bridge.append(reinterpret_cast<const char*>(extras.triggers.data()), sizeof extras.triggers);
  bridge.append(reinterpret_cast<const char*>(extras.modifiers.data()), sizeof extras.modifiers);
  o.files["bridge.xta"] = bridge;
  o.args = {"hero.pty"};
  o.stderrToFile = true;
  auto reachTheAnnouncements = [&](Terminal& t) {
    ASSERT_NO_FATAL_FAILURE(fight::loadExtras(t, "bridge.xta"));
    ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(t, 1));
    ASSERT_NO_FATAL_FAILURE(roundMenuQuickSave(t, 1));
    fight::runItem(t, "I");
    ASSERT_TRUE(t.waitFor("Any key to continue")) << t.screenText();
    ASSERT_TRUE(t.waitFor("Bridge falls")) << t.screenText();
  };
  QuickSave before, after, rescued;
  {
    auto t = startAtMainMenu(o);
    ASSERT_NO_FATAL_FAILURE(reachTheAnnouncements(*t));
    before = quickSaveFiles(*t);
    t->type(" ");
    ASSERT_NO_FATAL_FAILURE(roundMenuQuickSave(*t, 2));
    after = quickSaveFiles(*t);
  }
  {
    auto t = startAtMainMenu(o);
    ASSERT_NO_FATAL_FAILURE(reachTheAnnouncements(*t));
    t->signal(SIGTERM);
    ASSERT_EQ(t->waitExit(3000), 143);
    rescued = {t->readFile("0rescue.pty"), t->readFile("0rescue.mon"), t->readFile("0rescue.xta")};
  }
  ASSERT_NE(before.party, after.party);
  const bool asBefore = rescued.party == before.party && rescued.monsters == before.monsters &&
                        rescued.extras == before.extras;
  const bool asAfter = rescued.party == after.party && rescued.monsters == after.monsters &&
                       rescued.extras == after.extras;
  EXPECT_TRUE(asBefore || asAfter) << "the rescue holds half a round end";
}

// --- Where the rescue goes when it cannot stand here --------------------------

// A working directory that cannot be written: the rescue lands in the
// state directory ($HOME/.local/state/skirmora) and the line says where
// and why; when that cannot be written either, the line says the fight is
// lost, with both reasons.
TEST(RescueSaveElsewhere, AReadOnlyWorkingDirectorySendsTheRescueToTheStateDirectory) {
  for (const bool stateWritable : {true, false}) {
    LaunchOptions o = fightOptions();
    o.unprivileged = true;
    auto t = startAtMainMenu(o);
    const std::string state = t->dir() + "/.local/state/skirmora";
    fs::create_directories(state);
    for (const std::string& d : {t->dir() + "/.local", t->dir() + "/.local/state", state})
      ASSERT_EQ(
          chown(d.c_str(), geteuid() == 0 ? 65534 : geteuid(), geteuid() == 0 ? 65534 : getegid()),
          0);
    const QuickSave fight = {t->readFile("fight.pty"), t->readFile("fight.mon"), ""};
    ASSERT_EQ(chmod(t->dir().c_str(), 0555), 0);
    if (!stateWritable) {
      ASSERT_EQ(chmod(state.c_str(), 0555), 0);
    }
    t->signal(SIGTERM);
    EXPECT_EQ(t->waitExit(3000), 143);
    chmod(t->dir().c_str(), 0755);
    chmod(state.c_str(), 0755);
    EXPECT_FALSE(t->fileExists("0rescue.pty"));
    if (stateWritable) {
      EXPECT_EQ(t->stderrText(),
                "skirmora: ended by SIGTERM; could not write 0rescue.pty, 0rescue.mon and "
                "0rescue.xta here (Permission denied); the fight is saved in " +
                    state + ": 0rescue.pty, 0rescue.mon and 0rescue.xta\n");
      EXPECT_EQ(t->readFile(".local/state/skirmora/0rescue.pty"), fight.party);
      EXPECT_EQ(t->readFile(".local/state/skirmora/0rescue.mon"), fight.monsters);
    } else {
      EXPECT_EQ(t->stderrText(),
                "skirmora: ended by SIGTERM; the fight is lost: could not write 0rescue.pty, "
                "0rescue.mon and 0rescue.xta here (Permission denied) nor in " +
                    state + " (Permission denied)\n");
    }
  }
}

// The manual's resume steps, cut short: the program started on
// 0rescue.pty is ended again before Extras, Load of 0rescue.xta. The new
// rescue writes over the party file it came from, but keeps the earlier
// monsters and extras (round 3 and its trigger) beside it, with their time.
TEST(RescueSaveAgain, ASecondRescueKeepsTheFilesOfTheFirstThatWereNotLoaded) {
  QuickSave first;
  auto t = startAtMainMenu(fightOptions());
  ASSERT_NO_FATAL_FAILURE(fight::loadExtras(*t, "fight.xta"));
  t->signal(SIGTERM);
  ASSERT_EQ(t->waitExit(3000), 143);
  first = {t->readFile("0rescue.pty"), t->readFile("0rescue.mon"), t->readFile("0rescue.xta")};

  LaunchOptions again;
  again.args = {"0rescue.pty"};
  again.stderrToFile = true;
  t->restart(again);
  ASSERT_TRUE(pressPastTitle(*t, "Resume the fight of"));
  t->type("N");
  ASSERT_TRUE(t->waitFor("[ Main Menu ]")) << t->screenText();
  t->signal(SIGTERM);
  ASSERT_EQ(t->waitExit(3000), 143);

  std::string keptMonsters, keptExtras;
  for (const auto& entry : fs::directory_iterator(t->dir())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("0rescue-", 0) != 0) continue;
    if (name.ends_with(".mon")) keptMonsters = name;
    if (name.ends_with(".xta")) keptExtras = name;
    EXPECT_FALSE(name.ends_with(".pty")) << "the party file was the fight's own";
  }
  ASSERT_FALSE(keptExtras.empty());
  EXPECT_EQ(t->readFile(keptExtras), first.extras);
  EXPECT_EQ(t->readFile(keptMonsters), first.monsters);
  EXPECT_EQ(t->readFile("0rescue.pty"), first.party);
  EXPECT_NE(t->readFile("0rescue.xta"), first.extras) << "round 1, no trigger";
  EXPECT_EQ(t->stderrText(),
            "skirmora: ended by SIGTERM; the fight is saved in 0rescue.pty, 0rescue.mon and "
            "0rescue.xta; the earlier rescue is kept as " +
                keptMonsters + " and " + keptExtras + "\n");
}

// The manual's way back from a rescue: the party and monsters named on
// the command line, the extras loaded by hand. All three are the fight's
// own, so the next rescue keeps none of them aside.
TEST(RescueSaveAgain, AnExtrasFileLoadedByHandIsTheFightsOwnToo) {
  auto t = startAtMainMenu(fightOptions());
  ASSERT_NO_FATAL_FAILURE(fight::loadExtras(*t, "fight.xta"));
  t->signal(SIGTERM);
  ASSERT_EQ(t->waitExit(3000), 143);

  LaunchOptions again;
  again.args = {"0rescue.pty", "0rescue.mon"};
  again.stderrToFile = true;
  t->restart(again);
  ASSERT_TRUE(pressPastTitle(*t, "Resume the fight of"));
  t->type("N");
  ASSERT_NO_FATAL_FAILURE(fight::loadExtras(*t, "0rescue.xta"));
  t->signal(SIGTERM);
  ASSERT_EQ(t->waitExit(3000), 143);
  for (const auto& entry : fs::directory_iterator(t->dir()))
    EXPECT_NE(entry.path().filename().string().rfind("0rescue-", 0), 0u)
        << entry.path().filename() << " was set aside";
  EXPECT_EQ(t->stderrText(),
            "skirmora: ended by SIGTERM; the fight is saved in 0rescue.pty, 0rescue.mon and "
            "0rescue.xta\n");
}

}  // namespace
