// What each key does in the loops of the screen kit: menus, forms and pick
// lists read their keys through these, so that the loops and the check of
// the manual's and help pages' key names share one vocabulary.
#pragma once

enum class MenuKey { Other, Next, Previous, Run, Leave, Help, Error };
enum class FormKey {
  Other,  // typed into the field when the field takes it, else ignored
  NextField,
  PreviousField,
  Right,
  Left,
  FirstField,
  LastField,
  Finish,
  FinishChecking,
  InsertBlank,
  Delete,
  EraseToEnd,
  Help,
  Error,
};
// F1 and ^W have no help function in a pick list: they are Other there.
enum class PickKey { Other, Next, Previous, Choose, Cancel };

// `key` as curses delivers it with keypad translation on. Every Other of
// a menu or a pick list is a hot key: it moves to the next item whose
// label starts with it, if any.
MenuKey menuKey(int key);
FormKey formKey(int key);
PickKey pickKey(int key);

// A typed line's keys: every erase code a terminal sends (DEL, ^H, the
// Backspace key) and the terminal's own `erase` character take back one
// character, ^U and its own `kill` character the whole line; Other is
// typed or refused.
enum class LineKey { Other, End, Erase, Kill };
LineKey lineKey(int key, int erase, int kill);
