// `skirmora-data seed DIR`: a play directory of the game master's choosing
// made and filled with the installed sample campaign, for an installed
// program, which has no `make run` to do it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The directory the sample campaign is installed in, built into the tool.
const char* installedExamplesDir();

struct SeedRequest {
  std::string dir;                                // the play directory to make
  std::string examples = installedExamplesDir();  // where the sample campaign is
};

// `args` after "seed": DIR [--from EXAMPLES]. Returns what is wrong with
// them, "" when `request` holds them.
std::string parseSeedArguments(const std::vector<std::string>& args, SeedRequest& request);

// Returns the exit status: 0 made, 1 the sample campaign could not be
// read or DIR not made (nothing is left behind), 2 DIR already exists.
int seedPlayDirectory(const SeedRequest& request, std::ostream& out, std::ostream& err);
