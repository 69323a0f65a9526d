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

}  // namespace
