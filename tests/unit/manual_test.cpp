// The manual the help pages point to is plain text of at most 78 columns,
// every key that it, the README and the help pages name is one the
// program takes (in its key tables, the key of the kind of window the
// table is about), and every message it quotes is one the program writes.
#include <curses.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ui/help.h"
#include "ui/key_bindings_screen.h"

namespace {

std::string readSource(const std::string& name) {
  std::ifstream in(std::string(SKIRMORA_SOURCE_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(UserManual, PlainTextWithinSeventyEightColumns) {
  std::ifstream in(std::string(SKIRMORA_SOURCE_DIR) + "/skirmora.doc");
  ASSERT_TRUE(in) << "skirmora.doc is missing";
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    EXPECT_LE(line.size(), 78u) << "line " << number;
    for (unsigned char c : line) EXPECT_TRUE(c >= 32 && c < 127) << "line " << number;
  }
  EXPECT_GT(number, 100);
}

// A key name as the documents write it and the codes curses delivers for
// it; a name with no codes is a key of the keyboard the program takes
// nowhere, which no document may promise.
struct KeyName {
  std::string name;
  std::vector<int> codes;
};

// Every key name a document is taken to mention: "^A".."^Z", F1..F12 and
// the named keys, as whole words.
std::vector<KeyName> keyNamesIn(const std::string& text) {
  static const std::vector<std::pair<std::string, std::vector<int>>> named = {
      {"Tab", {'\t'}},
      {"TAB", {'\t'}},
      {"BackTab", {KEY_BTAB}},
      {"BackTAB", {KEY_BTAB}},
      {"Enter", {'\n'}},
      {"Space", {' '}},
      {"Backspace", {KEY_BACKSPACE}},
      {"End", {KEY_END}},
      {"Ins", {KEY_IC}},
      {"Del", {KEY_DC}},
      {"PgUp", {KEY_PPAGE}},
      {"PgDn", {KEY_NPAGE}},
      {"Up", {KEY_UP}},
      {"Down", {KEY_DOWN}},
      {"Left", {KEY_LEFT}},
      {"Right", {KEY_RIGHT}},
      {"Arrow", {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}},
      {"cursor keys", {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}},
      {"Home", {}},
      {"Esc", {}},
      {"Escape", {}},
      {"ALT", {}},
      {"Alt", {}},
  };
  std::vector<KeyName> found;
  for (const auto& [name, codes] : named) {
    const std::regex word("(^|[^A-Za-z])" + name + "($|[^A-Za-z])");
    if (std::regex_search(text, word)) found.push_back({name, codes});
  }
  static const std::regex control("\\^([A-Z])");
  for (std::sregex_iterator m(text.begin(), text.end(), control), end; m != end; ++m)
    found.push_back({m->str(), {(*m)[1].str()[0] - 'A' + 1}});
  static const std::regex function("(^|[^A-Za-z0-9])F([0-9]{1,2})($|[^0-9])");
  for (std::sregex_iterator m(text.begin(), text.end(), function), end; m != end; ++m)
    found.push_back({"F" + (*m)[2].str(), {KEY_F(std::stoi((*m)[2].str()))}});
  return found;
}

bool takenByMenus(int code) { return menuKey(code) != MenuKey::Other; }
bool takenByForms(int code) { return formKey(code) != FormKey::Other; }
bool takenByPickLists(int code) { return pickKey(code) != PickKey::Other; }
// ^C (and ^\) reach the program as signals from the terminal, which the
// rescue save answers at any prompt.
bool takenAnywhere(int code) {
  return takenByMenus(code) || takenByForms(code) || takenByPickLists(code) || code == 3;
}

// The help pages list ALT-Arrow ("go to a particular field") as they always
// have, though no key does that; the manual says so. It is the one key a
// document may name that nothing takes.
bool namedButUnbound(const std::string& name) { return name == "ALT"; }

// Every key named in `text` is taken as `taken` says; each code of a name
// standing for several keys (the arrows) must be.
void expectTaken(const std::string& where, const std::string& text, bool (*taken)(int)) {
  for (const KeyName& key : keyNamesIn(text)) {
    if (namedButUnbound(key.name)) continue;
    EXPECT_FALSE(key.codes.empty()) << where << " names " << key.name << ", taken nowhere";
    for (int code : key.codes) EXPECT_TRUE(taken(code)) << where << " names " << key.name;
  }
}

// The key table that follows the line starting with `heading`: the
// heading's paragraph, then the table up to the next blank line.
std::string keyTable(const std::string& manual, const std::string& heading) {
  const size_t start = manual.find("\n" + heading);
  if (start == std::string::npos) return "";
  const size_t table = manual.find("\n\n", start + 1);
  const size_t end = manual.find("\n\n", table + 2);
  return manual.substr(start, end - start);
}

TEST(UserManual, EveryKeyOfTheKeyTablesIsTakenWhereTheTableSays) {
  const std::string manual = readSource("skirmora.doc");
  struct Table {
    const char* heading;
    bool (*taken)(int);
  } tables[] = {
      {"Menus (", takenByMenus},
      {"Forms (", takenByForms},
      {"Field menus (", takenByPickLists},
  };
  for (const Table& t : tables) {
    const std::string text = keyTable(manual, t.heading);
    ASSERT_FALSE(text.empty()) << "no key table " << t.heading;
    EXPECT_GE(keyNamesIn(text).size(), 8u) << t.heading << " names its keys";
    expectTaken(std::string("the manual's table ") + t.heading, text, t.taken);
  }
}

TEST(UserManual, EveryKeyTheDocumentsAndHelpPagesNameIsTaken) {
  expectTaken("skirmora.doc", readSource("skirmora.doc"), takenAnywhere);
  expectTaken("README.md", readSource("README.md"), takenAnywhere);
  const HelpPage* pages[] = {&kMainMenuHelpPage, &kPartyHelpPage,     &kMonstersHelpPage,
                             &kEditorHelpPage,   &kActionsHelpPage,   &kModifiersHelpPage,
                             &kTriggersHelpPage, &kRoundHelpPages[0], &kRoundHelpPages[1],
                             &kRoundHelpPages[2]};
  for (const HelpPage* page : pages) {
    std::string text;
    for (const HelpLine* line = page->text; line->text; ++line)
      text += std::string(line->text) + "\n";
    expectTaken(page->title, text, takenAnywhere);
  }
}

TEST(UserManual, SaysThatTheHelpPagesAltArrowIsNoKey) {
  const std::string manual = readSource("skirmora.doc");
  const size_t at = manual.find("ALT-Arrow");
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(manual.find("no key", at), std::string::npos);
}

TEST(UserManual, TheCheckFindsAKeyTakenNowhere) {
  // The key the keyboard pages used to promise, and keys of the wrong kind
  // of window.
  const std::vector<KeyName> keys = keyNamesIn(" ALT-Arrow - FORMS: go to a field; Home, F2, ^Q");
  std::vector<std::string> names;
  for (const KeyName& k : keys) names.push_back(k.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Arrow", "Home", "ALT", "^Q", "F2"}));
  for (const KeyName& k : keys) {
    bool taken = !k.codes.empty();
    for (int code : k.codes) taken = taken && takenAnywhere(code);
    EXPECT_EQ(taken, k.name == "Arrow") << k.name;
  }
  EXPECT_FALSE(takenByMenus(KEY_IC)) << "Ins inserts in forms only";
  EXPECT_FALSE(takenByPickLists(KEY_F(1))) << "no help in a pick list";
}

// --- The messages the manual quotes ---------------------------------------

// The string literals of a C++ source, adjacent ones joined as the
// compiler joins them, escapes read; comments are skipped, so that a
// quote in a comment counts for nothing.
std::vector<std::string> stringLiterals(const std::string& source) {
  std::vector<std::string> out;
  bool joinNext = false;  // only blanks since the last literal ended
  for (size_t i = 0; i < source.size();) {
    const char c = source[i];
    if (source.compare(i, 2, "//") == 0) {
      i = source.find('\n', i);
      if (i == std::string::npos) break;
      continue;
    }
    if (source.compare(i, 2, "/*") == 0) {
      i = source.find("*/", i + 2);
      if (i == std::string::npos) break;
      i += 2;
      continue;
    }
    if (c == '\'') {  // a character literal, which may be '"'
      i = source.find('\'', i + (source[i + 1] == '\\' ? 3 : 2)) + 1;
      joinNext = false;
      continue;
    }
    if (c != '"') {
      if (!std::isspace(static_cast<unsigned char>(c))) joinNext = false;
      ++i;
      continue;
    }
    std::string text;
    for (++i; i < source.size() && source[i] != '"'; ++i) {
      if (source[i] != '\\') {
        text += source[i];
        continue;
      }
      const char e = source[++i];
      text += e == 'n' || e == 't' ? ' ' : e;
    }
    ++i;
    if (joinNext && !out.empty())
      out.back() += text;
    else
      out.push_back(text);
    joinNext = true;
  }
  return out;
}

// Runs of blanks as one, none at either end: how the manual's lines wrap
// a quote, and how the program pads its own.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The text of a format without its conversions: "%s %s" has too little to
// stand for any message.
std::string fixedText(const std::string& literal) {
  std::string out;
  for (size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] != '%') {
      out += literal[i];
      continue;
    }
    while (i + 1 < literal.size() && std::strchr("-+ 0123456789.lhz", literal[i + 1])) ++i;
    ++i;
  }
  return squeezed(out);
}

// A literal as a pattern for the quotes that stand for what it prints:
// the manual writes "n" where the program prints a number.
std::regex messagePattern(const std::string& literal) {
  std::string pattern;
  for (size_t i = 0; i < literal.size(); ++i) {
    const char c = literal[i];
    if (c == '%' && i + 1 < literal.size()) {
      size_t j = i + 1;
      while (j < literal.size() && std::strchr("-+ 0123456789.lhz", literal[j])) ++j;
      const char conversion = j < literal.size() ? literal[j] : 'd';
      pattern += conversion == 'd' || conversion == 'u' ? "(n|-?[0-9]+)"
                 : conversion == 'c'                    ? "."
                                                        : ".*";
      i = j;
      continue;
    }
    if (std::strchr("\\^$.|?*+()[]{}", c)) pattern += '\\';
    pattern += c;
  }
  return std::regex(pattern);
}

// A literal of the program, squeezed, and the forms a quote of what it
// prints may take.
struct ProgramText {
  std::string literal;
  std::string withN;                  // numbers written "n"
  std::optional<std::regex> printed;  // a format with text enough to match
};

ProgramText programText(const std::string& literal);

// Every literal of the program's sources.
std::vector<ProgramText> programLiterals() {
  std::vector<ProgramText> all;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(SKIRMORA_SOURCE_DIR) + "/src")) {
    const std::string path = entry.path().string();
    if (!path.ends_with(".cpp") && !path.ends_with(".h")) continue;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    for (const std::string& literal : stringLiterals(text.str()))
      if (!squeezed(literal).empty()) all.push_back(programText(squeezed(literal)));
  }
  return all;
}

// A format with "n" for each number it prints, as the manual writes it.
std::string withNumbersAsN(const std::string& literal) {
  static const std::regex number("%[-+ 0-9]*(l|z|h)*[du]");
  return std::regex_replace(literal, number, "n");
}

// Whether the program writes `quote`: a literal holds it (a number it
// prints written "n"), or it is what a format prints, or it starts with a
// message that code completes ("No table for " and the table's code).
ProgramText programText(const std::string& literal) {
  ProgramText t{literal, withNumbersAsN(literal), std::nullopt};
  if (literal.find('%') != std::string::npos && fixedText(literal).size() >= 6)
    t.printed = messagePattern(literal);
  return t;
}

bool programWrites(const std::string& quote, const std::vector<ProgramText>& texts) {
  for (const ProgramText& t : texts) {
    if (t.literal.find(quote) != std::string::npos) return true;
    if (t.withN.find(quote) != std::string::npos) return true;
    if (t.literal.size() >= 8 && quote.rfind(t.literal, 0) == 0) return true;
    if (t.printed && std::regex_match(quote, *t.printed)) return true;
  }
  return false;
}

// What the manual quotes that is no message of the program: commands and
// text the game master types, and what the original screens did, quoted
// in the reasons of section 12. A message built of parts (Qk Add's) is
// checked where it is built.
const char* const kQuotesThatAreNoMessages[] = {
    // Command lines and what the game master types.
    "skirmora-data show FILE --kind KIND",
    "show /dev/zero",
    "show --help",
    "--kind Party",
    "table build X X",
    "60",
    // What the screens showed before a departure, quoted in its reason.
    "DB 5+0+-20",
    "campaign_night1campaign_night2goblins.pty",
    "the first 30 tables",
    // Built of parts where the unit tests check them: the copies' names
    // (quickCopyName) and Qk Add's line (quickAddReport).
    "Name 1",
    "Name 2",
    "Name 10",
    "Added Orc 1 - Orc 3 in B-D",
    "Added Orc 1 - Orc 3 in C-E",
    "Added ...",
};

std::vector<std::string> manualQuotes() {
  const std::string manual = squeezed(readSource("skirmora.doc"));
  std::vector<std::string> quotes;
  static const std::regex quoted("\"([^\"]*)\"");
  for (std::sregex_iterator m(manual.begin(), manual.end(), quoted), end; m != end; ++m)
    quotes.push_back(squeezed((*m)[1].str()));
  return quotes;
}

TEST(UserManual, EveryMessageItQuotesIsOneTheProgramWrites) {
  const std::vector<ProgramText> literals = programLiterals();
  ASSERT_GT(literals.size(), 500u);
  const std::vector<std::string> quotes = manualQuotes();
  EXPECT_GT(quotes.size(), 40u);
  for (const std::string& quote : quotes) {
    if (std::find(std::begin(kQuotesThatAreNoMessages), std::end(kQuotesThatAreNoMessages),
                  quote) != std::end(kQuotesThatAreNoMessages))
      continue;
    EXPECT_TRUE(programWrites(quote, literals))
        << "the manual quotes \"" << quote << "\", which the program never writes";
  }
}

TEST(UserManual, TheMessageCheckFindsAMessageNoLongerWritten) {
  std::vector<ProgramText> literals;
  for (const char* literal : {"Undo RND %d (Y/N)", "Battle log: cannot write", "No table for",
                              "Loaded %s: RND %d, %d trigger%s", "%s -> Base RR : %d <-", "%s %s"})
    literals.push_back(programText(literal));
  for (const char* written : {"Undo RND n (Y/N)", "Undo RND 3 (Y/N)", "Battle log: cannot write",
                              "No table for CU", "Loaded night1.xta: RND 1, 2 triggers"})
    EXPECT_TRUE(programWrites(written, literals)) << written;
  EXPECT_TRUE(programWrites("-> Base RR : n <-", literals));
  for (const char* gone : {"Undo RND (Y/N)", "Undo round n (Y/N)", "Battle log full",
                           "Loaded night1.xta: round 1", "any two words"})
    EXPECT_FALSE(programWrites(gone, literals)) << gone;
  EXPECT_EQ(stringLiterals("f(\"a\" \"b\"); // \"c\"\n g('\"', \"d\\n\");"),
            (std::vector<std::string>{"ab", "d "}));
}

TEST(ManualPages, NameOnlyPagesThatExistAndAreInstalled) {
  const std::string cmake = readSource("CMakeLists.txt");
  static const std::regex reference("\\.BR ([a-z-]+) \\(([0-9])\\)");
  int references = 0;
  for (const char* page : {"skirmora.1", "skirmora-data.1"}) {
    const std::string text = readSource(page);
    ASSERT_FALSE(text.empty()) << page << " is missing";
    for (std::sregex_iterator m(text.begin(), text.end(), reference), end; m != end; ++m) {
      ++references;
      const std::string named = (*m)[1].str() + "." + (*m)[2].str();
      EXPECT_FALSE(readSource(named).empty()) << page << " names " << named;
      EXPECT_NE(cmake.find(named), std::string::npos) << named << " is not installed";
    }
  }
  EXPECT_GE(references, 2);
}

// The version lives in CMakeLists.txt alone; the documents that name it
// must move with it.
TEST(ManualPages, NameTheVersionOfTheBuild) {
  const std::string version = SKIRMORA_VERSION;
  const auto firstLine = [](const std::string& text) { return text.substr(0, text.find('\n')); };
  EXPECT_NE(firstLine(readSource("skirmora.doc")).find("SKIRMORA  v" + version + " - USER MANUAL"),
            std::string::npos);
  for (const char* page : {"skirmora.1", "skirmora-data.1"})
    EXPECT_NE(firstLine(readSource(page)).find("\"Skirmora " + version + "\""), std::string::npos)
        << page;
}

}  // namespace
