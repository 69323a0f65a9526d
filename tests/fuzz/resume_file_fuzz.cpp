// Any bytes as the body and history of a resume file (the first two bytes
// say where the body ends), read by the readers of its parts as a file
// whose header and checksums were found right would be. Properties: what
// is taken whole, written again and read back, gives the same file; and
// every value the walk and the menus index by is within its bounds.
#include <cstdint>
#include <span>
#include <vector>

#include "files/resume_file.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t split = (data[0] | static_cast<size_t>(data[1]) << 8) % (size - 1);
  const std::span<const uint8_t> rest(data + 2, size - 2);
  const ResumeDecoded read = decodeResumeBody(rest.first(split), rest.subspan(split));
  if (read.outcome != ResumeRead::Ok) return 0;
  const ResumeImage& m = read.image;
  fuzz::require(m.state.orderCursor >= -1 && m.state.orderCursor <= kOrderPositions,
                "the order cursor is within the order");
  fuzz::require(m.state.actorSlot >= 0 && m.state.actorSlot < kSlotCount, "the actor is a slot");
  fuzz::require(m.walk.stage != WalkStage::Target || m.walk.targetIndex < m.walk.targetCount,
                "the walk's target is one of the actor's");
  for (const ResumeMenuStep& step : m.menuTrail)
    fuzz::require(step.highlight >= 1, "a menu's item counts from 1");
  const std::vector<uint8_t> again = encodeResumeImage(m);
  const ResumeDecoded back = decodeResumeImage(again);
  fuzz::require(back.outcome == ResumeRead::Ok, "a file written again is read back");
  fuzz::require(encodeResumeImage(back.image) == again, "written again, the same bytes");
  return 0;
}
