// The manual the help pages point to is plain text of at most 78 columns.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

TEST(UserManual, PlainTextWithinSeventyEightColumns) {
  std::ifstream in(std::string(SKIRMORA_SOURCE_DIR) + "/skirmora.doc");
  ASSERT_TRUE(in) << "skirmora.doc is missing";
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    EXPECT_LE(line.size(), 78u) << "line " << number;
    for (unsigned char c : line) EXPECT_TRUE(c >= 32 && c < 127) << "line " << number;
  }
  EXPECT_GT(number, 100);
}

}  // namespace
