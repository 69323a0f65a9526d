// Table files for the end-to-end tests, built from the text fixtures in
// tests/fixtures/tables/ by running the real skirmora-data, and a runner
// for that tool.
//
// Fixtures (each file's comments list the rows and their known results):
//   1E  weapon attack table        1A  base spell table (-1 fumble row)
//   1O  bolt spell table           1B  ball spell table
//   CS CP CC CI CO CE CH  critical tables, messages name table and range
//   CK  critical table with a short and a 45-character message
//   MM  moving-maneuver table
//
// Typical use:
//   LaunchOptions o;
//   o.args = {"/t"};
//   addTableFixtures(o, {"1E", "CS"});   // tab_1E.dat, tab_CS.dat in the run dir
#pragma once

#include <string>
#include <vector>

#include "harness/terminal.h"

struct ToolRun {
  int status = -1;  // exit status; -1 when it could not run or was killed
  std::string out;
  std::string err;
};

// Runs build/skirmora-data with `args` in `cwd` ("" = the current
// directory). A sanitizer report on its stderr fails the calling test.
ToolRun runSkirmoraData(const std::vector<std::string>& args, const std::string& cwd = "");

// SKIRMORA_SOURCE_DIR/tests/fixtures/tables/NAME.txt
std::string tableFixturePath(const std::string& name);

// The binary table built from fixture NAME; fails the test and returns ""
// when it does not build.
std::string tableFixtureBytes(const std::string& name);

// Puts files["tab_NAME.dat"] = the built fixture, for each name.
void addTableFixtures(LaunchOptions& options, const std::vector<std::string>& names);

// Builds fixture NAME into DIR/FILE (default "tab_NAME.dat"); true on success.
bool buildTableFixture(const std::string& name, const std::string& dir,
                       const std::string& file = "");
