// The combatant record, the roster slots and IDs.
#include "model/combatant.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/combat_state.h"

namespace {

// Distance in bytes from the start of the roster; p must point into r for the result to mean
// anything.
size_t byteOffset(const Roster& r, const void* p) {
  return static_cast<size_t>(static_cast<const uint8_t*>(p) - reinterpret_cast<const uint8_t*>(&r));
}

// A record takes 204 bytes, and 31 slots make 6324. The party image is slots 0 to 9, 10 * 204 =
// 2040 bytes; the monster image follows at once with 20 * 204 = 4080 and ends at 6120, where slot
// 30 begins. A change in the record's size or padding moves all these figures.
TEST(ModelRoster, SlotsLieBackToBackAndTheFileImagesCoverSlots0To9And10To29) {
  Roster r{};
  EXPECT_EQ(sizeof r, 6324u);
  EXPECT_EQ(byteOffset(r, &r[9]) + sizeof(Combatant), 2040u);
  EXPECT_EQ(byteOffset(r, &r[29]) + sizeof(Combatant), 6120u);
  EXPECT_EQ(byteOffset(r, &r[30]), 6120u);
  EXPECT_EQ(byteOffset(r, partyImage(r).data()), 0u);
  EXPECT_EQ(partyImage(r).size(), 2040u);
  EXPECT_EQ(byteOffset(r, monsterImage(r).data()), 2040u);
  EXPECT_EQ(monsterImage(r).size(), 4080u);
}

TEST(ModelRoster, ImagesCarryEveryByteIncludingPaddingAndSlot30StaysOut) {
  Roster r{};
  std::memset(&r[30], 0x5A, sizeof(Combatant));
  // Bytes after a terminator and the padding byte travel unchanged.
  uint8_t image[kMonsterImageSize];
  // Since 7 is odd, the pattern runs through all 256 byte values before it repeats, so bytes moved
  // by a few places would not match.
  for (int i = 0; i < kMonsterImageSize; ++i) image[i] = static_cast<uint8_t>(i * 7 + 3);
  std::memcpy(monsterImage(r).data(), image, sizeof image);
  EXPECT_EQ(std::memcmp(monsterImage(std::as_const(r)).data(), image, sizeof image), 0);
  // The monster image starts at slot 10, so an offset within that record is also the index into
  // the image: 0x2D is 45, and 45 * 7 + 3 = 318 is stored as 62.
  EXPECT_EQ(static_cast<uint8_t>(r[10].padding), image[0x2D]);
  for (size_t i = 0; i < sizeof(Combatant); ++i)
    ASSERT_EQ(reinterpret_cast<const uint8_t*>(&r[30])[i], 0x5A) << i;

  // The size letter is the record's last byte: writing it leaves the next
  // slot's name alone.
  r[10].size = 'H';
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&r[11])[0], image[204]);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&r[10])[203], 'H');
}

TEST(ModelRoster, EmptyMeansFirstNameByteZeroAndClearZeroesEverySlot) {
  Roster r{};
  // Every name starts out non-empty here, so slot 4 counts as empty only through the zero written
  // to its first byte.
  std::memset(&r, 0x11, sizeof r);
  r[4].name[0] = 0;
  r[4].curHits = 50;
  EXPECT_TRUE(isEmpty(r, 4)) << "hits do not make a slot used";
  EXPECT_FALSE(isEmpty(r, 5));
  clearRoster(r);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
  for (size_t i = 0; i < sizeof r; ++i) ASSERT_EQ(bytes[i], 0) << i;
}

// Digits give 0 to 9 and other characters count on from 'A' as 10, so 'a' gives 97 - 65 + 10 = 42.
// The result may lie beyond slot 30, as 'V' does with 31, so isSlotId has to be asked before it is
// used as an index.
TEST(ModelIds, SlotFromIdConvertsWithoutRangeCheck) {
  struct Case {
    char id;
    int slot;
    bool slotId;
  };
  const Case cases[] = {
      {'0', 0, true},   {'9', 9, true},   {'A', 10, true},  {'K', 20, true},  {'U', 30, true},
      {'V', 31, false}, {'Z', 35, false}, {'a', 42, false}, {'u', 62, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(slotFromId(c.id), c.slot) << c.id;
    EXPECT_EQ(isSlotId(c.id), c.slotId) << c.id;
  }
  // The punctuation between '9' and 'A' never names a slot.
  for (char id : {':', ';', '<', '=', '>', '?', '@', '/', ' ', '\0'})
    EXPECT_FALSE(isSlotId(id)) << int(id);
}

TEST(ModelIds, IdFromSlotAndSidesRoundTrip) {
  for (int slot = 0; slot <= 30; ++slot) {
    const char id = idFromSlot(slot);
    EXPECT_EQ(id, slot < 10 ? '0' + slot : 'A' + slot - 10) << slot;
    EXPECT_EQ(slotFromId(id), slot);
    EXPECT_TRUE(isSlotId(id));
    EXPECT_EQ(isParty(slot), slot <= 9) << slot;
    EXPECT_EQ(isMonster(slot), slot >= 10) << slot;
  }
  EXPECT_FALSE(isParty(-1));
  EXPECT_FALSE(isMonster(31));
  EXPECT_TRUE(isRosterSlot(0));
  EXPECT_TRUE(isRosterSlot(30));
  EXPECT_FALSE(isRosterSlot(-1));
  EXPECT_FALSE(isRosterSlot(31));
  EXPECT_FALSE(isParty(10));
  EXPECT_FALSE(isMonster(9));
}

TEST(ModelFieldText, StopsAtTheTerminatorOrTheFieldsEnd) {
  Combatant c{};
  std::memcpy(c.armor, "Ch\0", 3);
  EXPECT_EQ(fieldText(c.armor), "Ch");
  // All 22 bytes of the name are filled, and the level gets two 'A' bytes, so reading on past the
  // name would lengthen the result.
  std::memset(c.name, 'x', sizeof c.name);  // no terminator: the next field must not follow
  c.level = 0x4141;
  EXPECT_EQ(fieldText(c.name), std::string(22, 'x'));
  EXPECT_EQ(fieldText(c.name, 3), "xxx");
  c.action[0] = 0;
  c.action[1] = 'P';  // stale byte after the terminator
  EXPECT_EQ(fieldText(c.action), "");
}

TEST(ModelFieldText, ShownTextMasksEveryByteOutsidePrintableAscii) {
  EXPECT_EQ(shownText("Orc ~!"), "Orc ~!");
  // The length of 10 counts bytes, not characters: the last two are one UTF-8 letter and turn into
  // two question marks.
  EXPECT_EQ(shownText(std::string("a\tb\x1b[2J\x7f\xc3\xa9", 10)), "a?b?[2J???");
  EXPECT_EQ(shownText(""), "");
}

TEST(ModelXpEvents, AppendsUpTo74AndDropsByteZero) {
  Combatant c{};
  EXPECT_FALSE(appendXpEvent(c, 0)) << "severity A against slot 0 cannot be recorded";
  EXPECT_EQ(c.xpEvents[0], 0);
  // 5 << 5 is 160 and the low part runs from 1 to 31, so each event lies between 161 and 191: it
  // fits a byte and is never the zero that ends the list.
  for (int i = 0; i < 74; ++i)
    ASSERT_TRUE(appendXpEvent(c, static_cast<uint8_t>((5 << 5) | (i % 31 + 1)))) << i;
  EXPECT_EQ(c.xpEvents[73], (5 << 5) | (73 % 31 + 1));
  EXPECT_EQ(c.xpEvents[74], 0) << "the terminator stays";
  std::memset(c.targets, 'T', sizeof c.targets);
  EXPECT_FALSE(appendXpEvent(c, 0x21)) << "the list is full";
  EXPECT_EQ(c.xpEvents[74], 0);
  EXPECT_EQ(c.targets[0], 'T') << "nothing written past the list";
}

}  // namespace
