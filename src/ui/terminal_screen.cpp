#include "ui/terminal_screen.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char kCharsetReset[] = "\x1b(B";
// The character-set part of xterm's set_attributes: line drawing when
// asked for, else the reset.
constexpr const char kAttributeCharset[] = "%?%p9%t\x1b(0%e\x1b(B%;";
constexpr const char kAttributeCharsetNoReset[] = "%?%p9%t\x1b(0%;";

// The capability string curses itself reads, or null when it has none.
char* capability(const char* name) {
  char* s = tigetstr(name);
  return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

// Replaces `from` with the shorter `to` inside `s`, in place: curses keeps
// its own pointers to the string, so only its bytes may change.
void replaceInPlace(char* s, const char* from, const char* to) {
  char* at = std::strstr(s, from);
  if (!at) return;
  const size_t fromLength = std::strlen(from);
  const size_t toLength = std::strlen(to);
  std::memcpy(at, to, toLength);
  std::memmove(at + toLength, at + fromLength, std::strlen(at + fromLength) + 1);
}

}  // namespace

void dropCharsetResets() {
  if (char* normal = capability("sgr0"); normal && std::strncmp(normal, kCharsetReset, 3) == 0)
    replaceInPlace(normal, kCharsetReset, "");
  if (char* attributes = capability("sgr"))
    replaceInPlace(attributes, kAttributeCharset, kAttributeCharsetNoReset);
}

std::string terminalRefusal() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return "";
  if (capability("cup") != nullptr && capability("clear") != nullptr) {
    del_curterm(cur_term);
    return "";
  }
  // The description stays set up: the program ends at once, and curses
  // frees what it made for the description with it.
  const char* name = std::getenv("TERM");
  return std::string("skirmora: the terminal TERM=") + (name ? name : "") +
         " cannot place the cursor or clear the screen; start the program in one that can";
}
