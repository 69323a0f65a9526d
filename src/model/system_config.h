// Run-wide option flags, set by the command line and the System Config
// form. Flags are tested for the value 1: any other value counts as off.
#pragma once

#include <cstdint>

struct SystemConfig {
  int16_t useInitiatives = 0;
  int16_t systemGeneratedInit = 0;
  int16_t logging = 0;
  int16_t toHitTables = 0;
  int16_t merp = 1;
  double xpMultiplier = 1.0;
  // Set, for the rest of the run, once useInitiatives has been 1: the Init
  // fields of the editor and the In column of the action form then take
  // typing. Not an option of its own.
  bool initiativeFieldsOpen = false;
};

// Opens the initiative fields when initiatives are in use now.
inline void noteInitiatives(SystemConfig& config) {
  if (config.useInitiatives == 1) config.initiativeFieldsOpen = true;
}
