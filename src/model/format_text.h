// printf-style formatting straight into a std::string, for the lines and
// messages the rules build: the text is as long as it needs to be, so no
// fixed buffer can cut a line short.
#pragma once

#include <string>
#include <string_view>

std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Bytes as printable ASCII: a byte outside it is written \xNN, so that no
// outside byte can reach a terminal or a line as anything but text.
std::string escapedBytes(std::string_view bytes);
