#include "rules/dice.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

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

// The fields the seeds are made of, against the C library's own breakdown:
// leap days, century years, the ends of months and years, times before 1970
// and a spread of times far from now.
TEST(Dice, UtcFieldsAreThoseOfGmtime) {
  std::vector<std::time_t> times = {0,           -1,           59,          86399,      86400,
                                    951782400,   951868799,    951868800,   4107542400, 4107628800,
                                    -2208988800, -2203891201,  1709164800,  1709251199, 1735689599,
                                    1735689600,  -62135596800, 253402300799};
  for (std::time_t t = -4000000000LL; t < 8000000000LL; t += 7654321) times.push_back(t);
  for (std::time_t t : times) {
    std::tm expected{};
    ASSERT_NE(gmtime_r(&t, &expected), nullptr) << t;
    const std::tm got = utcFields(t);
    EXPECT_EQ(got.tm_year, expected.tm_year) << t;
    EXPECT_EQ(got.tm_mon, expected.tm_mon) << t;
    EXPECT_EQ(got.tm_mday, expected.tm_mday) << t;
    EXPECT_EQ(got.tm_hour, expected.tm_hour) << t;
    EXPECT_EQ(got.tm_min, expected.tm_min) << t;
    EXPECT_EQ(got.tm_sec, expected.tm_sec) << t;
  }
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
