// Checks of the terminal harness itself, with a shell as the program.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>

#include "harness/terminal.h"

namespace {

// Drives the harness with short /bin/sh scripts and compares what it reports with output known in
// advance. The script is handed to sh through -c, so whatever it prints lands on the emulated
// screen. A trailing sleep keeps the child alive while the screen is read or keys are sent;
// scripts that exit are waited for with waitExit().
LaunchOptions shell(const std::string& script) {
  LaunchOptions o;
  o.program = "/bin/sh";
  o.args = {"-c", script};
  return o;
}

TEST(HarnessTerminal, ReadsTextAndBoxCharactersByCell) {
  Terminal t(
      shell("printf 'hello\\n\\342\\224\\214\\342\\224\\200x\\n'; printf '\\033[5;10HZ'; sleep 5"));
  ASSERT_TRUE(t.waitFor("Z"));
  EXPECT_EQ(t.row(0), "hello");
  EXPECT_EQ(t.row(1), "┌─x");
  EXPECT_EQ(t.text(1, 1, 2), "─x");
  EXPECT_EQ(t.cellChar(1, 0), "┌");
  // Columns count cells, not bytes: the two box characters take three bytes each, so x is byte 6
  // of the row but cell 2.
  EXPECT_EQ(t.find("x"), std::make_pair(1, 2));
  // The escape sequence counts from 1, so 5;10 is (4, 9) here; printing Z then leaves the cursor
  // at (4, 10).
  EXPECT_EQ(t.find("Z"), std::make_pair(4, 9));
  EXPECT_EQ(t.find("absent"), std::make_pair(-1, -1));
  EXPECT_EQ(t.cursor(), std::make_pair(4, 10));
  EXPECT_TRUE(t.waitForRow(4, "Z"));
  EXPECT_FALSE(t.waitForRow(3, "Z", 50));
}

TEST(HarnessTerminal, ReadsAttributesOfEachCell) {
  Terminal t(shell(
      "printf 'n\\033[1mb\\033[0m\\033[7mr\\033[0m\\033[5mk\\033[0m\\033[4mu\\033[0m.'; sleep 5"));
  ASSERT_TRUE(t.waitFor("nbrku."));
  struct Case {
    int col;
    bool bold, reverse, blink, underline;
  };
  for (const Case& c : {Case{0, false, false, false, false}, Case{1, true, false, false, false},
                        Case{2, false, true, false, false}, Case{3, false, false, true, false},
                        Case{4, false, false, false, true}}) {
    CellAttr a = t.attr(0, c.col);
    EXPECT_EQ(a.bold, c.bold) << c.col;
    EXPECT_EQ(a.reverse, c.reverse) << c.col;
    EXPECT_EQ(a.blink, c.blink) << c.col;
    EXPECT_EQ(a.underline, c.underline) << c.col;
  }
}

TEST(HarnessTerminal, CountsBeepsAndReportsExitStatus) {
  Terminal t(shell("printf '\\a\\a\\a'; exit 3"));
  EXPECT_EQ(t.waitExit(), 3);
  EXPECT_EQ(t.beeps(), 3);
}

TEST(HarnessTerminal, TimeoutsAreBoundedAndALiveChildIsKilled) {
  const auto start = std::chrono::steady_clock::now();
  {
    // The inner block makes the destructor run before the clock is read again, so the limit of 3
    // seconds also covers killing a child that would sleep for 30.
    Terminal t(shell("sleep 30"));
    EXPECT_FALSE(t.waitFor("never", 100));
    EXPECT_EQ(t.waitExit(100), -1);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(HarnessTerminal, FilesAndEnvironmentReachTheChild) {
  LaunchOptions o =
      shell("cat in.dat > out.dat; printf '%s|%s|%s' \"$FOO\" \"$TERM\" \"$LC_ALL\"; exit 0");
  // The explicit length keeps the NUL byte; built from the literal alone, the string would end
  // after "a".
  o.files["in.dat"] = std::string("a\0b", 3);
  o.env["FOO"] = "bar";
  Terminal t(o);
  EXPECT_EQ(t.waitExit(), 0);
  EXPECT_EQ(t.row(0), "bar|xterm-256color|C.UTF-8");
  EXPECT_EQ(t.readFile("out.dat"), std::string("a\0b", 3));
  EXPECT_TRUE(t.fileExists("out.dat"));
  EXPECT_FALSE(t.fileExists("none"));
  t.writeFile("later", "xyz");
  EXPECT_EQ(t.readFile("later"), "xyz");
}

TEST(HarnessTerminal, KeysSendTerminfoSequences) {
  // The shell echoes what arrives as hex, in raw mode so nothing is cooked.
  Terminal t(
      shell("stty raw -echo; printf 'ready'; dd bs=1 count=7 2>/dev/null | od -An -tx1; sleep 5"));
  // "ready" is printed after stty, so no key can arrive while the terminal would still turn ^C
  // into a signal or Enter into a newline.
  ASSERT_TRUE(t.waitFor("ready"));
  t.key("Up");
  t.key("^C");
  t.key("Enter");
  t.key("Tab");
  t.key("Escape");
  // Up gives three bytes and the other four keys one each, which makes the 7 that dd waits for.
  ASSERT_TRUE(t.waitFor("1b 4f 41 03 0d 09 1b")) << t.screenText();
}

// A wait that has seen its text goes on until the program has finished
// drawing, so what it drew next is on the screen as well; a key goes out
// once the program is waiting again, and is read whole.
TEST(HarnessTerminal, WaitsEndOnceTheProgramHasFinishedDrawing) {
  Terminal t(
      shell("stty raw -echo; printf 'first '; i=0; while [ $i -lt 100000 ]; do i=$((i+1)); done; "
            "printf 'second '; dd bs=1 count=3 2>/dev/null | od -An -tx1; sleep 5"));
  ASSERT_TRUE(t.waitFor("first"));
  // Only "first" was waited for, so "second" is here only if the wait lasted through the busy
  // loop.
  EXPECT_EQ(t.row(0), "first second");
  t.key("Up");
  EXPECT_TRUE(t.waitFor("1b 4f 41")) << t.screenText();
}

TEST(HarnessTerminal, FakeTimeAndTerminalSize) {
  LaunchOptions o = shell("date '+%Y-%m-%d %H:%M'; stty size; exit 0");
  o.fakeTime = "2026-01-01 10:00:00";
  o.rows = 20;
  o.cols = 70;
  Terminal t(o);
  EXPECT_EQ(t.waitExit(), 0);
  // Seconds are left out of the format because the clock may move on before date runs.
  EXPECT_EQ(t.row(0), "2026-01-01 10:00");
  EXPECT_EQ(t.row(1), "20 70");
}

TEST(HarnessTerminal, SanitizerLogsBecomeFailures) {
  // The Terminal must be destroyed inside this statement, since its destructor reports the log.
  // The script takes the path from ASAN_OPTIONS, cuts it at the first colon and adds a suffix, as
  // the sanitizer adds a process id.
  EXPECT_NONFATAL_FAILURE(
      {
        Terminal t(
            shell("p=${ASAN_OPTIONS#log_path=}; echo 'heap-use-after-free here' > \"${p%%:*}.42\"; "
                  "exit 1"));
        t.waitExit();
      },
      "heap-use-after-free here");
}

}  // namespace
