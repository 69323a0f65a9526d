/*
 * Words the one-line report on a rescue from the signal number and the outcome. rescueReport goes
 * from the best case to the worst: nothing to save, all saved here, all saved elsewhere, then a
 * mixed account of which file landed where. The helpers know files by index, so kAll must keep the
 * same order as the entries of save.files.
 */
#include "shell/rescue.h"

#include <csignal>
#include <cstring>
#include <vector>

namespace {

std::string cause(int signo) {
  switch (signo) {
    case 0:
      return "the keyboard is gone";
    case SIGHUP:
      return "ended by SIGHUP";
    case SIGINT:
      return "ended by SIGINT";
    case SIGQUIT:
      return "ended by SIGQUIT";
    case SIGTERM:
      return "ended by SIGTERM";
    default:
      return "ended by signal " + std::to_string(signo);
  }
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return out;
}

const std::vector<std::string> kAll = {kRescueNames.party, kRescueNames.monsters,
                                       kRescueNames.extras};

// Entries from `tried` onwards were not attempted, so their flags are not read: with tried at 1,
// only file 0 can count as saved.
bool savedIn(const RescuePlace& place, size_t file) {
  return place.dirError == 0 && static_cast<int>(file) < place.save.tried &&
         place.save.files[file].saved;
}

// With `saved` true, lists files held in at least one place, else those held in neither. A null
// place holds nothing. With the party in a and the monsters in b, false gives just the extras.
std::vector<std::string> namesWhere(const RescuePlace* a, const RescuePlace* b, bool saved) {
  std::vector<std::string> out;
  for (size_t i = 0; i < kAll.size(); ++i) {
    const bool inA = a && savedIn(*a, i);
    const bool inB = b && savedIn(*b, i);
    if (saved ? inA || inB : !inA && !inB) out.push_back(kAll[i]);
  }
  return out;
}

std::string reason(const RescuePlace& place) { return std::strerror(place.firstError()); }

std::string where(const RescuePlace& place) {
  return place.dir.empty() ? "a state directory (neither XDG_STATE_HOME nor HOME is set)"
                           : place.dir;
}

// "; the earlier rescue is kept as ..." for the files set aside.
std::string keptNote(const RescueOutcome& r) {
  // Names kept here stay bare; those kept elsewhere get their directory in front, so the user can
  // tell them apart.
  std::vector<std::string> kept = r.here.kept;
  if (r.elsewhere)
    for (const std::string& name : r.elsewhere->kept) kept.push_back(r.elsewhere->dir + "/" + name);
  return kept.empty() ? "" : "; the earlier rescue is kept as " + listed(kept);
}

}  // namespace

std::string rescueReport(int signo, const RescueOutcome& r) {
  std::string line = "skirmora: " + cause(signo) + "; ";
  if (r.nothingToSave) return line + "nothing to save, " + listed(kAll) + " are left as they were";
  if (r.here.complete()) return line + "the fight is saved in " + listed(kAll) + keptNote(r);
  const std::string hereFailed =
      listed(namesWhere(&r.here, nullptr, false)) + " here (" + reason(r.here) + ")";
  if (r.elsewhere && r.elsewhere->complete())
    return line + "could not write " + hereFailed + "; the fight is saved in " + r.elsewhere->dir +
           ": " + listed(kAll) + keptNote(r);
  // Neither place holds the whole fight.
  const RescuePlace* there = r.elsewhere ? &*r.elsewhere : nullptr;
  const std::vector<std::string> savedHere = namesWhere(&r.here, nullptr, true);
  const std::vector<std::string> savedThere =
      there ? namesWhere(there, nullptr, true) : std::vector<std::string>{};
  if (savedHere.empty() && savedThere.empty()) line += "the fight is lost: ";
  if (!savedHere.empty()) line += "saved " + listed(savedHere) + " here; ";
  if (!savedThere.empty()) line += "saved " + listed(savedThere) + " in " + there->dir + "; ";
  // Passing both places leaves out a file that was saved in either, so the line never calls a file
  // unwritten after reporting it saved.
  line += "could not write " + listed(namesWhere(&r.here, there, false)) + " here (" +
          reason(r.here) + ")";
  if (there) line += " nor in " + where(*there) + " (" + reason(*there) + ")";
  return line + keptNote(r);
}
