#include "ui/help.h"

int16_t helpMainMenu() { return 0; }
int16_t helpRoundActions() { return 0; }
int16_t helpParty() { return 0; }
int16_t helpMonsters() { return 0; }
int16_t helpEditor() { return 0; }
int16_t helpActions() { return 0; }
int16_t helpModifiers() { return 0; }
int16_t helpTriggers() { return 0; }
