// skirmora-data's command line as runDataTool takes it: the usage of each
// command, the texts it reads as editors write them, the names it writes,
// and what it warns about.
#include "files/data_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct ToolOutcome {
  int status;
  std::string out, err;
};

ToolOutcome tool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = runDataTool(args, out, err);
  return {status, out.str(), err.str()};
}

// Every command answers --help with its own usage, on standard output,
// and reads no file of that name.
TEST(DataToolHelp, HelpAfterACommandPrintsThatCommandsUsage) {
  struct Case {
    std::vector<std::string> args;
    std::string usage;                // the command's line
    std::vector<std::string> others;  // other commands' lines it leaves out
  } cases[] = {
      {{"show", "--help"}, "skirmora-data show FILE", {"skirmora-data build", "table build"}},
      {{"build", "--help"}, "skirmora-data build TEXT OUT", {"skirmora-data show", "seed DIR"}},
      {{"table", "build", "--help"}, "skirmora-data table build TEXT OUT", {"table show"}},
      {{"table", "show", "-h"}, "skirmora-data table show FILE --kind", {"table build"}},
      {{"seed", "--help"}, "skirmora-data seed DIR [--from EXAMPLES]", {"table build"}},
      {{"show", "x.pty", "--help"}, "skirmora-data show FILE", {"seed DIR"}},
      {{"table", "--help"}, "skirmora-data table build TEXT OUT", {"skirmora-data show"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const ToolOutcome r = tool(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("Usage:\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(c.usage), std::string::npos) << r.out;
    for (const std::string& other : c.others)
      EXPECT_EQ(r.out.find(other), std::string::npos) << r.out;
  }
  EXPECT_NE(tool({"table", "--help"}).out.find("skirmora-data table show"), std::string::npos);
  // The usage as a whole is still every command's.
  const ToolOutcome all = tool({"--help"});
  for (const char* line :
       {"table build TEXT OUT", "table show FILE", "show FILE", "build TEXT OUT", "seed DIR"})
    EXPECT_NE(all.out.find(std::string("skirmora-data ") + line), std::string::npos) << line;
}

// Every command's options with a value come in both forms; the first one
// given is taken, and what is left are the command's own words.
TEST(DataToolOptions, AValueOptionIsTakenSpacedOrJoined) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::optional<std::string> value;
    std::vector<std::string> left;
  } cases[] = {
      {{"a", "b"}, true, std::nullopt, {"a", "b"}},
      {{"a", "--from", "ex", "b"}, true, "ex", {"a", "b"}},
      {{"--from=ex", "a"}, true, "ex", {"a"}},
      {{"--from="}, true, "", {}},
      {{"--from", "--json", "a"}, true, "--json", {"a"}},
      {{"--from", "x", "--from=y"}, true, "x", {"--from=y"}},
      {{"--fromage", "a"}, true, std::nullopt, {"--fromage", "a"}},
      {{"a", "--from"}, false, std::nullopt, {"a", "--from"}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::optional<std::string> value;
    std::string error;
    EXPECT_EQ(takeValueOption(c.args, "--from", "a directory", value, error), c.ok);
    EXPECT_EQ(error, c.ok ? "" : "--from needs a directory");
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(c.args, c.left);
  }
  // Through a command: --format joined, and a value missing.
  EXPECT_NE(tool({"build", "x", "y", "--format=yaml"}).err.find("unknown format 'yaml'"),
            std::string::npos);
  EXPECT_NE(tool({"build", "x", "y", "--format"}).err.find("--format needs a value: text or json"),
            std::string::npos);
}

class DataToolFiles : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return dir_ / name; }
  TempDir dir_;
};

constexpr const char* kParty = "kind: party\nslot 0\n  name: Brannoc\n  level: 6\n";

// Notepad and other editors begin a UTF-8 text with a byte-order mark; it
// is no part of the first line.
TEST_F(DataToolFiles, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  writeAll(path("party.txt"), std::string("\xEF\xBB\xBF") + kParty);
  writeAll(path("plain.txt"), kParty);
  ToolOutcome r = tool({"build", path("party.txt"), path("party.pty")});
  EXPECT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(tool({"build", path("plain.txt"), path("plain.pty")}).status, 0);
  EXPECT_EQ(readAll(path("party.pty")), readAll(path("plain.pty")));

  const std::string table = "kind attack\nlow high Pl Ch RL SL No\n1 255 1 2 3 4 5A\n";
  writeAll(path("t.txt"), "\xEF\xBB\xBF" + table);
  writeAll(path("u.txt"), table);
  r = tool({"table", "build", path("t.txt"), path("t.dat")});
  EXPECT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(tool({"table", "build", path("u.txt"), path("u.dat")}).status, 0);
  EXPECT_EQ(readAll(path("t.dat")), readAll(path("u.dat")));

  // Only at the very start: later, the same bytes are the line's own.
  writeAll(path("late.txt"), std::string(kParty) + "\xEF\xBB\xBF  level: 7\n");
  r = tool({"build", path("late.txt"), path("late.pty")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("late.txt:5:"), std::string::npos) << r.err;
}

// The temporary name a save writes first must fit wherever its target's
// name fits: a name as long as the file system allows is still written.
TEST_F(DataToolFiles, AnOutputNameAsLongAsTheFileSystemTakesIsWritten) {
  writeAll(path("party.txt"), kParty);
  const long nameMax = pathconf(dir_.path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(nameMax, 20);
  for (const long length : {nameMax - 15, nameMax - 14, nameMax}) {
    const std::string name = std::string(static_cast<size_t>(length) - 4, 'n') + ".pty";
    const ToolOutcome r = tool({"build", path("party.txt"), path(name)});
    EXPECT_EQ(r.status, 0) << length << ": " << r.err;
    EXPECT_EQ(fs::file_size(path(name)), 2040u) << length;
  }
  size_t entries = 0;
  for (const auto& e : fs::directory_iterator(dir_.path())) entries += e.is_regular_file();
  EXPECT_EQ(entries, 4u) << "no temporary file left";
}

TEST_F(DataToolFiles, TheKindIgnoresLetterCaseAsTableKindsDo) {
  writeAll(path("party.txt"), kParty);
  for (const char* kind : {"Party", "PARTY", "party"}) {
    const ToolOutcome r = tool({"build", path("party.txt"), path("out.bin"), "--kind", kind});
    EXPECT_EQ(r.status, 0) << kind << ": " << r.err;
  }
  const ToolOutcome shown = tool({"show", path("out.bin"), "--kind=Party"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("name: Brannoc"), std::string::npos);
  EXPECT_EQ(tool({"show", path("out.bin"), "--kind", "npc"}).status, 2);
}

// Naming the kind helps only with an ordinary file of the wrong size; of
// anything else, the tool says what it is and no more.
TEST_F(DataToolFiles, TheKindHintIsForOrdinaryFilesOnly) {
  const std::string hint = "name the kind with --kind";
  writeAll(path("odd.bin"), std::string(100, 'x'));
  writeAll(path("big.bin"), std::string(5000, 'x'));
  EXPECT_NE(tool({"show", path("odd.bin")}).err.find(hint), std::string::npos);
  EXPECT_NE(tool({"show", path("big.bin")}).err.find(hint), std::string::npos);
  fs::create_directory(path("dir.pty"));
  for (const std::string& file : {std::string("/dev/zero"), path("dir.pty"), path("none.pty")}) {
    const ToolOutcome r = tool({"show", file});
    EXPECT_EQ(r.status, 1) << file;
    EXPECT_EQ(r.err.find(hint), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(file + ": "), std::string::npos) << r.err;
  }
}

// The program shows and counts down triggers 0-7 and modifiers 0-11; the
// last record of each table rides along in the file unused. build keeps
// its bytes, so that show and build go on giving back the same file, and
// says that the program never uses them.
TEST_F(DataToolFiles, BuildWarnsOfTheTriggerAndModifierTheProgramNeverUses) {
  struct Case {
    const char* text;
    std::vector<std::string> warnings;  // each "FILE:LINE: warning: ..." in part
  } cases[] = {
      {"kind: extras\ntrigger 7\n  roundsLeft: 2\nmodifier 11\n  rounds: 1\n", {}},
      {"kind: extras\ntrigger 8\n  description: Late\n  roundsLeft: 2\n",
       {"x.txt:2: warning: trigger 8"}},
      {"kind: extras\nmodifier 12\n  types: D\n\ntrigger 8\n  roundsLeft: 1\n",
       {"x.txt:2: warning: modifier 12", "x.txt:5: warning: trigger 8"}},
      // As show prints them when they hold nothing: nothing to warn of.
      {"kind: extras\ntrigger 8\n  description:\n  roundsLeft: 0\nmodifier 12\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    writeAll(path("x.txt"), c.text);
    const ToolOutcome r = tool({"build", path("x.txt"), path("x.xta")});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const std::string& w : c.warnings) EXPECT_NE(r.err.find(w), std::string::npos) << r.err;
    size_t lines = 0;
    for (char ch : r.err) lines += ch == '\n';
    EXPECT_EQ(lines, c.warnings.size()) << r.err;
    // The bytes are kept: show gives them back.
    const ToolOutcome shown = tool({"show", path("x.xta")});
    writeAll(path("again.txt"), shown.out);
    ASSERT_EQ(tool({"build", path("again.txt"), path("again.xta")}).status, 0);
    EXPECT_EQ(readAll(path("again.xta")), readAll(path("x.xta")));
  }
}

}  // namespace
