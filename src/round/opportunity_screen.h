// "Opp Acts": starts waiting opportunity actions during a round.
#pragma once

#include <cstdint>

#include <curses.h>

int16_t startOpportunityActions(WINDOW* menuWindow);
