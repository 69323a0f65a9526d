// A whole fight in initiative mode with attack tables and the battle log,
// played only by keys under a fixed start clock: initiatives rolled by
// the program for both sides, attack totals and critical rolls looked up
// in the tables, a weapon's and an Ice Bolt's secondary criticals, an
// opportunity action started in the middle of a round, a monster's
// resistance roll against a base spell, a maneuver looked up in the
// maneuver table, a kill made in the monster editor of the in-round Help
// Menu, the experience, and the log read back after Quit.
#include <gtest/gtest.h>

#include <string>

#include "fight_steps.h"
#include "harness/kill_resume.h"
#include "harness/table_fixtures.h"

namespace {

using namespace fight;

#define STEP(x) ASSERT_NO_FATAL_FAILURE(x)

constexpr const char* kStart = "2026-01-01 20:30:00";
constexpr const char* kResult = " < Attack Result > ";
constexpr const char* kSecondary = " < Secondary Crit Result > ";

// The round order follows from keys (100 - initiative) / 2 + 3 x level +
// M&M + 25, made here to fall in ranges that do not overlap whatever the
// dice give: the uruk (a d10 initiative) 95-99, Elrond (a spell: d30)
// 80-94, Boromir (a fixed initiative of 15) 79, the warg (d10) 73-77.
const std::vector<Member> kParty = {
    {.name = "Boromir",
     .level = 4,
     .armor = "Chain",
     .hits = 90,
     .melee = {.label = "1H Edge", .ob = 80, .crit = "Puncture", .secondCrit = 'S', .init = 15},
     .baseDb = 20,
     .shieldDb = 10},
    {.name = "Elrond",
     .level = 5,
     .armor = "None",
     .hits = 50,
     .melee = {.label = "1H Edge", .ob = 40, .crit = "Slash", .init = 12},
     .baseDb = 15,
     .maxMm = 5},
    {.name = "Faramir",
     .level = 3,
     .armor = "S Lthr",
     .hits = 60,
     .melee = {.label = "1H Edge", .ob = 50, .crit = "Slash", .init = 12},
     .missile = {.label = "Miss", .ob = 70, .crit = "Puncture", .init = 2},
     .baseDb = 15,
     .maxMm = 15},
};
const Member kWarg = {.name = "Warg",
                      .level = 1,
                      .armor = "None",
                      .hits = 40,
                      .melee = {.label = "1H Edge", .ob = 50, .crit = "Slash", .init = 1},
                      .baseDb = 10,
                      .size = "Medium"};
const Member kUruk = {.name = "Uruk",
                      .level = 5,
                      .armor = "Chain",
                      .hits = 80,
                      .melee = {.label = "1H Edge", .ob = 70, .crit = "Slash", .init = 1},
                      .baseDb = 20,
                      .maxMm = 10,
                      .size = "Large"};

LaunchOptions fightOptions() {
  LaunchOptions o;
  o.fakeTime = kStart;
  o.args = {"/is", "/t", "/l"};
  o.env["SKRMLOG"] = "battle.log";
  addTableFixtures(o, {"1E", "CS", "CP", "1A", "1O", "CI", "CO", "MM"});
  o.files["tab_Ms.dat"] = tableFixtureBytes("1E");  // the missile table
  return o;
}

// A value of the open form titled `title`, at a screen column.
std::string valueAt(Terminal& t, const char* title, int col, int width = 3) {
  const int top = t.find(title).first;
  std::string v = top < 0 ? "" : t.text(top + 1, col, width);
  while (!v.empty() && v.back() == ' ') v.pop_back();
  return v;
}

// Screen columns of the values: the table form and the secondary form
// both stand at column 10.
constexpr int kAttk = 16, kCritRoll = 25, kHits = 35, kCritLetter = 75;
constexpr int kSecRoll = 16, kSecHits = 25, kSecLetter = 65;

// The whole fight from the main menu: two rounds and the experience;
// then Quit, after a quick save when `quickSaveFirst`.
void playTheFight(Terminal& terminal, bool quickSaveFirst) {
  Dice dice(kStart);
  Terminal* t = &terminal;
  STEP(enterParty(*t, kParty, true));
  STEP(enterMonster(*t, 'A', kWarg, true));
  STEP(enterMonster(*t, 'B', kUruk, true));

  // --- Round 1. The party's initiatives are rolled by the program, as the
  // monsters' are: a spell's 3 gives a d30, a missile's Init of 2 a d20;
  // Boromir's Init above 10 is taken as it is.
  const int elrondInit = dice.die(30);
  dice.die(20);  // Faramir's, dropped again: his action waits for "Opp Acts"
  STEP(openRoundMenu(*t, 1));
  STEP(recordActions(*t, "P",
                     {{'0', {"1 Attack"}, "A", -1, 15},
                      {'1', {"4 Sp Cast", "I Ice Bolt"}, "B", -1, elrondInit},
                      {'2', {"C Opp Act", "2 Missile"}, "", -1, 0}},
                     true));
  const int wargInit = dice.die(10);
  const int urukInit = dice.die(10);
  STEP(recordActions(
      *t, "M", {{'A', {"1 Attack"}, "0", -1, wargInit}, {'B', {"1 Attack"}, "2", -1, urukInit}},
      true));
  EXPECT_TRUE(t->waitFor("2 Faramir   100%/SL/1E O2")) << t->screenText();
  runItem(*t, "I");

  // The uruk first, at the waiting Faramir. The monster's roll is in the
  // total; leaving "Attk " rolls the monster's critical roll too.
  const int urukRoll = dice.openEnded();
  ASSERT_TRUE(
      waitForLine(*t, " (B) Uruk(OB 70/1E) ->  Faramir(DB 15/SL)" + rollAdj(70 - 15 + urukRoll)))
      << t->screenText();
  EXPECT_EQ(t->find("--<"), std::make_pair(-1, -1)) << "no phase titles with initiatives";
  EXPECT_EQ(valueAt(*t, kResult, kAttk), std::to_string(55 + urukRoll));
  const int urukCrit = dice.percent();
  STEP(fight::enterOver(*t, 90));  // soft leather: 6B
  EXPECT_EQ(valueAt(*t, kResult, kHits), "6") << t->screenText();
  EXPECT_EQ(valueAt(*t, kResult, kCritLetter, 1), "B");
  EXPECT_EQ(valueAt(*t, kResult, kCritRoll), std::to_string(urukCrit));
  t->key("End");  // the critical is left as the table gave it

  // Elrond's Ice Bolt: chain at 140, capped at 130, gives 11D; the ice
  // critical at 30 + 10 for D is 31 hits, and the secondary cold critical
  // two levels lower, B, starts from that adjusted roll: 40 - 10, 41 hits.
  STEP(answerPrompt(*t, "  Elrond -> (B) Uruk(Ch). Chrg # 0. Base RR : 50. Spell lvl:", "5"));
  ASSERT_TRUE(t->waitFor(kResult)) << t->screenText();
  EXPECT_EQ(valueAt(*t, kResult, kAttk), "0");
  STEP(fight::enterOver(*t, 140));
  EXPECT_EQ(valueAt(*t, kResult, kHits), "11") << t->screenText();
  EXPECT_EQ(valueAt(*t, kResult, kCritLetter, 1), "D");
  STEP(fight::enterOver(*t, 30));
  ASSERT_TRUE(t->waitFor(kSecondary)) << t->screenText();
  t->waitQuiet(60, 1000);
  EXPECT_EQ(valueAt(*t, kSecondary, kSecLetter, 1), "B");
  EXPECT_EQ(valueAt(*t, kSecondary, kSecRoll), "40");
  t->key("Tab");
  EXPECT_TRUE(fight::formMessage(*t, kSecondary, "Msg : Other 21-50: light blow."))
      << t->screenText();
  EXPECT_EQ(valueAt(*t, kSecondary, kSecHits), "41");
  t->key("End");
  ASSERT_TRUE(t->waitGone(kSecondary)) << t->screenText();
  t->waitQuiet(60, 1000);
  EXPECT_EQ(valueAt(*t, kResult, kHits), "83") << t->screenText();
  t->key("End");
  STEP(confirmDeath(*t, "Uruk"));

  // Boromir's "PS": 90 against no armour is 7C; the puncture critical at
  // 30 adds 11, the slash secondary at the same level C and 10 adds none.
  ASSERT_TRUE(waitForLine(*t, "  Boromir(OB 80/1E) -> (A) Warg(DB 10/No)" + rollAdj(70)))
      << t->screenText();
  STEP(fight::enterOver(*t, 90));
  EXPECT_EQ(valueAt(*t, kResult, kCritLetter, 1), "C");
  EXPECT_EQ(valueAt(*t, kResult, kCritRoll), "0") << "a party attacker rolls for himself";
  STEP(fight::enterOver(*t, 30));
  ASSERT_TRUE(t->waitFor(kSecondary)) << t->screenText();
  t->waitQuiet(60, 1000);
  EXPECT_EQ(valueAt(*t, kSecondary, kSecLetter, 1), "C");
  STEP(fight::enterOver(*t, 10));
  EXPECT_TRUE(fight::formMessage(*t, kSecondary, "Msg : Slash 0-20: no extra effect."))
      << t->screenText();
  t->key("End");
  ASSERT_TRUE(t->waitGone(kSecondary)) << t->screenText();
  t->waitQuiet(60, 1000);
  EXPECT_EQ(valueAt(*t, kResult, kHits), "18") << t->screenText();
  t->key("End");

  // The warg's turn: Faramir sees his chance. "Opp Acts" from the result
  // form's Help Menu starts his missile at the warg.
  const int wargRoll = dice.openEnded();
  ASSERT_TRUE(
      waitForLine(*t, " (A) Warg(OB 50/1E) ->  Boromir(DB 30/Ch)" + rollAdj(50 - 30 + wargRoll)))
      << t->screenText();
  STEP(inRoundHelp(*t, "O", "[ Initiate Opportunity Actions ]"));
  t->waitQuiet(60, 1000);
  EXPECT_EQ(t->text(2, 15, 1), "2");
  EXPECT_EQ(t->text(2, 31, 2), "O2");
  EXPECT_EQ(t->text(3, 15, 1), " ") << "only the waiting action is listed";
  skip(*t);  // OB
  fill(*t, "A");
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Initiate Opportunity Actions ]")) << t->screenText();
  runItem(*t, "E");
  ASSERT_TRUE(t->waitGone("[ Help Menu ]")) << t->screenText();
  dice.percent();                  // the warg's critical roll, not used
  STEP(fight::enterOver(*t, 90));  // chain: 4A
  EXPECT_EQ(valueAt(*t, kResult, kHits), "4") << t->screenText();
  t->key("End");
  // Right after the warg's turn: 90 in the missile table is 7C, and the
  // puncture critical at 10 adds nothing.
  ASSERT_TRUE(waitForLine(*t, "  Faramir(OB 70) -> (A) Warg(DB 10/No). Chrg # 0.  Roll Adj : 60"))
      << t->screenText();
  STEP(fight::enterOver(*t, 90));
  EXPECT_EQ(valueAt(*t, kResult, kCritLetter, 1), "C") << t->screenText();
  STEP(fight::enterOver(*t, 10));
  EXPECT_TRUE(fight::formMessage(*t, kResult, "Msg : Puncture 0-20: no extra effect."))
      << t->screenText();
  EXPECT_EQ(valueAt(*t, kResult, kHits), "7");
  t->key("End");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();

  // --- Round 2. The round end rolled the next initiatives (Elrond's d30,
  // Faramir's d20, the warg's d10); choosing an action rolls again: an
  // M&M's 5 gives a d50.
  dice.die(30);
  dice.die(20);
  dice.die(10);
  const int boromirInit = dice.die(50);
  const int elrondInit2 = dice.die(30);
  STEP(recordActions(*t, "P",
                     {{'0', {"7 M & M"}, "", -1, boromirInit},
                      {'1', {"4 Sp Cast", "A Base Spell"}, "A", -1, elrondInit2},
                      {'2', {"E None"}, "", -1, 0}},
                     true));
  STEP(recordActions(*t, "M", {{'A', {"E None"}, "", -1, 0}}, true));
  runItem(*t, "I");

  // With tables the M&M is resolved in the maneuver form: routine (+30),
  // a roll of 50 finds 100 % in the table, a success worth 10 points.
  auto boromirsManeuver = [&] {
    // The difficulty list pops up on the same rows, right of the line.
    ASSERT_TRUE(t->waitFor("  Boromir @0  Difficulty Lvl :")) << t->screenText();
    ASSERT_TRUE(t->waitFor(" < M&M Result > ")) << t->screenText();
    STEP(pick(*t, "[ M&M Mods ]", "0 Routine"));
    t->waitQuiet(60, 1000);
    EXPECT_EQ(valueAt(*t, " < M&M Result > ", 27), "30") << t->screenText();
    skip(*t);
    STEP(fight::enterOver(*t, 50));
    EXPECT_TRUE(fight::formMessage(*t, " < M&M Result > ", "Msg : M&M Result 100 %"))
        << t->screenText();
    t->key("End");
    ASSERT_TRUE(t->waitGone(" < M&M Result > ")) << t->screenText();
  };
  // Warg level 1: 50; caster level 5: 20. 60 against no armour takes 18
  // off, and the warg rolls against what is left.
  auto elrondsSpell = [&] {
    STEP(answerPrompt(*t, "  Elrond -> (A) Warg(No). Chrg # 0. Base RR : 70. Spell lvl:", "3"));
    ASSERT_TRUE(t->waitFor(kResult)) << t->screenText();
    const int resistance = dice.percent();
    STEP(fight::enterOver(*t, 60));
    EXPECT_TRUE(
        waitForLine(*t, "  Elrond -> (A) Warg(No). Chrg # 0. -> Base RR : 52 <-   Spell lvl:"))
        << t->screenText();
    const std::string verdict = std::string(resistance < 52 ? "Warg Fails (" : "Warg Resists (") +
                                std::to_string(resistance) + ")";
    EXPECT_TRUE(fight::formMessage(*t, kResult, verdict)) << verdict << "\n" << t->screenText();
    EXPECT_EQ(valueAt(*t, kResult, kHits), "0") << "a base spell deals no hits";
    // The game master rules that the spell slays the warg: through the
    // Help Menu's monster editor its hits go to 0, and the walk counts
    // the kill for Elrond when his form closes.
    t->key("F1");
    ASSERT_TRUE(t->waitFor("[ Help Menu ]")) << t->screenText();
    t->type("MM");  // "Mods", then "Monst"
    t->waitQuiet(60, 1000);
    t->key("Enter");
    ASSERT_TRUE(t->waitFor("[ Monster Selection ]")) << t->screenText();
    t->type("A");
    t->key("Enter");
    ASSERT_TRUE(t->waitFor("[ Monster Editor (A) ]")) << t->screenText();
    skip(*t, 2);  // Name, Level
    STEP(cancelList(*t, "[ Armor ]"));
    skip(*t, 2);  // Armor, Max Hits
    t->key("^E");
    t->type("0");
    t->key("End");
    ASSERT_TRUE(t->waitGone("[ Monster Editor")) << t->screenText();
    runItem(*t, "E");
    ASSERT_TRUE(t->waitGone("[ Help Menu ]")) << t->screenText();
    t->key("End");
    STEP(confirmDeath(*t, "Warg"));
  };
  // The order follows the keys; on equal keys Boromir's lower slot first.
  const int boromirKey = (100 - boromirInit) / 2 + 3 * 4 + 25;
  const int elrondKey = (100 - elrondInit2) / 2 + 3 * 5 + 5 + 25;
  if (boromirKey >= elrondKey) {
    STEP(boromirsManeuver());
    STEP(elrondsSpell());
  } else {
    STEP(elrondsSpell());
    STEP(boromirsManeuver());
  }
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 3 ]")) << t->screenText();
  STEP(leaveMenu(*t, "[ Round Menu  RND : 3 ]"));

  // Points: Boromir 100 + 4 for the A critical and hits he took and 10 for
  // the maneuver; Elrond 100 for each spell (levels 5 and 3 at level 5);
  // Faramir 200 + 6. A critical dealt is worth (kind + 1) x 5 x level; a
  // kill 200 + 30 x the level difference when the victim is lower, less
  // the criticals the party dealt it: the warg 200 - 120 - 15 - 15, the
  // uruk 200 - 100.
  STEP(openMenu(*t, "C", "EXPERIENCE CALCULATOR"));
  EXPECT_FALSE(
      waitForLines(*t, {"Boromir:    114 + 15:A = 129", "Elrond:    200 + 100:B + K:B + K:A = 300",
                        "Faramir:    206 + 15:A = 221", "Kill Points:", "Elrond:   50",
                        "Elrond:   100", "Grand Total : 800"})
          .empty())
      << t->screenText();
  ASSERT_TRUE(t->waitFor("Clear XP (Y/N) :")) << t->screenText();
  t->type("N");
  ASSERT_TRUE(t->waitFor("Press Any Key")) << t->screenText();
  t->type(" ");
  ASSERT_TRUE(t->waitGone("EXPERIENCE CALCULATOR")) << t->screenText();
  if (quickSaveFirst) {
    STEP(quickSaveAndQuit(*t, 3));
    return;
  }
  STEP(openMenu(*t, "Q", "Are You Sure (Y/N)"));
  t->type("Y");
  ASSERT_EQ(t->waitExit(), 0);
}

TEST(InitiativeFight, TablesOpportunityAndTheLog) {
  auto t = startAtMainMenu(fightOptions());
  STEP(playTheFight(*t, false));
  EXPECT_EQ(t->readFile("battle.log"),
            "\n   Start RND 1\n"
            "Attack: Uruk at Faramir (6/B)\n"
            "Spell casting: Elrond at Uruk (5) (83/D)\n"
            "Killed: Uruk by Elrond\n"
            "Attack: Boromir at Warg (18/C)\n"
            "Attack: Warg at Boromir (4/A)\n"
            "Attack (Miss): Faramir at Warg (7/C)\n"
            "\n   Start RND 2\n"
            "Spell casting: Elrond at Warg (3) (0/-)\n"
            "Killed: Warg by Elrond\n");
}

// The kill test (harness/kill_resume.h) over this fight: a few moments
// here, 50 in `make soak` (KILL_SOAK_MOMENTS).
TEST(KillResume, InitiativeFight) {
  const kill_resume::Recorded fight =
      kill_resume::record(fightOptions(), "battle.log", [](Terminal& t) { playTheFight(t, true); });
  ASSERT_FALSE(HasFailure());
  STEP(kill_resume::runMoments(fight, 0x1A17));
}

}  // namespace
