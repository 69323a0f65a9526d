#include "shell/rescue_screen.h"

#include <curses.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "files/autosave_screen.h"
#include "files/rescue_files.h"
#include "files/state_dir.h"
#include "model/world.h"
#include "shell/rescue.h"
#include "ui/keyboard.h"
#include "ui/keyboard_screen.h"

namespace {

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// The handlers only take note; the key reader acts on it at once, outside
// the handler, where files may be written and curses closed. Output held
// by a ^S is let go, so that a write blocked on it returns to the reader.
void onEndingSignal(int signo) {
  const int saved = errno;
  noteEndingSignal(signo);
  tcflow(STDOUT_FILENO, TCOON);
  errno = saved;
}
void onResize(int) { noteTerminalResized(); }
void onContinue(int) { noteContinued(); }

// Writes the state as a quick save does but under the rescue names (in
// the state directory when the working directory cannot take them),
// closes the log, gives the terminal back, says where the fight is and
// exits with 128 + the signal.
[[noreturn]] void rescueAndExit(int signo) {
  // A second signal waits until the exit, which drops it: nothing cuts the
  // rescue short.
  sigset_t ending;
  sigemptyset(&ending);
  for (int s : kEndingSignals) sigaddset(&ending, s);
  sigprocmask(SIG_BLOCK, &ending, nullptr);

  // The last step's write, if it still waits for its sync, goes in place.
  commitAutosave();
  World& w = world();
  const RescueOutcome rescue = writeRescue(w.roster, w.state, w.loadedFrom, stateDirectory());
  closeBattleLog(w.log);
  endwin();
  std::fprintf(stderr, "%s\n", rescueReport(signo, rescue).c_str());
  std::exit(endingStatus(signo));
}

}  // namespace

void installRescue() {
  setEndRoutine(rescueAndExit);
  // Not restarted: a call that blocks gives way, so that the key reader
  // soon sees the signal.
  // While one is noted the others wait, so that of several at once the
  // first delivered is the one acted on.
  struct sigaction ending {};
  ending.sa_handler = onEndingSignal;
  sigemptyset(&ending.sa_mask);
  for (int s : kEndingSignals) sigaddset(&ending.sa_mask, s);
  for (int s : kEndingSignals) {
    struct sigaction old {};
    if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(s, &ending, nullptr);
  }
  struct sigaction resize {};
  resize.sa_handler = onResize;
  resize.sa_flags = SA_RESTART;
  sigemptyset(&resize.sa_mask);
  sigaction(SIGWINCH, &resize, nullptr);
  struct sigaction continued = resize;
  continued.sa_handler = onContinue;
  sigaction(SIGCONT, &continued, nullptr);
  // A write to a pipe or FIFO whose reader is gone, or past a file-size
  // limit, fails with its reason and is reported as every failed write
  // is; by default either signal would end the program on the spot, the
  // terminal left in curses' modes and no rescue written.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}
