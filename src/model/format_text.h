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

// The length (1 to 4) of the UTF-8 character that starts at `at`, or 0
// when the bytes there are no UTF-8 by RFC 3629: a stray continuation
// byte, a sequence cut short, an overlong form, a surrogate, a code past
// U+10FFFF, or `at` past the end.
size_t utf8SequenceLength(std::string_view bytes, size_t at);
// The code of the character at `at`, of the length utf8SequenceLength gave.
char32_t utf8CodePoint(std::string_view bytes, size_t at, size_t length);
