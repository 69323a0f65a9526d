// The line the rescue save leaves on standard error when the program ends
// without a Quit: what ended it and where the fight is.
#pragma once

#include <optional>
#include <string>

#include "files/quick_save.h"

// `signo` is the ending signal, 0 for a keyboard that is gone; `save` is
// how the files went, none when there was nothing to save.
std::string rescueReport(int signo, const std::optional<StateSave>& save,
                         const StateFileNames& names);
