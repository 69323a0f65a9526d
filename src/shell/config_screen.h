// The System Config form ("Config" in the Extras Menu).
#pragma once

#include <curses.h>

#include <cstdint>
#include <optional>

#include "model/battle_log.h"
#include "model/system_config.h"
#include "rules/tables.h"

int16_t editSystemConfig(WINDOW* menuWindow);

// What closing the form puts into effect at once: the initiative fields
// unlocked, the log closed or opened to match `logging`, the attack
// tables loaded when asked for and not yet loaded. Returns how many tables
// were loaded when they were loaded now (0 when none was found), else
// nothing.
std::optional<int> applySystemConfig(SystemConfig& config, BattleLog& log, TableSet& tables);
