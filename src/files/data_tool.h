// The commands of skirmora-data, the companion tool that compiles table
// descriptions into "tab_*.dat" files and prints table, party, monster
// and extras files as text. Kept out of main() so that it runs the same
// from tests.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// `args` without the program name. Returns the exit status: 0 done,
// 1 the input was refused (messages on `err`), 2 a usage error.
int runDataTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
