// Every command says what it did: the quick save's line, what Qk Add
// added, and how many tables closing System Config loaded.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "harness/fixtures.h"
#include "harness/table_fixtures.h"
#include "harness/terminal.h"
#include "model/combat_state.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSaved = "Saved 0party.pty, 0monst.mon, 0extra.xta";

// Waits only for the screen to settle, not for a text, because a save that works and one that
// fails print different lines. The caller waits for the one it expects.
void quickSave(Terminal& t) {
  t.type("Q");
  t.key("Enter");
  t.waitQuiet(200, 3000);
}

TEST(CommandFeedback, QuickSaveSaysItSavedOnTheBottomRow) {
  auto t = startAtMainMenu();
  t->type("R");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]")) << t->screenText();
  // Saving three times shows that the line is redrawn in place. Comparing the whole of row 24 also
  // catches leftovers from an earlier message.
  for (int i = 0; i < 3; ++i) {
    quickSave(*t);
    ASSERT_TRUE(t->waitFor(kSaved)) << t->screenText();
    EXPECT_EQ(t->row(24), std::string(" ") + kSaved) << "one line, below the displays";
  }
  EXPECT_TRUE(t->fileExists("0extra.xta"));
  // The display's title is still on its own row, so writing on the bottom row has not scrolled the
  // screen.
  EXPECT_EQ(t->text(15, 29, 22), "[ Monsters - Display ]");

  // A failure keeps its message, and nothing claims the save was made.
  fs::remove(t->dir() + "/0monst.mon");
  // A directory under the file's name makes opening it for writing fail whatever the user's
  // permissions, even for root. The file saved above has to be removed first, or the directory
  // could not be created.
  fs::create_directory(t->dir() + "/0monst.mon");
  quickSave(*t);
  ASSERT_TRUE(t->waitFor("Unable to Write to 0MONST.MON for saving")) << t->screenText();
  // The earlier saves left their line on the screen, so this also checks that the failure wiped
  // it.
  EXPECT_EQ(t->find("Saved 0party").first, -1) << t->screenText();
}

// Starts with the given number of goblins in the monster file, which take the slots from A on, and
// hands the running terminal to the caller. It uses EXPECT because gtest's ASSERT macros return
// without a value and cannot stand in a function that returns one.
std::unique_ptr<Terminal> startAtMonsterMenu(int monsters) {
  std::vector<Combatant> records;
  for (int i = 0; i < monsters; ++i)
    records.push_back(makeCombatant({"Goblin " + std::to_string(i + 1)}));
  LaunchOptions o;
  o.files["m.mon"] = monsterFile(records);
  o.files["p.pty"] = partyFile({makeCombatant({"Frodo"})});
  o.args = {"p.pty", "m.mon"};
  auto t = startAtMainMenu(o);
  t->type("M");
  t->key("Enter");
  EXPECT_TRUE(t->waitFor("[ Monster Menu ]"));
  t->waitQuiet();
  return t;
}

// The letters follow from the slots already taken: 2 goblins hold A and B, so 3 orcs go to C, D
// and E. With 17 goblins A to Q are taken, and only R, S, T and U are left for the 9 asked for,
// hence "4 of 9".
TEST(CommandFeedback, QuickAddSaysWhatItAddedAndWhere) {
  struct Case {
    int monsters;  // A, B, ... taken
    const char* occurs;
    const char* line;
  } cases[] = {
      {2, "3", "Added Orc 1 - Orc 3 in C-E"},
      {0, "1", "Added Orc 1 in A"},
      // The slots run out: the four after Q, then only U, which no monster
      // file fills.
      {17, "9", "Added Orc 1 - Orc 4 in R-U: 4 of 9, no empty monster slot left"},
      {20, "2", "Added Orc 1 in U: 1 of 2, no empty monster slot left"},
  };
  for (const Case& c : cases) {
    auto t = startAtMonsterMenu(c.monsters);
    t->type("Q");
    t->key("Enter");
    ASSERT_TRUE(t->waitFor("Clear Monsters First (Y/N) :")) << t->screenText();
    // Keeps the goblins; clearing them would free their slots and the orcs would start at A. The
    // single key answers the question, while the number below needs its newline.
    t->type("n");
    ASSERT_TRUE(t->waitFor("Occurs ? :"));
    t->waitQuiet();
    t->type(std::string(c.occurs) + "\n");
    ASSERT_TRUE(t->waitFor("[ Quick Monster Add ]")) << t->screenText();
    t->waitQuiet();
    t->type("Orc");
    t->key("End");
    ASSERT_TRUE(t->waitGone("[ Quick Monster Add ]"));
    ASSERT_TRUE(t->waitFor(c.line)) << c.line << "\n" << t->screenText();
    EXPECT_EQ(t->find(c.line), std::make_pair(2, 0)) << "where its prompts stood";
    EXPECT_TRUE(t->waitFor("[ Monster Menu ]"));
  }
}

TEST(CommandFeedback, ClosingSystemConfigSaysHowManyTablesItLoaded) {
  LaunchOptions o;
  addTableFixtures(o, {"1E", "CS", "MM"});
  auto t = startAtMainMenu(o);
  t->type("E");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Extra Menu ]"));
  // Opens System Config, moves three fields on to the table setting, types the value and closes
  // the form. An ASSERT that fails in here leaves only the lambda, so the test itself goes on to
  // its next step.
  auto closeConfig = [&t](const char* toHitTables) {
    t->type("C");
    t->key("Enter");
    ASSERT_TRUE(t->waitFor("[ System Config ]")) << t->screenText();
    t->waitQuiet();
    for (int i = 0; i < 3; ++i) t->key("Tab");
    t->type(toHitTables);
    t->key("End");
    ASSERT_TRUE(t->waitGone("[ System Config ]"));
    t->waitQuiet(200);
  };
  // Closing with the setting at 0 comes first, so that the change to 1 below is what loads the
  // tables.
  closeConfig("0");
  EXPECT_EQ(t->find("tables loaded").first, -1) << "nothing loaded, nothing said";
  closeConfig("1");
  EXPECT_TRUE(t->waitFor("3 tables loaded")) << t->screenText();
  EXPECT_EQ(t->find("3 tables loaded"), std::make_pair(2, 1));
  EXPECT_EQ(t->text(11, 31, 19), "[ Party - Display ]");
  // Loaded already: closing the form again loads nothing (not even a new
  // file) and says nothing.
  ASSERT_TRUE(buildTableFixture("1O", t->dir()));
  // The fourth table on disk tells a reload apart: loading again would report 4. The test looks
  // for that count because the earlier line with 3 may still be on the screen.
  closeConfig("1");
  EXPECT_EQ(t->find("4 tables loaded").first, -1) << t->screenText();
}

// The directory holds no table fixtures here. Asking for tables and finding none still gets an
// answer, unlike closing the form with the setting at 0.
TEST(CommandFeedback, TablesAskedForButNoneFoundSayZero) {
  auto t = startAtMainMenu();
  t->type("E");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Extra Menu ]"));
  t->type("C");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ System Config ]"));
  t->waitQuiet();
  for (int i = 0; i < 3; ++i) t->key("Tab");
  t->type("1");
  t->key("End");
  EXPECT_TRUE(t->waitFor("0 tables loaded")) << t->screenText();
}

}  // namespace

namespace {

// Round 1 played, then two rats added: Undo RND takes them back with the
// round, and the line that said they were added goes too.
TEST(CommandFeedback, UndoRoundSaysWhereItWentBackToInPlaceOfTheLastMessage) {
  // The goblins take A and B before the round is played, so they must outlast the undo, while the
  // rats added later in C and D must not.
  auto t = startAtMonsterMenu(2);
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Monster Menu ]"));
  t->type("R");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]")) << t->screenText();
  t->type("I");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
  t->type("E");
  t->key("Enter");
  ASSERT_TRUE(t->waitGone("[ Round Menu"));
  t->type("M");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Monster Menu ]"));
  t->type("Q");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Clear Monsters First (Y/N) :")) << t->screenText();
  t->type("n");
  ASSERT_TRUE(t->waitFor("Occurs ? :"));
  t->waitQuiet();
  t->type("2\n");
  ASSERT_TRUE(t->waitFor("[ Quick Monster Add ]")) << t->screenText();
  t->waitQuiet();
  t->type("Rat");
  t->key("End");
  ASSERT_TRUE(t->waitFor("Added Rat 1 - Rat 2 in C-D")) << t->screenText();
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Monster Menu ]"));
  t->type("R");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
  // The menu already shows round 2, but the question names round 1, the one that was played and
  // will be taken back.
  t->type("U");
  ASSERT_TRUE(t->waitFor("Undo RND 1 (Y/N)")) << t->screenText();
  t->type("Y");
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]")) << t->screenText();
  EXPECT_TRUE(t->waitFor("Back at RND 1")) << t->screenText();
  EXPECT_EQ(t->find("Back at RND 1"), std::make_pair(2, 1)) << "where the messages stand";
  EXPECT_EQ(t->find("Added Rat").first, -1) << t->screenText();
  // This looks for the rats themselves in the displays; the check above covers only the message
  // about them.
  EXPECT_EQ(t->find("Rat 1").first, -1) << "the rats went with the round\n" << t->screenText();
  EXPECT_NE(t->find("Goblin 2").first, -1) << t->screenText();
}

}  // namespace

namespace {

// The extras of a first night: round 1, two triggers and a modifier still
// to come, and one of each that has run out.
std::string nightExtras() {
  // The image is a two-byte round number, then kTriggerCount triggers, then the modifiers. Filling
  // it with zeros first leaves the unused records empty.
  std::string image(kExtrasImageSize, '\0');
  const int16_t round = 1;
  std::memcpy(image.data(), &round, sizeof round);
  // The spent trigger keeps its text but has 0 rounds left, and it sits between the two live ones.
  // A count that went by descriptions would give 3, and one that stopped at the first spent record
  // would give 1.
  Trigger triggers[3] = {};
  std::strcpy(triggers[0].description, "Horns sound");
  triggers[0].roundsLeft = 2;
  std::strcpy(triggers[2].description, "Gate falls");
  triggers[2].roundsLeft = 5;
  std::strcpy(triggers[1].description, "Spent");
  std::memcpy(image.data() + 2, triggers, sizeof triggers);
  Modifier modifiers[2] = {};
  std::strcpy(modifiers[0].types, "D");
  std::strcpy(modifiers[0].ids, "0");
  modifiers[0].bonus = 10;
  modifiers[0].rounds = 3;
  std::strcpy(modifiers[1].types, "A");
  std::strcpy(modifiers[1].ids, "A");
  // The offset skips the whole trigger table, not just the three records written above. The second
  // modifier's rounds stay 0, so only the first one counts.
  std::memcpy(image.data() + 2 + kTriggerCount * sizeof(Trigger), modifiers, sizeof modifiers);
  return image;
}

TEST(CommandFeedback, ExtrasLoadSaysWhatItLoadedWithTheRoundNumber) {
  LaunchOptions o;
  o.files["night1.xta"] = nightExtras();
  auto t = startAtMainMenu(o);
  t->type("E");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Extra Menu ]"));
  t->type("R");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Enter Round No. :")) << t->screenText();
  t->waitQuiet();
  // Moves the round away from 1, the number stored in the file. Without this, the "RND 1" in the
  // message could just as well be the round the program was already in.
  t->type("7\n");
  ASSERT_TRUE(t->waitGone("Enter Round No. :")) << t->screenText();
  t->waitQuiet();
  t->type("L");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Enter Extras Load File Name :")) << t->screenText();
  t->type("night1\n");
  ASSERT_TRUE(t->waitFor("Now using (night1.xta)")) << t->screenText();
  // The notice with the file's name has to be dismissed before the summary line is looked for.
  t->key("Space");
  // One modifier is left after the spent one is passed over, and the word is singular to match.
  const std::string line = "Loaded night1.xta: RND 1, 2 triggers, 1 modifier";
  ASSERT_TRUE(t->waitFor(line)) << t->screenText();
  EXPECT_EQ(t->row(24), " " + line) << "on the bottom row, below the displays";
  EXPECT_EQ(t->text(15, 29, 22), "[ Monsters - Display ]");
  EXPECT_TRUE(t->waitFor("[ Extra Menu ]"));
}

}  // namespace
