#include "files/set_aside.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "files/file_names.h"

namespace {

// Past this many files set aside in one second something else is wrong.
constexpr int kAttempts = 100;

}  // namespace

std::string setAsideName(const std::string& name, std::time_t written, int attempt) {
  std::tm fields{};
  localtime_r(&written, &fields);
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", fields.tm_year + 1900,
                fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
  std::string suffix = stamp;
  if (attempt > 0) suffix += "-" + std::to_string(attempt + 1);
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return name + suffix;
  return name.substr(0, dot) + suffix + name.substr(dot);
}

std::optional<std::string> setAside(const std::string& dir, const std::string& name) {
  const std::string from = pathIn(dir, name);
  struct stat st {};
  if (lstat(from.c_str(), &st) != 0) return std::nullopt;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string to = setAsideName(name, st.st_mtime, attempt);
    // A hard link never replaces what stands under the new name; the old
    // name goes once the link is there.
    const std::string target = pathIn(dir, to);
    if (link(from.c_str(), target.c_str()) == 0) {
      unlink(from.c_str());
      return to;
    }
    if (errno == EEXIST) continue;
    // A file system without hard links: a free name is looked for first.
    struct stat taken {};
    if (lstat(target.c_str(), &taken) == 0) continue;
    if (rename(from.c_str(), target.c_str()) == 0) return to;
    return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}
