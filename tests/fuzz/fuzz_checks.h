// What the fuzz targets share: a property that must hold (a failure is a
// report, like a sanitizer's), the printable-text property of everything
// the programs print from outside bytes, and a scratch file for running
// skirmora-data's commands on the input.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "temp_dir.h"

namespace fuzz {

inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

// Printable ASCII and newlines only: no byte of a file can move a
// terminal's cursor or change its state.
inline bool printable(std::string_view text) {
  for (unsigned char c : text)
    if (c != '\n' && (c < 0x20 || c > 0x7E)) return false;
  return true;
}

// A directory of this process, removed with what it holds at exit. In
// memory where the system has a place for it, since the tool's saves sync
// every file they write.
inline const TempDir& scratchDir() {
  static const TempDir dir(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  require(!dir.path().empty(), "a scratch directory can be made");
  return dir;
}

// A file `name` holding `bytes` in the scratch directory.
inline std::string scratchFile(std::span<const uint8_t> bytes, const std::string& name = "input") {
  const std::string path = scratchDir() / name;
  writeAll(path, std::string(bytes.begin(), bytes.end()));
  return path;
}

}  // namespace fuzz
