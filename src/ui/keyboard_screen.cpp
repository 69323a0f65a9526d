#include "ui/keyboard_screen.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "ui/keyboard.h"

namespace {

volatile std::sig_atomic_t endingSignal = 0;
volatile std::sig_atomic_t resizePending = 0;
volatile std::sig_atomic_t continuedPending = 0;
EndRoutine endRoutine = nullptr;
IdleRoutine idleRoutine = nullptr;

// One wait for a key lasts this long before the reader looks at the
// signals and the terminal again.
constexpr int kWaitMs = 100;
// Failed reads in a row, each while the keyboard reported input, an end
// of file or a hang-up, after which it counts as gone.
constexpr int kFailuresWhenGone = 3;

[[noreturn]] void endProgram(int signo) {
  if (endRoutine) endRoutine(signo);
  endwin();
  std::exit(endingStatus(signo));
}

void checkEnding() {
  if (endingSignal != 0) endProgram(endingSignal);
}

// A read that gave nothing while the keyboard says it has something (input
// that cannot be read, an end of file, a hang-up or an error) is a failure;
// a read that only timed out or was interrupted is not. Enough failures in
// a row end the program: a dead keyboard must not make it spin.
void noteEmptyRead(int& failures) {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  const int r = poll(&p, 1, 0);
  const bool failed =
      r < 0 ? errno != EINTR : r > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
  failures = failed ? failures + 1 : 0;
  if (failures >= kFailuresWhenGone) endProgram(0);
}

bool terminalSize(int& lines, int& cols) {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return false;
  lines = ws.ws_row;
  cols = ws.ws_col;
  return true;
}

void writeAll(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (n < 0 && errno != EINTR && errno != EAGAIN)
      return;
  }
}

// A terminfo string without its padding marks ("$<5>"), which only a
// real output routine would turn into delays; "" when the terminal has none.
std::string capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return "";
  std::string out;
  for (; *s; ++s) {
    if (s[0] == '$' && s[1] == '<') {
      while (*s && *s != '>') ++s;
      if (!*s) break;
      continue;
    }
    out += *s;
  }
  return out;
}

// The notice goes straight to the terminal: the curses screen keeps its
// full size, and with it every window and what it holds, for the moment
// the terminal is large enough again.
void showNotice(int lines, int cols) {
  const std::string cup = capability("cup");
  std::string out = capability("sgr0");
  const std::string clear = capability("clear");
  out += clear.empty() ? "\r\n" : clear;
  for (const NoticeLine& line : sizeNotice(lines, cols)) {
    if (cup.empty())
      out += "\r\n";
    else if (const char* move = tiparm(cup.c_str(), line.row, line.col))
      out += move;
    out += line.text;
  }
  writeAll(out);
}

// Waits up to kWaitMs for keys typed while the terminal is too small and
// drops them; a keyboard that is gone is noticed here too.
void dropKeys(int& failures) {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  const int r = poll(&p, 1, kWaitMs);
  if (r == 0 || (r < 0 && errno == EINTR)) return;
  char bytes[256];
  const ssize_t n = r > 0 ? read(STDIN_FILENO, bytes, sizeof bytes) : -1;
  if (n > 0) {
    failures = 0;
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (++failures >= kFailuresWhenGone) endProgram(0);
}

// The terminal has changed its size. Too small, the notice stands until it
// is large enough again; then the whole screen is drawn again from what
// curses holds. The curses screen keeps the size it started with: taking
// the terminal's would cut the windows of a small one, and would widen
// the full-width displays of a larger one.
void followResize(int& failures) {
  bool wasSmall = false;
  int lines = 0;
  int cols = 0;
  for (;;) {
    resizePending = 0;
    if (!terminalSize(lines, cols)) return;
    if (terminalFits(lines, cols)) break;
    wasSmall = true;
    showNotice(lines, cols);
    // The size is looked at too, in case a change came without its signal.
    for (int l = lines, c = cols; resizePending == 0 && l == lines && c == cols;) {
      checkEnding();
      dropKeys(failures);
      if (!terminalSize(l, c)) break;
    }
  }
  if (wasSmall) flushinp();
  clearok(curscr, TRUE);
  wrefresh(curscr);
}

// Flow control off: with it, a ^S typed by mistake stops the output, and
// the program, blocked in a write, no longer sees an ending signal until
// ^Q. curses turns it on again when a typed line ends (noraw), so it is
// looked at before every wait; curses' own copy of the modes follows.
void keepFlowControlOff() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0 || (modes.c_iflag & IXON) == 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  if (tcsetattr(STDIN_FILENO, TCSANOW, &modes) == 0) def_prog_mode();
}

// Back from a stop that curses did not see coming: its modes and the whole
// screen, from what curses holds.
void followContinue() {
  continuedPending = 0;
  reset_prog_mode();
  clearok(curscr, TRUE);
  wrefresh(curscr);
}

bool terminalTooSmall() {
  int lines = 0;
  int cols = 0;
  return terminalSize(lines, cols) && !terminalFits(lines, cols);
}

}  // namespace

void noteEndingSignal(int signo) {
  if (endingSignal == 0) endingSignal = signo;
}

void noteTerminalResized() { resizePending = 1; }

void noteContinued() { continuedPending = 1; }

void setEndRoutine(EndRoutine routine) { endRoutine = routine; }

void setIdleRoutine(IdleRoutine routine) { idleRoutine = routine; }

namespace {

bool keyTypedAhead() {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

}  // namespace

int readKey(WINDOW* win) {
  // Whatever was staged goes out before the wait, as one update, even when
  // `win` itself is unchanged and wgetch would not refresh it.
  doupdate();
  keepFlowControlOff();
  if (idleRoutine && !keyTypedAhead()) idleRoutine();
  int failures = 0;
  for (;;) {
    checkEnding();
    if (continuedPending != 0) followContinue();
    if (resizePending != 0) followResize(failures);
    wtimeout(win, kWaitMs);
    const int key = wgetch(win);
    wtimeout(win, -1);
    if (key == ERR) {
      noteEmptyRead(failures);
      continue;
    }
    failures = 0;
    if (key == KEY_RESIZE) continue;
    // A key that comes with a change of size may have been typed on the
    // small terminal: it does nothing.
    if (resizePending != 0 && terminalTooSmall()) continue;
    return key;
  }
}

namespace {

// Takes the typed line back to `length` characters on the screen: the
// line is written again from where it started, blanked up to where it
// ended, and the cursor put after it.
void cutLine(WINDOW* win, int startY, int startX, char* line, int& length, int newLength) {
  const int endY = getcury(win);
  const int endX = getcurx(win);
  length = newLength;
  line[length] = '\0';
  wmove(win, startY, startX);
  waddstr(win, line);
  const int y = getcury(win);
  const int x = getcurx(win);
  while (getcury(win) < endY || (getcury(win) == endY && getcurx(win) < endX))
    if (waddch(win, ' ') == ERR) break;
  wmove(win, y, x);
}

bool isEnterKey(int key) {
  return key == '\n' || key == '\r' || key == KEY_ENTER || key == KEY_DOWN;
}

}  // namespace

void readLine(WINDOW* win, char* line, int maxLength) {
  // Raw while the line is typed, as the curses line reader has it: a
  // control character such as ^C is a character of the line.
  noecho();
  raw();
  const int erase = static_cast<unsigned char>(erasechar());
  const int kill = static_cast<unsigned char>(killchar());
  const int startY = getcury(win);
  const int startX = getcurx(win);
  int length = 0;
  line[0] = '\0';
  for (;;) {
    const int key = readKey(win);
    if (isEnterKey(key)) {
      if (getcury(win) == getmaxy(win) - 1 && is_scrollok(win)) waddch(win, '\n');
      break;
    }
    if (key == erase || key == KEY_LEFT || key == KEY_BACKSPACE) {
      if (length > 0) cutLine(win, startY, startX, line, length, length - 1);
    } else if (key == kill) {
      if (length > 0) cutLine(win, startY, startX, line, length, 0);
    } else if (key >= KEY_MIN || length >= maxLength) {
      beep();
    } else {
      line[length++] = static_cast<char>(key);
      line[length] = '\0';
      // The bottom right corner takes no character: it is given back.
      if (waddch(win, static_cast<chtype>(static_cast<unsigned char>(key))) == ERR)
        cutLine(win, startY, startX, line, length, length - 1);
    }
    wrefresh(win);
  }
  const int y = getcury(win);
  wmove(win, y < getmaxy(win) - 1 ? y + 1 : y, 0);
  wrefresh(win);
  noraw();
  cbreak();
  echo();
}
