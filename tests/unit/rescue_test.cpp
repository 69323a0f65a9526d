/*
 * Checks the text of the single line that tells the user how a session ended and what became of
 * the fight. Small builders make up the outcome of a rescue in memory, so no signal is raised and
 * no file is written. A table pairs each signal number and outcome with the whole expected line,
 * and a last check covers a signal the report does not know by name.
 */
#include "shell/rescue.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>

namespace {

// The three flags follow the order of the files in the report: party, monsters, extras. An empty
// dir stands for the working directory, which the report calls "here".
RescuePlace place(const char* dir, int tried, bool party, bool monsters, bool extras,
                  int error = EACCES) {
  RescuePlace p;
  p.dir = dir;
  p.save.tried = tried;
  p.save.files[0].saved = party;
  p.save.files[1].saved = monsters;
  p.save.files[2].saved = extras;
  // Only files that were not saved get the error, and they share it, so a place gives one cause:
  // place("", 3, true, false, true, EFBIG) marks just 0rescue.mon as too large.
  for (SaveOutcome& file : p.save.files)
    if (!file.saved) file.error = error;
  return p;
}

// Leaves elsewhere unset, the outcome of a rescue that needed no second directory.
RescueOutcome here(RescuePlace p) {
  RescueOutcome r;
  r.here = std::move(p);
  return r;
}

RescueOutcome hereAndThere(RescuePlace a, RescuePlace b) {
  RescueOutcome r = here(std::move(a));
  r.elsewhere = std::move(b);
  return r;
}

TEST(RescueReport, OneLineNamingTheCauseAndWhereTheFightIs) {
  constexpr const char* kState = "/home/gm/.local/state/skirmora";
  RescueOutcome blank;
  blank.nothingToSave = true;
  RescueOutcome keptEarlier = here(place("", 3, true, true, true));
  keptEarlier.here.kept = {"0rescue-20260101-100000.mon", "0rescue-20260101-100000.xta"};
  // Built without place() because the directory itself failed: the cause must come from dirError,
  // not from a file's error.
  RescuePlace noDir;
  noDir.dir = kState;
  noDir.dirError = EROFS;
  // With no dir set, the report has no path to name and must say that neither variable is set.
  RescuePlace noState;
  noState.dirError = ENOENT;
  struct Case {
    // 0 means no signal came; the report then says the keyboard is gone.
    int signo;
    RescueOutcome rescue;
    const char* line;
  };
  const Case cases[] = {
      {SIGHUP, here(place("", 3, true, true, true)),
       "skirmora: ended by SIGHUP; the fight is saved in 0rescue.pty, 0rescue.mon and "
       "0rescue.xta"},
      {0, here(place("", 3, true, true, true)),
       "skirmora: the keyboard is gone; the fight is saved in 0rescue.pty, 0rescue.mon and "
       "0rescue.xta"},
      {SIGTERM, keptEarlier,
       "skirmora: ended by SIGTERM; the fight is saved in 0rescue.pty, 0rescue.mon and "
       "0rescue.xta; the earlier rescue is kept as 0rescue-20260101-100000.mon and "
       "0rescue-20260101-100000.xta"},
      // The working directory refuses; the state directory takes them.
      {SIGTERM, hereAndThere(place("", 3, false, false, false), place(kState, 3, true, true, true)),
       "skirmora: ended by SIGTERM; could not write 0rescue.pty, 0rescue.mon and 0rescue.xta "
       "here (Permission denied); the fight is saved in /home/gm/.local/state/skirmora: "
       "0rescue.pty, 0rescue.mon and 0rescue.xta"},
      {SIGINT,
       hereAndThere(place("", 3, true, false, true, EFBIG), place(kState, 3, true, true, true)),
       "skirmora: ended by SIGINT; could not write 0rescue.mon here (File too large); the fight "
       "is saved in /home/gm/.local/state/skirmora: 0rescue.pty, 0rescue.mon and 0rescue.xta"},
      // Both refuse: the fight is lost, and the line says why, twice.
      {SIGTERM, hereAndThere(place("", 3, false, false, false), noDir),
       "skirmora: ended by SIGTERM; the fight is lost: could not write 0rescue.pty, 0rescue.mon "
       "and 0rescue.xta here (Permission denied) nor in /home/gm/.local/state/skirmora "
       "(Read-only file system)"},
      {SIGQUIT,
       hereAndThere(place("", 3, true, false, true, EFBIG),
                    place(kState, 3, true, false, true, EFBIG)),
       "skirmora: ended by SIGQUIT; saved 0rescue.pty and 0rescue.xta here; saved 0rescue.pty "
       "and 0rescue.xta in /home/gm/.local/state/skirmora; could not write 0rescue.mon here (File "
       "too large) nor in /home/gm/.local/state/skirmora (File too large)"},
      {SIGHUP, hereAndThere(place("", 3, false, false, false), noState),
       "skirmora: ended by SIGHUP; the fight is lost: could not write 0rescue.pty, 0rescue.mon "
       "and 0rescue.xta here (Permission denied) nor in a state directory (neither "
       "XDG_STATE_HOME nor HOME is set) (No such file or directory)"},
      {SIGHUP, blank,
       "skirmora: ended by SIGHUP; nothing to save, 0rescue.pty, 0rescue.mon and 0rescue.xta "
       "are left as they were"},
  };
  for (const Case& c : cases) EXPECT_EQ(rescueReport(c.signo, c.rescue), c.line);
  // Kept out of the table because the signal's number differs between platforms, so the expected
  // text is put together at run time, which the table's plain character pointers could not own.
  EXPECT_EQ(rescueReport(SIGUSR1, here(place("", 3, true, true, true))),
            "skirmora: ended by signal " + std::to_string(SIGUSR1) +
                "; the fight is saved in 0rescue.pty, 0rescue.mon and 0rescue.xta");
}

}  // namespace
