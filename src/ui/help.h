// Built-in help pages and the one yes/no prompt.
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

// "Are You Sure (Y/N) ": 1 yes, 0 no, -1 when the window cannot be made.
int16_t areYouSure();
