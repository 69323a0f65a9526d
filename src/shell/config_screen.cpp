/*
 * Runs a form whose fields point straight into the world's config, then passes that config to
 * applySystemConfig, so the flags take effect once the form closes.
 */
#include "shell/config_screen.h"

#include "model/world.h"
#include "roster/display_screen.h"
#include "shell/config.h"
#include "ui/form_screen.h"
#include "ui/windows_screen.h"

MenuResult editSystemConfig(WINDOW*) {
  World& w = world();
  SystemConfig& c = w.config;
  FormField fields[] = {
      formHeader(nullptr),
      intField(1, 2, "Use Initiatives", 16, &c.useInitiatives, 1),
      intField(1, 4, "    Sys. Gen In", 16, &c.systemGeneratedInit, 1),
      intField(1, 6, "    Logging    ", 16, &c.logging, 1),
      intField(1, 8, "    To Hit Tbls", 16, &c.toHitTables, 1),
      intField(1, 10, "    Merp", 16, &c.merp, 1),
      doubleField(1, 12, "XP Multiplier  ", 16, &c.xpMultiplier, 3),
      formEnd(),
  };
  runForm(25, 1, 29, 14, "[ System Config ]", fields, "       0 = No, 1 = Yes");
  // The optional holds a value even when 0 tables were found, so that case is reported too.
  if (const std::optional<int> loaded = applySystemConfig(c, w.log, w.tables)) {
    // Said where the program's prompts stand, so that tables asked for
    // but not found do not go unnoticed.
    WINDOW* main = screen().main;
    if (main) {
      werase(main);
      wprintw(main, "\n\n %d tables loaded", *loaded);
      stageWindow(main);
      // Both displays are derived windows sharing main's cells, so the werase above blanked them
      // as well.
      drawRosterDisplays();
    }
  }
  return MenuResult::Stay;
}
