// What the program asks of the terminal's description before the screen
// starts, and changes in its capability strings once the screen is up.
#pragma once

#include <string>

// Empty when the terminal that TERM names can show the screens, or is
// unknown (curses then says so itself); otherwise the line that says why
// it cannot: its description has no cursor addressing or no way to clear
// the screen (TERM=dumb, a printing terminal). Touches nothing on the
// terminal.
std::string terminalRefusal();

// Where the frames are drawn as Unicode text the terminal's alternate
// character set is never used. xterm-like terminals then carry a reset of
// that set ("\E(B") in every change of bold or reverse and in the return
// to normal, three bytes each time for nothing; this drops it from the two
// strings. Strings of any other form are left as they are.
void dropCharsetResets();
