// The user's state directory, where the rescue and the resume file go
// when the working directory cannot be written.
#pragma once

#include <string>

// $XDG_STATE_HOME/skirmora when that is an absolute path, else
// $HOME/.local/state/skirmora; "" when neither is set.
std::string stateDirectory(const char* xdgStateHome, const char* home);
// From the environment.
std::string stateDirectory();

// Makes `path` and its missing parents, each new one for the user alone.
// 0 when it stands as a directory afterwards, else the errno of the
// first step that failed.
int makeDirectories(const std::string& path);
