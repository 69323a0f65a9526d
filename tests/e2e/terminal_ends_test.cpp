// What the terminal and the system can do to a running program: standard
// input or output that is no terminal, a log whose reader goes away, a
// file-size limit, a ^S, a stop and a continue. None of them may end the
// program on the spot or leave it frozen; every end is a clean one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "fight_steps.h"
#include "harness/terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kKeysLine = "skirmora reads its keys from the terminal it runs in";

// --- Standard input and output -----------------------------------------------

// `skirmora fight.pty fight.mon <&-` and `skirmora >file`: one line on
// standard error and status 1, before any file is opened, so that a party
// file never becomes the keyboard and nothing is written.
TEST(StandardStreams, InputClosedOrOutputAFileEndsAtOnceWithOneLine) {
  struct Case {
    const char* name;
    bool stdinClosed, stdoutToFile;
    std::string line;
  };
  const Case cases[] = {
      {"<&-", true, false, std::string("skirmora: standard input is closed: ") + kKeysLine},
      {">file", false, true,
       "skirmora: standard output is not a terminal: skirmora draws its screen on the terminal "
       "it runs in"},
  };
  for (const Case& c : cases) {
    LaunchOptions o = fight::smallFight();
    o.stdinClosed = c.stdinClosed;
    o.stdoutToFile = c.stdoutToFile;
    o.stderrToFile = true;
    Terminal t(o);
    EXPECT_EQ(t.waitExit(3000), 1) << c.name;
    EXPECT_EQ(t.stderrText(), c.line + "\n") << c.name;
    EXPECT_EQ(t.stdoutText(), "") << c.name;
    EXPECT_FALSE(t.fileExists("0rescue.pty")) << c.name;
    EXPECT_FALSE(t.fileExists("0resume.skr")) << c.name;
    EXPECT_TRUE(t.terminalModes().echo) << c.name << ": the terminal was never touched";
  }
}

TEST(StandardStreams, HelpAndVersionStillPrintIntoAFile) {
  for (const char* word : {"--help", "--version"}) {
    LaunchOptions o;
    o.args = {word};
    o.stdoutToFile = true;
    Terminal t(o);
    EXPECT_EQ(t.waitExit(3000), 0) << word;
    EXPECT_NE(t.stdoutText().find("skirmora"), std::string::npos) << word;
  }
}

// --- A log whose reader goes away ----------------------------------------------

// The battle log on a pipe or a FIFO whose reader is gone: the round's
// writes fail as any failed write does, told once at the round's end, and
// the fight goes on to a clean Quit.
TEST(DeadPipe, ALogWithoutAReaderIsAFailedWriteNotTheEnd) {
  for (const bool fifo : {false, true}) {
    const std::string what = fifo ? "FIFO" : "pipe";
    char tmpl[] = "/tmp/skirmora-pipe-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    std::string logName;
    int reader = -1;
    int writer = -1;
    if (fifo) {
      logName = dir + "/battle.fifo";
      ASSERT_EQ(mkfifo(logName.c_str(), 0600), 0);
      reader = open(logName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } else {
      int ends[2];
      ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
      reader = ends[0];
      writer = ends[1];
      logName = "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(writer);
    }
    ASSERT_GE(reader, 0);
    LaunchOptions o = fight::smallFight();
    o.args.insert(o.args.begin(), "/l");
    o.env["SKRMLOG"] = logName;
    {
      auto t = startAtMainMenu(o);
      close(reader);
      if (writer >= 0) close(writer);
      ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(*t, 1));
      fight::runItem(*t, "I");
      ASSERT_NO_FATAL_FAILURE(fight::typeResult(*t, {.hits = 3}));
      ASSERT_NO_FATAL_FAILURE(fight::typeResult(*t, {.hits = 4}));
      ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << what << "\n" << t->screenText();
      EXPECT_TRUE(t->waitFor("Battle log: cannot write " + logName + ": Broken pipe"))
          << what << "\n"
          << t->screenText();
      ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Round Menu  RND : 2 ]"));
      ASSERT_NO_FATAL_FAILURE(fight::openMenu(*t, "Q", "Are You Sure (Y/N)"));
      t->type("Y");
      EXPECT_EQ(t->waitExit(), 0) << what;
      const TerminalModes modes = t->terminalModes();
      EXPECT_TRUE(modes.echo && modes.canonical) << what;
    }
    unlink(logName.c_str());
    rmdir(dir.c_str());
  }
}

// --- A file-size limit ------------------------------------------------------------

// Under `ulimit -f` a save that runs past the limit fails with the save's
// own message, and the program goes on.
TEST(FileSizeLimit, AQuickSaveOverTheLimitFailsAndTheProgramGoesOn) {
  LaunchOptions o = fight::smallFight();
  o.fileSizeLimit = 3000;  // the party file fits, the monster file does not
  auto t = startAtMainMenu(o);
  ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(*t, 1));
  fight::runItem(*t, "Q");
  EXPECT_TRUE(t->waitFor("Unable to Write to 0MONST.MON for saving")) << t->screenText();
  EXPECT_EQ(t->readFile("0party.pty").size(), 2040u);
  EXPECT_FALSE(t->fileExists("0monst.mon"));
  // Still running: the menu answers.
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Round Menu  RND : 1 ]"));
  ASSERT_TRUE(t->waitFor("[ Main Menu ]"));
  EXPECT_FALSE(t->exited());
}

// --- ^S and the ending signals --------------------------------------------------

// A ^S typed by mistake holds nothing back, after a typed line too: the
// screen still follows the keys, and a SIGTERM still ends the program
// with its rescue at once.
TEST(FlowControl, AfterCtrlSTheScreenFollowsAndSigtermEndsTheProgram) {
  LaunchOptions o = fight::smallFight();
  o.stderrToFile = true;
  auto t = startAtMainMenu(o);
  ASSERT_NO_FATAL_FAILURE(fight::openMenu(*t, "E", "[ Extra Menu ]"));
  fight::runItem(*t, "R");
  ASSERT_TRUE(t->waitFor("Enter Round No. :")) << t->screenText();
  t->waitQuiet();
  t->type("2\n");
  ASSERT_TRUE(t->waitGone("Enter Round No. :")) << t->screenText();
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Extra Menu ]"));
  t->key("^S");
  // The Party Menu must reach the screen after the ^S.
  ASSERT_NO_FATAL_FAILURE(fight::openMenu(*t, "P", "[ Party Menu ]"));
  const auto start = Clock::now();
  t->signal(SIGTERM);
  EXPECT_EQ(t->waitExit(3000), 143);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(t->stderrText(),
            "skirmora: ended by SIGTERM; the fight is saved in 0rescue.pty, 0rescue.mon and "
            "0rescue.xta\n");
}

// --- Stopped and continued ----------------------------------------------------------

// SIGSTOP, then text of the shell on the terminal, then SIGCONT: the whole
// screen comes back as it was.
TEST(StopAndContinue, SigcontDrawsTheWholeScreenAgain) {
  auto t = startAtMainMenu(fight::smallFight());
  ASSERT_NO_FATAL_FAILURE(fight::openMenu(*t, "P", "[ Party Menu ]"));
  const std::string before = t->screenText();
  t->signal(SIGSTOP);
  t->writeToTerminal("\x1b[H\x1b[2J$ jobs\r\n[1]+  Stopped                 skirmora\r\n$ ");
  ASSERT_TRUE(t->waitFor("[1]+  Stopped")) << t->screenText();
  t->signal(SIGCONT);
  ASSERT_TRUE(t->waitGone("[1]+  Stopped")) << t->screenText();
  EXPECT_EQ(t->screenText(), before);
}

}  // namespace
