// printf-style formatting straight into a std::string, for the lines and
// messages the rules build: the text is as long as it needs to be, so no
// fixed buffer can cut a line short.
#pragma once

#include <string>

std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
