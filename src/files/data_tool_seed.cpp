#include "files/data_tool_seed.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>

#include "files/data_tool.h"
#include "files/roster_files.h"
#include "files/tool_file.h"

#ifndef SKIRMORA_EXAMPLES_DIR
#error "SKIRMORA_EXAMPLES_DIR names the installed sample campaign (set by CMakeLists.txt)"
#endif

namespace fs = std::filesystem;

namespace {

// What the program opens in a play directory with /t and the sample
// names; the texts they are built from stay where they are installed.
const char* const kRosterFiles[] = {"sample.pty", "sample.mon", "sample.xta"};
// The program loads at most 30 tables and skips a file above 65,535 bytes;
// nothing bigger belongs to a sample campaign.
constexpr size_t kMaxTables = 30;
constexpr size_t kMaxFileSize = 65535;

struct SeedFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

bool isTableName(const std::string& name) {
  return name.size() > 8 && name.compare(0, 4, "tab_") == 0 &&
         name.compare(name.size() - 4, 4, ".dat") == 0;
}

// Everything is read before DIR is made, so that a broken installation
// leaves no half-seeded directory.
bool readSampleCampaign(const std::string& examples, std::vector<SeedFile>& files,
                        std::string& error) {
  std::vector<std::string> names(std::begin(kRosterFiles), std::end(kRosterFiles));
  std::error_code ec;
  std::vector<std::string> tables;
  for (fs::directory_iterator it(examples, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!isTableName(name)) continue;
    if (tables.size() == kMaxTables) {
      error = examples + ": more than " + std::to_string(kMaxTables) + " tables";
      return false;
    }
    tables.push_back(name);
  }
  if (ec) {
    error = examples + ": cannot list the sample campaign: " + ec.message();
    return false;
  }
  std::sort(tables.begin(), tables.end());
  names.insert(names.end(), tables.begin(), tables.end());
  for (const std::string& name : names) {
    SeedFile file{name, {}};
    if (!readToolFile(examples + "/" + name, kMaxFileSize, file.bytes, error)) return false;
    files.push_back(std::move(file));
  }
  return true;
}

bool writeSeedFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) {
    error = path + ": cannot create: " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    done += static_cast<size_t>(n);
  }
  const int writeError = done < bytes.size() ? errno : 0;
  if (::close(fd) != 0 || writeError != 0) {
    error = path + ": cannot write: " + std::strerror(writeError ? writeError : errno);
    return false;
  }
  return true;
}

// Filled aside and renamed into place, so that an interrupted seed never
// leaves a half-filled play directory under DIR's name.
bool makeSeededDirectory(const std::string& dir, const std::vector<SeedFile>& files,
                         std::string& error) {
  std::error_code ec;
  const fs::path parent = fs::path(dir).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  std::string aside = dir + ".seeding.XXXXXX";
  if (ec || !mkdtemp(aside.data())) {
    error = dir + ": cannot create: " + (ec ? ec.message() : std::strerror(errno));
    return false;
  }
  bool ok = true;
  for (const SeedFile& f : files)
    if (!(ok = writeSeedFile(aside + "/" + f.name, f.bytes, error))) break;
  // mkdtemp made it private; a play directory is as open as any other.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (ok && ::chmod(aside.c_str(), 0777 & ~mask) != 0) {
    error = aside + ": cannot set its mode: " + std::strerror(errno);
    ok = false;
  }
  if (ok && std::rename(aside.c_str(), dir.c_str()) != 0) {
    error = dir + ": cannot create: " + std::strerror(errno);
    ok = false;
  }
  if (!ok) fs::remove_all(aside, ec);
  return ok;
}

}  // namespace

const char* installedExamplesDir() { return SKIRMORA_EXAMPLES_DIR; }

std::string parseSeedArguments(const std::vector<std::string>& args, SeedRequest& request) {
  std::vector<std::string> rest = args;
  std::string error;
  // Given again, the last --from stands.
  for (std::optional<std::string> from;; from.reset()) {
    if (!takeValueOption(rest, "--from", "a directory", from, error)) return error;
    if (!from) break;
    request.examples = *from;
  }
  for (const std::string& arg : rest) {
    if (!request.dir.empty() || arg.empty())
      return "seed takes DIR and, optionally, --from EXAMPLES";
    request.dir = arg;
  }
  if (request.dir.empty()) return "seed takes DIR and, optionally, --from EXAMPLES";
  // "camp/" names camp: the directory is made beside its parent's other
  // entries, never inside itself.
  while (request.dir.size() > 1 && request.dir.back() == '/') request.dir.pop_back();
  return "";
}

int seedPlayDirectory(const SeedRequest& request, std::ostream& out, std::ostream& err) {
  const std::string& dir = request.dir;
  struct stat st;
  if (::lstat(dir.c_str(), &st) == 0) {
    err << "skirmora-data: " << dir
        << " already exists; seed makes a new play directory and leaves this one as it is\n";
    return 2;
  }
  std::vector<SeedFile> files;
  std::string error;
  if (!readSampleCampaign(request.examples, files, error) ||
      !makeSeededDirectory(dir, files, error)) {
    err << "skirmora-data: " << error << "; nothing was made\n";
    return 1;
  }
  out << "made " << dir << " with the sample campaign; play it there with:\n"
      << "  cd " << dir << " && skirmora /t sample.pty sample.mon\n";
  return 0;
}
