// The program's whole state, reached by screen code through world().
// Pure functions take only the parts they need, so tests build their own.
#pragma once

#include "model/battle_log.h"
#include "model/combat_state.h"
#include "model/combatant.h"
#include "model/round_history.h"
#include "model/system_config.h"
#include "model/table_set.h"

struct World {
  Roster roster{};
  Combatant quickAddTemplate{};
  CombatState state;
  SystemConfig config;
  TableSet tables;
  BattleLog log;
  RoundHistory history;  // what "Undo RND" can take back
};

World& world();
