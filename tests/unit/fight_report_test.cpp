#include "files/fight_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/format_text.h"

namespace {

using Json = nlohmann::json;

Json who(int slot, const std::string& name) {
  const char id = static_cast<char>(slot < 10 ? '0' + slot : 'A' + slot - 10);
  return {{"slot", slot}, {"id", std::string(1, id)}, {"name", name}};
}

Json withHits(Json ref, int hits, int maxHits) {
  ref["hits"] = hits;
  ref["maxHits"] = maxHits;
  return ref;
}

std::string lines(const std::vector<Json>& events) {
  std::string out = "{\"type\":\"record\",\"version\":1,\"program\":\"skirmora\"}\n";
  for (const Json& e : events) out += e.dump() + "\n";
  return out;
}

const Json kHero = who(0, "Hero");
const Json kOrc = who(10, "Orc");

Json roundStart(int round, int heroHits, int orcHits) {
  return {{"type", "round_start"},
          {"round", round},
          {"mode", "phase"},
          {"order", Json::array()},
          {"combatants", {withHits(kHero, heroHits, 50), withHits(kOrc, orcHits, 40)}}};
}

Json roundEnd(int round, int heroHits, const char* heroStatus, int orcHits, const char* orcStatus,
              int heroBled = 0) {
  Json hero = withHits(kHero, heroHits, 50);
  hero["status"] = heroStatus;
  hero["bled"] = heroBled;
  Json orc = withHits(kOrc, orcHits, 40);
  orc["status"] = orcStatus;
  return {{"type", "round_end"}, {"round", round}, {"combatants", {hero, orc}}};
}

Json melee(int round, const Json& actor, const Json& target, int hits, const char* crit,
           const char* secondary = nullptr) {
  Json result = {{"hits", hits}, {"critLetter", crit ? Json(crit) : Json(nullptr)}};
  if (secondary) result["secondary"] = {{"critLetter", secondary}};
  return {{"type", "action"}, {"round", round},   {"what", "melee"},
          {"actor", actor},   {"target", target}, {"result", result}};
}

Json hits(int round, const Json& by, const Json& target, int h) {
  return {{"type", "hits"}, {"round", round}, {"by", by}, {"target", target}, {"hits", h}};
}

const CombatantFigures& figuresOf(const FightReport& r, const std::string& name) {
  for (const CombatantFigures& c : r.combatants)
    if (c.who.name == name) return c;
  static const CombatantFigures kNone;
  ADD_FAILURE() << "no " << name;
  return kNone;
}

// Two rounds: the hero's C critical with an A secondary, his spell, the
// orc's stun, bleeding, the orc's fall and the kill, and a calculation.
std::vector<Json> twoRounds() {
  return {
      roundStart(1, 50, 40),
      melee(1, kHero, kOrc, 12, "C", "A"),
      hits(1, kHero, kOrc, 12),
      melee(1, kOrc, kHero, 7, nullptr),
      hits(1, kOrc, kHero, 7),
      roundEnd(1, 43, "acting", 28, "stunned"),
      roundStart(2, 43, 28),
      {{"type", "action"},
       {"round", 2},
       {"what", "spell"},
       {"actor", kHero},
       {"target", kOrc},
       {"spell", {{"first", true}}},
       {"result", {{"hits", 30}, {"critLetter", "E"}}}},
      hits(2, kHero, kOrc, 30),
      {{"type", "death"}, {"round", 2}, {"target", kOrc}, {"by", kHero}},
      {{"type", "kill"}, {"round", 2}, {"killer", kHero}, {"victim", kOrc}, {"listed", true}},
      hits(2, kOrc, kHero, -5),  // healing is no damage
      roundEnd(2, 46, "acting", -2, "dead", 2),
      {{"type", "experience"},
       {"how", "calc"},
       {"members", {{{"member", kHero}, {"points", 49}, {"total", 89}}}},
       {"kills", {{{"killer", kHero}, {"points", 150}}}}},
  };
}

TEST(FightReport, SumsUpEachCombatantAndEachRound) {
  const FightReport r = readFightRecord(lines(twoRounds()), "fight.jsonl");
  EXPECT_TRUE(r.warnings.empty());
  EXPECT_TRUE(looksLikeRecord(r));
  EXPECT_EQ(r.mode, "phase");
  ASSERT_EQ(r.rounds.size(), 2u);
  EXPECT_EQ(r.rounds[0].acted.size(), 2u);
  EXPECT_TRUE(r.rounds[0].fell.empty());
  ASSERT_EQ(r.rounds[1].fell.size(), 1u);
  EXPECT_EQ(r.rounds[1].fell[0].name, "Orc");
  ASSERT_EQ(r.combatants.size(), 2u);

  const CombatantFigures& hero = figuresOf(r, "Hero");
  EXPECT_EQ(hero.attacks, 1);
  EXPECT_EQ(hero.spells, 1);
  EXPECT_EQ(hero.hitsDealt, 42);
  EXPECT_EQ(hero.hitsTaken, 7);
  EXPECT_EQ(hero.bled, 2);
  EXPECT_EQ(hero.critsDealt, (SeverityCounts{1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(hero.kills, 1);
  ASSERT_EQ(hero.killed.size(), 1u);
  EXPECT_EQ(hero.killed[0].name, "Orc");
  EXPECT_EQ(hero.experience, 89 + 150);
  const CombatantFigures& orc = figuresOf(r, "Orc");
  EXPECT_EQ(orc.critsTaken, (SeverityCounts{1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(orc.roundsStunned, 1);
  EXPECT_EQ(orc.fellInRound, 2);
  EXPECT_FALSE(orc.experience);
  ASSERT_EQ(orc.hits.size(), 3u);
  EXPECT_EQ(orc.hits[0].hits, 40);
  EXPECT_FALSE(orc.hits[0].atEnd);
  EXPECT_EQ(orc.hits[2].hits, -2);

  const std::string text = reportText(r);
  EXPECT_NE(text.find("Round 1: acted Hero, (A) Orc; fell none\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Round 2: acted Hero; fell (A) Orc\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  criticals dealt    A 1  B 0  C 1  D 0  E 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  kills              1 ((A) Orc)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  hits by round      start:40 1:28 2:-2 (of 40)\n"), std::string::npos)
      << text;
  const Json json = Json::parse(reportJson(r));
  EXPECT_EQ(json["combatants"][0]["hitsDealt"], 42);
  EXPECT_EQ(json["combatants"][1]["criticalsTaken"]["C"], 1);
  EXPECT_EQ(json["rounds"][1]["fell"][0]["id"], "A");
}

// What Undo RND took back is counted as taken back and in nothing else;
// the round played again counts once.
TEST(FightReport, AnUndoneRoundIsLeftOut) {
  std::vector<Json> events = {
      roundStart(1, 50, 40),
      melee(1, kHero, kOrc, 12, "C"),
      hits(1, kHero, kOrc, 12),
      roundEnd(1, 50, "acting", 28, "acting"),
      roundStart(2, 50, 28),
      melee(2, kHero, kOrc, 30, "E"),
      hits(2, kHero, kOrc, 30),
      {{"type", "death"}, {"round", 2}, {"target", kOrc}, {"by", kHero}},
      {{"type", "kill"}, {"round", 2}, {"killer", kHero}, {"victim", kOrc}},
      roundEnd(2, 50, "acting", -2, "dead"),
      {{"type", "undo"}, {"round", 2}},
      roundStart(2, 50, 28),
      melee(2, kHero, kOrc, 3, nullptr),
      hits(2, kHero, kOrc, 3),
      roundEnd(2, 50, "acting", 25, "acting"),
  };
  const FightReport r = readFightRecord(lines(events), "fight.jsonl");
  ASSERT_EQ(r.undone.size(), 1u);
  EXPECT_EQ(r.undone[0].round, 2);
  EXPECT_EQ(r.undone[0].events, 6);
  ASSERT_EQ(r.rounds.size(), 2u);
  EXPECT_TRUE(r.rounds[1].fell.empty());
  const CombatantFigures& hero = figuresOf(r, "Hero");
  EXPECT_EQ(hero.hitsDealt, 15);
  EXPECT_EQ(hero.kills, 0);
  EXPECT_EQ(hero.critsDealt, (SeverityCounts{0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(figuresOf(r, "Orc").hits.size(), 3u);
  EXPECT_NE(reportText(r).find("Round 2 was taken back (Undo RND): its 6 events are left out\n"),
            std::string::npos);

  // Undo again takes back round 2 as played the second time, then round 1.
  events.push_back({{"type", "undo"}, {"round", 2}});
  events.push_back({{"type", "undo"}, {"round", 1}});
  const FightReport back = readFightRecord(lines(events), "fight.jsonl");
  EXPECT_EQ(back.undone.size(), 3u);
  EXPECT_TRUE(back.rounds.empty());
  EXPECT_TRUE(back.combatants.empty());
  events.push_back({{"type", "undo"}, {"round", 7}});
  EXPECT_EQ(
      readFightRecord(lines(events), "f").warnings,
      std::vector<std::string>{"f:19: Undo RND 7 with no such round before it; left as it is"});
}

// A record cut short by a killed program, or damaged, is reported up to
// what can be read, each line left out named; nothing is guessed.
TEST(FightReport, LinesThatCannotBeReadAreNamedAndLeftOut) {
  std::string text = lines({roundStart(1, 50, 40), hits(1, kHero, kOrc, 12)});
  text += "{\"type\":\"hits\",\"by\":{\"slot\":0\n";  // line 4: broken
  text += "[1,2,3]\n\n{\"no\":\"type\"}\n";           // lines 5-7
  text += hits(1, kHero, kOrc, 5).dump() + "\n";
  text += "{\"type\":\"hits\",\"by\":{\"slot\":99,\"name\":7},\"target\":[],\"hits\":\"x\"}\n";
  text += "{\"type\":\"record\",\"version\":9}\n";
  text += hits(1, kHero, kOrc, 100).dump().substr(0, 20);  // cut short
  const FightReport r = readFightRecord(text, "f.jsonl");
  EXPECT_EQ(r.warnings, (std::vector<std::string>{
                            "f.jsonl:4: not a JSON object; left out",
                            "f.jsonl:5: not a JSON object; left out",
                            "f.jsonl:7: no \"type\"; left out",
                            "f.jsonl:10: format version 9 is newer than 1: what this "
                            "skirmora-data does not know is left out",
                            "f.jsonl:11: cut short (no line end): the program stopped while "
                            "writing it; left out",
                        }));
  EXPECT_EQ(figuresOf(r, "Hero").hitsDealt, 17);
  EXPECT_EQ(figuresOf(r, "Orc").hitsTaken, 17);
}

// Clean moves the monsters it keeps; a slot filled anew is someone else.
TEST(FightReport, FollowsMonstersThatCleanMovesAndTellsNewcomersApart) {
  const Json orc2 = who(11, "Orc 2");
  const std::vector<Json> events = {
      {{"type", "round_start"},
       {"round", 1},
       {"combatants", {withHits(kOrc, -1, 40), withHits(orc2, 30, 40)}}},
      hits(1, orc2, kHero, 4),
      {{"type", "clean"},
       {"moved", {{{"from", orc2}, {"to", who(10, "Orc 2")}}}},
       {"removed", {kOrc}}},
      {{"type", "quick_add"}, {"added", {withHits(who(11, "Wolf"), 20, 20)}}},
      {{"type", "round_start"},
       {"round", 2},
       {"combatants", {withHits(who(10, "Orc 2"), 30, 40), withHits(who(11, "Wolf"), 20, 20)}}},
      hits(2, who(10, "Orc 2"), kHero, 6),
      hits(2, who(11, "Wolf"), kHero, 1),
  };
  const FightReport r = readFightRecord(lines(events), "f");
  // The hero stands in no round here: only those who do are reported.
  ASSERT_EQ(r.combatants.size(), 3u);
  const CombatantFigures& moved = figuresOf(r, "Orc 2");
  EXPECT_EQ(moved.hitsDealt, 10);
  EXPECT_EQ(moved.who.id, "A");
  EXPECT_EQ(figuresOf(r, "Wolf").hitsDealt, 1);
  EXPECT_EQ(figuresOf(r, "Orc").hitsDealt, 0);
}

TEST(FightReport, TextWithoutARecordLineIsNoRecord) {
  EXPECT_FALSE(looksLikeRecord(readFightRecord("", "f")));
  EXPECT_FALSE(looksLikeRecord(readFightRecord("{\"type\":\"hits\"}\n", "f")));
  EXPECT_FALSE(looksLikeRecord(readFightRecord("kind: party\nslot 0\n", "f")));
  EXPECT_TRUE(looksLikeRecord(readFightRecord(lines({}), "f")));
}

// The terminal never gets a control character from a name, and the page
// never gets markup from one.
TEST(FightReport, NamesReachTextAndPageEscaped) {
  const Json evil = who(10, "<b>\x1b]2;x\x07 R\xc3\xa9mi");
  const FightReport r = readFightRecord(
      lines({{{"type", "round_start"}, {"round", 1}, {"combatants", {withHits(evil, 5, 9)}}}}),
      "f");
  const std::string text = reportText(r);
  EXPECT_NE(text.find("(A) <b>\\x1B]2;x\\x07 R\\xE9mi\n"), std::string::npos) << text;
  for (const unsigned char c : text) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F));
  const std::string page = reportHtml(r);
  EXPECT_NE(page.find("<h2>(A) &lt;b&gt;\\x1B]2;x\\x07 R\xc3\xa9mi</h2>"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_EQ(page.find('\x1b'), std::string::npos);
}

// A file name is any bytes. What is no UTF-8 (an overlong form, a
// surrogate, a code past U+10FFFF, a sequence cut short) is escaped byte
// by byte as it stands, in the text and on the page alike, so that
// neither shows a character the name has not got and the page stays the
// UTF-8 it says it is.
TEST(FightReport, BytesThatAreNoUtf8AreEscapedAsTheyStand) {
  struct Case {
    const char* bytes;
    const char* text;
    const char* page;
  };
  const Case cases[] = {
      {"R\xC3\xA9mi", "R\\xE9mi", "R\xC3\xA9mi"},
      {"\xE2\x98\x83 \xF0\x9F\x98\x80", "\\u2603 \\u1F600", "\xE2\x98\x83 \xF0\x9F\x98\x80"},
      {"\xC2\x85", "\\x85", "\\x85"},
      {"a\xC0\x80", "a\\xC0\\x80", "a\\xC0\\x80"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80", "\\xED\\xA0\\x80"},
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", "\\xF4\\x90\\x80\\x80"},
      {"\xF0\x9F\x98", "\\xF0\\x9F\\x98", "\\xF0\\x9F\\x98"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(reportCleanText(c.bytes), c.text);
    EXPECT_EQ(reportCleanText(c.bytes, false), c.page);
  }
  const std::string page =
      reportHtml(readFightRecord(lines(twoRounds()), "\xED\xA0\x80\xC0\x80.jsonl"));
  for (size_t at = 0; at < page.size();) {
    const size_t length = utf8SequenceLength(page, at);
    ASSERT_NE(length, 0u) << "no UTF-8 at byte " << at;
    at += length;
  }
}

// Everything the page needs is in it: styles, charts; it fetches nothing
// and runs nothing.
TEST(FightReport, ThePageIsSelfContainedWithAChartPerCombatant) {
  const std::string page = reportHtml(readFightRecord(lines(twoRounds()), "fight.jsonl"));
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("Content-Security-Policy\" content=\"default-src 'none'"), std::string::npos);
  EXPECT_NE(page.find("name=\"viewport\""), std::string::npos);
  EXPECT_NE(page.find("@media print"), std::string::npos);
  for (const char* outside : {"http:", "https:", "<script", "src=", "href=", "url("})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  size_t charts = 0;
  for (size_t at = page.find("<svg class=\"hits-chart\""); at != std::string::npos;
       at = page.find("<svg class=\"hits-chart\"", at + 1))
    ++charts;
  EXPECT_EQ(charts, 2u);
  EXPECT_NE(page.find("<td data-figure=\"hitsDealt\">42</td>"), std::string::npos);
  EXPECT_NE(page.find("<td data-figure=\"experience\">239</td>"), std::string::npos);
}

}  // namespace
