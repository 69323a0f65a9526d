#include "harness/terminal.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <mutex>
#include <sstream>

#ifndef SKIRMORA_BUILD_DIR
#error "SKIRMORA_BUILD_DIR must name the build directory"
#endif

namespace {

// The user an unprivileged program runs as when the tests run as root.
constexpr uid_t kNobody = 65534;

using Clock = std::chrono::steady_clock;

int msSince(Clock::time_point start) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

void appendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void rtrim(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

bool writeAll(int fd, const char* data, size_t len) {
  while (len > 0) {
    ssize_t n = ::write(fd, data, len);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 50);
        continue;
      }
      return false;
    }
    data += n;
    len -= static_cast<size_t>(n);
  }
  return true;
}

// How long the harness waits for a busy program before it goes ahead
// anyway, and how long once a wait has run out (a hung program then fails
// its checks quickly instead of stalling every key).
constexpr int kBusyWaitMs = 5000;
constexpr int kStalledWaitMs = 100;
// Output the program wrote before it began to wait may still be on its way
// through the pseudo-terminal; it is taken in until none comes for this.
constexpr int kDrainMs = 3;
// A program blocked outside its key read this long is taken as waiting
// (on a pipe, a lock, a full terminal); shorter is the middle of a write
// or an fsync, after which it goes on with the key it has.
constexpr int kBlockedIdleMs = 200;

// What a process is doing, from /proc: blocked reading its terminal (the
// program waits for a key), busy (running, in a timed wait such as
// curses' escape delay, or in any other call), or blocked waiting for a
// child or a timer (a shell waiting for its command, a sleep), which no
// key of the test is waiting on.
enum class Activity { Reading, Busy, Blocked, Unknown };

Activity activityOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  std::string first, fd;
  if (!(in >> first)) return Activity::Unknown;
  if (first == "running") return Activity::Busy;
  std::string count, timeout;
  in >> fd >> count >> timeout;
  long nr = std::strtol(first.c_str(), nullptr, 10);
#if defined(__x86_64__)
  if (nr == 0 /* read */) return fd == "0x0" ? Activity::Reading : Activity::Blocked;
  // The program waits for a key in slices: a poll of its one input with a
  // timeout longer than the 25 ms it gives an escape sequence to complete.
  // Shorter polls are the middle of a key or curses looking ahead.
  if (nr == 7 /* poll */ && count == "0x1") {
    const long long ms = std::strtoll(timeout.c_str(), nullptr, 16);
    if (ms > 25 && ms < 0x80000000LL) return Activity::Reading;
  }
  // Only these waits are blocked on something no key of the test
  // brings: a shell waiting for its command, a sleep. In any other call
  // (a poll of the look-ahead, a write or a sync of a file, the resume
  // file's among them) the program is at work and its next wait for a key
  // is still to come.
  switch (nr) {
    case 34:   // pause
    case 35:   // nanosleep
    case 61:   // wait4
    case 130:  // rt_sigsuspend
    case 230:  // clock_nanosleep
    case 247:  // waitid
      return Activity::Blocked;
    default:
      return Activity::Busy;
  }
#else
  (void)nr;
  return Activity::Unknown;
#endif
}

long long bytesReadBy(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  long long value = 0;
  while (in >> name >> value)
    if (name == "rchar:") return value;
  return -1;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

struct TerminalCallbacks {
  static int bell(void* user) {
    ++static_cast<Terminal*>(user)->beeps_;
    return 1;
  }
  static void output(const char* s, size_t len, void* user) {
    // Replies the emulated terminal owes the program (cursor reports etc.).
    Terminal* t = static_cast<Terminal*>(user);
    if (t->master_ >= 0 && !t->exited_) writeAll(t->master_, s, len);
  }
};

namespace {
const VTermScreenCallbacks kScreenCallbacks = {
    nullptr, nullptr, nullptr, nullptr, &TerminalCallbacks::bell, nullptr, nullptr, nullptr};
}

Terminal::Terminal(LaunchOptions options)
    : rows_(options.rows),
      cols_(options.cols),
      term_(options.term),
      keepOutput_(options.keepOutput) {
  char tmpl[] = "/tmp/skirmora-e2e-XXXXXX";
  if (!mkdtemp(tmpl)) {
    ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
    return;
  }
  base_ = tmpl;
  dir_ = base_ + "/run";
  sanDir_ = base_ + "/san";
  mkdir(dir_.c_str(), 0700);
  mkdir(sanDir_.c_str(), 0700);
  launch(std::move(options));
}

void Terminal::restart(LaunchOptions options) {
  stopChild();
  if (keys_ >= 0 && keys_ != master_) close(keys_);
  if (master_ >= 0) close(master_);
  keys_ = master_ = -1;
  if (vt_) vterm_free(vt_);
  vt_ = nullptr;
  screen_ = nullptr;
  pid_ = -1;
  exited_ = eof_ = settled_ = stalled_ = false;
  status_ = -1;
  beeps_ = 0;
  bytes_ = settledBytes_ = 0;
  rcharTarget_ = -1;
  rows_ = options.rows;
  cols_ = options.cols;
  launch(std::move(options));
}

void Terminal::stopChild() {
  if (pid_ <= 0 || exited_) return;
  reapChild(false);
  if (exited_) return;
  // forkpty made the child a session and group leader: this also
  // reaches the program when faketime started it.
  kill(-pid_, SIGKILL);
  kill(pid_, SIGKILL);
  reapChild(true);
}

void Terminal::launch(LaunchOptions options) {
  for (const auto& [name, bytes] : options.files) writeFile(name, bytes);

  std::string program;
  if (options.program.empty())
    program = std::string(SKIRMORA_BUILD_DIR) + "/skirmora";
  else if (options.program.find('/') == std::string::npos)
    program = std::string(SKIRMORA_BUILD_DIR) + "/tests/" + options.program;
  else
    program = options.program;

  // The faketime wrapper keeps a semaphore named after its process ID and
  // cannot remove it when a test kills it; a later wrapper that gets the
  // same ID then refuses to start. Preloading the library needs none, so
  // the wrapper is only the fall-back where the library is not found.
  std::string fakeTimeLibrary;
  if (!options.fakeTime.empty()) {
    for (const char* library :
         {"/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1",
          "/usr/lib/faketime/libfaketime.so.1", "/usr/local/lib/faketime/libfaketime.so.1"})
      if (access(library, R_OK) == 0) {
        fakeTimeLibrary = library;
        break;
      }
  }
  std::vector<std::string> argv;
  if (!options.fakeTime.empty() && fakeTimeLibrary.empty()) {
    argv.push_back("faketime");
    argv.push_back(options.fakeTime);
  }
  argv.push_back(program);
  for (const std::string& a : options.args) argv.push_back(a);

  std::map<std::string, std::string> env;
  const char* path = std::getenv("PATH");
  env["PATH"] = path ? path : "/usr/local/bin:/usr/bin:/bin";
  env["HOME"] = dir_;
  env["TERM"] = options.term;
  env["LANG"] = "C.UTF-8";
  env["LC_ALL"] = "C.UTF-8";
  env["TZ"] = "UTC";
  // libfaketime is preloaded ahead of the ASan runtime; that is harmless.
  env["ASAN_OPTIONS"] = "log_path=" + sanDir_ + "/asan-log:detect_leaks=1:verify_asan_link_order=0";
  env["UBSAN_OPTIONS"] = "log_path=" + sanDir_ + "/ubsan-log:print_stacktrace=1:halt_on_error=1";
  if (!fakeTimeLibrary.empty()) {
    env["LD_PRELOAD"] = fakeTimeLibrary;
    env["FAKETIME"] = "@" + options.fakeTime;
  }
  for (const auto& [k, v] : options.env) env[k] = v;

  std::vector<std::string> envStrings;
  for (const auto& [k, v] : env) envStrings.push_back(k + "=" + v);
  std::vector<char*> cargv, cenv;
  for (std::string& s : argv) cargv.push_back(s.data());
  cargv.push_back(nullptr);
  for (std::string& s : envStrings) cenv.push_back(s.data());
  cenv.push_back(nullptr);

  vt_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &TerminalCallbacks::output, this);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);

  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows_);
  ws.ws_col = static_cast<unsigned short>(cols_);
  const std::string cwd = dir_;
  int keyPipe[2] = {-1, -1};
  if (options.keysByPipe && pipe2(keyPipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return;
  }
  stderrPath_ = options.stderrToFile ? base_ + "/stderr" : "";
  stdoutPath_ = options.stdoutToFile ? base_ + "/stdout" : "";
  if (options.unprivileged && geteuid() == 0) {
    // Root writes where the permission bits say no: the program runs as
    // nobody, in a tree that is nobody's.
    for (const std::string& d : {base_, dir_, sanDir_})
      if (chown(d.c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "chown " << d;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_))
      if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "chown";
  }
  pid_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ < 0) {
    ADD_FAILURE() << "forkpty: " << std::strerror(errno);
    master_ = -1;
    return;
  }
  if (pid_ == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    if (options.keysByPipe && dup2(keyPipe[0], STDIN_FILENO) < 0) _exit(126);
    if (options.ignoreHangup) ::signal(SIGHUP, SIG_IGN);
    if (options.unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(126);
    if (options.eraseChar >= 0) {
      termios modes{};
      if (tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_cc[VERASE] = static_cast<cc_t>(options.eraseChar);
        tcsetattr(STDIN_FILENO, TCSANOW, &modes);
      }
    }
    if (!stderrPath_.empty()) {
      const int fd = open(stderrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(126);
    }
    if (!stdoutPath_.empty()) {
      const int fd = open(stdoutPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(126);
    }
    if (options.fileSizeLimit > 0) {
      const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                         static_cast<rlim_t>(options.fileSizeLimit)};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    if (options.stdinClosed) close(STDIN_FILENO);
    execvpe(cargv[0], cargv.data(), cenv.data());
    std::fprintf(stderr, "harness: cannot run %s: %s\n", cargv[0], std::strerror(errno));
    _exit(127);
  }
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  keys_ = master_;
  if (options.keysByPipe) {
    close(keyPipe[0]);
    keys_ = keyPipe[1];
    fcntl(keys_, F_SETFL, fcntl(keys_, F_GETFL) | O_NONBLOCK);
  }
}

Terminal::~Terminal() {
  recordScreen("(end)");
  stopChild();
  if (keys_ >= 0 && keys_ != master_) close(keys_);
  if (master_ >= 0) close(master_);
  if (!sanDir_.empty()) {
    // A sanitizer writes its report as the process dies; give it a moment.
    for (int i = 0; i < 5; ++i) {
      reportSanitizerLogs();
      usleep(2000);
    }
  }
  if (vt_) vterm_free(vt_);
  if (!base_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(base_, ec);
  }
}

bool Terminal::pump(int waitMs) {
  if (master_ < 0 || eof_) {
    if (waitMs > 0) usleep(static_cast<useconds_t>(waitMs) * 1000);
    return false;
  }
  pollfd p{master_, POLLIN, 0};
  int r = ::poll(&p, 1, waitMs);
  if (r <= 0) return false;
  bool got = false;
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) {
      if (const char* trace = std::getenv("HARNESS_TRACE")) {
        std::ofstream(trace, std::ios::app | std::ios::binary).write(buf, n);
      }
      vterm_input_write(vt_, buf, static_cast<size_t>(n));
      if (keepOutput_) output_.append(buf, static_cast<size_t>(n));
      bytes_ += static_cast<size_t>(n);
      lastOutputAt_ = Clock::now();
      got = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) break;
    eof_ = true;  // EIO: the last holder of the slave side is gone
    break;
  }
  return got;
}

void Terminal::reapChild(bool block) {
  if (pid_ <= 0 || exited_) return;
  int st = 0;
  pid_t r = waitpid(pid_, &st, block ? 0 : WNOHANG);
  if (r == pid_) {
    exited_ = true;
    if (WIFEXITED(st))
      status_ = WEXITSTATUS(st);
    else if (WIFSIGNALED(st))
      status_ = 128 + WTERMSIG(st);
  }
}

void Terminal::reportSanitizerLogs() {
  DIR* d = opendir(sanDir_.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.rfind("asan-log", 0) != 0 && name.rfind("ubsan-log", 0) != 0) continue;
    bool seen = false;
    for (const std::string& r : reportedLogs_) seen = seen || r == name;
    if (seen) continue;
    std::string text = slurp(sanDir_ + "/" + name);
    if (text.empty()) continue;  // still being written; next pass
    reportedLogs_.push_back(name);
    ADD_FAILURE() << "sanitizer report " << name << ":\n" << text;
  }
  closedir(d);
}

std::string keySequence(const std::string& term, const std::string& name) {
  static const std::map<std::string, const char*> kCaps = {
      {"Up", "kcuu1"},  {"Down", "kcud1"}, {"Left", "kcub1"},    {"Right", "kcuf1"},
      {"PgUp", "kpp"},  {"PgDn", "knp"},   {"Home", "khome"},    {"End", "kend"},
      {"Ins", "kich1"}, {"Del", "kdch1"},  {"Backspace", "kbs"}, {"BackTab", "kcbt"},
      {"F1", "kf1"},    {"F2", "kf2"},     {"F3", "kf3"},        {"F4", "kf4"},
      {"F5", "kf5"},    {"F6", "kf6"},     {"F7", "kf7"},        {"F8", "kf8"},
      {"F9", "kf9"},    {"F10", "kf10"},
  };
  if (name == "Enter") return "\r";
  if (name == "Tab") return "\t";
  if (name == "Escape") return "\x1b";
  if (name == "Space") return " ";
  if (name.size() == 2 && name[0] == '^' && name[1] >= 'A' && name[1] <= 'Z')
    return std::string(1, static_cast<char>(name[1] - 'A' + 1));
  // What terminals send for a key their description leaves out: the
  // keypad's Enter in keypad mode, the editing keys as VT220s send them.
  static const std::map<std::string, const char*> kCommon = {
      {"KpEnter", "\x1bOM"}, {"Home", "\x1b[1~"}, {"End", "\x1b[4~"},  {"Ins", "\x1b[2~"},
      {"Del", "\x1b[3~"},    {"PgUp", "\x1b[5~"}, {"PgDn", "\x1b[6~"}, {"BackTab", "\x1b[Z"},
  };
  std::string own;
  if (name == "KpEnter")
    own = terminfoString(term, "kent");
  else if (auto it = kCaps.find(name); it != kCaps.end())
    own = terminfoString(term, it->second);
  else
    return "";
  if (own.empty())
    if (auto it = kCommon.find(name); it != kCommon.end()) own = it->second;
  return own;
}

void Terminal::key(const std::string& name) {
  const std::string seq = keySequence(term_, name);
  if (seq.empty()) {
    ADD_FAILURE() << "harness: no key " << name << " for " << term_;
    return;
  }
  send(seq);
}

// Each character is a key of its own: the next waits until the program
// has taken the one before, as it would from a typist.
void Terminal::type(const std::string& text) {
  for (char c : text) writeKey(std::string(1, c));
}

void Terminal::recordScreen(const std::string& next) {
  const char* dir = std::getenv("HARNESS_SCREENS");
  if (!dir || master_ < 0) return;
  waitQuiet(40, 2000);
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside";
  for (char& c : name)
    if (c == '/') c = '_';
  std::ofstream out(std::string(dir) + "/" + name, std::ios::app | std::ios::binary);
  out << "-- before";
  for (unsigned char c : next) out << ' ' << static_cast<int>(c);
  const auto [cursorRow, cursorCol] = cursor();
  out << "\n-- cursor " << cursorRow << ' ' << cursorCol << '\n';
  for (int r = 0; r < rows_; ++r) {
    std::string attrs;
    for (int c = 0; c < cols_; ++c) {
      const CellAttr a = attr(r, c);
      attrs += static_cast<char>('a' + (a.bold | a.reverse << 1 | a.blink << 2 | a.underline << 3));
    }
    out << rawRow(r) << '\n' << attrs << '\n';
  }
}

void Terminal::signal(int signo) {
  pump(0);
  if (pid_ > 0 && !exited_) kill(pid_, signo);
  settled_ = false;
}

void Terminal::resize(int rows, int cols) {
  pump(0);
  rows_ = rows;
  cols_ = cols;
  if (vt_) vterm_set_size(vt_, rows, cols);
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  // The kernel tells the program with SIGWINCH, as a terminal window does.
  if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &ws);
  settled_ = false;
}

void Terminal::closeTerminal() {
  pump(0);
  if (keys_ == master_) keys_ = -1;
  if (master_ >= 0) close(master_);
  master_ = -1;
  eof_ = true;
}

void Terminal::closeKeyboard() {
  if (keys_ >= 0 && keys_ != master_) close(keys_);
  keys_ = -1;
}

std::string Terminal::stderrText() const {
  return stderrPath_.empty() ? std::string() : slurp(stderrPath_);
}

std::string Terminal::stdoutText() const {
  return stdoutPath_.empty() ? std::string() : slurp(stdoutPath_);
}

void Terminal::writeToTerminal(const std::string& bytes) {
  if (master_ < 0) return;
  const char* name = ptsname(master_);
  const int fd = name ? open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC) : -1;
  if (fd < 0) {
    ADD_FAILURE() << "harness: the terminal cannot be opened: " << std::strerror(errno);
    return;
  }
  writeAll(fd, bytes.data(), bytes.size());
  close(fd);
  settled_ = false;
}

TerminalModes Terminal::terminalModes() {
  pump(0);
  termios modes{};
  if (master_ < 0 || tcgetattr(master_, &modes) != 0) {
    ADD_FAILURE() << "harness: the terminal's modes cannot be read";
    return {false, false};
  }
  return {(modes.c_lflag & ECHO) != 0, (modes.c_lflag & ICANON) != 0};
}

void Terminal::send(const std::string& bytes) { writeKey(bytes); }

void Terminal::writeKey(const std::string& bytes) {
  if (keys_ < 0 || eof_) return;
  bool reading = false;
  long long rchar = -1;
  const auto start = Clock::now();
  const int timeoutMs = stalled_ ? kStalledWaitMs : kBusyWaitMs;
  for (;;) {
    if (idleNow(&reading, &rchar)) {
      stalled_ = false;
      break;
    }
    if (msSince(start) >= timeoutMs) {
      stalled_ = true;
      break;
    }
    pump(1);
  }
  recordScreen(bytes);
  if (beforeKey) beforeKey(bytes);
  writeAll(keys_, bytes.data(), bytes.size());
  // A program blocked reading takes at least the first byte: until it
  // has, it is not waiting for the next key, though it may look so while
  // the bytes are still on their way through the pseudo-terminal.
  rcharTarget_ = reading && rchar >= 0 ? rchar + 1 : -1;
  settled_ = false;
}

bool Terminal::idleNow(bool* reading, long long* rchar) {
  reapChild(false);
  if (pid_ <= 0 || exited_ || eof_) return true;
  // The count of bytes read is taken before the state and again after it:
  // a program seen blocked in its wait for a key may wake, read the key
  // it was sent and go on to work (and flush what is typed ahead) before
  // the second look. Only the same count both times, with the key in,
  // is a program still waiting.
  const long long before = bytesReadBy(pid_);
  if (before >= 0 && before < rcharTarget_) {
    blockedSince_.reset();
    return false;
  }
  const Activity activity = activityOf(pid_);
  if (activity != Activity::Blocked) blockedSince_.reset();
  switch (activity) {
    case Activity::Busy:
      return false;
    case Activity::Blocked:
      if (!blockedSince_) blockedSince_ = Clock::now();
      if (msSince(*blockedSince_) < kBlockedIdleMs) return false;
      rcharTarget_ = -1;
      return true;
    case Activity::Unknown:
      rcharTarget_ = -1;
      return true;
    case Activity::Reading:
      break;
  }
  const long long read = bytesReadBy(pid_);
  if (read != before || (read >= 0 && read < rcharTarget_)) return false;
  rcharTarget_ = -1;
  if (reading) *reading = true;
  if (rchar) *rchar = read;
  return true;
}

bool Terminal::waitIdle(int timeoutMs) {
  const auto start = Clock::now();
  for (;;) {
    pump(0);
    if (idleNow()) {
      while (pump(kDrainMs)) {
      }
      settled_ = true;
      settledBytes_ = bytes_;
      stalled_ = false;
      return true;
    }
    if (msSince(start) >= timeoutMs) {
      if (timeoutMs >= kBusyWaitMs) stalled_ = true;
      settled_ = false;
      return false;
    }
    pump(1);
  }
}

bool Terminal::settle(int timeoutMs) {
  pump(0);
  if (settled_ && settledBytes_ == bytes_ && idleNow()) return true;
  if (timeoutMs < 0) timeoutMs = stalled_ ? kStalledWaitMs : kBusyWaitMs;
  return waitIdle(timeoutMs);
}

bool Terminal::rawShows(const std::string& text, int r) {
  if (r >= 0) return rawRow(r).find(text) != std::string::npos;
  return rawScreenText().find(text) != std::string::npos;
}

bool Terminal::rawGone(const std::string& text, int r) { return !rawShows(text, r); }

// Polls the screen as the program draws; what it waits for counts once the
// program has finished drawing and it still stands.
bool Terminal::waitUntil(bool (Terminal::*shown)(const std::string&, int), const std::string& text,
                         int r, int timeoutMs) {
  const auto start = Clock::now();
  for (;;) {
    pump(0);
    if ((this->*shown)(text, r)) {
      if (!settle(std::max(timeoutMs - msSince(start), kStalledWaitMs)) || (this->*shown)(text, r))
        return (this->*shown)(text, r);
    }
    int left = timeoutMs - msSince(start);
    if (left <= 0) return false;
    pump(std::min(left, 20));
  }
}

bool Terminal::waitFor(const std::string& text, int timeoutMs) {
  return waitUntil(&Terminal::rawShows, text, -1, timeoutMs);
}

bool Terminal::waitForRow(int r, const std::string& text, int timeoutMs) {
  return waitUntil(&Terminal::rawShows, text, r, timeoutMs);
}

bool Terminal::waitGone(const std::string& text, int timeoutMs) {
  return waitUntil(&Terminal::rawGone, text, -1, timeoutMs);
}

// Quiet means the program waits for a key and has written nothing for
// `quietMs`.
void Terminal::waitQuiet(int quietMs, int timeoutMs) {
  const auto start = Clock::now();
  auto lastOutput = Clock::now();
  while (msSince(start) < timeoutMs) {
    if (pump(std::min(quietMs, 20)))
      lastOutput = Clock::now();
    else if (msSince(lastOutput) >= quietMs && idleNow())
      return;
  }
}

std::string Terminal::output() {
  settle();
  return output_;
}

std::string Terminal::text(int r, int col, int len) {
  settle();
  return rawText(r, col, len);
}

std::string Terminal::rawText(int r, int col, int len) {
  std::string out;
  if (!screen_) return out;
  for (int c = col; c < col + len && c < cols_; ++c) out += rawCell(r, c);
  return out;
}

std::string Terminal::cellChar(int r, int col) {
  settle();
  return rawCell(r, col);
}

std::string Terminal::rawCell(int r, int col) {
  if (!screen_ || r < 0 || r >= rows_ || col < 0 || col >= cols_) return "";
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{r, col}, &cell);
  if (cell.chars[0] == 0) return " ";
  if (cell.chars[0] == static_cast<uint32_t>(-1)) return "";  // right half of a wide character
  std::string out;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i)
    appendUtf8(out, cell.chars[i]);
  return out;
}

std::string Terminal::row(int r) {
  settle();
  return rawRow(r);
}

std::string Terminal::rawRow(int r) {
  std::string out = rawText(r, 0, cols_);
  rtrim(out);
  return out;
}

std::string Terminal::screenText() {
  settle();
  return rawScreenText();
}

std::string Terminal::rawScreenText() {
  std::string out;
  for (int r = 0; r < rows_; ++r) {
    if (r) out += '\n';
    out += rawRow(r);
  }
  return out;
}

std::pair<int, int> Terminal::find(const std::string& needle) {
  settle();
  for (int r = 0; r < rows_; ++r) {
    // Map byte offsets of the row back to cell columns.
    std::string line;
    std::vector<int> colOfByte;
    for (int c = 0; c < cols_; ++c) {
      std::string ch = rawCell(r, c);
      for (size_t i = 0; i < ch.size(); ++i) colOfByte.push_back(c);
      line += ch;
    }
    size_t at = line.find(needle);
    if (at != std::string::npos) return {r, colOfByte[at]};
  }
  return {-1, -1};
}

CellAttr Terminal::attr(int r, int col) {
  CellAttr a{false, false, false, false};
  if (!screen_ || r < 0 || r >= rows_ || col < 0 || col >= cols_) return a;
  settle();
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{r, col}, &cell);
  a.bold = cell.attrs.bold;
  a.reverse = cell.attrs.reverse;
  a.blink = cell.attrs.blink;
  a.underline = cell.attrs.underline != 0;
  return a;
}

std::pair<int, int> Terminal::cursor() {
  if (!vt_) return {-1, -1};
  settle();
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return {pos.row, pos.col};
}

int Terminal::beeps() {
  settle();
  return beeps_;
}

int Terminal::waitExit(int timeoutMs) {
  const auto start = Clock::now();
  for (;;) {
    pump(0);
    reapChild(false);
    if (exited_) break;
    int left = timeoutMs - msSince(start);
    if (left <= 0) return -1;
    pump(std::min(left, 20));
  }
  // Take in the last output (a message printed after the screen closed).
  for (int i = 0; i < 10 && !eof_; ++i)
    if (!pump(10)) break;
  reportSanitizerLogs();
  return status_;
}

const std::string& Terminal::dir() const { return dir_; }

std::string Terminal::readFile(const std::string& name) {
  settle();
  return slurp(dir_ + "/" + name);
}

bool Terminal::fileExists(const std::string& name) {
  settle();
  struct stat st {};
  return ::stat((dir_ + "/" + name).c_str(), &st) == 0;
}

void Terminal::writeFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(dir_ + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool pressToNotice(Terminal& t) {
  if (!t.waitFor("< Press Any Key >")) {
    ADD_FAILURE() << "no title window:\n" << t.screenText();
    return false;
  }
  t.send(" ");
  if (!t.waitFor("Rules material notice")) {
    ADD_FAILURE() << "no notice window:\n" << t.screenText();
    return false;
  }
  return true;
}

bool pressPastTitle(Terminal& t, const std::string& until) {
  // The notice window throws away keys typed before it is up, so press
  // again until the main menu shows.
  if (!pressToNotice(t)) return false;
  for (int i = 0; i < 3; ++i) {
    t.waitQuiet(50, 500);
    t.send(" ");
    if (t.waitFor(until, 1500)) return true;
  }
  ADD_FAILURE() << "no " << until << ":\n" << t.screenText();
  return false;
}

std::unique_ptr<Terminal> startAtMainMenu(LaunchOptions options) {
  auto t = std::make_unique<Terminal>(std::move(options));
  pressPastTitle(*t);
  return t;
}

std::unique_ptr<Terminal> startPastNotice(LaunchOptions options) {
  auto t = std::make_unique<Terminal>(std::move(options));
  if (!pressToNotice(*t)) return t;
  t->waitQuiet(50, 500);
  t->send(" ");
  if (!t->waitGone("Rules material notice"))
    ADD_FAILURE() << "the notice window stays:\n" << t->screenText();
  return t;
}

void openCalcXpFromRoundMenu(Terminal& t) {
  t.type("E");
  t.waitQuiet();
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("[ Main Menu ]")) << t.screenText();
  t.type("C");
  t.waitQuiet();
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("Grand Total")) << t.screenText();
}
