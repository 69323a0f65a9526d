// What the files named on the command line gave, shown whole before the
// main menu opens over the top of the screen, however many messages there
// are.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/fixtures.h"
#include "harness/terminal.h"

namespace {

// Past the title and notice windows with `args`; m.mon holds an orc.
std::unique_ptr<Terminal> startPastNotice(const std::vector<std::string>& args) {
  LaunchOptions o;
  o.args = args;
  o.files["m.mon"] = monsterFile({makeCombatant({"Orc"})});
  return startPastNotice(o);
}

TEST(StartupMessages, TwoFitAboveTheMainMenuAndNeedNoKey) {
  auto t = startPastNotice({"missing.pty", "m.mon"});
  ASSERT_TRUE(t->waitFor("[ Main Menu ]")) << t->screenText();
  EXPECT_EQ(t->row(0), "Unable to Open Party Data");
  EXPECT_EQ(t->row(1), "Unable to READ Party Data");
  EXPECT_NE(t->find("A Orc").first, -1) << t->screenText();
}

TEST(StartupMessages, MoreThanTwoAllShowAndWaitForAKeyBeforeTheMainMenu) {
  auto t = startPastNotice({"missing.pty", "d.mon", "m.mon"});
  ASSERT_TRUE(t->waitFor("Press Any Key")) << t->screenText();
  const std::vector<std::string> lines = {"Unable to Open Party Data", "Unable to READ Party Data",
                                          "Unable to Open Party Data",
                                          "Unable to READ Monster Data"};
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(t->row(static_cast<int>(i)), lines[i]);
  EXPECT_EQ(t->find("[ Main Menu ]").first, -1) << "the menu waits for the key\n"
                                                << t->screenText();
  t->send(" ");
  ASSERT_TRUE(t->waitFor("[ Main Menu ]")) << t->screenText();
  // Nothing of the messages is left under or around the menu.
  EXPECT_EQ(t->find("Unable").first, -1) << t->screenText();
  EXPECT_EQ(t->find("Press Any Key").first, -1) << t->screenText();
  EXPECT_NE(t->find("A Orc").first, -1) << "the displays are drawn again\n" << t->screenText();
}

// More messages than rows above the displays: they stop a page at a time.
TEST(StartupMessages, AScreenfulStopsAtEachPage) {
  std::vector<std::string> args = {"missing.pty"};
  for (int i = 0; i < 13; ++i) args.push_back("gone" + std::to_string(i) + ".mon");
  auto t = startPastNotice(args);  // 2 + 2 x 13 = 28 lines
  ASSERT_TRUE(t->waitFor("More .... Press Any Key")) << t->screenText();
  EXPECT_EQ(t->row(0), "Unable to Open Party Data");
  EXPECT_EQ(t->find("[ Main Menu ]").first, -1);
  t->send(" ");
  ASSERT_TRUE(t->waitForRow(24, "Press Any Key")) << t->screenText();
  EXPECT_EQ(t->find("More ....").first, -1) << t->screenText();
  EXPECT_EQ(t->row(22), "Unable to READ Monster Data") << "the last message\n" << t->screenText();
  t->send(" ");
  ASSERT_TRUE(t->waitFor("[ Main Menu ]")) << t->screenText();
  EXPECT_EQ(t->find("Unable").first, -1) << t->screenText();
}

}  // namespace
