#include "harness/terminal.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

std::string terminfoString(const char* termName, const char* cap);

namespace {

// The terminal type the child is told it runs on. libvterm follows xterm
// closely enough that ncurses' xterm-256color description drives it.
constexpr const char* kTermName = "xterm-256color";

using Clock = std::chrono::steady_clock;

int msSince(Clock::time_point start) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Key sequences as the child's curses will decode them, from the same
// terminfo entry it reads (terminfo_keys.cpp).
std::string terminfoKey(const char* cap) { return terminfoString(kTermName, cap); }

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

Terminal::Terminal(LaunchOptions options) : rows_(options.rows), cols_(options.cols) {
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
  env["TERM"] = kTermName;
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
  pid_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ < 0) {
    ADD_FAILURE() << "forkpty: " << std::strerror(errno);
    master_ = -1;
    return;
  }
  if (pid_ == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    execvpe(cargv[0], cargv.data(), cenv.data());
    std::fprintf(stderr, "harness: cannot run %s: %s\n", cargv[0], std::strerror(errno));
    _exit(127);
  }
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

Terminal::~Terminal() {
  recordScreen("(end)");
  if (pid_ > 0 && !exited_) {
    reapChild(false);
    if (!exited_) {
      // forkpty made the child a session and group leader: this also
      // reaches the program when faketime started it.
      kill(-pid_, SIGKILL);
      kill(pid_, SIGKILL);
      reapChild(true);
    }
  }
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

void Terminal::key(const std::string& name) {
  static const std::map<std::string, const char*> kCaps = {
      {"Up", "kcuu1"},  {"Down", "kcud1"}, {"Left", "kcub1"},    {"Right", "kcuf1"},
      {"PgUp", "kpp"},  {"PgDn", "knp"},   {"Home", "khome"},    {"End", "kend"},
      {"Ins", "kich1"}, {"Del", "kdch1"},  {"Backspace", "kbs"}, {"BackTab", "kcbt"},
      {"F1", "kf1"},    {"F2", "kf2"},     {"F3", "kf3"},        {"F4", "kf4"},
      {"F5", "kf5"},    {"F6", "kf6"},     {"F7", "kf7"},        {"F8", "kf8"},
      {"F9", "kf9"},    {"F10", "kf10"},
  };
  if (name == "Enter") return send("\r");
  if (name == "Tab") return send("\t");
  if (name == "Escape") return send("\x1b");
  if (name == "Space") return send(" ");
  if (name.size() == 2 && name[0] == '^' && name[1] >= 'A' && name[1] <= 'Z')
    return send(std::string(1, static_cast<char>(name[1] - 'A' + 1)));
  auto it = kCaps.find(name);
  if (it == kCaps.end()) {
    ADD_FAILURE() << "harness: unknown key name " << name;
    return;
  }
  std::string seq = terminfoKey(it->second);
  if (seq.empty()) {
    ADD_FAILURE() << "harness: terminfo has no " << it->second << " for " << kTermName;
    return;
  }
  send(seq);
}

void Terminal::type(const std::string& text) { send(text); }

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

void Terminal::send(const std::string& bytes) {
  if (master_ < 0 || eof_) return;
  pump(0);
  recordScreen(bytes);
  writeAll(master_, bytes.data(), bytes.size());
}

bool Terminal::waitFor(const std::string& text, int timeoutMs) {
  const auto start = Clock::now();
  for (;;) {
    pump(0);
    if (screenText().find(text) != std::string::npos) return true;
    int left = timeoutMs - msSince(start);
    if (left <= 0) return false;
    pump(std::min(left, 20));
  }
}

bool Terminal::waitForRow(int r, const std::string& text, int timeoutMs) {
  const auto start = Clock::now();
  for (;;) {
    pump(0);
    if (row(r).find(text) != std::string::npos) return true;
    int left = timeoutMs - msSince(start);
    if (left <= 0) return false;
    pump(std::min(left, 20));
  }
}

bool Terminal::waitGone(const std::string& text, int timeoutMs) {
  const auto start = Clock::now();
  for (;;) {
    pump(0);
    if (screenText().find(text) == std::string::npos) return true;
    int left = timeoutMs - msSince(start);
    if (left <= 0) return false;
    pump(std::min(left, 20));
  }
}

void Terminal::waitQuiet(int quietMs, int timeoutMs) {
  const auto start = Clock::now();
  auto lastOutput = Clock::now();
  while (msSince(start) < timeoutMs) {
    if (pump(std::min(quietMs, 20)))
      lastOutput = Clock::now();
    else if (msSince(lastOutput) >= quietMs)
      return;
  }
}

std::string Terminal::text(int r, int col, int len) {
  pump(0);
  return rawText(r, col, len);
}

std::string Terminal::rawText(int r, int col, int len) {
  std::string out;
  if (!screen_) return out;
  for (int c = col; c < col + len && c < cols_; ++c) out += rawCell(r, c);
  return out;
}

std::string Terminal::cellChar(int r, int col) {
  pump(0);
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
  pump(0);
  return rawRow(r);
}

std::string Terminal::rawRow(int r) {
  std::string out = rawText(r, 0, cols_);
  rtrim(out);
  return out;
}

std::string Terminal::screenText() {
  pump(0);
  std::string out;
  for (int r = 0; r < rows_; ++r) {
    if (r) out += '\n';
    out += rawRow(r);
  }
  return out;
}

std::pair<int, int> Terminal::find(const std::string& needle) {
  pump(0);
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
  pump(0);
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
  pump(0);
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return {pos.row, pos.col};
}

int Terminal::beeps() {
  pump(0);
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

std::string Terminal::readFile(const std::string& name) const { return slurp(dir_ + "/" + name); }

bool Terminal::fileExists(const std::string& name) const {
  struct stat st {};
  return ::stat((dir_ + "/" + name).c_str(), &st) == 0;
}

void Terminal::writeFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(dir_ + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::unique_ptr<Terminal> startAtMainMenu(LaunchOptions options) {
  auto t = std::make_unique<Terminal>(std::move(options));
  if (!t->waitFor("< Press Any Key >")) {
    ADD_FAILURE() << "no title window:\n" << t->screenText();
    return t;
  }
  t->send(" ");
  // The notice window throws away keys typed before it is up, so press
  // again until the main menu shows.
  if (!t->waitFor("Rules material notice")) {
    ADD_FAILURE() << "no notice window:\n" << t->screenText();
    return t;
  }
  for (int i = 0; i < 3; ++i) {
    t->waitQuiet(50, 500);
    t->send(" ");
    if (t->waitFor("[ Main Menu ]", 1500)) return t;
  }
  ADD_FAILURE() << "no main menu:\n" << t->screenText();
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
