// Long output on a scrolling window, page by page: the text is written
// from the cursor and stops with "More .... Press Any Key" on the bottom
// row wherever the pure pagePauses (ui/paging.h) says a full page would
// otherwise scroll away unseen. Output that fits looks as if written at
// once.
#pragma once

#include <curses.h>

#include <string>
#include <vector>

// A piece of the output; headings stand out.
struct PagedRun {
  std::string text;
  bool standout = false;
};

// Writes `runs` in order from the cursor of `win`, which must scroll, and
// refreshes it. Each run's text follows the rules of pagePauses: printable
// ASCII, tabs and newlines only.
void writePaged(WINDOW* win, const std::vector<PagedRun>& runs);

// Waits for one key on `win` and returns it; keys typed before are
// discarded. A cursor or function key is one key, as everywhere.
int waitForAnyKey(WINDOW* win);
