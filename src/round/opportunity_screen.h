// "Opp Acts": starts waiting opportunity actions during a round.
#pragma once

#include <curses.h>

#include <cstdint>

int16_t startOpportunityActions(WINDOW* menuWindow);
