// A window's cells as bytes, for the resume file to keep the walk's main
// window: rows and columns, then for each row the count of cells up to
// its last one that is not a plain blank, and those cells (character,
// attributes, colour pair), little-endian. Pure: the screen code reads
// and writes the cells (windows_screen.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ImageCell {
  uint32_t ch = ' ';
  uint32_t attrs = 0;  // curses' attributes; 0 is A_NORMAL
  uint16_t pair = 0;
  bool blank() const { return ch == ' ' && attrs == 0 && pair == 0; }
};
using ImageRows = std::vector<std::vector<ImageCell>>;

// `rows` holds at most `rowCount` rows of at most `colCount` cells; the
// plain blanks that end a row are left out.
std::string encodeWindowImage(int rowCount, int colCount, const ImageRows& rows);
// The rows of an image of a window of that size, each without its ending
// blanks; none when the image is of another size, cut short or longer
// than its rows.
std::optional<ImageRows> decodeWindowImage(const std::string& image, int rowCount, int colCount);
