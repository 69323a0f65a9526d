// Any bytes as the table description of `skirmora-data table build`.
// Properties: every error and warning is a printable line; a description
// that builds gives a table no longer than its kind allows, which shows
// without a warning and builds back from what show printed to the same
// bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "files/table_text.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TableBuild built = buildTableFromText(text, "fuzz.txt");
  for (const std::string& e : built.errors)
    fuzz::require(fuzz::printable(e) && e.find('\n') == std::string::npos,
                  "an error is one printable line");
  for (const std::string& w : built.warnings)
    fuzz::require(fuzz::printable(w) && w.find('\n') == std::string::npos,
                  "a warning is one printable line");
  fuzz::require(built.ok == built.errors.empty(), "a build is good exactly when it has no error");
  if (!built.ok) return 0;
  fuzz::require(built.bytes.size() % tableRowSize(built.kind) == 0, "whole rows only");
  fuzz::require(built.bytes.size() <= tableRowSize(built.kind) * tableRowLimit(built.kind),
                "no more rows than the kind allows");
  const TableShow shown = showTableAsText(built.bytes, built.kind, "built.dat");
  fuzz::require(shown.warnings.empty(), "a built table has nothing show cannot carry");
  const TableBuild again = buildTableFromText(shown.text, "shown.txt");
  fuzz::require(again.ok && again.bytes == built.bytes, "build, show, build gives the same bytes");
  return 0;
}
