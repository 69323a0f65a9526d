#include "rules/dice.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::time_t utc(int year, int month, int day, int h, int m, int s) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  return timegm(&t);
}

TEST(Dice, SeedsFromTheClockKeepTheLow16Bits) {
  RandomState r;
  seedRandom(r, utc(1995, 3, 14, 10, 26, 53));
  EXPECT_EQ(r.s1, -9922);
  EXPECT_EQ(r.s2, 31395);
  EXPECT_EQ(r.s3, -11534);
}

TEST(Dice, WorkedExampleFromAClockSeed) {
  RandomState r;
  seedRandom(r, utc(1995, 3, 14, 10, 26, 53));
  RandomState copy = r;
  EXPECT_EQ(nextRandomZ(r), 21387);
  EXPECT_EQ(nextRandomZ(r), 14643);
  EXPECT_EQ(nextRandomZ(r), 31400);
  EXPECT_EQ(rollPercent(copy), 55);
  EXPECT_EQ(rollPercent(copy), 27);
  EXPECT_EQ(rollPercent(copy), 93);
}

TEST(Dice, WorkedExampleFromGivenSeeds) {
  RandomState r{12345, 6789, 1011};
  RandomState copy = r;
  for (int z : {5663, 5493, 13417, 18367}) EXPECT_EQ(nextRandomZ(r), z);
  for (int p : {34, 62, 85, 97}) EXPECT_EQ(rollPercent(copy), p);
}

TEST(Dice, RollsStayInRangeAndCoverIt) {
  RandomState r{12345, 6789, 1011};
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) {
    int p = rollPercent(r);
    ASSERT_GE(p, 1);
    ASSERT_LE(p, 100);
    seen.insert(p);
    int d = rollDie(r, 50);
    ASSERT_GE(d, 1);
    ASSERT_LE(d, 50);
    ASSERT_GE(rollOpenEnded(r), 1);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(Dice, AZeroComponentStaysZero) {
  RandomState r{12345, 6789, 0};
  for (int i = 0; i < 10; ++i) nextRandomZ(r);
  EXPECT_EQ(r.s3, 0);
}

}  // namespace
