#include "ui/paging.h"

namespace {

constexpr int kTabSize = 8;  // the tab stops of curses

}  // namespace

std::vector<size_t> pagePauses(std::string_view text, int width, int height, int row, int col) {
  std::vector<size_t> pauses;
  if (width < 1 || height < 2) return pauses;
  const int bottom = height - 1;
  // Rows moved down (or scrolled) since the screen was last seen; the rows
  // above the starting one count as not yet seen.
  int advances = row;
  bool pending = false;
  size_t pendingAt = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    bool advance = false;
    if (text[i] == '\n') {
      advance = true;
    } else if (text[i] == '\t') {
      // Blanks up to the next tab stop; one past the last column wraps.
      col += kTabSize - col % kTabSize;
      advance = col >= width;
    } else if (++col >= width) {
      advance = true;  // the character took the last column: the cursor wraps
    }
    if (!advance) continue;
    if (pending) {
      // More text moves the cursor on: the full screen must be seen first.
      pauses.push_back(pendingAt);
      pending = false;
      advances = 0;
    }
    col = 0;
    ++advances;
    if (row < bottom) ++row;
    if (row == bottom && advances >= bottom) {
      pending = true;
      pendingAt = i + 1;
    }
  }
  return pauses;
}
