// The start-up side of the resume file: the fight the last program in
// this directory left without Quit, offered back after the title window,
// and `skirmora --resume`, which takes it back whatever ended it.
#pragma once

#include <string>
#include <vector>

// The menus' step routine and the key reader's idle routine: the writes
// of the resume file.
void installAutosave();

// Looks for the resume file (before anything is drawn for --resume; the
// offer below looks itself otherwise). With `asked` a start without one to
// resume cannot go on: the line to print before ending with status 1 is
// returned; "" otherwise.
std::string findFightToResume(bool asked);

// After the title and notice windows, before the files named are read:
// the question (none after --resume), and on yes the fight as it stood,
// the log cut back and the menus open again as they were. A resume file
// that cannot be used is refused and set aside, as is one the game master
// says no to; the lines that say so are added to `messages`, for the
// start-up to show with the files' own. True when the fight was resumed:
// the command line's files and options are then passed over.
bool offerFightToResume(std::vector<std::string>& messages);
