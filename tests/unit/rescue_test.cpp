/*
 * The single line that rescueReport returns is checked here word for word: first what ended the
 * program, then what became of the three rescue files. The outcomes are built by hand, so no
 * signal is raised and no file is written.
 */
#include "shell/rescue.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace {

// tried is separate from the flags so that the SIGQUIT case can describe a save that stopped after
// one file; the two untried files are then reported as not written.
StateSave outcome(int tried, bool party, bool monsters, bool extras) {
  StateSave save;
  save.tried = tried;
  save.files[0].saved = party;
  save.files[1].saved = monsters;
  save.files[2].saved = extras;
  return save;
}

TEST(RescueReport, OneLineNamingTheCauseAndTheThreeFiles) {
  struct Case {
    int signo;
    std::optional<StateSave> save;
    const char* line;
  };
  const Case cases[] = {
      {SIGHUP, outcome(3, true, true, true),
       "skirmora: ended by SIGHUP; the fight is saved in 0rescue.pty, 0rescue.mon and "
       "0rescue.xta"},
      {0, outcome(3, true, true, true),
       "skirmora: the keyboard is gone; the fight is saved in 0rescue.pty, 0rescue.mon and "
       "0rescue.xta"},
      {SIGTERM, outcome(3, true, false, true),
       "skirmora: ended by SIGTERM; saved 0rescue.pty and 0rescue.xta; could not write "
       "0rescue.mon"},
      {SIGINT, outcome(3, false, false, false),
       "skirmora: ended by SIGINT; could not write 0rescue.pty, 0rescue.mon and 0rescue.xta"},
      {SIGQUIT, outcome(1, true, false, false),
       "skirmora: ended by SIGQUIT; saved 0rescue.pty; could not write 0rescue.mon and "
       "0rescue.xta"},
      {SIGHUP, std::nullopt,
       "skirmora: ended by SIGHUP; nothing to save, 0rescue.pty, 0rescue.mon and 0rescue.xta "
       "are left as they were"},
  };
  for (const Case& c : cases) EXPECT_EQ(rescueReport(c.signo, c.save, kRescueNames), c.line);
  // SIGUSR1 is reported by number, which differs between platforms, so the expected text is put
  // together at run time.
  EXPECT_EQ(rescueReport(SIGUSR1, outcome(3, true, true, true), kRescueNames),
            "skirmora: ended by signal " + std::to_string(SIGUSR1) +
                "; the fight is saved in 0rescue.pty, 0rescue.mon and 0rescue.xta");
}

}  // namespace
