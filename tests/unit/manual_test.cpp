// The manual the help pages point to is plain text of at most 78 columns,
// and every key that it, the README and the help pages name is one the
// program takes: in its key tables, the key of the kind of window the
// table is about.
#include <curses.h>
#include <gtest/gtest.h>

#include <fstream>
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
