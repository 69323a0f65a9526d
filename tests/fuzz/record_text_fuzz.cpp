// Any bytes as the roster text of `skirmora-data build`, read as each of
// the three kinds and as the kind the text names. Properties: every error
// is a printable line; a build is good exactly when it has no error; a
// good build has the file's exact size, shows as text that builds back to
// the same bytes, and that text shows again unchanged.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/record_text.h"
#include "fuzz_checks.h"

namespace {

void check(std::string_view text, std::optional<RecordFileKind> kind) {
  const RecordBuild built = buildRecordFileFromText(text, kind, "fuzz.txt");
  for (const std::string& e : built.errors)
    fuzz::require(fuzz::printable(e) && e.find('\n') == std::string::npos,
                  "an error is one printable line");
  for (const std::string& w : built.warnings)
    fuzz::require(fuzz::printable(w) && w.find('\n') == std::string::npos,
                  "a warning is one printable line");
  fuzz::require(built.ok == built.errors.empty(), "a build is good exactly when it has no error");
  if (!built.ok) {
    fuzz::require(built.bytes.empty(), "a refused text gives no bytes");
    return;
  }
  if (kind) fuzz::require(built.kind == *kind, "the kind asked for is the kind built");
  fuzz::require(built.bytes.size() == recordFileSize(built.kind), "the file's exact size");
  const std::string shown = recordFileText(built.bytes, built.kind);
  fuzz::require(fuzz::printable(shown), "show prints printable text");
  const RecordBuild again = buildRecordFileFromText(shown, built.kind, "shown.txt");
  fuzz::require(again.ok && again.bytes == built.bytes, "build, show, build gives the same bytes");
  fuzz::require(recordFileText(again.bytes, built.kind) == shown, "show, build, show is unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check(text, std::nullopt);
  for (RecordFileKind kind :
       {RecordFileKind::Party, RecordFileKind::Monster, RecordFileKind::Extras})
    check(text, kind);
  return 0;
}
