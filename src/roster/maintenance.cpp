#include "roster/maintenance.h"

int16_t resetParty(WINDOW*) { return 0; }
int16_t clearMonsters(WINDOW*) { return 0; }
int16_t cleanMonsters(WINDOW*) { return 0; }
int16_t quickAddMonsters(WINDOW*) { return 0; }
