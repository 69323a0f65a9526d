// The names of the load and save prompts: every listed name readable
// whole, and typed names that hold a directory.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/fixtures.h"
#include "harness/terminal.h"

namespace fs = std::filesystem;

namespace {

void openPrompt(Terminal& t, const char* item, const char* prompt) {
  t.type("P");
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("[ Party Menu ]")) << t.screenText();
  t.type(item);
  t.key("Enter");
  ASSERT_TRUE(t.waitFor(prompt)) << t.screenText();
}

TEST(FileNames, NamesTooLongForFiveColumnsAreListedWholeInFewerWiderOnes) {
  const std::string party = partyFile({makeCombatant({"Aldo"})});
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> rows;  // rows 1, 2, ... as the listing reads
  } cases[] = {
      // Five columns 15 apart while every name fits 14 characters.
      {{"goblins.pty", "orcs.pty"}, {" goblins.pty    orcs.pty"}},
      // 19 characters: four columns 20 apart.
      {{"campaign_night1.pty", "campaign_night2.pty", "goblins.pty"},
       {" campaign_night1.pty campaign_night2.pty goblins.pty"}},
      // 29, the longest a typed name can be: two columns 40 apart; a name
      // one longer could never be typed and is not listed.
      {{"a_very_long_campaign_name.pty", "b.pty", "c.pty", "not_listed_ever_too_long_x.pty"},
       {" a_very_long_campaign_name.pty" + std::string(11, ' ') + "b.pty", " c.pty"}},
  };
  for (const Case& c : cases) {
    LaunchOptions o;
    for (const std::string& name : c.names) o.files[name] = party;
    auto t = startAtMainMenu(o);
    ASSERT_NO_FATAL_FAILURE(openPrompt(*t, "L", "Enter Party Load File Name :"));
    for (size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(t->row(static_cast<int>(i) + 1), c.rows[i]) << t->screenText();
    EXPECT_EQ(t->find("not_listed").first, -1) << t->screenText();
    EXPECT_EQ(t->row(static_cast<int>(c.rows.size()) + 2), " Enter Party Load File Name :");
  }
}

// The extension step looks at the last part of a typed path only: the
// dots of "..", or of a directory's name, are no extension.
TEST(FileNames, ATypedNameWithADirectoryGetsItsExtensionOnTheLastPart) {
  auto t = startAtMainMenu(
      {.args = {"p.pty"}, .files = {{"p.pty", partyFile({makeCombatant({"Trav"})})}}});
  fs::create_directory(t->dir() + "/old.night");
  struct Case {
    const char* typed;
    const char* used;  // shown in "Now using (...)"
    std::string file;  // where the save lands
  } cases[] = {
      {"../trav", "../trav.pty", t->dir() + "/../trav.pty"},
      {"old.night/trav", "old.night/trav.pty", t->dir() + "/old.night/trav.pty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_NO_FATAL_FAILURE(openPrompt(*t, "S", "Enter Party Save File Name :"));
    t->type(std::string(c.typed) + "\n");
    ASSERT_TRUE(t->waitFor(std::string("Now using (") + c.used + ")")) << t->screenText();
    t->send(" ");
    ASSERT_TRUE(t->waitFor("[ Party Menu ]")) << t->screenText();
    t->waitQuiet();
    EXPECT_TRUE(fs::is_regular_file(c.file));
    EXPECT_EQ(fs::file_size(c.file), 2040u);
    t->key("End");
    ASSERT_TRUE(t->waitGone("[ Party Menu ]"));
  }
  EXPECT_EQ(t->beeps(), 0) << "no extension was replaced";
  EXPECT_FALSE(fs::exists(t->dir() + "/../.pty"));
  EXPECT_FALSE(fs::exists(t->dir() + "/old.pty"));
}

}  // namespace
