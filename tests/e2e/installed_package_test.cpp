// The programs of the Debian package as it installs them: run by
// scripts/package-test (`make check`, `make package-test`) with
// SKIRMORA_PACKAGE_ROOT naming the root the package was unpacked into,
// and skipped without it. The unpacked skirmora-data seeds a play
// directory from the unpacked sample campaign; the unpacked skirmora plays
// it there with the tables, as the seed's hint says, up to the first
// result form's table look-up.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fight_steps.h"
#include "harness/terminal.h"

namespace fs = std::filesystem;

namespace {

class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "skirmora-installed-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST(InstalledPackage, TheSeededSampleCampaignPlaysWithTheInstalledTables) {
  const char* rootVar = std::getenv("SKIRMORA_PACKAGE_ROOT");
  if (!rootVar) GTEST_SKIP() << "scripts/package-test runs this on an unpacked package";
  const std::string root = rootVar;
  Scratch scratch;
  ASSERT_FALSE(scratch.path().empty());
  const std::string dir = scratch.path() + "/campaign";

  {
    LaunchOptions seed;
    seed.program = root + "/usr/bin/skirmora-data";
    seed.args = {"seed", dir, "--from", root + "/usr/share/skirmora/examples"};
    Terminal t(seed);
    ASSERT_EQ(t.waitExit(), 0) << t.screenText();
    // The hint is longer than a line of the terminal.
    EXPECT_TRUE(t.waitFor("with the sample campaign; play it t")) << t.screenText();
    EXPECT_NE(t.screenText().find("&& skirmora /t sample.pty sample.mo"), std::string::npos)
        << t.screenText();
  }
  size_t tables = 0;
  for (const auto& e : fs::directory_iterator(dir)) tables += e.path().extension() == ".dat";
  EXPECT_GE(tables, 18u);

  // What the hint says, in the play directory: cd there, then the program.
  LaunchOptions play;
  play.program = "/bin/sh";
  play.args = {"-c", "cd \"$1\" && exec \"$2\" /t sample.pty sample.mon", "sh", dir,
               root + "/usr/bin/skirmora"};
  // The same dice as the play directory's test: the Hexer's Fire Ball at
  // Isolde is the round's first result form.
  play.fakeTime = "2026-05-01 19:30:00";
  auto t = startAtMainMenu(play);
  for (const char* cell : {"0 Brannoc A", "1 Isolde Wr", "E Gulk the ", "F Cave Trol"})
    EXPECT_NE(t->find(cell).first, -1) << cell << "\n" << t->screenText();
  EXPECT_EQ(t->find("Unable").first, -1) << t->screenText();

  ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(*t, 1));
  fight::runItem(*t, "I");
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (t->find(" < Attack Result > ").first == -1) {
    ASSERT_LT(std::chrono::steady_clock::now(), until) << t->screenText();
    t->waitQuiet(120, 2000);
    if (t->find(" < Attack Result > ").first != -1) break;
    const std::string line = t->row(t->cursor().first);
    if (endsWith(line, "Spell lvl:")) {
      t->type("3");
      t->key("Enter");
    } else if (endsWith(line, "Difficulty Lvl :")) {
      t->type("0");
      t->key("Enter");
    }
  }
  // 100 on the ball table against soft leather is 10C; the critical roll
  // is the program's own, looked up in the heat table.
  t->type("100");
  t->key("Tab");
  t->key("Tab");
  t->waitQuiet(120, 2000);
  const std::string form = t->screenText();
  EXPECT_NE(form.find("(E) Gulk the Hexer ->  Isolde Wren(SL). Chrg # 0. Base RR : 50."),
            std::string::npos)
      << form;
  const size_t hits = form.find("Hits ");
  ASSERT_NE(hits, std::string::npos) << form;
  EXPECT_GE(std::atoi(form.c_str() + hits + 5), 10) << form;
  EXPECT_NE(form.find("Crit C "), std::string::npos) << form;
  EXPECT_NE(form.find("Msg : "), std::string::npos) << form;
}
