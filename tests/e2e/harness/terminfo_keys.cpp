// Kept apart from terminal.cpp: <term.h> defines a macro for every
// capability name (bell, lines, ...), which clashes with libvterm's header.
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>

std::string terminfoString(const char* termName, const char* cap) {
  static std::once_flag once;
  std::call_once(once, [termName] {
    int err = 0;
    if (setupterm(const_cast<char*>(termName), STDOUT_FILENO, &err) != OK)
      std::fprintf(stderr, "harness: no terminfo entry for %s\n", termName);
  });
  char* s = tigetstr(const_cast<char*>(cap));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return "";
  return s;
}
