// The screen kit's demo program (tests/programs/formdemo_main.cpp), which
// runs one form, pick list or help page given by its first argument. When
// the run is over it writes what its variables hold as "name=value" lines
// into result.txt and shows "FINISHED" until one more key.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/terminal.h"

// Starts the demo with `args`; when `shown` is given, waits until it is on
// the screen and the screen has settled.
std::unique_ptr<Terminal> startDemo(const std::vector<std::string>& args,
                                    const std::string& shown = "");

// Waits for "FINISHED", ends the demo and returns what result.txt holds,
// value by name.
std::map<std::string, std::string> finishDemo(Terminal& t);
