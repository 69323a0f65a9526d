/*
 * Checks where the state directory lies and how it is created. stateDirectory gets both
 * environment values as arguments, so no test has to change the real environment; makeDirectories
 * works in a scratch directory and answers with 0 or an errno value.
 */
#include "files/state_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "temp_dir.h"

namespace {

TEST(StateDirectory, XdgStateHomeWhenAbsoluteElseUnderHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* dir;
  };
  const Case cases[] = {
      {"/var/state", "/home/gm", "/var/state/skirmora"},
      {nullptr, "/home/gm", "/home/gm/.local/state/skirmora"},
      {"relative/state", "/home/gm", "/home/gm/.local/state/skirmora"},
      {"", "/home/gm", "/home/gm/.local/state/skirmora"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stateDirectory(c.xdg, c.home), c.dir) << (c.xdg ? c.xdg : "-");
}

TEST(StateDirectory, MadeWithItsParentsUnlessAFileStandsInTheWay) {
  TempDir dir;
  EXPECT_EQ(makeDirectories(dir / "a/b/c"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
  EXPECT_EQ(makeDirectories(dir / "a/b/c"), 0) << "standing already is fine";
  writeAll(dir / "file", "x");
  EXPECT_EQ(makeDirectories(dir / "file"), ENOTDIR);
  EXPECT_EQ(makeDirectories(dir / "file/sub"), ENOTDIR);
}

}  // namespace
