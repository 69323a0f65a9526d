// Command-line options and the title window's options line.
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace {

// Each row starts from a fresh SystemConfig, and the file name rows show its defaults: merp 1, the
// other flags 0. The returned kind sets apart the arguments that ask for tables or a log, although
// applyArgument has already set their flag. "/c" and "/b" count as options but change none of the
// values checked here.
TEST(CommandLineArgument, OptionsAreMatchedWholeAndCaseSensitively) {
  struct Case {
    const char* arg;
    ArgKind kind;
    int16_t useInitiatives, systemGeneratedInit, logging, toHitTables, merp;
  };
  const Case cases[] = {
      {"/c", ArgKind::Option, 0, 0, 0, 0, 1},
      {"/C", ArgKind::Option, 0, 0, 0, 0, 1},
      {"/b", ArgKind::Option, 0, 0, 0, 0, 1},
      {"/B", ArgKind::Option, 0, 0, 0, 0, 1},
      {"/i", ArgKind::Option, 1, 0, 0, 0, 1},
      {"/I", ArgKind::Option, 1, 0, 0, 0, 1},
      {"/is", ArgKind::Option, 1, 1, 0, 0, 1},
      {"/IS", ArgKind::Option, 1, 1, 0, 0, 1},
      {"/r", ArgKind::Option, 0, 0, 0, 0, 0},
      {"/R", ArgKind::Option, 0, 0, 0, 0, 0},
      {"/t", ArgKind::LoadTables, 0, 0, 0, 1, 1},
      {"/T", ArgKind::LoadTables, 0, 0, 0, 1, 1},
      {"/l", ArgKind::OpenLog, 0, 0, 1, 0, 1},
      {"/L", ArgKind::OpenLog, 0, 0, 1, 0, 1},
      // Mixed case, longer or shorter spellings are file names.
      {"/Is", ArgKind::File, 0, 0, 0, 0, 1},
      {"/iS", ArgKind::File, 0, 0, 0, 0, 1},
      {"/ix", ArgKind::File, 0, 0, 0, 0, 1},
      {"/", ArgKind::File, 0, 0, 0, 0, 1},
      {"-i", ArgKind::File, 0, 0, 0, 0, 1},
      {"party.pty", ArgKind::File, 0, 0, 0, 0, 1},
      {"", ArgKind::File, 0, 0, 0, 0, 1},
      {"/l ", ArgKind::File, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SystemConfig config;
    EXPECT_EQ(applyArgument(c.arg, config), c.kind) << c.arg;
    EXPECT_EQ(config.useInitiatives, c.useInitiatives) << c.arg;
    EXPECT_EQ(config.systemGeneratedInit, c.systemGeneratedInit) << c.arg;
    EXPECT_EQ(config.logging, c.logging) << c.arg;
    EXPECT_EQ(config.toHitTables, c.toHitTables) << c.arg;
    EXPECT_EQ(config.merp, c.merp) << c.arg;
    EXPECT_EQ(config.xpMultiplier, 1.0) << c.arg;
  }
}

// No argument takes back what an earlier one set: merp stays 0 after "/r" although four more
// arguments follow, and "/is" adds its second flag to the one already set by "/i".
TEST(CommandLineArgument, FlagsAccumulateOverArguments) {
  SystemConfig config;
  for (const char* arg : {"/i", "/r", "/l", "/c", "/t", "/is"}) applyArgument(arg, config);
  EXPECT_EQ(config.useInitiatives, 1);
  EXPECT_EQ(config.systemGeneratedInit, 1);
  EXPECT_EQ(config.logging, 1);
  EXPECT_EQ(config.toHitTables, 1);
  EXPECT_EQ(config.merp, 0);
}

// Joins the parts as column, colon, text and bar, so that one string comparison covers position,
// wording and order; no parts give an empty string.
std::string render(const std::vector<OptionsLinePart>& parts) {
  std::string out;
  for (const OptionsLinePart& p : parts) out += std::to_string(p.col) + ":" + p.text + "|";
  return out;
}

// Initiatives, logging or tables must be 1 to open the line; after that each part depends on its
// own flag. Parts keep their columns when others are absent: with Init off but the log on, the Sys
// Gen'ed part still appears at 16 and the log at 28.
TEST(CommandLineOptionsLine, ShowsOnlyWhenInitLogOrTablesAreOn) {
  struct Case {
    int16_t useInitiatives, systemGeneratedInit, logging, toHitTables, merp;
    const char* line;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 1, ""},
      {0, 0, 0, 0, 0, ""},  // "/r" alone gives no line
      {0, 1, 0, 0, 1, ""},  // the Sys Gen'ed flag alone does not open the line
      {1, 0, 0, 0, 1, "2:Options: |10:Init|"},
      {1, 1, 0, 0, 1, "2:Options: |10:Init|16:(Sys Gen'ed)|"},
      {0, 0, 1, 0, 1, "2:Options: |28:(Log)|"},
      {0, 0, 0, 1, 1, "2:Options: |33:(Tab)|"},
      {1, 1, 1, 1, 0, "2:Options: |10:Init|16:(Sys Gen'ed)|28:(Log)|33:(Tab)|"},
      {0, 1, 1, 0, 1, "2:Options: |16:(Sys Gen'ed)|28:(Log)|"},
      {2, 0, 0, 0, 1, ""},  // flags count only when exactly 1
  };
  for (const Case& c : cases) {
    SystemConfig config;
    config.useInitiatives = c.useInitiatives;
    config.systemGeneratedInit = c.systemGeneratedInit;
    config.logging = c.logging;
    config.toHitTables = c.toHitTables;
    // The merp flag has no part of its own; the row with everything else on has it at 0 and shows
    // no trace of it.
    config.merp = c.merp;
    EXPECT_EQ(render(optionsLine(config)), c.line);
  }
}

}  // namespace
