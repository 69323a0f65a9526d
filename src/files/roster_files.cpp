#include "files/roster_files.h"

int16_t loadParty(WINDOW*) { return 0; }
int16_t saveParty(WINDOW*) { return 0; }
int16_t loadMonsters(WINDOW*) { return 0; }
int16_t saveMonsters(WINDOW*) { return 0; }
int16_t loadExtras(WINDOW*) { return 0; }
int16_t saveExtras(WINDOW*) { return 0; }
