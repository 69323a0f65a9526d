// What the command line asks for, worked out before any screen exists.
#pragma once

#include <string>
#include <vector>

#include "model/system_config.h"

enum class ArgKind {
  Option,      // a flag, already applied to the config
  LoadTables,  // "/t", "/T": flag applied; the tables load now
  OpenLog,     // "/l", "/L": flag applied; the log opens now
  File,
};

// Applies one argument's option to `config` and says what it was.
// Options are matched case-sensitively and whole.
ArgKind applyArgument(const std::string& arg, SystemConfig& config);

// The title window's options line for the flags in force, or "" when
// none of useInitiatives, logging, toHitTables is 1. Columns are those of
// the title window (the line starts at column 2).
struct OptionsLinePart {
  int col;
  const char* text;
};
std::vector<OptionsLinePart> optionsLine(const SystemConfig& config);
