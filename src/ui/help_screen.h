// Built-in help pages, and the in-round Help Menu as a help routine.
#pragma once

#include <cstdint>

int16_t helpMainMenu();
int16_t helpRoundActions();
int16_t helpParty();
int16_t helpMonsters();
int16_t helpEditor();
int16_t helpActions();
int16_t helpModifiers();
int16_t helpTriggers();

// The in-round "[ Help Menu ]" belongs to the shell, which sits above every
// screen that offers it; the shell hands it over at start-up so that the
// result forms can name roundHelpMenu as their help routine. Until then
// roundHelpMenu does nothing.
void setRoundHelpMenu(int16_t (*menu)());
int16_t roundHelpMenu();
