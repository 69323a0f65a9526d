// End-to-end test harness: runs a program in a pseudo-terminal and keeps a
// libvterm screen of what it drew, so tests can type keys and read cells.
//
// Screen text is returned UTF-8 encoded, one cell per character, so box
// characters compare with "┌", "─", "╔" and so on. Because those take
// several bytes, a byte index into row() is not a column: use text(),
// find() or cellChar() when columns matter.
//
// The harness keeps in step with the program, so that no test depends on
// how fast the machine is: a key goes out only once the program is
// waiting for one (blocked reading its terminal, every earlier key taken
// in, so a prompt's flush of typed-ahead keys has already happened), and
// every read of the screen, and every wait once it has seen what it waits
// for, first lets the program finish with the keys sent so far and takes
// in all it wrote. A program that is busy for seconds is waited for only
// so long; then the harness falls back to sending and reading at once.
//
// HARNESS_TRACE=<file> in the test's environment appends the program's
// raw output to that file, for looking at what curses sent;
// HARNESS_SCREENS=<dir> records every settled screen (recordScreen).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct LaunchOptions {
  std::vector<std::string> args{};           // program arguments
  std::map<std::string, std::string> env{};  // extra environment
  std::map<std::string, std::string>
      files{};             // name -> bytes, written into the temp dir before start
  std::string fakeTime{};  // e.g. "2026-01-01 10:00:00": run under faketime, TZ=UTC
  std::string
      program{};  // "" = build/skirmora; else a name like "test-formdemo" (build/tests/) or a path
  int rows = 25, cols = 80;  // terminal size
  // The keys reach the program through a pipe on its standard input
  // instead of the terminal, so that closeKeyboard() can give it an end of
  // file while the screen stays; the terminal's own modes are still set by
  // the program on its output.
  bool keysByPipe = false;
  bool ignoreHangup = false;  // started as nohup starts it: SIGHUP ignored
  bool stderrToFile = false;  // standard error apart from the screen: stderrText()
  bool stdoutToFile = false;  // standard output into a file, not the terminal: stdoutText()
  bool stdinClosed = false;   // started with standard input closed, as by `<&-`
  long fileSizeLimit = 0;     // bytes: a file-size limit as `ulimit -f` sets one; 0 = none
  // Run as an ordinary user (nobody) when the tests run as root, so that
  // a directory without write permission is one the program cannot write.
  bool unprivileged = false;
  // The terminal type the program is told it runs on (TERM), and the one
  // whose key strings key() sends. libvterm follows xterm; the other common
  // descriptions drive it closely enough for the screens the tests read.
  std::string term = "xterm-256color";
  int eraseChar = -1;       // the terminal's erase character (stty erase); -1: the pty's own
  bool keepOutput = false;  // keep every byte the program writes: output()
};

// A string capability of a terminal description ("" when it has none).
std::string terminfoString(const std::string& termName, const char* cap);
// Every key string the description gives (its k... capabilities).
std::vector<std::string> keyCapabilityStrings(const std::string& termName);
// What key() sends for `name` under `term`; "" when there is none.
std::string keySequence(const std::string& term, const std::string& name);

// The terminal's line modes, as the program left them.
struct TerminalModes {
  bool echo, canonical;
};

struct CellAttr {
  bool bold, reverse, blink, underline;  // standout shows as reverse
};

class Terminal {
 public:
  explicit Terminal(
      LaunchOptions options = {});  // new temp dir, forkpty, 80x25, TERM set; starts the program
  ~Terminal();  // kills the child if alive, reports sanitizer logs as failures, removes the dir
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // "Enter" "Tab" "BackTab" "Up" "Down" "Left" "Right" "PgUp" "PgDn" "Home"
  // "End" "Ins" "Del" "Backspace" "Escape" "Space" "F1".."F10", "^A".."^Z",
  // "KpEnter" (the keypad's Enter); sequences from the terminfo entry of
  // LaunchOptions::term, and where it has none for the keypad's Enter or an
  // editing key, the string terminals commonly send (ESC O M in keypad
  // mode, the VT220's ESC [ 4 ~ for End, ...). An unknown name, or one the
  // terminal has no string for, fails the test.
  void key(const std::string& name);
  void type(const std::string& text);   // literal characters
  void send(const std::string& bytes);  // raw bytes

  // Until the program waits for a key (or has ended) and all it wrote
  // is in; false when it is still busy after `timeoutMs`.
  bool waitIdle(int timeoutMs = 5000);
  bool waitFor(const std::string& text, int timeoutMs = 3000);  // text anywhere on the screen
  bool waitForRow(int row, const std::string& text, int timeoutMs = 3000);
  bool waitGone(const std::string& text, int timeoutMs = 3000);
  void waitQuiet(int quietMs = 150, int timeoutMs = 3000);  // until no output for quietMs

  std::string row(int r);                       // row text, all columns, trailing blanks trimmed
  std::string screenText();                     // all rows joined with '\n'
  std::string text(int row, int col, int len);  // `len` cells from (row, col), untrimmed
  std::string cellChar(int row, int col);       // one cell as UTF-8 (" " when blank)
  std::pair<int, int> find(
      const std::string& text);  // first (row, col) of text, (-1, -1) if absent
  CellAttr attr(int row, int col);
  std::pair<int, int> cursor();                    // row, col
  int beeps();                                     // BEL characters received so far
  size_t bytesReceived() const { return bytes_; }  // bytes the program wrote so far
  std::string output();  // every byte it wrote so far (LaunchOptions::keepOutput)
  // When the harness took in the program's latest output (the benchmarks
  // time a key to the screen settling by it).
  std::chrono::steady_clock::time_point lastOutputAt() const { return lastOutputAt_; }

  // Exit status (0..255; 128 + signal when killed), -1 on timeout.
  int waitExit(int timeoutMs = 5000);
  bool exited() const { return exited_; }
  const std::string& dir() const;  // the temp dir (the program's cwd)
  // Both first let the program finish with the keys sent so far.
  std::string readFile(const std::string& name);
  bool fileExists(const std::string& name);
  void writeFile(const std::string& name, const std::string& bytes) const;

  void signal(int signo);           // sends `signo` to the program
  void resize(int rows, int cols);  // the window resized: the pty's size and the screen's
  void closeTerminal();             // the window closed: the master side goes, a hang-up
  void closeKeyboard();             // end of file on the key pipe (keysByPipe)
  std::string stderrText() const;   // what the program wrote on standard error (stderrToFile)
  std::string stdoutText() const;   // what the program wrote on standard output (stdoutToFile)
  // Writes on the terminal as another program on it would (a shell
  // printing while the program is stopped): the screen shows it.
  void writeToTerminal(const std::string& bytes);
  // Ends the program if it still runs (SIGKILL) and starts a new one in
  // the same directory, on a fresh terminal; `options.files` are written
  // there first.
  void restart(LaunchOptions options);
  TerminalModes terminalModes();  // of the pty; also after the program has exited

  int rows() const { return rows_; }
  int cols() const { return cols_; }

  // Called with each key's bytes once the program waits for it, just
  // before it goes out: the kill tests record the keys of a fight here.
  std::function<void(const std::string& bytes)> beforeKey;

 private:
  void launch(LaunchOptions options);
  void stopChild();
  // Reads what the child wrote for up to `waitMs`; true when bytes arrived.
  bool pump(int waitMs);
  // Whether the program waits for a key now; `reading` says it is blocked
  // reading the terminal, with `rchar` its count of bytes read so far.
  bool idleNow(bool* reading = nullptr, long long* rchar = nullptr);
  // Before a read of the screen: waitIdle unless nothing happened since
  // it last came true (-1: the usual wait).
  bool settle(int timeoutMs = -1);
  bool waitUntil(bool (Terminal::*shown)(const std::string&, int), const std::string& text, int row,
                 int timeoutMs);
  bool rawShows(const std::string& text, int row);  // row -1: anywhere
  bool rawGone(const std::string& text, int row);
  void writeKey(const std::string& bytes);
  void reapChild(bool block);
  void reportSanitizerLogs();
  // With HARNESS_SCREENS=<dir>: waits for the screen to settle and appends
  // it (text, attributes, cursor) to <dir>/<suite>.<test>, before every key
  // and at the end, so that two builds' screens can be compared.
  void recordScreen(const std::string& next);
  // Screen reads without taking in new output first.
  std::string rawCell(int row, int col);
  std::string rawText(int row, int col, int len);
  std::string rawRow(int row);
  std::string rawScreenText();

  int rows_, cols_;
  std::string term_;
  bool keepOutput_ = false;
  std::string output_;
  std::string base_;  // temp root: run/ is the cwd, san/ takes sanitizer logs
  std::string dir_;
  std::string sanDir_;
  int master_ = -1;
  int keys_ = -1;  // where keys are written: the master, or the key pipe
  std::string stderrPath_;
  std::string stdoutPath_;
  pid_t pid_ = -1;
  bool exited_ = false;
  bool eof_ = false;
  int status_ = -1;
  int beeps_ = 0;
  size_t bytes_ = 0;
  long long rcharTarget_ = -1;  // the program has read a key sent when it reaches this
  // Since when the program has been blocked outside its key read, if it is.
  std::optional<std::chrono::steady_clock::time_point> blockedSince_;
  bool settled_ = false;     // idle seen, and all it wrote taken in ...
  size_t settledBytes_ = 0;  // ... when this much had come
  bool stalled_ = false;     // the last wait for idle ran out
  std::chrono::steady_clock::time_point lastOutputAt_{};
  std::vector<std::string> reportedLogs_;
  struct VTerm* vt_ = nullptr;
  struct VTermScreen* screen_ = nullptr;

  friend struct TerminalCallbacks;
};

// Presses past the title window of a skirmora just started until the
// notice window shows (a failure is reported: false).
bool pressToNotice(Terminal& t);
// Presses past the title and notice windows of a skirmora just started
// until `until` shows (a failure is reported: false).
bool pressPastTitle(Terminal& t, const std::string& until = "[ Main Menu ]");
// Starts skirmora and presses past the title and notice windows to the main menu.
std::unique_ptr<Terminal> startAtMainMenu(LaunchOptions options = {});
// Starts skirmora and presses past the title and notice windows only, to
// what comes before the main menu (the start-up messages' key wait).
std::unique_ptr<Terminal> startPastNotice(LaunchOptions options);

// From the Round Menu: "Exit", then "Calc XP" on the main menu, until its
// grand total shows (a failure is reported; wrap the call in
// ASSERT_NO_FATAL_FAILURE).
void openCalcXpFromRoundMenu(Terminal& t);
