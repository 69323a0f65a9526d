// The line the rescue save leaves on standard error when the program ends
// without a Quit: what ended it and where the fight is.
#pragma once

#include <string>

#include "files/rescue_files.h"

// `signo` is the ending signal, 0 for a keyboard that is gone; `rescue`
// is how the files went, here and in the state directory.
std::string rescueReport(int signo, const RescueOutcome& rescue);
