/*
 * Lets the user edit the live settings in a form and then brings the running program into line
 * with them. editSystemConfig binds the form rows to the config, runs the form and passes on to
 * applySystemConfig, which compares the new settings with the state of the log and the tables. The
 * rows are static data whose pointers start out null, so binding has to come before the form runs.
 */
#include "shell/config_screen.h"

#include "model/battle_log.h"
#include "model/world.h"
#include "roster/display_screen.h"
#include "round/action_screen.h"
#include "rules/tables.h"
#include "ui/form_screen.h"
#include "ui/windows_screen.h"

namespace {

// The data pointers are bound to the live settings each time the form runs.
FormField systemConfigForm[] = {
    {0, 0, "", 0, nullptr, FIELD_HEADER, 0, nullptr, nullptr, nullptr},
    {1, 2, "Use Initiatives", 16, nullptr, FIELD_INT, 1, nullptr, nullptr, nullptr},
    {1, 4, "    Sys. Gen In", 16, nullptr, FIELD_INT, 1, nullptr, nullptr, nullptr},
    {1, 6, "    Logging    ", 16, nullptr, FIELD_INT, 1, nullptr, nullptr, nullptr},
    {1, 8, "    To Hit Tbls", 16, nullptr, FIELD_INT, 1, nullptr, nullptr, nullptr},
    {1, 10, "    Merp", 16, nullptr, FIELD_INT, 1, nullptr, nullptr, nullptr},
    {1, 12, "XP Multiplier  ", 16, nullptr, FIELD_DOUBLE, 3, nullptr, nullptr, nullptr},
    {0, 0, nullptr, 0, nullptr, FIELD_END, 0, nullptr, nullptr, nullptr},
};

// The indexes are row positions in systemConfigForm with the header as row 0, so moving or adding
// a row there means renumbering here. The type pointed to must also suit the row: FIELD_INT for 1
// to 5, FIELD_DOUBLE for 6.
void bindSystemConfigForm(SystemConfig& config) {
  systemConfigForm[1].data = &config.useInitiatives;
  systemConfigForm[2].data = &config.systemGeneratedInit;
  systemConfigForm[3].data = &config.logging;
  systemConfigForm[4].data = &config.toHitTables;
  systemConfigForm[5].data = &config.merp;
  systemConfigForm[6].data = &config.xpMultiplier;
}

}  // namespace

int16_t editSystemConfig(WINDOW*) {
  World& w = world();
  bindSystemConfigForm(w.config);
  runForm(25, 1, 29, 14, "[ System Config ]", systemConfigForm, "       0 = No, 1 = Yes");
  // Tests whether a count came back, not its size: a load that found no table still enters and
  // prints "0 tables loaded".
  if (const std::optional<int> loaded = applySystemConfig(w.config, w.log, w.tables)) {
    // Said where the program's prompts stand, so that tables asked for
    // but not found do not go unnoticed.
    WINDOW* main = screen().main;
    if (main) {
      werase(main);
      wprintw(main, "\n\n %d tables loaded", *loaded);
      stageWindow(main);
      drawRosterDisplays();
    }
  }
  return 0;
}

std::optional<int> applySystemConfig(SystemConfig& config, BattleLog& log, TableSet& tables) {
  if (config.useInitiatives == 1) unlockInitiativeFields();
  // Setting and open file are checked together, so closing the form with logging unchanged neither
  // reopens a log already open nor closes one twice.
  if (config.logging == 0 && log.file) closeBattleLog(log);
  if (config.logging == 1 && !log.file) openBattleLog(log, config);
  // Tables already in memory are not read again, and setting toHitTables to 0 does not release
  // them.
  if (config.toHitTables != 1 || tablesLoaded(tables)) return std::nullopt;
  loadTables(tables);
  return tableCount(tables);
}
