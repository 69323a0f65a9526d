// skirmora-data's JSON: "show --json" and "build" from JSON through the
// real tool, and "report" of a fight record as text, JSON and a page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/fixtures.h"
#include "harness/table_fixtures.h"
#include "harness/tool_dir.h"

namespace {

// Runs skirmora-data on files that each test writes, then checks the exit status, both output
// streams and the files left behind. The first test sends random record files through JSON and
// back and compares the bytes. The second feeds a small fight record to the report command and
// then walks through its refusals. Steps within a test depend on their order, because later runs
// read files that earlier ones made.
class DataToolJson : public ToolDir {};

// Random files of every kind: show --json, then build from the .json,
// gives the very bytes; --format json reads JSON under any name.
TEST_F(DataToolJson, ShowJsonThenBuildGivesTheSameBytes) {
  uint32_t seed = 90;
  // The sizes are exact file sizes. Since show is run without --kind, the size alone must tell it
  // which kind it has: 2040 is a party, 4080 a monster file, 646 an extras file.
  for (const auto& [kind, size] : {std::pair{"party", 2040}, {"monster", 4080}, {"extras", 646}}) {
    SCOPED_TRACE(kind);
    const std::string bytes = randomBytes(static_cast<size_t>(size), ++seed);
    write("in.bin", bytes);
    const ToolRun shown = run({"show", "in.bin", "--json"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out.find(std::string("{\n  \"kind\": \"") + kind + "\""), 0u) << shown.out;
    write("roster.json", shown.out);
    // The extension .bin names no kind and no --kind is given, so the kind has to come from the
    // "kind" member inside the JSON.
    const ToolRun built = run({"build", "roster.json", "out.bin"});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(read("out.bin"), bytes);
    // The same JSON under a .txt name, which needs --format json to be read as JSON.
    write("roster.txt", shown.out);
    ASSERT_EQ(run({"build", "roster.txt", "again.bin", "--format", "json"}).status, 0);
    EXPECT_EQ(read("again.bin"), bytes);
  }
  write("bad.json", "{\"kind\": \"party\",\n \"slots\": [{\"slot\": 0, \"level\": \"x\"}]}\n");
  write("old.pty", "old");
  ToolRun r = run({"build", "bad.json", "old.pty"});
  EXPECT_EQ(r.status, 1);
  // The whole of stderr is compared, so one bad value gives these two lines and nothing else.
  EXPECT_EQ(r.err,
            "bad.json:2: level: must be a whole number, not a string\n"
            "bad.json: not built; old.pty is left as it was\n");
  EXPECT_EQ(read("old.pty"), "old");
  // An unknown format is a mistake on the command line and exits with 2, while bad contents of a
  // readable file exit with 1.
  r = run({"build", "bad.json", "x.pty", "--format", "yaml"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("skirmora-data: unknown format 'yaml': text or json"), std::string::npos);
  // A .json read as the text form is refused line by line, not guessed at.
  EXPECT_EQ(run({"build", "bad.json", "x.pty", "--format", "text"}).status, 1);
}

// One JSON object per line: header, round start, one action, the hits it dealt, round end. The
// numbers agree with each other, as the Orc goes from 40 to 28 after 12 hits. The sixth line
// breaks off without a line end, as if writing had been interrupted.
const char kRecord[] =
    "{\"type\":\"record\",\"version\":1}\n"
    "{\"type\":\"round_start\",\"round\":1,\"mode\":\"phase\",\"combatants\":["
    "{\"slot\":0,\"id\":\"0\",\"name\":\"Hero\",\"hits\":50,\"maxHits\":50},"
    "{\"slot\":10,\"id\":\"A\",\"name\":\"Orc\",\"hits\":40,\"maxHits\":40}]}\n"
    "{\"type\":\"action\",\"round\":1,\"what\":\"melee\","
    "\"actor\":{\"slot\":0,\"id\":\"0\",\"name\":\"Hero\"},"
    "\"target\":{\"slot\":10,\"id\":\"A\",\"name\":\"Orc\"},"
    "\"result\":{\"hits\":12,\"critLetter\":\"C\"}}\n"
    "{\"type\":\"hits\",\"round\":1,\"by\":{\"slot\":0,\"id\":\"0\",\"name\":\"Hero\"},"
    "\"target\":{\"slot\":10,\"id\":\"A\",\"name\":\"Orc\"},\"hits\":12}\n"
    "{\"type\":\"round_end\",\"round\":1,\"combatants\":["
    "{\"slot\":0,\"id\":\"0\",\"name\":\"Hero\",\"hits\":50,\"maxHits\":50,\"status\":\"acting\"},"
    "{\"slot\":10,\"id\":\"A\",\"name\":\"Orc\",\"hits\":28,\"maxHits\":40,\"status\":\"acting\"}]}"
    "\n{\"type\":\"action\",\"rou";

TEST_F(DataToolJson, ReportPrintsTextJsonOrAPageAndNamesWhatItLeftOut) {
  write("fight.jsonl", kRecord);
  ToolRun r = run({"report", "fight.jsonl"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Only the text before the first block about Hero is compared. Hero alone has an action line,
  // and the Orc still has 28 hits, hence "acted Hero; fell none".
  EXPECT_EQ(r.out.substr(0, r.out.find("\n\nHero")),
            "Fight report of fight.jsonl: 1 round, phase mode\n\n"
            "Round 1: acted Hero; fell none");
  // The 12 hits stand in both the action line and the hits line. A report that added up both would
  // show 24.
  EXPECT_NE(r.out.find("  hits dealt         12\n"), std::string::npos) << r.out;
  // The broken last line is only a remark on stderr. The five whole lines still give a report and
  // status 0.
  EXPECT_EQ(r.err,
            "fight.jsonl:6: cut short (no line end): the program stopped while writing it; left "
            "out\n");

  r = run({"report", "--json", "fight.jsonl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\"hitsTaken\": 12"), std::string::npos) << r.out;

  r = run({"report", "fight.jsonl", "--html", "fight.html"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read("fight.html").rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_TRUE(r.out.empty());
  // The value joined with "=" must give the same page as the separate argument above.
  r = run({"report", "fight.jsonl", "--html=joined.html"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read("joined.html"), read("fight.html"));

  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // Status 2 marks a wrong command line, status 1 an input that cannot be used. The last case
  // needs fight.html from the earlier run: the file opens, but its contents are a page and not a
  // record.
  for (const Case& c : {
           Case{{"report"}, 2, "skirmora-data: report needs the fight record RECORD"},
           Case{{"report", "a", "b"}, 2, "skirmora-data: report takes one RECORD"},
           Case{
               {"report", "fight.jsonl", "--json", "--html", "x"}, 2, "--json or --html, not both"},
           Case{{"report", "fight.jsonl", "--html"}, 2, "--html needs the page's file name OUT"},
           Case{{"report", "fight.jsonl", "--pdf"}, 2, "report: unknown option '--pdf'"},
           Case{{"report", "fight.jsonl", "--html", "fight.jsonl"}, 2, "is the input file"},
           Case{{"report", "none.jsonl"}, 1, "none.jsonl: cannot open"},
           Case{{"report", "fight.html"}, 1, "fight.html: not a fight record"},
       }) {
    r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // One of the cases named the record as its own output, so this shows that the refusal came
  // before anything was written.
  EXPECT_EQ(read("fight.jsonl"), kRecord);
}

}  // namespace
