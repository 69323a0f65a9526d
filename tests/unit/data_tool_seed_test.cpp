// skirmora-data seed: a new play directory filled with the sample
// campaign's playable files, byte for byte, or nothing made at all.
#include "files/data_tool_seed.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A directory is listed in no set order, so the names are sorted to let tests compare them with a
// fixed list.
std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// An installed sample campaign in miniature, with the texts and folders
// that are installed beside the built files and are not seeded.
class Seed : public ::testing::Test {
 protected:
  // Also called by hand to rebuild the campaign between the cases of one test. An examples
  // directory that is already there is no error, and the files are simply written again.
  void SetUp() override {
    ASSERT_FALSE(tmp_.path().empty());
    fs::create_directory(examples_);
    writeAll(examples_ + "/sample.pty", std::string(2040, 'p'));
    writeAll(examples_ + "/sample.mon", std::string(4080, 'm'));
    writeAll(examples_ + "/sample.xta", std::string(646, 'x'));
    writeAll(examples_ + "/tab_1E.dat", std::string(300, '\x01'));
    writeAll(examples_ + "/tab_MM.dat", std::string(14, '\x02'));
    writeAll(examples_ + "/sample.pty.txt", "kind: party\n");
    fs::create_directory(examples_ + "/tables");
    writeAll(examples_ + "/tables/1E.txt", "kind attack\n");
  }

  // Gives 0 when the directory was made, 1 when the sample campaign cannot be used and 2 when the
  // target already exists. Both streams are emptied first, so a test that seeds several times
  // reads the messages of the last call alone.
  int seed(const std::string& dir) {
    SeedRequest request;
    EXPECT_EQ(parseSeedArguments({dir, "--from", examples_}, request), "");
    out_.str("");
    err_.str("");
    return seedPlayDirectory(request, out_, err_);
  }

  // Has to stay above examples_, whose initial value is built from it: members are initialised in
  // the order they are declared.
  TempDir tmp_;
  const std::string examples_ = tmp_ / "examples";
  std::ostringstream out_, err_;
};

TEST_F(Seed, MakesTheDirectoryWithItsParentsAndCopiesThePlayableFilesExactly) {
  const std::string dir = tmp_ / "games/campaign";
  ASSERT_EQ(seed(dir), 0) << err_.str();
  // The whole listing is compared, so sample.pty.txt or the tables folder turning up in the copy
  // would fail here too.
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"sample.mon", "sample.pty", "sample.xta",
                                                    "tab_1E.dat", "tab_MM.dat"}));
  for (const char* name : {"sample.pty", "sample.mon", "sample.xta", "tab_1E.dat", "tab_MM.dat"})
    EXPECT_EQ(readAll(dir + "/" + name), readAll(examples_ + "/" + name)) << name;
  EXPECT_EQ(err_.str(), "");
  EXPECT_NE(out_.str().find("cd " + dir + " && skirmora /t sample.pty sample.mon"),
            std::string::npos)
      << out_.str();
  // Nothing is left beside it, and it is as open as the umask makes any
  // new directory (the aside copy was private).
  EXPECT_EQ(namesIn(tmp_ / "games"), std::vector<std::string>{"campaign"});
  // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
  // of 022 the expected mode below is 0777 & ~022 = 0755.
  const mode_t mask = umask(0);
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0777 & ~mask);
}

TEST_F(Seed, ADirectoryThatExistsInAnyFormIsLeftAsItIs) {
  fs::create_directory(tmp_ / "empty");
  writeAll(tmp_ / "file", "mine");
  // The link's target does not exist, so a check that follows links would take this name for free.
  // It must be refused all the same, and the target must not come into being through it.
  fs::create_symlink(tmp_ / "nowhere", tmp_ / "dangling");
  for (const char* name : {"empty", "file", "dangling"}) {
    EXPECT_EQ(seed(tmp_ / name), 2) << name;
    EXPECT_NE(err_.str().find("already exists"), std::string::npos) << err_.str();
  }
  EXPECT_TRUE(fs::is_empty(tmp_ / "empty"));
  EXPECT_EQ(readAll(tmp_ / "file"), "mine");
  EXPECT_FALSE(fs::exists(tmp_ / "nowhere"));
}

TEST_F(Seed, ABrokenSampleCampaignMakesNothing) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas below capture nothing and get the
    // directory as their argument.
    void (*spoil)(const std::string& examples);
    const char* message;
  };
  // Each row spoils one thing and names the message it must bring. The oversized table has 65536
  // bytes, just one over the limit of 65535.
  const Case cases[] = {
      {"no extras file", [](const std::string& e) { fs::remove(e + "/sample.xta"); },
       "sample.xta: cannot open"},
      {"a FIFO in place of the party",
       [](const std::string& e) {
         fs::remove(e + "/sample.pty");
         // A FIFO without a writer would block a plain open for reading, so this case would hang
         // instead of failing if the kind of file were not checked first.
         ASSERT_EQ(mkfifo((e + "/sample.pty").c_str(), 0600), 0);
       },
       "sample.pty: not an ordinary file"},
      {"a table too big for the program",
       [](const std::string& e) { writeAll(e + "/tab_1E.dat", std::string(65536, 'x')); },
       "tab_1E.dat: larger than 65535 bytes"},
      {"no examples at all", [](const std::string& e) { fs::remove_all(e); },
       "cannot list the sample campaign"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from a whole campaign: the last one may have left a FIFO, which writeAll
    // would block on, or no directory at all.
    fs::remove_all(examples_);
    SetUp();
    c.spoil(examples_);
    EXPECT_EQ(seed(tmp_ / "play"), 1);
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("nothing was made"), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists(tmp_ / "play"));
    // The copy is prepared under a name holding ".seeding." beside the target, so a failed run
    // must not leave one in the parent directory.
    for (const std::string& name : namesIn(tmp_.path()))
      EXPECT_EQ(name.find(".seeding."), std::string::npos) << name;
  }
}

TEST(SeedArguments, TakeOneDirectoryAndAnOptionalSource) {
  struct Case {
    std::vector<std::string> args;
    std::string wrong, dir, examples;
  };
  const std::string installed = installedExamplesDir();
  // Trailing slashes are dropped, so "a/b//" becomes "a/b", but "/" stays whole. The option may
  // come before or after the directory, in either spelling, and the last one given wins.
  const Case cases[] = {
      {{"camp"}, "", "camp", installed},
      {{"camp/", "--from", "/opt/ex"}, "", "camp", "/opt/ex"},
      {{"--from=/opt/ex", "a/b//"}, "", "a/b", "/opt/ex"},
      {{"camp", "--from", "/opt/ex", "--from=/srv/ex"}, "", "camp", "/srv/ex"},
      {{"/"}, "", "/", installed},
      {{}, "seed takes DIR and, optionally, --from EXAMPLES", "", installed},
      {{"camp", "other"}, "seed takes DIR and, optionally, --from EXAMPLES", "", ""},
      {{""}, "seed takes DIR and, optionally, --from EXAMPLES", "", ""},
      {{"camp", "--from"}, "--from needs a directory", "", ""},
  };
  for (const Case& c : cases) {
    SeedRequest request;
    const std::string wrong = parseSeedArguments(c.args, request);
    EXPECT_EQ(wrong, c.wrong) << testing::PrintToString(c.args);
    // After a refusal the request is not looked at, so dir and examples in those rows are not
    // compared.
    if (!c.wrong.empty()) continue;
    EXPECT_EQ(request.dir, c.dir);
    EXPECT_EQ(request.examples, c.examples);
  }
  // rfind with position 0 can match only at the very start, so a result of 0 means the path begins
  // with a slash.
  EXPECT_EQ(installed.rfind('/', 0), 0u) << "an absolute path: " << installed;
  EXPECT_NE(installed.find("/skirmora/examples"), std::string::npos) << installed;
}

}  // namespace
