// The reads of skirmora-data: every file it takes in is read whole, with
// a bound, and every failure is one line that names the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads an ordinary file of at most `limit` bytes; more is an error, so a
// device or a huge file never fills memory. Given `fullSize`, a longer file
// is no error: its first `limit` bytes are read and `fullSize` says how
// long it is. On failure `error` is "PATH: why" and `bytes` means nothing.
bool readToolFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes,
                  std::string& error, size_t* fullSize = nullptr);
