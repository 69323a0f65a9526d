#include "ui/keyboard_screen.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "ui/key_bindings_screen.h"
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
// How long the rest of a character or of an escape sequence may take to
// follow its first byte: a terminal sends them in one write, and curses
// gives the escape sequences it knows as long.
constexpr int kFollowingByteMs = 25;

// Every key is read from this pad, the one window with keypad translation
// on: the terminal is switched to keypad mode once, and never back and
// forth as windows come and go. A pad is never drawn, so reading from it
// refreshes nothing and its echo shows nowhere.
WINDOW* keyPad = nullptr;

// Strings that terminals send for keys, in the keypad's application mode
// (which the program asks for) and in the cursor-key modes, which many
// terminal descriptions leave out. Each is bound to its key unless the
// terminal's own description gives the string a key the program reads.
struct CommonKeyString {
  const char* bytes;
  int key;
};

const CommonKeyString kCommonKeyStrings[] = {
    // The keypad in application mode: Enter and the characters of its keys.
    {"\033OM", KEY_ENTER},
    {"\033Oj", '*'},
    {"\033Ok", '+'},
    {"\033Ol", ','},
    {"\033Om", '-'},
    {"\033On", '.'},
    {"\033Oo", '/'},
    {"\033OX", '='},
    {"\033Op", '0'},
    {"\033Oq", '1'},
    {"\033Or", '2'},
    {"\033Os", '3'},
    {"\033Ot", '4'},
    {"\033Ou", '5'},
    {"\033Ov", '6'},
    {"\033Ow", '7'},
    {"\033Ox", '8'},
    {"\033Oy", '9'},
    // Cursor keys in either cursor-key mode.
    {"\033[A", KEY_UP},
    {"\033OA", KEY_UP},
    {"\033[B", KEY_DOWN},
    {"\033OB", KEY_DOWN},
    {"\033[C", KEY_RIGHT},
    {"\033OC", KEY_RIGHT},
    {"\033[D", KEY_LEFT},
    {"\033OD", KEY_LEFT},
    {"\033[H", KEY_HOME},
    {"\033OH", KEY_HOME},
    {"\033[1~", KEY_HOME},
    {"\033[7~", KEY_HOME},
    {"\033[F", KEY_END},
    {"\033OF", KEY_END},
    {"\033[4~", KEY_END},
    {"\033[8~", KEY_END},
    {"\033[2~", KEY_IC},
    {"\033[3~", KEY_DC},
    {"\033[5~", KEY_PPAGE},
    {"\033[6~", KEY_NPAGE},
    {"\033[Z", KEY_BTAB},
    // F1 to F4 as VT100s, VT220s and the Linux console send them.
    {"\033OP", KEY_F(1)},
    {"\033OQ", KEY_F(2)},
    {"\033OR", KEY_F(3)},
    {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)},
    {"\033[12~", KEY_F(2)},
    {"\033[13~", KEY_F(3)},
    {"\033[14~", KEY_F(4)},
    {"\033[[A", KEY_F(1)},
    {"\033[[B", KEY_F(2)},
    {"\033[[C", KEY_F(3)},
    {"\033[[D", KEY_F(4)},
};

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
// ^Q. Only raw and noraw touch it among the modes curses sets, and the
// program uses neither; curses' own copy of the modes follows, so that a
// continue after a stop restores it off.
void turnFlowControlOff() {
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

// Whether a common string that the terminal's description binds to `key`
// (0: to nothing) may have its common meaning instead: it may where the
// description's key is one no menu, form or pick list reads (the keypad's
// corner keys, the VT220's Select where End stands, a VT100's F5 to F10 on
// the keypad, a key of the description's own). -1 (the string is the
// start of a longer one, or the other way round) keeps the description's.
bool mayBind(int key) {
  if (key == 0) return true;
  return key > 0 && menuKey(key) == MenuKey::Other && formKey(key) == FormKey::Other &&
         pickKey(key) == PickKey::Other;
}

// The next byte or key already on its way, or ERR when none comes soon.
int followingKey() {
  wtimeout(keyPad, kFollowingByteMs);
  const int key = wgetch(keyPad);
  wtimeout(keyPad, -1);
  return key;
}

// The rest of a character outside ASCII whose first byte was `lead`. A
// byte that does not continue it is left for the next read.
void takeCharacterRest(int lead) {
  for (int left = utf8Length(lead) - 1; left > 0; --left) {
    const int key = followingKey();
    if (key == ERR) return;
    if (!isUtf8Continuation(key)) {
      ungetch(key);
      return;
    }
  }
}

// An ESC that curses did not make a key of: the control sequence after it
// is one unknown key; an ESC alone (or before an ordinary key) is ESC.
int afterEscape() {
  EscapeSequence sequence;
  bool any = false;
  while (!sequence.done()) {
    const int key = followingKey();
    if (key == ERR) break;
    if (!sequence.take(key)) {
      ungetch(key);
      break;
    }
    any = true;
  }
  return any ? kKeyUnknown : 27;
}

// One key as the terminal sent it: curses' code for a key its
// description (or the common strings) names, a character whole, or an
// unknown escape sequence as one code.
int wholeKey(int key) {
  if (key == 27) return afterEscape();
  if (key >= 0x80 && key <= 0xFF) {
    takeCharacterRest(key);
    return kKeyNonAscii;
  }
  return key;
}

}  // namespace

void startKeyboard() {
  if (keyPad) return;
  keyPad = newpad(1, 1);
  if (!keyPad) return;
  keypad(keyPad, TRUE);
  turnFlowControlOff();
  for (const CommonKeyString& s : kCommonKeyStrings)
    if (mayBind(key_defined(s.bytes))) define_key(s.bytes, s.key);
}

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
  startKeyboard();
  // Whatever was staged goes out before the wait, as one update, with the
  // cursor where `win` has it, even when `win` itself is unchanged.
  wnoutrefresh(win);
  doupdate();
  if (idleRoutine && !keyTypedAhead()) idleRoutine();
  int failures = 0;
  for (;;) {
    checkEnding();
    if (continuedPending != 0) followContinue();
    if (resizePending != 0) followResize(failures);
    wtimeout(keyPad, kWaitMs);
    const int key = wgetch(keyPad);
    wtimeout(keyPad, -1);
    if (key == ERR) {
      noteEmptyRead(failures);
      continue;
    }
    failures = 0;
    if (key == KEY_RESIZE) continue;
    const int whole = wholeKey(key);
    // A key that comes with a change of size may have been typed on the
    // small terminal: it does nothing.
    if (resizePending != 0 && terminalTooSmall()) continue;
    return whole;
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

}  // namespace

void readLine(WINDOW* win, char* line, int maxLength) {
  // ^C and ^\ stay signals, so that they end the program here as at any
  // other key wait; the line is shown by what is stored, not by echo.
  noecho();
  cbreak();
  const int erase = static_cast<unsigned char>(erasechar());
  const int kill = static_cast<unsigned char>(killchar());
  const int startY = getcury(win);
  const int startX = getcurx(win);
  int length = 0;
  line[0] = '\0';
  for (;;) {
    const int key = readKey(win);
    const LineKey what = lineKey(key, erase, kill);
    if (what == LineKey::End) {
      if (getcury(win) == getmaxy(win) - 1 && is_scrollok(win)) waddch(win, '\n');
      break;
    }
    if (what == LineKey::Erase) {
      if (length > 0) cutLine(win, startY, startX, line, length, length - 1);
    } else if (what == LineKey::Kill) {
      if (length > 0) cutLine(win, startY, startX, line, length, 0);
    } else if (key < ' ' || key > '~' || length >= maxLength) {
      // Only printable ASCII is taken: a cursor, function or keypad key,
      // a control byte and a character outside ASCII change nothing.
      beep();
    } else {
      line[length++] = static_cast<char>(key);
      line[length] = '\0';
      // The bottom right corner takes no character: it is given back.
      if (waddch(win, static_cast<chtype>(key)) == ERR)
        cutLine(win, startY, startX, line, length, length - 1);
    }
    wrefresh(win);
  }
  const int y = getcury(win);
  wmove(win, y < getmaxy(win) - 1 ? y + 1 : y, 0);
  wrefresh(win);
  echo();
}
