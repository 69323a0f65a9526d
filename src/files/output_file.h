// Where a writing command of skirmora-data may put its result. The tool
// never replaces one of its own inputs (also when OUT reaches it through a
// link or another path) and never puts a regular file in the place of a
// FIFO, a directory or a device. A link to an ordinary file, or to one not
// made yet, is fine: the save follows it (saveFile, files/roster_files.h).
#pragma once

#include <string>
#include <vector>

struct OutputCheck {
  bool ok = false;
  // Why OUT is refused: one line, naming OUT.
  std::string reason;
};

OutputCheck checkOutput(const std::string& out, const std::vector<std::string>& inputs);
