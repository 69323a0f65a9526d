// The built-in help pages as data: each page's window, title, footer and
// text lines. Drawn by ui/help_screen.cpp; kept free of curses so the texts and
// their fit inside the windows can be checked directly.
#pragma once

struct HelpLine {
  int row;
  int col;
  const char* text;  // a tab advances to the next window column that is a multiple of 8
};

struct HelpPage {
  int lines;
  int cols;
  int x;
  int y;
  const char* title;
  int titleCol;
  const char* footer;
  int footerRow;
  int footerCol;
  const HelpLine* text;  // ends with an entry whose text is null
};

extern const HelpPage kMainMenuHelpPage;
extern const HelpPage kPartyHelpPage;
extern const HelpPage kMonstersHelpPage;
extern const HelpPage kEditorHelpPage;
extern const HelpPage kActionsHelpPage;
extern const HelpPage kModifiersHelpPage;
extern const HelpPage kTriggersHelpPage;
// The round help's three pages, shown one after the other.
constexpr int kRoundHelpPageCount = 3;
extern const HelpPage kRoundHelpPages[kRoundHelpPageCount];
