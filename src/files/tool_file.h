// The file work the commands of skirmora-data share: every file it takes
// in is read whole, with a bound; what it writes is checked before anything
// is read and written whole or not at all. Every failure is one line that
// names the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

// Reads an ordinary file of at most `limit` bytes; more is an error, so a
// device or a huge file never fills memory. Given `fullSize`, a longer file
// is no error: its first `limit` bytes are read and `fullSize` says how
// long it is. On failure `error` is "PATH: why" and `bytes` means nothing.
bool readToolFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes,
                  std::string& error, size_t* fullSize = nullptr);

// Whether a writing command may write OUT, given the file it reads; a
// refusal is reported on `err` in one line (exit status 2).
bool outputAllowed(const std::string& out, const std::string& input, std::ostream& err);

// The save of the program's own files: a failed build never leaves a
// half-written table behind, and a replaced table keeps its mode. On
// failure `error` is "PATH: why".
bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error);
