/*
 * Turns one command-line word into settings and a follow-up action, and lays out the settings in
 * force as placed labels. applyArgument writes the config flags that optionsLine later reads.
 * Loading tables, opening the log and reading files are left to the caller, which learns from the
 * returned kind what to do next.
 */
#include "shell/command_line.h"

ArgKind applyArgument(const std::string& arg, SystemConfig& config) {
  if (arg == "/c" || arg == "/C" || arg == "/b" || arg == "/B") return ArgKind::Option;
  if (arg == "/i" || arg == "/I") {
    config.useInitiatives = 1;
    return ArgKind::Option;
  }
  // Giving this option clears its flag, where the others set theirs to 1.
  if (arg == "/r" || arg == "/R") {
    config.merp = 0;
    return ArgKind::Option;
  }
  if (arg == "/is" || arg == "/IS") {
    config.useInitiatives = 1;
    config.systemGeneratedInit = 1;
    return ArgKind::Option;
  }
  if (arg == "/t" || arg == "/T") {
    config.toHitTables = 1;
    return ArgKind::LoadTables;
  }
  if (arg == "/l" || arg == "/L") {
    config.logging = 1;
    return ArgKind::OpenLog;
  }
  // Whatever matched nothing above counts as a file name, so "/x" or the mixed-case "/Is" ends up
  // here too.
  return ArgKind::File;
}

std::vector<OptionsLinePart> optionsLine(const SystemConfig& config) {
  std::vector<OptionsLinePart> parts;
  // systemGeneratedInit is not tested here: set on its own it gives no line at all.
  if (config.useInitiatives != 1 && config.logging != 1 && config.toHitTables != 1) return parts;
  parts.push_back({2, "Options: "});
  if (config.useInitiatives == 1) parts.push_back({10, "Init"});
  if (config.systemGeneratedInit == 1) parts.push_back({16, "(Sys Gen'ed)"});
  if (config.logging == 1) parts.push_back({28, "(Log)"});
  if (config.toHitTables == 1) parts.push_back({33, "(Tab)"});
  return parts;
}
