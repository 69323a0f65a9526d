// Pick lists through the demo program (tests/programs/formdemo_main.cpp):
// "pick LIST [CURRENT]" runs one list at its place, "weapon SLOT CODE",
// "size LETTER", "mm" and "smaction" run the field list routines. Item i of
// a list stands at window row i, column 1.
#include <gtest/gtest.h>

#include <map>

#include "harness/demo.h"
#include "harness/terminal.h"

namespace {

// The label highlighted in reverse video in a list whose window's top-left
// corner is at (y, x); "" when none is.
std::string highlighted(Terminal& t, int x, int y, int items) {
  // Waiting for the screen to settle first matters, because a scan during a redraw could see the
  // old highlight, the new one or both.
  t.waitQuiet();
  std::string found;
  for (int i = 1; i <= items; ++i) {
    // The first cell of an item decides whether its row counts. Note that x and y come in as
    // column and row, while the terminal calls take the row first.
    if (!t.attr(y + i, x + 1).reverse) continue;
    std::string label;
    // The label ends where reverse video ends, so the comparisons with "Chain" also prove that the
    // bar covers the label alone, without padding.
    for (int col = x + 1; t.attr(y + i, col).reverse; ++col) label += t.cellChar(y + i, col);
    // A second highlighted row returns a text that matches no label, so a bar left behind by a
    // move fails the caller's comparison.
    if (!found.empty()) return "two highlighted";
    found = label;
  }
  return found;
}

// Armor list: window (55, 10), 5 items.
std::string armorHighlight(Terminal& t) { return highlighted(t, 55, 10, 5); }

TEST(PickList, DrawsFramedListWithCurrentCodePreselected) {
  auto t = startDemo({"pick", "armor", "Ch"}, "[ Armor ]");
  // The title is centred in the top border with integer division: width 12 and title length 9 give
  // an offset of 1, so row 10, column 56.
  EXPECT_EQ(t->find("[ Armor ]"), std::make_pair(10, 55 + (12 - 9) / 2));
  EXPECT_EQ(t->cellChar(10, 55), "┌");
  // Five items and two border rows put the bottom border at row 10 + 6 = 16; width 12 puts the
  // right edge at 55 + 11 = 66.
  EXPECT_EQ(t->cellChar(16, 66), "┘");
  EXPECT_EQ(t->find("None"), std::make_pair(11, 56));
  EXPECT_EQ(t->find("Plate"), std::make_pair(15, 56));
  EXPECT_EQ(armorHighlight(*t), "Chain");
  EXPECT_TRUE(t->attr(11, 56).bold);
  EXPECT_FALSE(t->attr(11, 56).reverse);
  // The cursor stands on the preselected item: Chain is the fourth, so row 10 + 4 = 14.
  EXPECT_EQ(t->cursor(), std::make_pair(14, 56));
  t->key("Enter");
  EXPECT_EQ(finishDemo(*t)["code"], "Ch");
}

TEST(PickList, UnknownOrMissingCodePreselectsTheFirstItem) {
  // The last case, "ch", shows that codes are matched with their case: it does not select Chain,
  // whose code is "Ch".
  for (std::vector<std::string> args :
       {std::vector<std::string>{"pick", "armor", "Xx"}, std::vector<std::string>{"pick", "armor"},
        std::vector<std::string>{"pick", "armor", "ch"}}) {
    auto t = startDemo(args, "[ Armor ]");
    EXPECT_EQ(armorHighlight(*t), "None");
    t->key("End");
    finishDemo(*t);
  }
}

TEST(PickList, StepKeysWrapAround) {
  auto t = startDemo({"pick", "armor", "Pl"}, "[ Armor ]");
  EXPECT_EQ(armorHighlight(*t), "Plate");
  t->key("Down");
  EXPECT_EQ(armorHighlight(*t), "None");
  t->key("Up");
  EXPECT_EQ(armorHighlight(*t), "Plate");
  // Each step starts from the label the previous one reached, beginning at Plate, so the order of
  // the entries matters. Right wraps from the last item to the first, and ^U wraps back from None
  // to Plate.
  struct Step {
    const char* key;
    const char* label;
  } steps[] = {{"Right", "None"},  {"Tab", "S Lthr"}, {"PgDn", "R Lthr"}, {"^L", "Chain"},
               {"Space", "Plate"}, {"Left", "Chain"}, {"PgUp", "R Lthr"}, {"Backspace", "S Lthr"},
               {"^K", "None"},     {"^U", "Plate"},   {"^H", "Chain"}};
  for (const Step& s : steps) {
    t->key(s.key);
    EXPECT_EQ(armorHighlight(*t), s.label) << s.key;
  }
  // The raw DEL byte steps back just as Backspace and ^H do, here from Chain to R Lthr.
  t->send("\x7f");
  EXPECT_EQ(armorHighlight(*t), "R Lthr");
  t->key("Enter");
  EXPECT_EQ(finishDemo(*t)["code"], "RL");
}

TEST(PickList, HotKeysAlternateBetweenLabelsOfTheSameFirstCharacter) {
  auto t = startDemo({"pick", "partyweapon"}, "[ Weapon ]");
  // Party weapon list: window (55, 10), 6 items.
  EXPECT_EQ(highlighted(*t, 55, 10, 6), "1H Edge");
  // The search goes on from the item after the current one and wraps: "1" leaves 1H Edge for 1H
  // Con, and a second "1" comes back. The lower-case "p" below finds Pole Arms, so case is
  // ignored.
  t->type("1");
  EXPECT_EQ(highlighted(*t, 55, 10, 6), "1H Con");
  t->type("1");
  EXPECT_EQ(highlighted(*t, 55, 10, 6), "1H Edge");
  t->type("p");
  EXPECT_EQ(highlighted(*t, 55, 10, 6), "Pole Arms");
  t->type("z");  // no label: the highlight stays
  EXPECT_EQ(highlighted(*t, 55, 10, 6), "Pole Arms");
  t->key("Escape");  // neither chooses nor cancels
  EXPECT_EQ(highlighted(*t, 55, 10, 6), "Pole Arms");
  t->key("F1");  // no help in a pick list
  t->key("^W");
  EXPECT_EQ(highlighted(*t, 55, 10, 6), "Pole Arms");
  t->key("^X");  // chooses in a pick list
  EXPECT_EQ(finishDemo(*t)["code"], "PA");
}

TEST(PickList, ActionListHotKeys) {
  auto t = startDemo({"pick", "action"}, "[ Action ]");
  EXPECT_EQ(t->find("[ Action ]"), std::make_pair(2, 63 + (14 - 10) / 2));
  t->type("c");
  EXPECT_EQ(highlighted(*t, 63, 2, 15), "C Opp Act");
  t->type("0");
  EXPECT_EQ(highlighted(*t, 63, 2, 15), "0 Parry");
  t->type("c");
  t->key("Enter");
  // The stored code is independent of the hot key: the item reached with "c" yields "O".
  EXPECT_EQ(finishDemo(*t)["code"], "O");
}

TEST(PickList, EndAndCtrlECancel) {
  for (const char* key : {"End", "^E"}) {
    auto t = startDemo({"pick", "armor", "Ch"}, "[ Armor ]");
    // Moving off the preselected item first shows that cancelling discards the move as well, since
    // neither the old nor the new code comes back.
    t->key("Down");
    t->waitQuiet();
    t->key(key);
    EXPECT_EQ(finishDemo(*t)["code"], "(null)") << key;
  }
}

TEST(PickList, ClosingBlanksItsAreaWithoutRepaintingTheMainWindow) {
  auto t = startDemo({"pick", "armor"}, "[ Armor ]");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("FINISHED"));
  ASSERT_TRUE(t->waitGone("[ Armor ]"));
  // The main window's text under the list stays blank; the part left of
  // the list is still there.
  EXPECT_EQ(t->text(12, 50, 5), "main-");
  // Twelve blanks from column 55 are the full width of the closed list, borders included.
  EXPECT_EQ(t->text(12, 55, 12), std::string(12, ' '));
  finishDemo(*t);
}

TEST(PickList, WeaponListFollowsTheEditedSlot) {
  struct Case {
    const char* slot;
    int y;
    int items;
    const char* label;
  } cases[] = {
      {"12", 3, 18, "Claw"},    // a monster slot
      {"31", 3, 18, "Claw"},    // the quick-add template
      {"2", 10, 6, "1H Edge"},  // a party slot: no Claw in its list
  };
  // "Cl" is preselected only where the list has it; the party list falls back to its first item.
  // One Down then gives a different code for each list, "Gr" after Claw and "1C" after 1H Edge.
  for (const Case& c : cases) {
    auto t = startDemo({"weapon", c.slot, "Cl"}, "[ Weapon ]");
    EXPECT_EQ(highlighted(*t, 55, c.y, c.items), c.label) << c.slot;
    EXPECT_EQ(t->find("[ Weapon ]").first, c.y);
    t->key("Down");
    t->waitQuiet();
    t->key("Enter");
    auto values = finishDemo(*t);
    EXPECT_EQ(values["weapon"], std::string(c.items == 18 ? "Gr" : "1C") + "~") << c.slot;
  }
}

TEST(PickList, MonsterWeaponListFillsItsTwentyLineWindow) {
  auto t = startDemo({"weapon", "15", ""}, "[ Weapon ]");
  EXPECT_EQ(t->find("1H Edge"), std::make_pair(4, 56));
  // Item 18 stands at row 3 + 18 = 21 and the border at 22, so the window covers rows 3 to 22,
  // twenty lines.
  EXPECT_EQ(t->find("Wrestle"), std::make_pair(21, 56));
  EXPECT_EQ(t->cellChar(22, 55), "└");
  t->key("Up");  // wraps to the last item
  EXPECT_EQ(highlighted(*t, 55, 3, 18), "Wrestle");
  t->key("End");
  // Cancelled: the variable is left as it was.
  EXPECT_EQ(finishDemo(*t)["weapon"], "~~~");
}

TEST(PickList, SizeStoresOneLetterWithoutTerminator) {
  auto t = startDemo({"size", "L"}, "[ Size ]");
  EXPECT_EQ(highlighted(*t, 55, 9, 4), "Large");
  t->type("m");
  t->waitQuiet();
  // Enter replaces the "L" with "M", and the "X" behind it must survive, which a string copy with
  // a terminator would overwrite.
  t->key("Enter");
  // The byte after the letter is not touched.
  EXPECT_EQ(finishDemo(*t)["size"], "MX");
}

TEST(PickList, ManeuverDifficultyStoresTheBonusAndClearsTheRoll) {
  {
    auto t = startDemo({"mm"}, "[ M&M Mods ]");
    EXPECT_EQ(highlighted(*t, 62, 1, 9), "0 Routine");
    t->type("8");
    EXPECT_EQ(highlighted(*t, 62, 1, 9), "8 Absurd");
    t->key("Enter");
    auto values = finishDemo(*t);
    // The bonus stored is not the hot key's digit: item "8 Absurd" gives -70.
    EXPECT_EQ(values["mods"], "-70");
    EXPECT_EQ(values["roll"], "0");
    EXPECT_EQ(values["spare"], "0");
  }
  {
    auto t = startDemo({"mm"}, "[ M&M Mods ]");
    t->type("0");
    t->waitQuiet();
    t->key("End");
    auto values = finishDemo(*t);
    EXPECT_EQ(values["mods"], "0");
    EXPECT_EQ(values["roll"], "0");
    EXPECT_EQ(values["spare"], "0");
  }
}

TEST(PickList, StaticManeuverKindStartsOnTheFirstItem) {
  auto t = startDemo({"smaction"}, "[ S M Acts ]");
  EXPECT_EQ(highlighted(*t, 62, 1, 7), "Perception");
  t->type("d");
  t->waitQuiet();
  t->key("Enter");
  EXPECT_EQ(finishDemo(*t)["smAction"], "D~");
}

TEST(PickList, EveryListAtItsPlace) {
  // Width and height include the borders, so a list has height - 2 items; the action list's 17
  // rows hold 15.
  struct Case {
    const char* name;
    const char* title;
    int x, y, width, height;
    const char* first;
    const char* last;
  } cases[] = {
      {"crit", "[ Crits ]", 55, 9, 12, 7, "Slash", "Grapple"},
      {"stunact", "[ Stun Act ]", 63, 2, 14, 8, "0 Parry", "E None"},
      {"opoccur", "[ Op Occur ]", 63, 2, 14, 10, "1 Attack", "A Special"},
      {"opacts", "[ Op Acts ]", 63, 2, 14, 7, "1 Attack", "9 Move"},
      {"spellatks", "[ Spell Atks ]", 63, 2, 16, 10, "A Base Spell", "L Lightning"},
      {"action", "[ Action ]", 63, 2, 14, 17, "1 Attack", "E None"},
  };
  for (const Case& c : cases) {
    auto t = startDemo({"pick", c.name}, c.title);
    EXPECT_EQ(
        t->find(c.title),
        std::make_pair(c.y, c.x + (c.width - static_cast<int>(std::string(c.title).size())) / 2))
        << c.name;
    EXPECT_EQ(t->cellChar(c.y, c.x), "┌") << c.name;
    EXPECT_EQ(t->cellChar(c.y + c.height - 1, c.x + c.width - 1), "┘") << c.name;
    EXPECT_EQ(t->find(c.first), std::make_pair(c.y + 1, c.x + 1)) << c.name;
    // The last item is on the row above the bottom border: for "crit" that is 9 + 7 - 2 = 14.
    // Together with the first item's place this checks that the list fills its window.
    EXPECT_EQ(t->text(c.y + c.height - 2, c.x + 1, static_cast<int>(std::string(c.last).size())),
              c.last)
        << c.name;
    // The list has to be closed before the demo can run to its end.
    t->key("End");
    finishDemo(*t);
  }
}

}  // namespace
