// The typed round number.
#include "round/round_number.h"

#include <gtest/gtest.h>

namespace {

TEST(RoundNumberEntry, KeepsTheLeadingNumberThatFitsSixteenBits) {
  struct Case {
    const char* line;
    std::optional<int16_t> expected;
  };
  // Cut to sixteen bits, 65537 would come out as 1, and the long row of nines exceeds even 64
  // bits: both must give no value instead of a wrapped one. A sign without digits is no number
  // either.
  const Case cases[] = {
      {"7", 7},
      {"  12", 12},
      {"-3", -3},
      {"+5", 5},
      {"42abc", 42},
      {"32767", 32767},
      {"-32768", -32768},
      {"32768", std::nullopt},
      {"-32769", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"65537", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"-", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parseRoundNumber(c.line), c.expected) << '"' << c.line << '"';
}

}  // namespace
