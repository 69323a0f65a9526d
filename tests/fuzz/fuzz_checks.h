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
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
inline const std::string& scratchDir() {
  static std::string dir;
  if (dir.empty()) {
    std::string pattern =
        std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/skirmora-fuzz-XXXXXX";
    require(mkdtemp(pattern.data()) != nullptr, "a scratch directory can be made");
    dir = pattern;
    std::atexit([] { std::filesystem::remove_all(scratchDir()); });
  }
  return dir;
}

// A file `name` holding `bytes` in the scratch directory.
inline std::string scratchFile(std::span<const uint8_t> bytes, const std::string& name = "input") {
  const std::string path = scratchDir() + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The bytes of a file; empty when it cannot be read.
inline std::vector<uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace fuzz
