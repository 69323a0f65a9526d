// The commands of skirmora-data, the companion tool that compiles table
// descriptions into "tab_*.dat" files and prints table, party, monster
// and extras files as text. Kept out of main() so that it runs the same
// from tests.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// `args` without the program name. Returns the exit status: 0 done,
// 1 the input was refused (messages on `err`), 2 a usage error.
int runDataTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The options of its commands, pulled out of a command's arguments so that
// what is left are its operands.

// Pulls the flag `name` out of `args`; true when it was there.
bool takeFlag(std::vector<std::string>& args, const std::string& name);

// Pulls the first "NAME VALUE" or "NAME=VALUE" out of `args` into `value`,
// which stays as it was when NAME is not there. False, with `error` set to
// "NAME needs NEEDS", when NAME is the last argument.
bool takeValueOption(std::vector<std::string>& args, const std::string& name,
                     const std::string& needs, std::optional<std::string>& value,
                     std::string& error);
