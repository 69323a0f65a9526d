// Paging of long output on the main window, which scrolls while it is
// written: the Experience Calculator of a full party with many events and
// kills, or a round end at which many triggers and modifiers fall due,
// writes more rows than the screen holds, and the output stops for a key
// before a row that has not been on the screen yet would scroll away.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Offsets into `text` before which the writer shows its page prompt on the
// bottom row, waits for a key and removes the prompt again. `text` holds
// printable ASCII (each byte one cell), '\t' (blanks to the next multiple
// of 8 columns, or on to the next row from the last stop, as curses writes
// a tab) and '\n' only; it is written from
// (row, col) into a window of `height` rows and `width` columns that
// scrolls, wrapping after the last column as curses does. At each offset
// the cursor stands at the start of the empty bottom row and every row
// above holds text not shown at an earlier pause. No pause is placed
// where the rest of the text fits on the screen without scrolling.
std::vector<size_t> pagePauses(std::string_view text, int width, int height, int row, int col);
