// What the program changes in the terminal's capability strings once the
// screen is up.
#pragma once

// Where the frames are drawn as Unicode text the terminal's alternate
// character set is never used. xterm-like terminals then carry a reset of
// that set ("\E(B") in every change of bold or reverse and in the return
// to normal, three bytes each time for nothing; this drops it from the two
// strings. Strings of any other form are left as they are.
void dropCharsetResets();
