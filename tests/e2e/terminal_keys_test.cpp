// Every key the manual names, as each common terminal sends it: the string
// of its terminfo entry and the strings terminals commonly send that the
// entry leaves out (the cursor keys in the other cursor mode, the keypad's
// Enter in application mode, the VT220 and console forms of Home, End and
// F1). Each must come to the same menu, form and pick-list action as that
// key does under xterm, in a UTF-8 and in the C locale. test-keys reads
// the keys with the program's own key reader and shows the actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "harness/terminal.h"

namespace {

const char* const kTerminals[] = {"xterm",         "xterm-256color", "screen", "screen-256color",
                                  "tmux-256color", "linux",          "vt100",  "vt220"};

struct ManualKey {
  const char* name;                 // the harness's name of the key
  std::vector<std::string> common;  // what terminals commonly send for it
};

// The keys of the manual's tables of menus, forms, pick lists and typed
// lines; a letter stands for the hot keys.
const std::vector<ManualKey>& manualKeys() {
  static const std::vector<ManualKey> keys = {
      {"Right", {"\x1b[C", "\x1bOC"}},
      {"Down", {"\x1b[B", "\x1bOB"}},
      {"Left", {"\x1b[D", "\x1bOD"}},
      {"Up", {"\x1b[A", "\x1bOA"}},
      {"Tab", {}},
      {"Space", {}},
      {"Backspace", {"\x7f", "\x08"}},
      {"Enter", {"\n"}},
      {"KpEnter", {"\x1bOM"}},
      {"End", {"\x1b[F", "\x1bOF", "\x1b[4~", "\x1b[8~"}},
      {"F1", {"\x1bOP", "\x1b[11~", "\x1b[[A"}},
      {"BackTab", {"\x1b[Z"}},
      {"PgUp", {"\x1b[5~"}},
      {"PgDn", {"\x1b[6~"}},
      {"Ins", {"\x1b[2~"}},
      {"Del", {"\x1b[3~"}},
      {"^B", {}},
      {"^D", {}},
      {"^E", {}},
      {"^F", {}},
      {"^H", {}},
      {"^K", {}},
      {"^L", {}},
      {"^P", {}},
      {"^T", {}},
      {"^U", {}},
      {"^W", {}},
      {"^X", {}},
  };
  return keys;
}

// Every string `term` sends for the key: its entry's, then each common one
// that the entry gives no key at all.
std::vector<std::string> sequencesOf(const std::string& term, const ManualKey& key) {
  std::vector<std::string> out;
  if (std::string own = keySequence(term, key.name); !own.empty()) out.push_back(own);
  const std::vector<std::string> described = keyCapabilityStrings(term);
  for (const std::string& s : key.common)
    if (std::find(out.begin(), out.end(), s) == out.end() &&
        std::find(described.begin(), described.end(), s) == described.end())
      out.push_back(s);
  return out;
}

std::string printable(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == 0x1b)
      out += "\\E";
    else if (c < 32 || c == 127)
      out += "^" + std::string(1, static_cast<char>(c ^ 0x40));
    else
      out += static_cast<char>(c);
  }
  return out;
}

// Drives test-keys: each string sent, the actions it came to ("menu form
// pick"), and with them the key's name when it is a character.
class KeyReader {
 public:
  KeyReader(const std::string& term, const std::string& locale) {
    LaunchOptions o;
    o.program = "test-keys";
    o.term = term;
    o.env["LANG"] = locale;
    o.env["LC_ALL"] = locale;
    t_ = std::make_unique<Terminal>(o);
  }

  std::string actionsOf(const std::string& bytes) {
    t_->send(bytes);
    const std::string row = t_->row(0);
    const std::string prefix = std::to_string(++count_) + " ";
    if (row.compare(0, prefix.size(), prefix) != 0) return "(no key read: " + row + ")";
    // "<count> <name> <menu> <form> <pick>": the name only tells a
    // character from a key code.
    std::string rest = row.substr(prefix.size());
    const size_t blank = rest.find(' ');
    const std::string name = rest.substr(0, blank);
    const bool character = name.size() == 1;
    return (character ? name + " " : "") + rest.substr(blank + 1);
  }

 private:
  std::unique_ptr<Terminal> t_;
  int count_ = 0;
};

// The actions under xterm, from its own strings, read once.
const std::map<std::string, std::string>& xtermActions() {
  static const std::map<std::string, std::string> actions = [] {
    std::map<std::string, std::string> out;
    KeyReader reader("xterm", "C.UTF-8");
    for (const ManualKey& key : manualKeys())
      out[key.name] = reader.actionsOf(keySequence("xterm", key.name));
    return out;
  }();
  return actions;
}

class TerminalKeys : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalKeys, EveryManualKeyComesToTheActionItHasUnderXterm) {
  const std::string term = GetParam();
  const std::map<std::string, std::string>& expected = xtermActions();
  // Sanity of the reference: the keys it reads are keys, not stray bytes.
  ASSERT_EQ(expected.at("KpEnter"), "Run NextField Choose");
  ASSERT_EQ(expected.at("End"), "Leave Finish Cancel");
  for (const char* locale : {"C.UTF-8", "C"}) {
    KeyReader reader(term, locale);
    for (const ManualKey& key : manualKeys()) {
      const std::vector<std::string> sequences = sequencesOf(term, key);
      EXPECT_FALSE(sequences.empty()) << term << " sends nothing for " << key.name;
      for (const std::string& s : sequences)
        EXPECT_EQ(reader.actionsOf(s), expected.at(key.name))
            << term << ", " << locale << ": " << key.name << " sent as " << printable(s);
    }
    // The keypad in application mode types its characters, also where the
    // description gives its keys names no part of the program reads (the
    // keypad's corners, vt100's F5 to F10).
    for (char digit = '0'; digit <= '9'; ++digit)
      EXPECT_EQ(reader.actionsOf(std::string("\x1bO") + static_cast<char>('p' + digit - '0')),
                std::string(1, digit) + " Other Other Other")
          << term << ", " << locale << ": keypad " << digit;
    // A key no description knows is one key that does nothing, and the
    // key after it is read as itself.
    EXPECT_EQ(reader.actionsOf("\x1b[1;5A"), "Other Other Other") << term << ", " << locale;
    EXPECT_EQ(reader.actionsOf("p"), "p Other Other Other") << term << ", " << locale;
    // So is a character outside ASCII, whichever the locale.
    EXPECT_EQ(reader.actionsOf("\xc3\xa9"), "Other Other Other") << term << ", " << locale;
    EXPECT_EQ(reader.actionsOf("\xe2\x82\xac"), "Other Other Other") << term << ", " << locale;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, TerminalKeys, ::testing::ValuesIn(kTerminals),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
