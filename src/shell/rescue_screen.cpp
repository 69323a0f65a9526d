#include "shell/rescue_screen.h"

#include <curses.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "files/quick_save.h"
#include "model/world.h"
#include "shell/rescue.h"
#include "ui/keyboard.h"
#include "ui/keyboard_screen.h"

namespace {

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

// The handlers only take note; the key reader acts on it at once, outside
// the handler, where files may be written and curses closed.
void onEndingSignal(int signo) { noteEndingSignal(signo); }
void onResize(int) { noteTerminalResized(); }

// Writes the state as a quick save does but under the rescue names, closes
// the log, gives the terminal back, says where the fight is and exits
// with 128 + the signal.
[[noreturn]] void rescueAndExit(int signo) {
  // A second signal waits until the exit, which drops it: nothing cuts the
  // rescue short.
  sigset_t ending;
  sigemptyset(&ending);
  for (int s : kEndingSignals) sigaddset(&ending, s);
  sigprocmask(SIG_BLOCK, &ending, nullptr);

  World& w = world();
  // A blank state is not written: it would only replace an earlier
  // rescue, perhaps the very fight the game master is starting again.
  std::optional<StateSave> save;
  if (!isBlankState(w.roster, w.state))
    save = saveState(kRescueNames, w.roster, w.state, AfterUnopened::GoOn);
  closeBattleLog(w.log);
  endwin();
  std::fprintf(stderr, "%s\n", rescueReport(signo, save, kRescueNames).c_str());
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
}
