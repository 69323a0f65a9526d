// What the key reader decides without the screen: the terminal size the
// program needs, the notice shown while the terminal is smaller, the exit
// status of an end that did not come through Quit, and how the bytes of a
// character or of an escape sequence hang together.
#pragma once

#include <string>
#include <vector>

constexpr int kNeededLines = 25;
constexpr int kNeededCols = 80;

bool terminalFits(int lines, int cols);

struct NoticeLine {
  int row;
  int col;
  std::string text;
};

// The notice for a terminal of `lines` by `cols`: what is needed and what
// it has, word-wrapped to the width, centred, and cut to what fits.
std::vector<NoticeLine> sizeNotice(int lines, int cols);

// 128 + the signal's number. A keyboard that is gone for good (0) ends as
// a hangup does.
int endingStatus(int signo);

// The codes the key reader gives besides the terminal's characters and
// curses' key codes, above every code curses hands out: a character
// outside ASCII, all its bytes read as one key (no line or field of the
// program takes one), and a key whose escape sequence the terminal's
// description does not know, all its bytes read and dropped.
constexpr int kKeyNonAscii = 0x10000;
constexpr int kKeyUnknown = 0x10001;

// The number of bytes of the UTF-8 character that starts with `lead`: 1
// for ASCII, 2 to 4 for a lead byte, 0 for a byte no character starts
// with (a continuation byte, an overlong or out-of-range lead).
int utf8Length(int lead);
bool isUtf8Continuation(int byte);

// The bytes after an ESC that the terminal's description did not make a
// key of: a control sequence (ESC [, parameters, intermediates, a final
// byte) or a single-shift (ESC O, a final byte) is one key. `take` says
// whether the byte belongs to the sequence; `done` whether it is complete.
class EscapeSequence {
 public:
  bool take(int byte);
  bool done() const { return state_ == State::Done; }

 private:
  enum class State { Start, Parameters, Intermediates, SingleShift, Done };
  State state_ = State::Start;
};
