/*
 * Brings the initiatives, log file and tables into line with the flags; the tables come last
 * because their test returns early.
 */
#include "shell/config.h"

#include "rules/tables.h"

std::optional<int> applySystemConfig(SystemConfig& config, BattleLog& log, TableSet& tables) {
  noteInitiatives(config);
  if (config.logging == 0 && log.file) closeBattleLog(log);
  if (config.logging == 1 && !log.file) openBattleLog(log, config);
  if (config.toHitTables != 1 || tablesLoaded(tables)) return std::nullopt;
  loadTables(tables);
  return tableCount(tables);
}
