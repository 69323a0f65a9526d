// The resume file: the fight on disk after every step, offered back when
// the program starts again after an end without Quit. Y resumes at the
// very step, N keeps the file aside, a file that cannot be used is
// refused and kept aside too, and `skirmora --resume` takes the last fight
// back even after a Quit.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fight_steps.h"
#include "harness/fixtures.h"
#include "harness/terminal.h"

namespace fs = std::filesystem;

namespace {

using fight::typeResult;

constexpr const char* kStart = "2026-01-01 10:00:00";
constexpr const char* kQuestion = "Resume the fight of 2026-01-01 10:00: RND 1, Orc to act (Y/N)";

// Hero and the Orc at each other, the battle log on, under a fixed clock.
LaunchOptions fightOptions() {
  LaunchOptions o = fight::smallFight();
  o.args.insert(o.args.begin(), "/l");
  o.env["SKRMLOG"] = "battle.log";
  o.fakeTime = kStart;
  return o;
}

struct QuickSave {
  std::string party, monsters, extras;
  bool operator==(const QuickSave&) const = default;
};

QuickSave roundMenuQuickSave(Terminal& t) {
  fight::runItem(t, "Q");
  EXPECT_TRUE(t.waitFor("Saved 0party.pty, 0monst.mon, 0extra.xta")) << t.screenText();
  return {t.readFile("0party.pty"), t.readFile("0monst.mon"), t.readFile("0extra.xta")};
}

// Hero's attack resolved; the Orc's form open.
void upToTheOrcsAttack(Terminal& t) {
  ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(t, 1));
  fight::runItem(t, "I");
  ASSERT_NO_FATAL_FAILURE(typeResult(t, {.hits = 7, .crit = "B"}));
  ASSERT_TRUE(t.waitFor(" (A) Orc(OB 55/1E) ->  Hero(DB 15/No)")) << t.screenText();
}

std::vector<std::string> keptResumeFiles(Terminal& t) {
  std::vector<std::string> kept;
  for (const auto& e : fs::directory_iterator(t.dir())) {
    const std::string name = e.path().filename().string();
    if (name.rfind("0resume-", 0) == 0 && name.ends_with(".skr")) kept.push_back(name);
  }
  return kept;
}

// The terminal closed in the middle of the round; started again, Y: the
// walk stands at the Orc's attack with Hero's line above it, the round
// ends as it would have, and the log holds each line once and one line
// saying the fight was resumed.
TEST(Resume, YesGoesOnAtTheStepTheProgramWasEndedIn) {
  QuickSave straight;
  std::string straightLog;
  {
    auto t = startAtMainMenu(fightOptions());
    ASSERT_NO_FATAL_FAILURE(upToTheOrcsAttack(*t));
    ASSERT_NO_FATAL_FAILURE(typeResult(*t, {.hits = 4}));
    ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
    straight = roundMenuQuickSave(*t);
    straightLog = t->readFile("battle.log");
  }
  auto t = startAtMainMenu(fightOptions());
  ASSERT_NO_FATAL_FAILURE(upToTheOrcsAttack(*t));
  const std::string walk = t->row(1);
  t->closeTerminal();
  ASSERT_EQ(t->waitExit(3000), 129);

  t->restart(fightOptions());
  ASSERT_TRUE(pressPastTitle(*t, kQuestion)) << t->screenText();
  t->type("y");
  ASSERT_TRUE(t->waitFor(" < Attack Result > ")) << t->screenText();
  EXPECT_EQ(t->row(1), walk) << "Hero's line stands as it did";
  EXPECT_NE(t->find(" (A) Orc(OB 55/1E) ->  Hero(DB 15/No)").first, -1) << t->screenText();
  ASSERT_NO_FATAL_FAILURE(typeResult(*t, {.hits = 4}));
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
  EXPECT_EQ(roundMenuQuickSave(*t), straight);
  const std::string log = t->readFile("battle.log");
  const std::string resumed = "   Resumed RND 1\n";
  const size_t at = log.find(resumed);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.substr(0, at) + log.substr(at + resumed.size()), straightLog);
  EXPECT_EQ(log.find(resumed, at + 1), std::string::npos);
}

// N: the file is kept aside, never deleted, and the start goes on as it
// always did, the files named on the command line read after the
// question.
TEST(Resume, NoKeepsTheFileAsideAndTheStartGoesOn) {
  auto t = startAtMainMenu(fightOptions());
  ASSERT_NO_FATAL_FAILURE(upToTheOrcsAttack(*t));
  t->signal(SIGKILL);
  t->waitExit(3000);
  const std::string left = t->readFile("0resume.skr");
  ASSERT_FALSE(left.empty());

  t->restart(fightOptions());
  ASSERT_TRUE(pressPastTitle(*t, kQuestion)) << t->screenText();
  EXPECT_EQ(t->find("0 Hero").first, -1) << "the files are read after the question";
  t->type("n");
  ASSERT_TRUE(t->waitFor("[ Main Menu ]")) << t->screenText();
  const std::vector<std::string> kept = keptResumeFiles(*t);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(t->readFile(kept[0]), left);
  EXPECT_TRUE(t->waitFor("The fight not resumed is kept as " + kept[0])) << t->screenText();
  EXPECT_NE(t->find("0 Hero").first, -1) << t->screenText();
  // The round starts afresh from the files.
  ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(*t, 1));
  fight::runItem(*t, "I");
  EXPECT_TRUE(t->waitFor("  Hero(OB 55/1E) -> (A) Orc(DB 15/No)")) << t->screenText();
}

// A file cut short or not the program's: refused with a line, kept aside,
// no question; the start goes on with the files named.
TEST(Resume, ATornOrForeignFileIsRefusedAndKeptAside) {
  std::string whole;
  {
    auto t = startAtMainMenu(fightOptions());
    ASSERT_NO_FATAL_FAILURE(upToTheOrcsAttack(*t));
    whole = t->readFile("0resume.skr");
  }
  struct Case {
    const char* name;
    std::string bytes;
    const char* line;
  };
  const Case cases[] = {
      {"torn", whole.substr(0, whole.size() / 2), "0resume.skr is damaged: kept as "},
      {"foreign", std::string(3000, 'x'), "0resume.skr is no resume file of Skirmora: kept as "},
  };
  for (const Case& c : cases) {
    LaunchOptions o = fightOptions();
    o.files["0resume.skr"] = c.bytes;
    auto t = startAtMainMenu(o);
    EXPECT_TRUE(t->waitFor(c.line)) << c.name << "\n" << t->screenText();
    EXPECT_EQ(t->find("Resume the fight").first, -1) << c.name;
    EXPECT_NE(t->find("0 Hero").first, -1) << c.name;
    const std::vector<std::string> kept = keptResumeFiles(*t);
    ASSERT_EQ(kept.size(), 1u) << c.name;
    EXPECT_EQ(t->readFile(kept[0]), c.bytes) << c.name;
  }
}

// After a Quit nothing is asked; `skirmora --resume` takes the fight back
// all the same, at the main menu.
TEST(Resume, AfterQuitNothingIsAskedAndDashDashResumeTakesTheFightBack) {
  auto t = startAtMainMenu(fightOptions());
  ASSERT_NO_FATAL_FAILURE(upToTheOrcsAttack(*t));
  ASSERT_NO_FATAL_FAILURE(typeResult(*t, {.hits = 4}));
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
  const QuickSave before = roundMenuQuickSave(*t);
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Round Menu  RND : 2 ]"));
  ASSERT_NO_FATAL_FAILURE(fight::openMenu(*t, "Q", "Are You Sure (Y/N)"));
  t->type("Y");
  ASSERT_EQ(t->waitExit(), 0);

  LaunchOptions plain;
  plain.fakeTime = kStart;
  t->restart(plain);
  ASSERT_TRUE(pressPastTitle(*t)) << "no question after a Quit";
  EXPECT_EQ(t->find("0 Hero").first, -1);
  ASSERT_NO_FATAL_FAILURE(fight::openMenu(*t, "Q", "Are You Sure (Y/N)"));
  t->type("Y");
  ASSERT_EQ(t->waitExit(), 0);

  LaunchOptions resume = plain;
  resume.args = {"--resume"};
  t->restart(resume);
  ASSERT_TRUE(pressPastTitle(*t)) << t->screenText();
  EXPECT_EQ(t->find("Resume the fight").first, -1);
  EXPECT_TRUE(t->waitFor("0 Hero")) << t->screenText();
  ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(*t, 2));
  EXPECT_EQ(roundMenuQuickSave(*t), before);
}

TEST(Resume, DashDashResumeWithoutAFightOrWithFilesEndsWithALine) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* line;
  };
  const Case cases[] = {
      {{"--resume"}, 1, "skirmora: there is no fight to resume in this directory\n"},
      {{"--resume", "fight.pty"}, 2, "skirmora: --resume takes no other arguments\n"},
  };
  for (const Case& c : cases) {
    LaunchOptions o = fight::smallFight();
    o.args = c.args;
    o.stderrToFile = true;
    Terminal t(o);
    EXPECT_EQ(t.waitExit(3000), c.status);
    EXPECT_EQ(t.stderrText(), c.line);
  }
}

// The party typed member by member through the editor's walk over the
// whole side: killed at the third member's form, the program started
// again goes on at that form, the two before it kept.
TEST(Resume, AnEditorsWalkGoesOnAtTheSlotItStoodAt) {
  LaunchOptions o;
  o.fakeTime = kStart;
  auto t = startAtMainMenu(o);
  ASSERT_NO_FATAL_FAILURE(fight::openMenu(*t, "P", "[ Party Menu ]"));
  t->key("Enter");  // Edit
  ASSERT_TRUE(t->waitFor("[ Player Selection ]")) << t->screenText();
  t->key("Enter");  // a blank ID walks the party
  for (const fight::Member& m : {fight::Member{.name = "Mira"}, fight::Member{.name = "Aldo"}}) {
    ASSERT_TRUE(t->waitFor("[ Party Editor")) << t->screenText();
    ASSERT_NO_FATAL_FAILURE(fight::fillEditor(*t, m, false));
  }
  ASSERT_TRUE(t->waitFor("[ Party Editor (02) ]")) << t->screenText();
  t->signal(SIGKILL);
  t->waitExit(3000);

  t->restart(o);
  ASSERT_TRUE(pressPastTitle(*t, "Resume the fight of 2026-01-01 10:00: RND 1 (Y/N)"))
      << t->screenText();
  t->type("y");
  ASSERT_TRUE(t->waitFor("[ Party Editor (02) ]")) << t->screenText();
  EXPECT_EQ(t->find("[ Player Selection ]").first, -1) << "not asked again";
  t->key("End");  // left empty: the walk ends
  ASSERT_TRUE(t->waitGone("[ Party Editor")) << t->screenText();
  EXPECT_TRUE(t->waitFor("[ Party Menu ]")) << t->screenText();
  EXPECT_NE(t->find("0 Mira").first, -1) << t->screenText();
  EXPECT_NE(t->find("1 Aldo").first, -1) << t->screenText();
}

// A spell at two targets asks its level at the first; resumed at the
// second, the level typed before the end is still the spell's.
TEST(Resume, ASpellResumedAtItsSecondTargetKeepsTheLevelTypedAtTheFirst) {
  LaunchOptions o = fightOptions();
  Combatant mage = makeCombatant({.name = "Mage", .curHits = 40, .maxHits = 50});
  mage.level = 5;
  std::strcpy(mage.action, "1A");
  std::strcpy(mage.targets, "AA");
  o.files["fight.pty"] = partyFile({mage});
  auto t = startAtMainMenu(o);
  ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(*t, 1));
  fight::runItem(*t, "I");
  ASSERT_TRUE(t->waitFor("Spell lvl:")) << t->screenText();
  t->type("7");
  t->key("Enter");
  ASSERT_NO_FATAL_FAILURE(typeResult(*t, {.hits = 3}));
  ASSERT_TRUE(t->waitFor(" < Attack Result > ")) << t->screenText();
  t->signal(SIGKILL);
  t->waitExit(3000);

  t->restart(fightOptions());
  ASSERT_TRUE(pressPastTitle(*t, "Resume the fight of")) << t->screenText();
  t->type("y");
  ASSERT_NO_FATAL_FAILURE(typeResult(*t, {.hits = 2}));
  ASSERT_NO_FATAL_FAILURE(typeResult(*t, {.hits = 1}));  // the Orc's attack
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
  const std::string record = t->readFile("battle.log.jsonl");
  size_t spells = 0;
  for (size_t at = record.find("\"what\":\"spell\""); at != std::string::npos;
       at = record.find("\"what\":\"spell\"", at + 1)) {
    ++spells;
    const size_t end = record.find('\n', at);
    EXPECT_NE(record.substr(at, end - at).find("\"spellLevel\":7"), std::string::npos)
        << record.substr(at, end - at);
  }
  EXPECT_EQ(spells, 2u) << record;
}

}  // namespace
