#include "round/countdowns.h"

int countDownTriggers() { return 0; }
int countDownModifiers() { return 0; }
