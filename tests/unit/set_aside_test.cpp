/*
 * Checks how a file is put aside under a new name carrying a time stamp. setAsideName is tried as
 * plain text first, then setAside renames real files in a scratch directory. Both rely on one
 * fixed local time, so the expected names can be written out in full.
 */
#include "files/set_aside.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>

#include "temp_dir.h"

namespace {

std::time_t tenOClock() {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 2;
  t.tm_mday = 4;
  t.tm_hour = 10;
  t.tm_min = 5;
  t.tm_sec = 9;
  // Minus one lets mktime work out daylight saving; year 126 counts from 1900 and month 2 from
  // January as 0, giving 4 March 2026.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

TEST(SetAside, TheTimeGoesBeforeTheExtension) {
  const std::time_t when = tenOClock();
  EXPECT_EQ(setAsideName("0rescue.pty", when, 0), "0rescue-20260304-100509.pty");
  // The last argument counts names already tried, so 1 yields "-2".
  EXPECT_EQ(setAsideName("0rescue.pty", when, 1), "0rescue-20260304-100509-2.pty");
  EXPECT_EQ(setAsideName("0resume.skr", when, 2), "0resume-20260304-100509-3.skr");
  EXPECT_EQ(setAsideName("noext", when, 0), "noext-20260304-100509");
  EXPECT_EQ(setAsideName(".hidden", when, 0), ".hidden-20260304-100509");
}

// Two files set aside from the same second keep both.
TEST(SetAside, NeverOverAnotherFile) {
  TempDir dir;
  const utimbuf times{tenOClock(), tenOClock()};
  writeAll(dir / "0rescue.mon", "first");
  utime((dir / "0rescue.mon").c_str(), &times);
  EXPECT_EQ(setAside(dir.path(), "0rescue.mon"), "0rescue-20260304-100509.mon");
  writeAll(dir / "0rescue.mon", "second");
  utime((dir / "0rescue.mon").c_str(), &times);
  EXPECT_EQ(setAside(dir.path(), "0rescue.mon"), "0rescue-20260304-100509-2.mon");
  EXPECT_EQ(readAll(dir / "0rescue-20260304-100509.mon"), "first");
  EXPECT_EQ(readAll(dir / "0rescue-20260304-100509-2.mon"), "second");
  EXPECT_FALSE(std::filesystem::exists(dir / "0rescue.mon"));
  EXPECT_EQ(setAside(dir.path(), "0rescue.mon"), std::nullopt) << "nothing there to keep";
}

}  // namespace
