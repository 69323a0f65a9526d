// The one place every key of the program is read: single keys for menus,
// forms, pick lists, help pages, prompts and key waits, and the bounded
// typed line of the number, file-name and count prompts. While it waits it also
// sees what can happen to the terminal: an ending signal or a keyboard
// that is gone for good ends the program through the end routine, and a
// terminal too small for the screen shows a notice until it is large
// enough again, when the whole screen is drawn again as it was.
#pragma once

#include <curses.h>

// Called from signal handlers: they only take note. The first ending
// signal is the one acted on.
void noteEndingSignal(int signo);
void noteTerminalResized();
// The program was stopped (SIGSTOP, a debugger) and goes on: what the
// shell wrote meanwhile stays on the terminal until the next wait for a
// key puts the terminal's modes back and draws the whole screen again.
void noteContinued();

// What ends the program: takes the signal's number, 0 for a keyboard that
// is gone, and never returns. The shell hands its rescue save down at
// start-up; without one the screen is closed and the program exits with
// 128 + the signal.
using EndRoutine = void (*)(int signo);
void setEndRoutine(EndRoutine routine);

// Called when the program is about to wait for a key and none is typed
// ahead, once the screen has gone out: work that can wait for a pause is
// done there (the sync of the resume file). The shell hands it down.
using IdleRoutine = void (*)();
void setIdleRoutine(IdleRoutine routine);

// Sets the keyboard up, once, right after the screen is started: keypad
// translation on (the terminal is switched to keypad mode this once), flow
// control (^S, ^Q) off, and
// the strings terminals commonly send for the keypad and the cursor keys
// bound to their keys where the terminal's description leaves them out
// (the keypad's Enter, ESC O M, among them). readKey does it when nothing
// has.
void startKeyboard();

// The next key typed while `win` is shown, its cursor on the terminal's:
// a character, a curses key code (keypad translation is always on), or
// kKeyNonAscii / kKeyUnknown (ui/keyboard.h) for a character outside
// ASCII or an escape sequence the terminal's description does not know,
// each read whole. Nothing is echoed. Never ERR: a keyboard that keeps
// failing ends the program instead, within a fraction of a second. While
// the terminal is too small, keys are read and dropped.
int readKey(WINDOW* win);

// A line typed in `win` at its cursor, ended by Enter (either Enter key),
// shown as it is typed. It takes printable ASCII only; every erase code
// (DEL, ^H, the Backspace key, the terminal's erase character) takes back
// one character, ^U or the terminal's kill character the whole line, and
// every other key (cursor, function and keypad keys, control bytes,
// characters outside ASCII) changes nothing and beeps, as a line already
// `maxLength` long does. What `line` holds is what the screen shows:
// at most `maxLength` bytes and a terminator. ^C and ^\ end the program
// as at any key wait. Afterwards the cursor is at the start of the next
// line, echo is on and keys are read one at a time.
void readLine(WINDOW* win, char* line, int maxLength);
