/*
 * Saves the running fight under the rescue names after moving older rescue files out of the way.
 * writeRescue makes one try in the working directory and, when that is not complete, a second,
 * full one in the state directory. A try is one run of rescueIn: it makes the directory, sets
 * earlier files aside and only then saves, since the save writes to those same names. What
 * happened is kept in a RescuePlace, from which firstError picks a single errno.
 */
#include "files/rescue_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "files/file_names.h"
#include "files/roster_files.h"
#include "files/set_aside.h"
#include "files/state_dir.h"

namespace {

// The rescue files already in `dir` that the fight did not come from.
void keepEarlierRescue(RescuePlace& place, const std::vector<FileIdentity>& loadedFrom) {
  for (const char* name : {kRescueNames.party, kRescueNames.monsters, kRescueNames.extras}) {
    const std::string path = pathIn(place.dir, name);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A file whose identity cannot be had is left where it is, like one the fight was loaded from.
    const std::optional<FileIdentity> file = identityOf(path);
    if (!file || std::find(loadedFrom.begin(), loadedFrom.end(), *file) != loadedFrom.end())
      continue;
    if (const std::optional<std::string> kept = setAside(place.dir, name))
      place.kept.push_back(*kept);
  }
}

RescuePlace rescueIn(const std::string& dir, const Roster& roster, const CombatState& state,
                     const std::vector<FileIdentity>& loadedFrom) {
  RescuePlace place;
  place.dir = dir;
  if (!dir.empty()) place.dirError = makeDirectories(dir);
  if (place.dirError != 0) return place;
  keepEarlierRescue(place, loadedFrom);
  place.save = saveState(kRescueNames, roster, state, AfterUnopened::GoOn, dir);
  return place;
}

}  // namespace

int RescuePlace::firstError() const {
  if (dirError != 0) return dirError;
  for (int i = 0; i < save.tried; ++i) {
    const SaveOutcome& file = save.files[static_cast<size_t>(i)];
    // A failed file that carries no errno counts as EIO, as 0 would read as success.
    if (!file.saved) return file.error != 0 ? file.error : EIO;
  }
  return 0;
}

RescueOutcome writeRescue(const Roster& roster, const CombatState& state,
                          const std::vector<FileIdentity>& loadedFrom,
                          const std::string& stateDir) {
  RescueOutcome out;
  // A blank state is not written: it would only replace an earlier
  // rescue, perhaps the very fight the game master is starting again.
  if (isBlankState(roster, state)) {
    out.nothingToSave = true;
    return out;
  }
  out.here = rescueIn("", roster, state, loadedFrom);
  if (out.here.complete()) return out;
  if (stateDir.empty()) {
    // Without a state directory the second place is still filled in, with ENOENT, so that it shows
    // as failed and not as never tried.
    RescuePlace none;
    none.dirError = ENOENT;
    out.elsewhere = none;
    return out;
  }
  out.elsewhere = rescueIn(stateDir, roster, state, loadedFrom);
  return out;
}
