#include "round/walkthrough.h"

int16_t playRound(WINDOW*) { return 0; }
