/*
 * Composes the one-line account of a rescue save from its signal and the outcome for each file,
 * without writing anything itself. rescueReport starts with the text from cause, sorts the three
 * file names into saved and failed, and joins each group through listed.
 */
#include "shell/rescue.h"

#include <csignal>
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
    // With three names, the second gets ", " before it and the last " and "; with two, just " and
    // " is used.
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return out;
}

}  // namespace

std::string rescueReport(int signo, const std::optional<StateSave>& save,
                         const StateFileNames& names) {
  const std::vector<std::string> all = {names.party, names.monsters, names.extras};
  std::string line = "skirmora: " + cause(signo) + "; ";
  if (!save) return line + "nothing to save, " + listed(all) + " are left as they were";
  std::vector<std::string> saved;
  std::vector<std::string> failed;
  // The order of the names must match that of save->files. An entry is looked at only if its file
  // was tried: with tried at 2, the extras file counts as failed whatever its entry holds.
  for (size_t i = 0; i < all.size(); ++i)
    (static_cast<int>(i) < save->tried && save->files[i].saved ? saved : failed).push_back(all[i]);
  if (failed.empty()) return line + "the fight is saved in " + listed(saved);
  if (!saved.empty()) line += "saved " + listed(saved) + "; ";
  return line + "could not write " + listed(failed);
}
