// The properties of a roster build that hold for the text form and the
// JSON form alike: every error and warning is one printable line; a build
// is good exactly when it has no error; a good build has the file's exact
// size and shows as a form that builds back to the same bytes and shows
// again unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/record_text.h"
#include "fuzz_checks.h"

namespace fuzz {

// `build(text, kind, name)` reads the form, `show(bytes, kind)` writes it.
template <class Build, class Show>
void checkRosterBuild(std::string_view text, std::optional<RecordFileKind> kind, Build build,
                      Show show) {
  const RecordBuild built = build(text, kind, "fuzz.in");
  for (const std::string& e : built.errors)
    require(printable(e) && e.find('\n') == std::string::npos, "an error is one printable line");
  for (const std::string& w : built.warnings)
    require(printable(w) && w.find('\n') == std::string::npos, "a warning is one printable line");
  require(built.ok == built.errors.empty(), "a build is good exactly when it has no error");
  if (!built.ok) {
    require(built.bytes.empty(), "a refused text gives no bytes");
    return;
  }
  if (kind) require(built.kind == *kind, "the kind asked for is the kind built");
  require(built.bytes.size() == recordFileSize(built.kind), "the file's exact size");
  const std::string shown = show(built.bytes, built.kind);
  require(printable(shown), "show prints printable text");
  const RecordBuild again = build(shown, built.kind, "shown.in");
  require(again.ok && again.bytes == built.bytes, "build, show, build gives the same bytes");
  require(show(again.bytes, built.kind) == shown, "show, build, show is unchanged");
}

// The build of `text` as the kind it names and as each of the three.
template <class Build, class Show>
void checkRosterBuildAsEveryKind(std::string_view text, Build build, Show show) {
  checkRosterBuild(text, std::nullopt, build, show);
  for (RecordFileKind kind :
       {RecordFileKind::Party, RecordFileKind::Monster, RecordFileKind::Extras})
    checkRosterBuild(text, kind, build, show);
}

}  // namespace fuzz
