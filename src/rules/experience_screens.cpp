#include "rules/experience_screens.h"

int16_t experienceCalculator(WINDOW*) { return 0; }
int16_t collateExperience(WINDOW*) { return 0; }
