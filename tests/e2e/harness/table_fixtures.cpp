/*
 * Runs the skirmora-data binary as a child process and hands back its exit status and captured
 * output, then uses that runner to turn text fixtures into binary tables. Tables are built either
 * straight into a caller's directory or through a scratch directory into memory, where they are
 * cached by name. A fixture that does not build is a non-fatal test failure, so callers still get
 * a value back.
 */
#include "harness/table_fixtures.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string makeTempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "skirmora-data-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so tmpl then holds the real path.
  if (!mkdtemp(tmpl.data())) return "";
  return tmpl;
}

}  // namespace

ToolRun runSkirmoraData(const std::vector<std::string>& args, const std::string& cwd) {
  ToolRun run;
  std::string capture = makeTempDir();
  if (capture.empty()) {
    ADD_FAILURE() << "cannot make a temp dir";
    return run;
  }
  std::string outPath = capture + "/out", errPath = capture + "/err";
  std::string program = std::string(SKIRMORA_BUILD_DIR) + "/skirmora-data";
  std::vector<char*> argv;
  argv.push_back(program.data());
  // execv takes pointers to mutable characters, so the arguments are copied; the vector must not
  // grow once its pointers are taken.
  std::vector<std::string> copies(args);
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    // The child leaves with _exit so that it neither runs the test process's exit handlers nor
    // flushes its inherited stdio buffers; 126 marks failed setup, 127 a failed execv.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    int in = open("/dev/null", O_RDONLY);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (pid > 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal gives -1, like one that never started.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  run.out = slurp(outPath);
  run.err = slurp(errPath);
  std::error_code ec;
  std::filesystem::remove_all(capture, ec);
  if (run.err.find("Sanitizer") != std::string::npos ||
      run.err.find("runtime error:") != std::string::npos)
    ADD_FAILURE() << "skirmora-data sanitizer report:\n" << run.err;
  return run;
}

std::string tableFixturePath(const std::string& name) {
  return std::string(SKIRMORA_SOURCE_DIR) + "/tests/fixtures/tables/" + name + ".txt";
}

std::string tableFixtureBytes(const std::string& name) {
  // Only successful builds are stored, so a broken fixture is rebuilt and reported at every
  // request.
  static std::map<std::string, std::string> built;
  if (auto it = built.find(name); it != built.end()) return it->second;
  std::string dir = makeTempDir();
  if (dir.empty()) {
    ADD_FAILURE() << "cannot make a temp dir";
    return "";
  }
  ToolRun run = runSkirmoraData({"table", "build", tableFixturePath(name), dir + "/table.dat"});
  std::string bytes = slurp(dir + "/table.dat");
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  if (run.status != 0) {
    ADD_FAILURE() << "fixture " << name << " does not build:\n" << run.err;
    return "";
  }
  built[name] = bytes;
  return bytes;
}

void addTableFixtures(LaunchOptions& options, const std::vector<std::string>& names) {
  for (const auto& name : names) options.files["tab_" + name + ".dat"] = tableFixtureBytes(name);
}

bool buildTableFixture(const std::string& name, const std::string& dir, const std::string& file) {
  // No cwd is passed on, so a relative dir is resolved against the test process's own directory.
  std::string target = dir + "/" + (file.empty() ? "tab_" + name + ".dat" : file);
  ToolRun run = runSkirmoraData({"table", "build", tableFixturePath(name), target});
  if (run.status != 0) ADD_FAILURE() << "fixture " << name << " does not build:\n" << run.err;
  return run.status == 0;
}
