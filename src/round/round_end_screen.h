// The end of a round on the screen: the round number goes up, triggers and
// modifiers count down with their announcements, and every combatant is
// brought to the next round.
#pragma once

void endRound();
