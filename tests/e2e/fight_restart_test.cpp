// The files of a quick save made in the middle of a round, named on the
// command line of a new start: the roster comes back as it was saved, and
// saving it again gives the same bytes.
#include <gtest/gtest.h>

#include <string>

#include "fight_steps.h"

namespace {

using namespace fight;

#define STEP(x) ASSERT_NO_FATAL_FAILURE(x)

struct QuickSave {
  std::string party, monsters, extras;
};

// The phase fight up to Legolas's shot in round 2, quick-saved there.
void playUpToTheQuickSave(QuickSave& saved) {
  auto t = phase::start();
  Dice dice(phase::kStart);
  STEP(phase::setUpRoster(*t));
  STEP(phase::enterExtras(*t));
  STEP(phase::playRound1(*t, dice));
  STEP(phase::startRound2UpToTheShot(*t));
  STEP(phase::quickSaveInTheWalk(*t));
  saved = {t->readFile("0party.pty"), t->readFile("0monst.mon"), t->readFile("0extra.xta")};
}

TEST(FightRestart, QuickSavedFilesOnTheCommandLineBringTheRosterBack) {
  QuickSave saved;
  STEP(playUpToTheQuickSave(saved));
  ASSERT_EQ(saved.party.size(), 2040u);
  ASSERT_EQ(saved.monsters.size(), 4080u);
  ASSERT_EQ(saved.extras.size(), 646u);

  LaunchOptions o;
  o.files = {
      {"0party.pty", saved.party}, {"0monst.mon", saved.monsters}, {"0extra.xta", saved.extras}};
  o.args = {"0party.pty", "0monst.mon"};
  auto t = startAtMainMenu(o);
  // As round 2 stood: Gimli at 50 of 70 hits, Orc 1 dead, the troll at 80
  // of 90, and the actions recorded for the round.
  for (const char* cell :
       {"0 Aragorn   100%/Ch/1E  4", "1 Legolas   100%/SL/1E 2A", "2 Gandalf   100%/No/2H 1C",
        "3 Gimli     71%/Pl/1C 5A", "A Orc 1     -3%/RL/1E IN", "B Orc 2     100%/RL/1E 5A",
        "C Orc 3     100%/RL/1E 5A", "D Orc 4     100%/RL/1E  0", "F Orc 6     100%/RL/1E  0",
        "G Troll     88%/RL/Cl 5A"})
    EXPECT_TRUE(t->waitFor(cell, 1000)) << cell << "\n" << t->screenText();
  EXPECT_EQ(t->text(16, 28, 24), std::string(24, ' ')) << "no eighth monster (H)";

  // The extras are not on the command line; the game master loads them.
  STEP(openRoundMenu(*t, 1));
  STEP(leaveMenu(*t, "[ Round Menu  RND : 1 ]"));
  STEP(loadExtras(*t, "0extra.xta"));
  STEP(openRoundMenu(*t, 2));
  STEP(leaveMenu(*t, "[ Round Menu  RND : 2 ]"));

  STEP(saveParty(*t, "again.pty"));
  STEP(saveMonsters(*t, "again.mon"));
  STEP(saveExtras(*t, "again.xta"));
  EXPECT_EQ(t->readFile("again.pty"), saved.party);
  EXPECT_EQ(t->readFile("again.mon"), saved.monsters);
  EXPECT_EQ(t->readFile("again.xta"), saved.extras);

  // What the fresh save holds, read by the data tool, is the quick save's
  // content field by field, the round's own figures included.
  const auto party = showFile(t->dir(), "again.pty");
  EXPECT_EQ(party, showFile(t->dir(), "0party.pty"));
  EXPECT_EQ(party.at("slot 3 (3)").at("curHits"), "50");
  EXPECT_EQ(party.at("slot 3 (3)").at("xpPoints"), "121");
  EXPECT_EQ(party.at("slot 2 (2)").at("charges"), "1");
  EXPECT_EQ(party.at("slot 1 (1)").at("charges"), "0") << "the shot released the load";
  const auto monsters = showFile(t->dir(), "again.mon");
  EXPECT_EQ(monsters, showFile(t->dir(), "0monst.mon"));
  EXPECT_EQ(monsters.at("slot 11 (B)").at("attackersThisRound"), "1");
  EXPECT_EQ(monsters.at("slot 16 (G)").at("curHits"), "80");
  EXPECT_EQ(monsters.at("slot 10 (A)").at("action"), "IN");
  EXPECT_EQ(showFile(t->dir(), "again.xta"), showFile(t->dir(), "0extra.xta"));
}

}  // namespace
