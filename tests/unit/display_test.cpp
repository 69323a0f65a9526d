// The roster display cell text and the hit percentage behind it.
#include "roster/display.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Zeroing the record first matters: strncpy copies at most size - 1 bytes, so the last byte of
// each text stays NUL and an overlong argument is cut but still terminated.
Combatant combatant(const char* name, int16_t cur, int16_t max, const char* armor,
                    const char* weapon, const char* action) {
  Combatant c{};
  std::strncpy(c.name, name, sizeof c.name - 1);
  c.curHits = cur;
  c.maxHits = max;
  std::strncpy(c.armor, armor, sizeof c.armor - 1);
  std::strncpy(c.meleeWeapon, weapon, sizeof c.meleeWeapon - 1);
  std::strncpy(c.action, action, sizeof c.action - 1);
  return c;
}

TEST(DisplayCellHitPercent, TruncatesTowardZeroAndGuardsZeroMaximum) {
  struct Case {
    int16_t cur, max;
    int percent;
  };
  // The percentage is cur * 100 / max with the fraction dropped: -5 of 40 is -12.5 and gives -12,
  // and 32767 of -32768 gives -99. A maximum of 0 gives 0 instead of dividing. Results such as
  // 3276700 do not fit 16 bits, so the product must be formed in a wider type.
  const Case cases[] = {
      {400, 500, 80},
      {45, 60, 75},
      {0, 0, 0},
      {50, 0, 0},
      {-5, 40, -12},
      {1, 3, 33},
      {-1, 3, -33},
      {2, 3, 66},
      {32767, 1, 3276700},
      {-32768, 1, -3276800},
      {-32768, -1, 3276800},
      {32767, -32768, -99},
      {60, 40, 150},
  };
  for (const Case& c : cases) {
    Combatant m = combatant("X", c.cur, c.max, "", "", "");
    EXPECT_EQ(hitPercent(m), c.percent) << c.cur << "/" << c.max;
  }
}

TEST(DisplayCellText, FormatsIdNamePercentArmorWeaponAndAction) {
  struct Case {
    Combatant c;
    int slot;
    const char* line;
  };
  // The id is the digit for slots 0 to 8 and a letter from slot 10 on, so 10 is A and 30 is A + 20
  // = U. The name is cut or padded to nine characters, which makes "Orc Captain" "Orc Capta". The
  // action is right-aligned in two, so "4" gets a blank before it and an empty one leaves two
  // blanks.
  const Case cases[] = {
      {combatant("Orc Captain", 45, 60, "Ch", "1E", "5A"), 10, "A Orc Capta 75%/Ch/1E 5A"},
      {combatant("Big", 400, 500, "Pl", "ha", "4"), 11, "B Big       80%/Pl/ha  4"},
      {combatant("Ghost", 50, 0, "No", "", ""), 12, "C Ghost     0%/No/   "},
      {combatant("Wounded", -5, 40, "RL", "sp", "IN"), 30, "U Wounded   -12%/RL/sp IN"},
      {combatant("Twelvechars!", 1, 1, "SL", "da", "0"), 0, "0 Twelvecha 100%/SL/da  0"},
      {combatant("Nine", 1, 1, "SL", "da", "1C"), 8, "8 Nine      100%/SL/da 1C"},
  };
  for (const Case& c : cases) EXPECT_EQ(displayCell(c.c, c.slot), c.line);
}

TEST(DisplayCellText, FieldsWithoutTerminatorsStayBounded) {
  Combatant c{};
  // This overwrites the numbers too, so the hits have to be set afterwards to get the known 50%.
  std::memset(&c, 'Z', sizeof c);
  c.curHits = 10;
  c.maxHits = 20;
  // Every text field full, no NUL anywhere in it.
  EXPECT_EQ(displayCell(c, 13), "D ZZZZZZZZZ 50%/ZZZ/ZZZ ZZ");
}

TEST(DisplayCellText, BytesThatAreNotPrintableShowAsOneMarkEach) {
  // A stray byte must take exactly one screen cell, or the cells of a
  // file of random bytes run over each other and the frame.
  Combatant c = combatant("\x01\x1b[2Jab\x80\xff", 1, 2, "\t\x7f", "\x9b", "\n\r");
  // The literal is split because a compiler that honours trigraphs would turn two question marks
  // followed by a slash into a backslash.
  EXPECT_EQ(displayCell(c, 14),
            "E ??[2Jab?? 50%/?"
            "?/? ??");
  for (unsigned char ch : displayCell(c, 14)) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << int(ch);
}

TEST(DisplayCellPlace, PartyAndMonsterColumnsOfThreeAndSeven) {
  struct Case {
    int slot, row, col;
  };
  // Party slots fill columns of three, monster slots from 10 on columns of seven. Slot 23 is
  // monster 13: 13 / 7 = 1 picks the second column, at 28, and 13 % 7 = 6 gives row 7.
  const Case cases[] = {{0, 1, 1},  {2, 3, 1},  {3, 1, 28},  {5, 3, 28},  {6, 1, 54},  {8, 3, 54},
                        {10, 1, 1}, {16, 7, 1}, {17, 1, 28}, {23, 7, 28}, {24, 1, 54}, {30, 7, 54}};
  for (const Case& c : cases) {
    CellPlace p = cellPlace(c.slot);
    EXPECT_EQ(p.row, c.row) << c.slot;
    EXPECT_EQ(p.col, c.col) << c.slot;
  }
  // Real cells start at row 1, so row 0 can stand for "no cell".
  EXPECT_EQ(cellPlace(9).row, 0) << "slot 9 has no cell";
}

}  // namespace
