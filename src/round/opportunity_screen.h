// "Opp Acts": starts waiting opportunity actions during a round.
#pragma once

#include <curses.h>

#include "ui/menu_screen.h"

MenuResult startOpportunityActions(WINDOW* menuWindow);
