/*
 * Both editor entry points ignore their window and return 0.
 */
#include "roster/editor.h"

int16_t editParty(WINDOW*) { return 0; }
int16_t editMonsters(WINDOW*) { return 0; }
