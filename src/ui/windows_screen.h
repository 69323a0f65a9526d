// The three windows that live for the whole run: the full-screen main
// window and, as sub-windows of it, the party and monster displays.
#pragma once

#include <curses.h>

#include <string>

struct Screen {
  WINDOW* main = nullptr;
  WINDOW* party = nullptr;
  WINDOW* monster = nullptr;
};

Screen& screen();

// Output. The terminal is sent one update per key: routines that draw
// stage their window (stageWindow) rather than refresh it, and the refresh
// made just before the program waits for the next key sends everything
// staged as one update, cut to the cells that differ from what the
// terminal shows. The frames in between (a pop-up blanked, then covered by
// the repainted main window; a label drawn bold, then highlighted) never
// reach the terminal, and what it shows while the program waits is what a
// refresh after every step would have left.
//
// No wait can miss a staged change: the key loops of menus, forms, pick
// lists, help pages and prompts refresh their window before they read,
// wgetch refreshes a window that was drawn into since its last refresh,
// and staging marks the main window's cursor as moved, which makes a wait
// on the main window refresh too.
void stageWindow(WINDOW* win);

// Touch and stage the main window: the repaint every menu, form and
// prompt does when it closes.
void repaintMain();
// Touch and stage the two display windows.
void repaintDisplays();

// Single- and double-line frames (code page 437 box characters, drawn
// as the Unicode line-drawing set on a UTF-8 terminal; elsewhere in the
// terminal's line-drawing set, whose single lines draw the double frames
// too).
void drawSingleFrame(WINDOW* win);
// Whether frames go out as Unicode text (a UTF-8 locale) rather than in
// the terminal's alternate character set.
bool framesAreText();
void drawDoubleFrame(WINDOW* win);
// Draws row `row` of a double frame's bottom or top line again between its
// corners, in the lines drawDoubleFrame used: what wipes a message written
// on the frame.
void redrawDoubleFrameLine(WINDOW* win, int row);
// Writes `title` on the top frame line at (width - length) / 2.
void drawCentredTitle(WINDOW* win, const char* title);

// The pop-up window of a menu, form, pick list or prompt: framed and, when
// `title` is given, titled. nullptr when the window cannot be created.
enum class Frame { Single, Double };
WINDOW* openPopup(int x, int y, int width, int height, Frame frame, const char* title);
// Wipes a pop-up off the screen (staged) and deletes it; what lay beneath
// is the caller's to repaint.
void closePopup(WINDOW* win);

// The cells of `win`, characters and attributes, as bytes that
// restoreWindowImage puts back: the main window of a walk, kept so that
// a walk resumed after a restart shows its lines as they stood.
std::string windowImage(WINDOW* win);
// Puts an image back into a window of its size (staged); false, changing
// nothing, for bytes that are no image of such a window.
bool restoreWindowImage(WINDOW* win, const std::string& image);

// Reads keys from `win` until one is Y, y, N or n and returns it; every
// other key is passed over. A keyboard that has gone away ends the
// program in the key reader (ui/keyboard_screen.h).
int readYesNoKey(WINDOW* win);
