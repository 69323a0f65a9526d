// What closing the System Config form puts into effect at once.
#pragma once

#include <optional>

#include "model/battle_log.h"
#include "model/system_config.h"
#include "model/table_set.h"

// The initiative fields opened when initiatives are now in use, the log
// closed or opened to match `logging`, the attack tables loaded when
// asked for and not yet loaded. Returns how many tables were loaded when
// they were loaded now (0 when none was found), else nothing.
std::optional<int> applySystemConfig(SystemConfig& config, BattleLog& log, TableSet& tables);
