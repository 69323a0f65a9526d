// What the fuzz targets share: a property that must hold (a failure is a
// report, like a sanitizer's), the printable-text property of everything
// the programs print from outside bytes, and a scratch file for running
// skirmora-data's commands on the input.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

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

// A directory of this process, removed with what it holds at exit.
inline const std::string& scratchDir() {
  static std::string dir;
  if (dir.empty()) {
    char pattern[] = "/tmp/skirmora-fuzz-XXXXXX";
    require(mkdtemp(pattern) != nullptr, "a scratch directory can be made");
    dir = pattern;
    std::atexit([] { std::filesystem::remove_all(scratchDir()); });
  }
  return dir;
}

// A file holding `bytes` in the scratch directory.
inline std::string scratchFile(std::span<const uint8_t> bytes) {
  const std::string path = scratchDir() + "/input";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace fuzz
