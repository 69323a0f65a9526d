// The program's whole state, reached by screen code through world().
// Pure functions take only the parts they need, so tests build their own.
#pragma once

#include <cstddef>
#include <vector>

#include "model/battle_log.h"
#include "model/combat_state.h"
#include "model/combatant.h"
#include "model/file_identity.h"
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
  // The files the fight was loaded from since the start or the last Init
  // (at most kLoadedFilesKept, the latest): a rescue writes over an
  // earlier rescue file only when it is one of them.
  std::vector<FileIdentity> loadedFrom;
};

// Adds a file read by a load or the command line to world.loadedFrom.
void noteLoadedFrom(World& world, const FileIdentity& file);

World& world();
