// The page of "skirmora-data report --html" opened in a real browser:
// headless Chromium renders it, the test reads the rendered DOM back (the
// figures of the tables, one chart per combatant), takes a screenshot at a
// phone's width and finds no message on the browser's console.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>

#include "harness/table_fixtures.h"

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::json;

// A file that cannot be opened reads as an empty string, so a failed run shows up later in the
// checks on the content.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Slots 0 to 9 take their digit as id and later ones a letter from 'A', so slot 10 becomes "A". A
// negative hits or maxHits leaves the key out altogether, while 0 is written, which the fallen orc
// needs.
Json who(int slot, const std::string& name, int hits = -1, int maxHits = -1) {
  const char id = static_cast<char>(slot < 10 ? '0' + slot : 'A' + slot - 10);
  Json j = {{"slot", slot}, {"id", std::string(1, id)}, {"name", name}};
  if (hits >= 0) j["hits"] = hits;
  if (maxHits >= 0) j["maxHits"] = maxHits;
  return j;
}

// Two rounds of a knight and a mage against an orc that falls, and a third
// round taken back.
std::string record() {
  const Json knight = who(0, "Knight"), mage = who(1, "Mage <Elf>"), orc = who(10, "Orc");
  auto start = [&](int round, int k, int m, int o) {
    return Json{{"type", "round_start"},
                {"round", round},
                {"mode", "phase"},
                {"combatants",
                 {who(0, "Knight", k, 60), who(1, "Mage <Elf>", m, 40), who(10, "Orc", o, 80)}}};
  };
  // The statuses are set by position, so the list must keep the order knight, mage, orc.
  auto end = [&](int round, int k, int m, int o, const char* orcStatus) {
    Json list = {who(0, "Knight", k, 60), who(1, "Mage <Elf>", m, 40), who(10, "Orc", o, 80)};
    list[0]["status"] = list[1]["status"] = "acting";
    list[2]["status"] = orcStatus;
    return Json{{"type", "round_end"}, {"round", round}, {"combatants", list}};
  };
  // One blow becomes two events, the action with its critical letter and the hits taken. A null
  // crit gives a JSON null for critLetter, not a missing key.
  auto hit = [](int round, const Json& by, const Json& target, int hits, const char* crit) {
    return std::vector<Json>{
        {{"type", "action"},
         {"round", round},
         {"what", "melee"},
         {"actor", by},
         {"target", target},
         {"result", {{"hits", hits}, {"critLetter", crit ? Json(crit) : Json()}}}},
        {{"type", "hits"}, {"round", round}, {"by", by}, {"target", target}, {"hits", hits}}};
  };
  std::vector<Json> events = {{{"type", "record"}, {"version", 1}}, start(1, 60, 40, 80)};
  // The snapshots are typed by hand and must agree with the blows: the orc goes 80 - 30 = 50 and
  // the mage 40 - 12 = 28 in round 1, then the orc 50 - 50 = 0 in round 2.
  for (const Json& e : hit(1, knight, orc, 30, "C")) events.push_back(e);
  for (const Json& e : hit(1, orc, mage, 12, nullptr)) events.push_back(e);
  events.push_back(end(1, 60, 28, 50, "stunned"));
  events.push_back(start(2, 60, 28, 50));
  for (const Json& e : hit(2, knight, orc, 50, "E")) events.push_back(e);
  events.push_back({{"type", "death"}, {"round", 2}, {"target", orc}, {"by", knight}});
  events.push_back({{"type", "kill"}, {"round", 2}, {"killer", knight}, {"victim", orc}});
  events.push_back(end(2, 60, 28, 0, "dead"));
  events.push_back(start(3, 60, 28, 0));
  // This blow is followed by the undo and no round_end, so its 5 hits must not reach the knight's
  // hitsTaken.
  for (const Json& e : hit(3, mage, knight, 5, nullptr)) events.push_back(e);
  events.push_back({{"type", "undo"}, {"round", 3}});
  std::string out;
  // dump() without an indent puts no line break inside an event, which keeps the record at one
  // JSON object per line.
  for (const Json& e : events) out += e.dump() + "\n";
  return out;
}

struct Browser {
  int status = -1;
  std::string out, err;
};

// Headless Chromium on `page` with a fresh profile, its console on stderr.
Browser chromium(const std::string& dir, const std::string& page, const std::string& what) {
  // Each run gets its own profile directory, removed once the output has been read.
  const std::string profile = dir + "/profile-" + std::to_string(rand());
  fs::create_directories(profile);
  std::string cmd =
      "timeout 120 chromium --headless --disable-gpu --disable-quic --no-first-run "
      "--disable-background-networking --disable-component-update --disable-sync "
      "--enable-logging=stderr --v=0 --user-data-dir=" +
      profile + " ";
  // Chromium refuses to start as root while its sandbox is on.
  if (geteuid() == 0) cmd += "--no-sandbox ";
  // The shell splits `what`, so it can carry several switches. Both output files are overwritten
  // by the next run and are therefore read back before returning.
  cmd += what + " file://" + page + " >" + dir + "/browser.out 2>" + dir + "/browser.err";
  Browser b;
  const int raw = std::system(cmd.c_str());
  // system() returns a wait status that has to be decoded. A shell that did not exit normally
  // leaves -1, and a run cut off by timeout gives 124, so neither passes for 0.
  b.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  b.out = readAll(dir + "/browser.out");
  b.err = readAll(dir + "/browser.err");
  fs::remove_all(profile);
  return b;
}

// Every message the page left on the console: a script error, a refused
// load, a broken rule of the page's policy.
std::vector<std::string> consoleMessages(const std::string& err) {
  std::vector<std::string> out;
  size_t at = 0;
  // Each message is kept from its ":CONSOLE" marker to the end of the line. If the last line has
  // no newline, end is npos: substr takes the rest and the next find, starting at npos, ends the
  // loop.
  while ((at = err.find(":CONSOLE", at)) != std::string::npos) {
    const size_t end = err.find('\n', at);
    out.push_back(err.substr(at, end - at));
    at = end;
  }
  return out;
}

class ReportInBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(std::system("command -v chromium >/dev/null 2>&1"), 0)
        << "chromium is not installed: scripts/ensure-deps installs it";
    std::string tmpl = (fs::temp_directory_path() / "skirmora-browser-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and dir_ is set only after
    // it has succeeded.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

TEST_F(ReportInBrowser, RendersTheFiguresAndAChartPerCombatantWithoutConsoleMessages) {
  // The temporary stream is closed at the end of this statement, so the whole record is on disk
  // before the tool reads it.
  std::ofstream(dir_ + "/fight.jsonl") << record();
  const ToolRun made = runSkirmoraData({"report", "fight.jsonl", "--html", "fight.html"}, dir_);
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string page = dir_ + "/fight.html";

  const Browser dom = chromium(dir_, page, "--dump-dom");
  ASSERT_EQ(dom.status, 0) << dom.err;
  EXPECT_EQ(consoleMessages(dom.err), std::vector<std::string>{});
  // The figures as the browser has them, section by section.
  std::map<std::string, std::map<std::string, std::string>> figures;
  // Names are matched up to the next '<'. This works for "Mage <Elf>" too, because the dumped DOM
  // has it escaped as &lt;.
  const std::regex section(R"(<section class="combatant" data-slot="\d+">\s*<h2>([^<]*)</h2>)");
  const std::regex figure(R"re(<td data-figure="(\w+)">([^<]*)</td>)re");
  std::vector<std::pair<size_t, std::string>> starts;
  for (auto it = std::sregex_iterator(dom.out.begin(), dom.out.end(), section);
       it != std::sregex_iterator(); ++it)
    starts.push_back({static_cast<size_t>(it->position()), (*it)[1]});
  ASSERT_EQ(starts.size(), 3u) << dom.out;
  for (size_t i = 0; i < starts.size(); ++i) {
    // A section's part runs to the start of the next one, and the last part to the end of the
    // page.
    const size_t to = i + 1 < starts.size() ? starts[i + 1].first : dom.out.size();
    const std::string part = dom.out.substr(starts[i].first, to - starts[i].first);
    for (auto it = std::sregex_iterator(part.begin(), part.end(), figure);
         it != std::sregex_iterator(); ++it)
      figures[starts[i].second][(*it)[1]] = (*it)[2];
    EXPECT_NE(part.find("<svg class=\"hits-chart\""), std::string::npos) << starts[i].second;
    EXPECT_NE(part.find("<polyline class=\"line\""), std::string::npos) << starts[i].second;
  }
  // 30 hits in round 1 and 50 in round 2.
  EXPECT_EQ(figures["Knight"]["hitsDealt"], "80");
  EXPECT_EQ(figures["Knight"]["kills"], "1 ((A) Orc)");
  EXPECT_EQ(figures["Knight"]["hitsTaken"], "0") << "round 3 was taken back";
  // The key is the name as serialised in the DOM, entities included; a plain "<" would find no
  // entry and compare an empty string.
  EXPECT_EQ(figures["Mage &lt;Elf&gt;"]["hitsTaken"], "12");
  EXPECT_EQ(figures["(A) Orc"]["hitsTaken"], "80");
  // The C comes from the blow of round 1 and the E from that of round 2.
  EXPECT_EQ(figures["(A) Orc"]["criticalsTaken"], "A&nbsp;0 B&nbsp;0 C&nbsp;1 D&nbsp;0 E&nbsp;1");
  EXPECT_EQ(figures["(A) Orc"]["roundsStunned"], "1");
  EXPECT_EQ(figures["(A) Orc"]["fellInRound"], "2");
  size_t charts = 0;
  // Counting over the whole page, together with the check in each section, shows that no section
  // has a second chart.
  for (size_t at = dom.out.find("<svg class=\"hits-chart\""); at != std::string::npos;
       at = dom.out.find("<svg class=\"hits-chart\"", at + 1))
    ++charts;
  EXPECT_EQ(charts, 3u);
  EXPECT_NE(dom.out.find("Round 3 was taken back (Undo RND)"), std::string::npos);

  // A phone's width: the page is drawn, and a PNG of that width comes out.
  const std::string shot = dir_ + "/fight.png";
  const Browser png = chromium(dir_, page, "--window-size=412,1400 --screenshot=" + shot);
  ASSERT_EQ(png.status, 0) << png.err;
  EXPECT_EQ(consoleMessages(png.err), std::vector<std::string>{});
  const std::string bytes = readAll(shot);
  // The width is read from bytes 16 to 19, after the 8-byte signature and the length and type of
  // the first chunk, so a shorter file must stop the test here.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  const auto be32 = [&bytes](size_t at) {
    uint32_t v = 0;
    // The cast stops bytes above 127 from being sign-extended. For 412 the bytes are 0, 0, 1 and
    // 156: 1 * 256 + 156.
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  EXPECT_EQ(be32(16), 412u);
  EXPECT_GT(bytes.size(), 10000u) << "a page with tables and charts, not a blank one";
}

// The console check bites: a page that fetches and runs something leaves
// messages there.
TEST_F(ReportInBrowser, TheConsoleCheckSeesAPageThatFetches) {
  // The page's own policy forbids the image, so the message does not depend on anything listening
  // at that address.
  std::ofstream(dir_ + "/bad.html")
      << "<!DOCTYPE html><html><head><meta http-equiv=\"Content-Security-Policy\" "
         "content=\"default-src 'none'\"></head><body><img src=\"http://127.0.0.1:9/x.png\">"
         "</body></html>";
  const Browser b = chromium(dir_, dir_ + "/bad.html", "--dump-dom");
  EXPECT_EQ(b.status, 0) << b.err;
  // Without this, a change in how Chromium marks console lines would leave consoleMessages empty
  // and the other test passing for no reason.
  EXPECT_FALSE(consoleMessages(b.err).empty()) << b.err;
}

}  // namespace
