#include "round/opportunity.h"

int16_t startOpportunityActions(WINDOW*) { return 0; }
