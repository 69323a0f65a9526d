// Reopening the action lists on an action chosen through several lists:
// each list opens on the item that leads to the action held, so that Enter
// at every list stores it unchanged. In the action form and in the editor.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "harness/fixtures.h"
#include "harness/terminal.h"
#include "model/combatant.h"

namespace {

// Every action list stands at screen column 63, row 2; item i on row 2 + i.
constexpr int kListX = 63;
constexpr int kListY = 2;

Combatant holding(const char* name, const char* action) {
  Combatant c{};
  std::strncpy(c.name, name, sizeof c.name - 1);
  std::strcpy(c.armor, "Ch");
  std::strcpy(c.meleeWeapon, "1E");
  c.meleeOb = 60;
  c.maxHits = 50;
  c.curHits = 50;
  std::strncpy(c.action, action, 2);
  c.targets[0] = 'A';
  return c;
}

// The label shown in reverse video in the list now open; "" when none.
std::string highlighted(Terminal& t) {
  t.waitQuiet();
  for (int row = kListY + 1; row < kListY + 16; ++row) {
    if (!t.attr(row, kListX + 1).reverse) continue;
    std::string label;
    for (int col = kListX + 1; t.attr(row, col).reverse; ++col) label += t.cellChar(row, col);
    return label;
  }
  return "";
}

struct Opened {
  const char* list;
  const char* highlighted;
};

// Presses Enter at each list in turn, having checked which item it opened on.
void enterThrough(Terminal& t, const std::vector<Opened>& lists, const std::string& held) {
  for (const Opened& o : lists) {
    ASSERT_TRUE(t.waitFor(o.list)) << held << ": " << o.list << "\n" << t.screenText();
    EXPECT_EQ(highlighted(t), o.highlighted) << held << " in " << o.list;
    t.key("Enter");
    ASSERT_TRUE(t.waitGone(o.list)) << held << ": " << o.list;
  }
  t.waitQuiet();
}

struct Case {
  const char* action;
  bool initiatives;
  std::vector<Opened> lists;
  const char* stored;  // what Enter at every list leaves
};

// A caster's bolt, an opportunity attack waiting for its moment, a
// phase-mode opportunity spell, and a code typed by hand.
const std::vector<Case>& actionFormCases() {
  static const std::vector<Case> cases = {
      {"1F", false, {{"[ Action ]", "4 Sp Cast"}, {"[ Spell Atks ]", "F Fire Bolt"}}, "1F"},
      {"1A", true, {{"[ Action ]", "4 Sp Cast"}, {"[ Spell Atks ]", "A Base Spell"}}, "1A"},
      {"O5", true, {{"[ Action ]", "C Opp Act"}, {"[ Op Acts ]", "1 Attack"}}, "O5"},
      {"OW",
       true,
       {{"[ Action ]", "C Opp Act"},
        {"[ Op Acts ]", "3 Spell"},
        {"[ Spell Atks ]", "W Water Bolt"}},
       "OW"},
      {"32",
       false,
       {{"[ Action ]", "C Opp Act"}, {"[ Op Occur ]", "6 Mis Throw"}, {"[ Op Acts ]", "2 Missile"}},
       "32"},
      {"6S",
       false,
       {{"[ Action ]", "C Opp Act"},
        {"[ Op Occur ]", "9 Move"},
        {"[ Op Acts ]", "3 Spell"},
        {"[ Spell Atks ]", "S Shock Bolt"}},
       "6S"},
      {"2A", false, {{"[ Action ]", "2 Mis Attack"}}, "2A"},
      {"4X", false, {{"[ Action ]", "1 Attack"}}, "5A"},
      // What a cancelled Op Occur or Op Acts leaves: the code itself first.
      {"O",
       false,
       {{"[ Action ]", "C Opp Act"}, {"[ Op Occur ]", "1 Attack"}, {"[ Op Acts ]", "1 Attack"}},
       "55"},
      {"O", true, {{"[ Action ]", "C Opp Act"}, {"[ Op Acts ]", "1 Attack"}}, "O5"},
  };
  return cases;
}

TEST(ActionPreselection, EnterThroughTheActionFormKeepsAChainedAction) {
  for (const Case& c : actionFormCases()) {
    LaunchOptions o;
    if (c.initiatives) o.args.push_back("/i");
    o.files["crew.pty"] = slotImage(0, 10, {{0, holding("Mage", c.action)}});
    o.files["foes.mon"] = slotImage(10, 20, {{10, holding("Orc", "5A")}});
    o.args.push_back("crew.pty");
    o.args.push_back("foes.mon");
    auto t = startAtMainMenu(o);
    t->key("Enter");  // RND
    ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]"));
    t->key("Enter");  // Pty Acts
    ASSERT_TRUE(t->waitFor("[ Actions Party - RND : 1 ]"));
    ASSERT_NO_FATAL_FAILURE(enterThrough(*t, c.lists, c.action));
    EXPECT_EQ(t->text(2, 31, 2), c.stored) << c.action;
    t->key("End");
    ASSERT_TRUE(t->waitGone("[ Actions Party")) << c.action;
    EXPECT_TRUE(t->waitFor(std::string("0 Mage      100%/Ch/1E ") + c.stored)) << c.action;
  }
}

TEST(ActionPreselection, EnterThroughTheEditorsActionListKeepsAChainedAction) {
  // The editor always asks the phase of an opportunity action, so a
  // waiting one ("O5") is a code none of its chains leads to.
  const std::vector<Case> cases = {
      {"1F", true, {{"[ Action ]", "4 Sp Cast"}, {"[ Spell Atks ]", "F Fire Bolt"}}, "1F"},
      {"55",
       false,
       {{"[ Action ]", "C Opp Act"}, {"[ Op Occur ]", "1 Attack"}, {"[ Op Acts ]", "1 Attack"}},
       "55"},
      {"O5", true, {{"[ Action ]", "1 Attack"}}, "5A"},
      {"O",
       true,
       {{"[ Action ]", "C Opp Act"}, {"[ Op Occur ]", "1 Attack"}, {"[ Op Acts ]", "1 Attack"}},
       "55"},
  };
  for (const Case& c : cases) {
    LaunchOptions o;
    if (c.initiatives) o.args.push_back("/i");
    o.files["foes.mon"] = slotImage(10, 20, {{10, holding("Orc", c.action)}});
    o.args.push_back("crew.pty");
    o.args.push_back("foes.mon");
    o.files["crew.pty"] = slotImage(0, 10, {{0, holding("Ann", "5A")}});
    auto t = startAtMainMenu(o);
    t->type("M");  // Monst, then Edit
    t->waitQuiet();
    t->key("Enter");
    t->waitQuiet();
    t->key("Enter");
    ASSERT_TRUE(t->waitFor("[ Monster Selection ]"));
    t->type("A");
    t->waitQuiet();
    t->key("Enter");
    ASSERT_TRUE(t->waitFor("[ Monster Editor (A) ]"));
    // The last field the cursor takes is Attacks; two up is Action.
    for (const char* key : {"PgDn", "Up", "Up"}) {
      t->key(key);
      t->waitQuiet();
    }
    ASSERT_NO_FATAL_FAILURE(enterThrough(*t, c.lists, c.action));
    EXPECT_EQ(t->text(4 + 14, 16, 2), c.stored) << c.action;
    t->key("End");
    ASSERT_TRUE(t->waitGone("[ Monster Editor")) << c.action;
    EXPECT_TRUE(t->waitFor(std::string("A Orc       100%/Ch/1E ") + c.stored)) << c.action;
  }
}

}  // namespace
