// Options given after the first file name: in force, though the title
// window, drawn when that file was reached, does not show them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "harness/terminal.h"
#include "model/combatant.h"

namespace {

TEST(LateOptions, InitiativesGivenAfterThePartyFileUnlockTheEditorInitFields) {
  Combatant ann{};
  std::strcpy(ann.name, "Ann");
  ann.maxHits = ann.curHits = 40;
  std::string party(kPartyImageSize, '\0');
  std::memcpy(party.data(), &ann, sizeof ann);
  LaunchOptions o;
  o.args = {"p.pty", "/is"};
  o.files = {{"p.pty", party}};
  Terminal t(o);
  ASSERT_TRUE(t.waitFor("< Press Any Key >"));
  t.waitQuiet(50);
  EXPECT_EQ(t.find("Options:").first, -1) << t.screenText();
  t.send(" ");
  ASSERT_TRUE(t.waitFor("Rules material notice"));
  for (int i = 0; i < 3 && !t.waitFor("[ Main Menu ]", 1000); ++i) t.send(" ");
  ASSERT_TRUE(t.waitFor("[ Main Menu ]"));

  t.type("P");
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("[ Party Menu ]"));
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("Enter ID (BLANK=ALL)"));
  t.type("0");
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("[ Party Editor (00) ]")) << t.screenText();
  // Name, Level, Armor, the melee weapon and its Crit, the OB, then the
  // melee Init, which takes the cursor only when unlocked.
  for (int i = 0; i < 7; ++i) {
    t.key("Tab");
    t.waitQuiet();
    for (const char* list : {"[ Armor ]", "[ Weapon ]", "[ Crits ]", "[ Size ]", "[ Action ]"})
      if (t.find(list).first >= 0) {
        t.key("End");
        t.waitQuiet();
      }
  }
  // The editor window stands at column 1, row 4; melee Init is at (5, 35)
  // with a label 5 wide.
  EXPECT_EQ(t.cursor(), std::make_pair(4 + 5, 1 + 35 + 5)) << t.screenText();
}

}  // namespace
