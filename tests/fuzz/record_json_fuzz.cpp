// Any bytes as the JSON roster of `skirmora-data build`, read as each of
// the three kinds and as the kind the document names, with the properties
// of every roster build (roster_build_checks.h); and any bytes of a
// file's size as that file, which shown as JSON builds back to itself.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/record_json.h"
#include "fuzz_checks.h"
#include "roster_build_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::checkRosterBuildAsEveryKind(std::string_view(reinterpret_cast<const char*>(data), size),
                                    buildRecordFileFromJson, recordFileJson);
  if (const auto kind = recordKindForSize(size)) {
    const std::string shown = recordFileJson(std::span<const uint8_t>(data, size), *kind);
    const RecordBuild back = buildRecordFileFromJson(shown, std::nullopt, "file.json");
    fuzz::require(back.ok && back.bytes == std::vector<uint8_t>(data, data + size),
                  "a file shown as JSON builds back to itself");
  }
  return 0;
}
