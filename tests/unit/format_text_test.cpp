// Formatting into a string.
#include "model/format_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The precision in "%-.3s" cuts "Goblin" to "Gob", and the 300-character text shows that long
// results come back whole.
TEST(FormatText, FormatsWholeLinesOfAnyLength) {
  EXPECT_EQ(formatText("%s -> %s (%d)", "0A", "DM", -5), "0A -> DM (-5)");
  EXPECT_EQ(formatText("%-.3s|%3d%%", "Goblin", 7), "Gob|  7%");
  EXPECT_EQ(formatText("%s", ""), "");
  const std::string long_(300, 'x');
  EXPECT_EQ(formatText("[%s]", long_.c_str()), "[" + long_ + "]");
}

}  // namespace
