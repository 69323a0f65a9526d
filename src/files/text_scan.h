// Small pieces shared by the two text forms skirmora-data reads (table
// descriptions and roster texts): blanks, decimal numbers, and input
// quoted so that an error message stays one readable line whatever bytes
// the input holds.
#pragma once

#include <string>
#include <string_view>

bool isBlankChar(char c);
// Decimal integer with an optional sign, at most 12 digits; false for
// anything else.
bool parseDecimal(std::string_view text, long long& value);
// 'text' with every byte outside printable ASCII (and ' and \) as \xNN,
// cut after 40 bytes with "...".
std::string quotedForMessage(std::string_view text);
int hexDigitValue(char c);
