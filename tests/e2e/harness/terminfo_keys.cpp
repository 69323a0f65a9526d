// Kept apart from terminal.cpp: <term.h> defines a macro for every
// capability name (bell, lines, ...), which clashes with libvterm's header.
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Each terminal description is read once and kept; the one asked about is
// made current only while its string is looked up.
TERMINAL* description(const std::string& termName) {
  // Kept for the whole run, as curses keeps the description it set up: the
  // map is never destroyed, so the descriptions stay reachable to the end.
  static auto* loaded = new std::map<std::string, TERMINAL*>;
  auto it = loaded->find(termName);
  if (it == loaded->end()) {
    int err = 0;
    TERMINAL* before = cur_term;
    TERMINAL* term = nullptr;
    if (setupterm(termName.c_str(), STDOUT_FILENO, &err) == OK)
      term = cur_term;
    else
      std::fprintf(stderr, "harness: no terminfo entry for %s\n", termName.c_str());
    set_curterm(before);
    it = loaded->emplace(termName, term).first;
  }
  return it->second;
}

std::mutex mutex;

std::string stringOf(const char* cap) {
  char* s = tigetstr(const_cast<char*>(cap));
  return s == nullptr || s == reinterpret_cast<char*>(-1) ? "" : s;
}

}  // namespace

std::string terminfoString(const std::string& termName, const char* cap) {
  std::lock_guard<std::mutex> lock(mutex);
  TERMINAL* term = description(termName);
  if (!term) return "";
  TERMINAL* before = set_curterm(term);
  std::string out = stringOf(cap);
  set_curterm(before);
  return out;
}

std::vector<std::string> keyCapabilityStrings(const std::string& termName) {
  std::lock_guard<std::mutex> lock(mutex);
  std::vector<std::string> out;
  TERMINAL* term = description(termName);
  if (!term) return out;
  TERMINAL* before = set_curterm(term);
  for (int i = 0; strnames[i]; ++i)
    if (strnames[i][0] == 'k')
      if (std::string s = stringOf(strnames[i]); !s.empty()) out.push_back(s);
  set_curterm(before);
  return out;
}
