// The extras image: round number, triggers and modifiers.
#include "model/combat_state.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The image is packed: 2 bytes of round number, 9 trigger records of 34 bytes from offset 2, and
// 13 modifier records of 26 bytes from offset 308, so 2 + 306 + 338 = 646.
TEST(ModelExtras, ImageIsRoundNumberTriggersThenModifiers) {
  CombatState s;
  s.roundNumber = -2;  // 0xFFFE little-endian
  std::strcpy(s.triggers[0].description, "Door opens");
  s.triggers[8].roundsLeft = 0x0102;
  std::strcpy(s.modifiers[0].types, "AD");
  std::strcpy(s.modifiers[0].ids, "0A");
  s.modifiers[0].bonus = 10;
  s.modifiers[12].rounds = 0x0304;
  auto image = extrasImage(s);
  ASSERT_EQ(image.size(), 646u);
  EXPECT_EQ(image[0], 0xFE);
  EXPECT_EQ(image[1], 0xFF);
  // Comparing 11 bytes takes in the terminator after the 10 characters, so the text must end there
  // too.
  EXPECT_EQ(std::memcmp(&image[2], "Door opens", 11), 0);
  EXPECT_EQ(image[2 + 8 * 34 + 32], 0x02);  // trigger record 8 rides along
  EXPECT_EQ(image[2 + 8 * 34 + 33], 0x01);
  EXPECT_EQ(std::memcmp(&image[308], "AD", 3), 0);
  EXPECT_EQ(std::memcmp(&image[313], "0A", 3), 0);
  EXPECT_EQ(image[308 + 22], 10);
  // 308 + 12 * 26 + 24 = 644, so the high byte of this little-endian number falls on 645, the end
  // of the image.
  EXPECT_EQ(image[308 + 12 * 26 + 24], 0x04);  // modifier record 12, the last bytes
  EXPECT_EQ(image[645], 0x03);

  // The block views used by loads are the same bytes in the same order.
  EXPECT_EQ(roundNumberBytes(s).size(), 2u);
  EXPECT_EQ(triggerTableBytes(s).size(), 306u);
  EXPECT_EQ(modifierTableBytes(s).size(), 338u);
  EXPECT_EQ(std::memcmp(triggerTableBytes(s).data(), &image[2], 306), 0);
  EXPECT_EQ(std::memcmp(modifierTableBytes(s).data(), &image[308], 338), 0);
}

TEST(ModelExtras, ClearZeroesBothTablesAndSetsRoundOneButLeavesTheOrder) {
  CombatState s;
  s.roundNumber = 9;
  // Both tables start full of non-zero bytes, so a byte that clearExtras skipped would show.
  std::memset(s.triggers.data(), 0x33, sizeof s.triggers);
  std::memset(s.modifiers.data(), 0x44, sizeof s.modifiers);
  s.roundOrder[5] = 7;
  s.logRow = 3;
  clearExtras(s);
  EXPECT_EQ(s.roundNumber, 1);
  auto image = extrasImage(s);
  // The check starts at 2 because bytes 0 and 1 hold the round number, which is now 1.
  for (size_t i = 2; i < image.size(); ++i) ASSERT_EQ(image[i], 0) << i;
  EXPECT_EQ(s.roundOrder[5], 7);
  EXPECT_EQ(s.logRow, 3);

  clearRoundOrder(s);
  for (int16_t p : s.roundOrder) ASSERT_EQ(p, -1);
  EXPECT_EQ(s.orderMarker, -1);
}

}  // namespace
