// The battle log is text: a name holding terminal escapes reaches it as
// visible escapes, and an attack without a critical ends in "-", so that
// `cat` of the log leaves the terminal alone and grep reads it as text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fight_steps.h"
#include "harness/fixtures.h"

namespace {

using namespace fight;

TEST(BattleLogText, ControlBytesAreEscapedAndNoCriticalIsADash) {
  // Retitles the terminal and clears it when written raw.
  const std::string evil = "Evil\x1b]2;x\x07\x1b[2J";
  Combatant hero = stockFighter(evil.c_str(), "5A", "A", 0);
  Combatant orc = stockFighter("Orc", "0", "", 0);
  LaunchOptions o;
  o.args = {"/l", "fight.pty", "fight.mon"};
  o.env["SKRMLOG"] = "battle.log";
  o.files["fight.pty"] = partyFile({hero});
  o.files["fight.mon"] = monsterFile({orc});
  auto t = startAtMainMenu(o);
  ASSERT_NO_FATAL_FAILURE(openRoundMenu(*t, 1));
  runItem(*t, "I");
  // The screen shows the bytes as '?', as it always has.
  ASSERT_TRUE(t->waitFor("  Evil?]2;x??[2J(OB 50/bs) -> (A) Orc(DB 0/No)")) << t->screenText();
  ASSERT_NO_FATAL_FAILURE(typeResult(*t, {.hits = 3}));
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
  ASSERT_NO_FATAL_FAILURE(leaveMenu(*t, "[ Round Menu  RND : 2 ]"));
  ASSERT_NO_FATAL_FAILURE(openMenu(*t, "Q", "Are You Sure (Y/N)"));
  t->type("Y");
  ASSERT_EQ(t->waitExit(), 0);
  EXPECT_EQ(t->readFile("battle.log"),
            "\n   Start RND 1\n"
            "Attack: Evil\\x1B]2;x\\x07\\x1B[2J at Orc (3/-)\n");
  // The record escapes them as JSON does and gives the name back whole.
  const std::string record = t->readFile("battle.log.jsonl");
  EXPECT_EQ(record.find('\x1b'), std::string::npos);
  EXPECT_NE(record.find("Evil\\u001b]2;x\\u0007\\u001b[2J"), std::string::npos) << record;
  const size_t action = record.find("{\"type\":\"action\"");
  ASSERT_NE(action, std::string::npos);
  const nlohmann::json e =
      nlohmann::json::parse(record.substr(action, record.find('\n', action) - action));
  EXPECT_EQ(e["actor"]["name"], evil);
  EXPECT_TRUE(e["result"]["critLetter"].is_null());
}

}  // namespace
