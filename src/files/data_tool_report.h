// `skirmora-data report RECORD [--json | --html OUT]`: the fight report of
// a fight record, as text on standard output, as one JSON document, or as
// a page of HTML written to OUT.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

// The file work the commands of skirmora-data share (files/data_tool.cpp):
// reading a bounded ordinary file, the check of an output and its atomic
// write. Each reports its failure in `error` or on `err`.
struct DataToolFiles {
  std::function<bool(const std::string& path, size_t limit, std::vector<uint8_t>& bytes,
                     std::string& error)>
      read;
  std::function<bool(const std::string& out, const std::string& input, std::ostream& err)>
      outputAllowed;
  std::function<bool(const std::string& path, std::span<const uint8_t> bytes, std::string& error)>
      write;
  // Reports a wrong use with the tool's usage text; returns its status, 2.
  std::function<int(const std::string& message)> usageError;
};

// `args` after "report". Returns the exit status: 0 reported (warnings
// about lines left out go to `err`), 1 the record could not be read or is
// none, 2 a usage error or an OUT that may not be written.
int runReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const DataToolFiles& files);
