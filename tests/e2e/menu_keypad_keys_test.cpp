// Menu keys as a terminal in keypad-transmit mode sends them.
#include <gtest/gtest.h>

#include "harness/terminal.h"

namespace {

// The numeric keypad's Enter arrives as a key code of its own (KEY_ENTER)
// once keypad translation is on; in a menu it must run the item just as
// the main Enter key does, as it already does in forms and pick lists.
TEST(MenuKeypadKeys, KeypadEnterRunsTheHighlightedItem) {
  auto t = startAtMainMenu();
  t->type("p");
  t->waitQuiet();
  t->send("\033OM");  // kent of xterm-256color
  ASSERT_TRUE(t->waitFor("[ Party Menu ]")) << t->screenText();
  t->type("x");  // no label starts with X
  t->type("e");
  t->type("e");  // Edit, then Exit
  t->waitQuiet();
  t->send("\033OM");
  EXPECT_TRUE(t->waitGone("[ Party Menu ]")) << t->screenText();
}

}  // namespace
