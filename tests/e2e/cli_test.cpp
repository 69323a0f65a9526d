/*
 * Runs the program with --help or --version, alone or among other arguments, and checks that the
 * text is printed and the exit code is 0, without the key prompt of the full screen.
 */
#include <gtest/gtest.h>

#include "harness/terminal.h"

namespace {

TEST(CommandLineWords, HelpAndVersionPrintWithoutStartingTheScreen) {
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  const Case cases[] = {
      {{"--help"}, "Usage: skirmora [options] [party-file [monster-file ...]]"},
      {{"--version"}, "skirmora " SKIRMORA_VERSION},
      {{"party.pty", "--help"}, "Usage: skirmora"},
      {{"/i", "--version", "orcs.mon"}, "skirmora " SKIRMORA_VERSION},
  };
  for (const Case& c : cases) {
    LaunchOptions o;
    o.args = c.args;
    Terminal t(o);
    EXPECT_EQ(t.waitExit(), 0) << c.args[0];
    EXPECT_TRUE(t.waitFor(c.expected)) << t.screenText();
    EXPECT_EQ(t.screenText().find("Press Any Key"), std::string::npos);
    // Even a party file named next to --help must not be created.
    EXPECT_FALSE(t.fileExists("party.pty"));
  }
}

}  // namespace
