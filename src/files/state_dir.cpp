/*
 * Picks the user's state directory from two environment values and creates a directory path level
 * by level.
 */
#include "files/state_dir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

std::string stateDirectory(const char* xdgStateHome, const char* home) {
  // A relative XDG path is to be ignored, as the base directory rules say.
  if (xdgStateHome && xdgStateHome[0] == '/') return std::string(xdgStateHome) + "/skirmora";
  if (home && home[0] != '\0') return std::string(home) + "/.local/state/skirmora";
  return "";
}

std::string stateDirectory() {
  return stateDirectory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

int makeDirectories(const std::string& path) {
  if (path.empty()) return ENOENT;
  // For "/a/b" this makes "/a", then "/a/b"; starting at 1 keeps the leading slash from yielding
  // an empty step.
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '/') continue;
    const std::string step = path.substr(0, at);
    if (mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  // EEXIST is also what mkdir gives for a plain file, so only this check proves a directory.
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}
