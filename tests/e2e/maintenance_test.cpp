// Reset, Clear, Clean and Qk Add through the menus of the real program.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "harness/fixtures.h"
#include "harness/terminal.h"

namespace {

// Screen rows of the display cells: party slots 0-2 on rows 12-14, monster
// slots 10-16 on rows 16-22 (first column), 24-30 on rows 16-22 (third).
constexpr int kPartyRow = 12;
constexpr int kMonsterRow = 16;

std::string cell(Terminal& t, int row, int col) { return t.text(row, col, 24); }
std::string monsterCell(Terminal& t, int slot) {
  const int index = slot - 10;
  static const int kColumns[] = {1, 28, 54};
  return cell(t, kMonsterRow + index % 7, kColumns[index / 7]);
}

std::unique_ptr<Terminal> start(const std::string& party, const std::string& monsters) {
  LaunchOptions o;
  o.files["p.pty"] = party;
  o.files["m.mon"] = monsters;
  o.args = {"p.pty", "m.mon"};
  return startAtMainMenu(o);
}

void openMenu(Terminal& t, const char* hotKey, const char* title) {
  t.type(hotKey);
  t.key("Enter");
  ASSERT_TRUE(t.waitFor(title)) << t.screenText();
  t.waitQuiet();
}

// Runs the item reached by `hotKeys` and answers the confirmation.
void confirmItem(Terminal& t, const char* hotKeys, const char* answer) {
  t.type(hotKeys);
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("Are You Sure (Y/N)")) << t.screenText();
  t.type(answer);
  ASSERT_TRUE(t.waitGone("Are You Sure (Y/N)"));
  t.waitQuiet();
}

// Leaves the current sub-menu with End and opens the monster menu again,
// which redraws the monster display.
void reenterMonsterMenu(Terminal& t) {
  t.key("End");
  ASSERT_TRUE(t.waitGone("[ Monster Menu ]"));
  openMenu(t, "M", "[ Monster Menu ]");
}

// Gives the empty monster slot `id` a name through the monster editor;
// "Edit" is the current item of the Monster Menu.
void nameMonster(Terminal& t, const char* id, const char* name, const char* curHits) {
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("[ Monster Selection ]")) << t.screenText();
  t.type(id);
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("Monster Editor")) << t.screenText();
  t.waitQuiet();
  t.type(name);
  for (int i = 0; i < 4; ++i) {  // Name, Level, Armor (pick list), Max Hits -> Cur Hits
    t.key("Tab");
    t.waitQuiet();
    if (i == 1) {
      t.key("End");  // leave the armor list as it is
      t.waitQuiet();
    }
  }
  t.type(curHits);
  t.key("End");
  ASSERT_TRUE(t.waitGone("Monster Editor")) << t.screenText();
  t.waitQuiet();
}

Combatant member(const char* name, int maxHits, int curHits) {
  return makeCombatant({name, static_cast<int16_t>(curHits), static_cast<int16_t>(maxHits)});
}

TEST(MaintenanceScreens, ResetRestoresThePartyAfterConfirmation) {
  Combatant frodo = member("Frodo", 40, -12);
  frodo.bleeding = 3;
  frodo.stunned = 2;
  frodo.meleeOb = 45;
  std::strcpy(frodo.action, "5A");
  std::strcpy(frodo.targets, "A");
  Combatant sam = member("Sam", 30, 10);
  auto t = start(partyFile({frodo, sam}), monsterFile({member("Orc", 10, 5)}));
  openMenu(*t, "P", "[ Party Menu ]");
  EXPECT_NE(cell(*t, kPartyRow, 1).find("0 Frodo     -30%/No/"), std::string::npos)
      << t->screenText();

  confirmItem(*t, "R", "n");  // refused: nothing changes
  confirmItem(*t, "R", "y");
  // The display shows the restored member at once; the editor shows the
  // record. From Reset the first E reaches Exit, the second Edit.
  EXPECT_NE(cell(*t, kPartyRow, 1).find("0 Frodo     100%/No/"), std::string::npos)
      << t->screenText();
  t->type("EE");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Player Selection ]"));
  t->type("0");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Party Editor (00) ]")) << t->screenText();
  t->waitQuiet();
  const std::string screen = t->screenText();
  EXPECT_NE(screen.find("Max Hits     40   Cur Hits  40"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Bleeding     0 "), std::string::npos) << screen;
  EXPECT_NE(screen.find("# Stunned    0 "), std::string::npos) << screen;
  EXPECT_NE(screen.find("Cur OB       45 "), std::string::npos) << screen;
  const auto [actionRow, actionCol] = t->find("Action");
  ASSERT_GE(actionRow, 0);
  EXPECT_EQ(t->text(actionRow, actionCol + 13, 2), "  ");
  const auto [attacksRow, attacksCol] = t->find("Attacks");
  EXPECT_EQ(t->text(attacksRow, attacksCol + 13, 8), std::string(8, ' '));
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Party Editor (00) ]"));
  ASSERT_TRUE(t->waitFor("1 Sam")) << t->screenText();
  EXPECT_NE(cell(*t, kPartyRow, 1).find("0 Frodo     100%/No/"), std::string::npos)
      << t->screenText();
  EXPECT_NE(cell(*t, kPartyRow + 1, 1).find("1 Sam       100%/No/"), std::string::npos)
      << t->screenText();
}

TEST(MaintenanceScreens, ClearEmptiesAToTAndKeepsU) {
  auto t = start(partyFile({member("Frodo", 40, 40)}),
                 monsterFile({member("Orc", 10, 5), member("Troll", 20, 20)}));
  openMenu(*t, "M", "[ Monster Menu ]");
  nameMonster(*t, "U", "Balrog", "1");
  EXPECT_NE(monsterCell(*t, 30).find("U Balrog    0%/"), std::string::npos) << t->screenText();

  confirmItem(*t, "C", "n");
  reenterMonsterMenu(*t);
  EXPECT_NE(monsterCell(*t, 10).find("A Orc"), std::string::npos) << t->screenText();

  confirmItem(*t, "C", "y");
  // The display shows the cleared slots at once.
  for (int slot = 10; slot <= 29; ++slot)
    EXPECT_EQ(monsterCell(*t, slot), std::string(24, ' ')) << slot << "\n" << t->screenText();
  EXPECT_NE(monsterCell(*t, 30).find("U Balrog    0%/"), std::string::npos) << t->screenText();
  EXPECT_NE(cell(*t, kPartyRow, 1).find("0 Frodo"), std::string::npos) << t->screenText();
}

TEST(MaintenanceScreens, CleanRemovesTheDeadAndClosesTheGaps) {
  auto t =
      start(partyFile({member("Frodo", 40, 40)}),
            monsterFile({member("Orc", 10, 5), member("Troll", 20, -1), member("Goblin", 10, 0)}));
  openMenu(*t, "M", "[ Monster Menu ]");
  nameMonster(*t, "U", "Wight", "4");
  confirmItem(*t, "CC", "y");  // the second C moves on from Clear to Clean
  // Clean redraws the display at once.
  EXPECT_NE(monsterCell(*t, 10).find("A Orc       50%/"), std::string::npos) << t->screenText();
  EXPECT_NE(monsterCell(*t, 11).find("B Goblin    0%/"), std::string::npos) << t->screenText();
  EXPECT_NE(monsterCell(*t, 12).find("C Wight     0%/"), std::string::npos) << t->screenText();
  for (int slot = 13; slot <= 30; ++slot)
    EXPECT_EQ(monsterCell(*t, slot), std::string(24, ' ')) << slot << "\n" << t->screenText();
}

// From the Monster Menu: Qk Add up to the occurrences prompt.
void startQuickAdd(Terminal& t, const char* clearFirst) {
  t.type("Q");
  t.key("Enter");
  ASSERT_TRUE(t.waitForRow(0, "--< Quick Monsters Add >--")) << t.screenText();
  ASSERT_TRUE(t.waitFor("Clear Monsters First (Y/N) :")) << t.screenText();
  EXPECT_EQ(t.find("--< Quick Monsters Add >--"), std::make_pair(0, 27));
  EXPECT_EQ(t.find("Clear Monsters First (Y/N) : "), std::make_pair(2, 0));
  t.type("x");  // ignored
  t.type(clearFirst);
  ASSERT_TRUE(t.waitFor("Occurs ? :")) << t.screenText();
  EXPECT_EQ(t.find("Occurs ? : "), std::make_pair(3, 0));
  t.waitQuiet();
}

// Fills in the template form's name and closes it.
void fillTemplate(Terminal& t, const char* name) {
  ASSERT_TRUE(t.waitFor("[ Quick Monster Add ]")) << t.screenText();
  t.waitQuiet();
  t.type(name);
  t.key("End");
  ASSERT_TRUE(t.waitGone("[ Quick Monster Add ]")) << t.screenText();
  t.waitQuiet();
}

TEST(MaintenanceScreens, QuickAddNumbersTheCopiesInTheFreeSlots) {
  auto t = start(partyFile({member("Frodo", 40, 40)}),
                 monsterFile({member("Goblin", 10, 10), member("Warg", 20, 20)}));
  openMenu(*t, "M", "[ Monster Menu ]");
  startQuickAdd(*t, "N");
  t->type("3\n");
  ASSERT_TRUE(t->waitFor("[ Quick Monster Add ]")) << t->screenText();
  t->waitQuiet();
  // The monster variant of the editor: Size takes input, no statistics.
  EXPECT_EQ(t->find("[ Quick Monster Add ]").first, 4);
  EXPECT_EQ(t->find("Stats: Perc").first, -1) << t->screenText();
  EXPECT_NE(t->find("Size").first, -1);
  fillTemplate(*t, "Orc");
  // The displays are drawn again at once, with the copies.
  EXPECT_TRUE(t->waitFor("[ Monster Menu ]"));
  EXPECT_NE(monsterCell(*t, 10).find("A Goblin"), std::string::npos) << t->screenText();
  EXPECT_NE(monsterCell(*t, 11).find("B Warg"), std::string::npos) << t->screenText();
  EXPECT_NE(monsterCell(*t, 12).find("C Orc 1"), std::string::npos) << t->screenText();
  EXPECT_NE(monsterCell(*t, 13).find("D Orc 2"), std::string::npos) << t->screenText();
  EXPECT_NE(monsterCell(*t, 14).find("E Orc 3"), std::string::npos) << t->screenText();
  EXPECT_EQ(monsterCell(*t, 15), std::string(24, ' ')) << t->screenText();
}

TEST(MaintenanceScreens, QuickAddAsksAgainUntilOneToTwentyAndClearsFirst) {
  auto t = start(partyFile({member("Frodo", 40, 40)}),
                 monsterFile({member("Goblin", 10, 10), member("Warg", 20, 20)}));
  openMenu(*t, "M", "[ Monster Menu ]");
  nameMonster(*t, "U", "Balrog", "1");
  startQuickAdd(*t, "y");
  for (const char* refused : {"0\n", "21\n", "many\n", "\n"}) {
    t->type(refused);
    t->waitQuiet(300);
    EXPECT_EQ(t->find("[ Quick Monster Add ]").first, -1) << refused << "\n" << t->screenText();
  }
  int prompts = 0;
  for (int r = 0; r < t->rows(); ++r) prompts += t->row(r).find("Occurs ? : ") != std::string::npos;
  EXPECT_EQ(prompts, 1) << t->screenText();
  t->type("20\n");
  fillTemplate(*t, "Rat");
  reenterMonsterMenu(*t);
  EXPECT_NE(monsterCell(*t, 10).find("A Rat 1 "), std::string::npos) << t->screenText();
  EXPECT_NE(monsterCell(*t, 18).find("I Rat 9 "), std::string::npos) << t->screenText();
  EXPECT_NE(monsterCell(*t, 29).find("T Rat 20 "), std::string::npos) << t->screenText();
  EXPECT_EQ(monsterCell(*t, 30), std::string(24, ' ')) << t->screenText();
}

}  // namespace
