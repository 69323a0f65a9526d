// Any bytes as the roster text of `skirmora-data build`, read as each of
// the three kinds and as the kind the text names, with the properties of
// every roster build (roster_build_checks.h).
#include <cstdint>
#include <string_view>

#include "files/record_text.h"
#include "roster_build_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::checkRosterBuildAsEveryKind(std::string_view(reinterpret_cast<const char*>(data), size),
                                    buildRecordFileFromText, recordFileText);
  return 0;
}
