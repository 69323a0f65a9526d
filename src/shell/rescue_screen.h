// The rescue save: when the program must end without a Quit (a hangup,
// SIGTERM, ^C, ^\, or a keyboard gone for good) the fight is written to
// the 0rescue files before the program ends.
#pragma once

// Catches the ending signals (those not ignored at start, as under nohup,
// stay ignored), the change of the terminal's size and the going on after
// a stop, ignores SIGPIPE and SIGXFSZ, and hands the rescue to the key
// reader as its end routine. Called before curses starts, which then
// leaves these signals to the program.
void installRescue();
