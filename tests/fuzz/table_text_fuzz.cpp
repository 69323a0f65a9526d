// Any bytes as the table description of `skirmora-data table build`, by
// the parser and by the command itself. Properties: every error and
// warning is a printable line; the command writes exactly the bytes the
// parser built, and leaves the old table when the text has errors; a
// description that builds gives a table no longer than its kind allows,
// which shows without a warning and builds back from what show printed
// to the same bytes.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "files/data_tool.h"
#include "files/table_text.h"
#include "fuzz_checks.h"

namespace {

// `skirmora-data table build` on the text, over an old table.
void runTableBuild(const uint8_t* data, size_t size, const TableBuild& built) {
  static const std::vector<uint8_t> kOld = {'o', 'l', 'd'};
  const std::string out = fuzz::scratchFile(kOld, "tab_XX.dat");
  std::ostringstream toolOut, toolErr;
  const int status = runDataTool(
      {"table", "build", fuzz::scratchFile({data, size}, "table.txt"), out}, toolOut, toolErr);
  fuzz::require(status == (built.ok ? 0 : 1), "table build says whether it built");
  const std::vector<uint8_t>& expected = built.ok ? built.bytes : kOld;
  fuzz::require(readAll(out) == std::string(expected.begin(), expected.end()),
                "table build writes the built bytes, or leaves the old table");
}

}  // namespace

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

  // The command reads its text into a large buffer and syncs what it
  // writes: it runs on every text that builds, and on one refused text in
  // eight, chosen by its length, so that the parser keeps its pace.
  if (built.ok || size % 8 == 0) runTableBuild(data, size, built);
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
