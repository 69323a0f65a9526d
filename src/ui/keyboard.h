// What the key reader decides without the screen: the terminal size the
// program needs, the notice shown while the terminal is smaller, and the
// exit status of an end that did not come through Quit.
#pragma once

#include <string>
#include <vector>

constexpr int kNeededLines = 25;
constexpr int kNeededCols = 80;

bool terminalFits(int lines, int cols);

struct NoticeLine {
  int row;
  int col;
  std::string text;
};

// The notice for a terminal of `lines` by `cols`: what is needed and what
// it has, word-wrapped to the width, centred, and cut to what fits.
std::vector<NoticeLine> sizeNotice(int lines, int cols);

// 128 + the signal's number. A keyboard that is gone for good (0) ends as
// a hangup does.
int endingStatus(int signo);
