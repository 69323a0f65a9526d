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

// The figures below are worked out from the generator's rules, apart from
// the program, and typed in: a fault in the generator cannot move them
// along with the program. One step from (s1, s2, s3):
//   k = s / q; s = m * (s - q * k) - r * k, plus the modulus when negative;
//   z = s1 - s2, less 32362 when above 706, plus s3, plus 32362 when below 1;
//   v = trunc(z * 3.0899e-5 * 32767.99); a percent roll is v % 100 + 1.
// From (24372, 5, 5):
//   step  s1     s2     s3     z      v      roll
//   1     7570   730    710    7550   7644   45
//   2     23422  11399  5849   17872  18095  96
//   3     20235  14450  7476   13261  13426  27
//   4     5321   15718  16911  6514   6595   96
//   5     26322  10484  27087  10563  10695  96
//   6     22453  7768   15857  30542  30923  24
// (step 1: s1 = 157 * (24372 - 206 * 118) - 21 * 118 = 157 * 64 - 2478;
//  z = 7570 - 730 - 32362 + 710 + 32362.)
// So the open-ended rolls are 45; 96 + 27; 96 + 96 + 24.
TEST(Dice, OpenEndedRollsAgainOnNinetySixAsOftenAsItComes) {
  RandomState r{24372, 5, 5};
  EXPECT_EQ(rollOpenEnded(r), 45);
  EXPECT_EQ(rollOpenEnded(r), 96 + 27);
  EXPECT_EQ(rollOpenEnded(r), 96 + 96 + 24);
  // Six steps in all: the state stands after step 6.
  EXPECT_EQ(r.s1, 22453);
  EXPECT_EQ(r.s2, 7768);
  EXPECT_EQ(r.s3, 15857);

  // From the worked example's seeds the rolls are 34, 62, 85, 97: the
  // fourth open-ended roll goes on into a fifth step, (10345, 2443, 25656),
  // z = 10345 - 2443 - 32362 + 25656 = 1196, v = 1210, roll 11.
  RandomState w{12345, 6789, 1011};
  EXPECT_EQ(rollOpenEnded(w), 34);
  EXPECT_EQ(rollOpenEnded(w), 62);
  EXPECT_EQ(rollOpenEnded(w), 85);
  EXPECT_EQ(rollOpenEnded(w), 97 + 11);
}

// rollDie reduces the same v modulo its bound: from the worked example's
// z = 5663, 5493, 13417, 18367 the values v are 5733, 5561, 13584, 18596.
TEST(Dice, DieRollsFromTheWorkedExample) {
  RandomState r{12345, 6789, 1011};
  EXPECT_EQ(rollDie(r, 10), 5733 % 10 + 1);
  EXPECT_EQ(rollDie(r, 50), 5561 % 50 + 1);
  EXPECT_EQ(rollDie(r, 100), 13584 % 100 + 1);
  EXPECT_EQ(rollDie(r, 30), 18596 % 30 + 1);
}

// A weapon Init typed negative by hand asks for a die below 1: it still
// gives 1, so the combatant keeps a place in the initiative order (an
// initiative of 0 would leave it out).
TEST(Dice, DieWithABoundBelowOneGivesOne) {
  for (int n : {0, -1, -30}) {
    RandomState r{12345, 6789, 1011};
    EXPECT_EQ(rollDie(r, n), 1) << n;
  }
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
