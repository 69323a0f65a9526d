// The program's whole state, reached by menu handlers through world().
// Pure functions take only the parts they need, so tests build their own.
#pragma once

#include "model/combat_state.h"
#include "model/combatant.h"
#include "model/system_config.h"
#include "rules/tables.h"
#include "shell/battle_log.h"

struct World {
  Roster roster{};
  Combatant quickAddTemplate{};
  CombatState state;
  SystemConfig config;
  TableSet tables;
  BattleLog log;
};

World& world();
