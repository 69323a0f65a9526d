// Any bytes as the JSON roster of `skirmora-data build`, read as each of
// the three kinds and as the kind the document names; and any bytes of a
// file's size as that file. Properties: every error is a printable line;
// a build is good exactly when it has no error; a good build has the
// file's exact size and shows as JSON that builds back to the same bytes
// and shows again unchanged; a file shown as JSON builds back to itself.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/record_json.h"
#include "fuzz_checks.h"

namespace {

void check(std::string_view text, std::optional<RecordFileKind> kind) {
  const RecordBuild built = buildRecordFileFromJson(text, kind, "fuzz.json");
  for (const std::string& e : built.errors)
    fuzz::require(fuzz::printable(e) && e.find('\n') == std::string::npos,
                  "an error is one printable line");
  fuzz::require(built.ok == built.errors.empty(), "a build is good exactly when it has no error");
  if (!built.ok) {
    fuzz::require(built.bytes.empty(), "a refused text gives no bytes");
    return;
  }
  if (kind) fuzz::require(built.kind == *kind, "the kind asked for is the kind built");
  fuzz::require(built.bytes.size() == recordFileSize(built.kind), "the file's exact size");
  const std::string shown = recordFileJson(built.bytes, built.kind);
  fuzz::require(fuzz::printable(shown), "show --json prints printable text");
  const RecordBuild again = buildRecordFileFromJson(shown, built.kind, "shown.json");
  fuzz::require(again.ok && again.bytes == built.bytes, "build, show, build gives the same bytes");
  fuzz::require(recordFileJson(again.bytes, built.kind) == shown, "show, build, show is unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check(text, std::nullopt);
  for (RecordFileKind kind :
       {RecordFileKind::Party, RecordFileKind::Monster, RecordFileKind::Extras})
    check(text, kind);
  if (const auto kind = recordKindForSize(size)) {
    const std::string shown = recordFileJson(std::span<const uint8_t>(data, size), *kind);
    const RecordBuild back = buildRecordFileFromJson(shown, std::nullopt, "file.json");
    fuzz::require(back.ok && back.bytes == std::vector<uint8_t>(data, data + size),
                  "a file shown as JSON builds back to itself");
  }
  return 0;
}
