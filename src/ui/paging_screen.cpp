#include "ui/paging_screen.h"

#include "ui/keyboard_screen.h"
#include "ui/paging.h"

namespace {

constexpr char kMorePrompt[] = "More .... Press Any Key";

// The prompt on the bottom row until a key comes, then wiped, leaving the
// cursor at the start of that row for the text to go on.
void pauseForNextPage(WINDOW* win) {
  const int bottom = getmaxy(win) - 1;
  mvwaddstr(win, bottom, 0, kMorePrompt);
  wrefresh(win);
  waitForAnyKey(win);
  wmove(win, bottom, 0);
  wclrtoeol(win);
}

}  // namespace

void writePaged(WINDOW* win, const std::vector<PagedRun>& runs) {
  std::string text;
  for (const PagedRun& run : runs) text += run.text;
  int row = 0, col = 0;
  getyx(win, row, col);
  const std::vector<size_t> pauses = pagePauses(text, getmaxx(win), getmaxy(win), row, col);

  size_t next = 0;   // the next pause
  size_t start = 0;  // offset of the current run in `text`
  for (const PagedRun& run : runs) {
    size_t from = 0;
    while (from < run.text.size()) {
      size_t to = run.text.size();
      if (next < pauses.size() && pauses[next] - start < to) to = pauses[next] - start;
      if (run.standout) wattron(win, A_STANDOUT);
      waddnstr(win, run.text.c_str() + from, static_cast<int>(to - from));
      if (run.standout) wattroff(win, A_STANDOUT);
      from = to;
      if (next < pauses.size() && start + from == pauses[next]) {
        pauseForNextPage(win);
        ++next;
      }
    }
    start += run.text.size();
  }
  wrefresh(win);
}

int waitForAnyKey(WINDOW* win) {
  cbreak();
  noecho();
  flushinp();
  return readKey(win);
}
