#include "files/roster_files.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace fs = std::filesystem;

// A disk that fails the sync of a save, which no real file system here can
// be made to do: this program's own fsync stands in for the C library's
// (the writer under test is linked into it), failing with the errno set
// here and passing through to the kernel while it is 0.
namespace {
std::atomic<int> fsyncError{0};
}  // namespace

extern "C" int fsync(int fd) {
  if (const int error = fsyncError.load()) {
    errno = error;
    return -1;
  }
  return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {

// Fails every fsync with `error` while it lives.
class FailingSync {
 public:
  explicit FailingSync(int error) { fsyncError = error; }
  ~FailingSync() { fsyncError = 0; }
  FailingSync(const FailingSync&) = delete;
  FailingSync& operator=(const FailingSync&) = delete;
};

template <typename T>
void fillRandom(T& object, unsigned seed) {
  std::mt19937 gen(seed);
  auto* bytes = reinterpret_cast<uint8_t*>(&object);
  for (size_t i = 0; i < sizeof object; ++i) bytes[i] = static_cast<uint8_t>(gen());
}

std::string bytesOf(std::span<const uint8_t> s) {
  return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

Combatant named(const char* name, int16_t hits = 10) {
  Combatant c{};
  std::strncpy(c.name, name, sizeof c.name);
  c.maxHits = c.curHits = hits;
  return c;
}

std::string recordBytes(const Combatant& c) {
  return std::string(reinterpret_cast<const char*>(&c), sizeof c);
}

size_t filesIn(const std::string& dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// Runs `check` in a child as the user nobody, where the permissions of
// files and directories bind (root may write anything); true when it
// held. As an ordinary user the check runs in a child all the same.
bool holdsAsNobody(const std::function<bool()>& check) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      _exit(2);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

mode_t modeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

mode_t currentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// Every byte of the records, the padding byte and the bytes after text
// terminators included, goes out and comes back unchanged.
TEST(FilesRoundTrip, PartyMonsterAndExtrasImagesAreByteIdentical) {
  TempDir dir;
  Roster saved{};
  fillRandom(saved, 1);
  saved[0].padding = '\x5A';
  std::memcpy(saved[1].name, "Ann\0junkjunk", 12);
  CombatState state;
  fillRandom(state.triggers, 2);
  fillRandom(state.modifiers, 3);
  state.roundNumber = -300;

  ASSERT_TRUE(saveFile(dir / "p.pty", {partyImage(saved)}).saved);
  ASSERT_TRUE(saveFile(dir / "m.mon", {monsterImage(saved)}).saved);
  ASSERT_TRUE(saveFile(dir / "e.xta", {roundNumberBytes(state), triggerTableBytes(state),
                                       modifierTableBytes(state)})
                  .saved);
  EXPECT_EQ(readAll(dir / "p.pty"), bytesOf(partyImage(saved)));
  EXPECT_EQ(readAll(dir / "m.mon"), bytesOf(monsterImage(saved)));
  EXPECT_EQ(readAll(dir / "e.xta"), bytesOf(extrasImage(state)));

  Roster loaded{};
  loaded[30] = named("Keeper");
  std::FILE* f = std::fopen((dir / "p.pty").c_str(), "rb");
  EXPECT_EQ(readBytes(f, partyImage(loaded)), 2040u);
  std::fclose(f);
  f = std::fopen((dir / "m.mon").c_str(), "rb");
  EXPECT_EQ(readBytes(f, monsterImage(loaded)), 4080u);
  std::fclose(f);
  EXPECT_EQ(bytesOf(partyImage(loaded)), bytesOf(partyImage(saved)));
  EXPECT_EQ(bytesOf(monsterImage(loaded)), bytesOf(monsterImage(saved)));
  EXPECT_STREQ(loaded[30].name, "Keeper");  // slot 30 belongs to no file

  CombatState back;
  f = std::fopen((dir / "e.xta").c_str(), "rb");
  EXPECT_EQ(readExtras(f, back), 0);
  std::fclose(f);
  EXPECT_EQ(extrasImage(back), extrasImage(state));
}

TEST(FilesRoundTrip, LongerFileOnlyGivesTheExpectedBytesAndShortOneKeepsWhatArrived) {
  TempDir dir;
  writeAll(dir / "long.pty", std::string(3000, 'x'));
  writeAll(dir / "short.pty", std::string(2000, 'y'));
  Roster r{};
  std::FILE* f = std::fopen((dir / "long.pty").c_str(), "rb");
  EXPECT_EQ(readBytes(f, partyImage(r)), 2040u);
  std::fclose(f);
  EXPECT_EQ(r[10].name[0], 0);

  clearRoster(r);
  f = std::fopen((dir / "short.pty").c_str(), "rb");
  EXPECT_EQ(readBytes(f, partyImage(r)), 2000u);
  std::fclose(f);
  EXPECT_EQ(r[9].name[0], 'y');
  EXPECT_EQ(reinterpret_cast<uint8_t*>(&r[9])[2000 - 9 * 204 - 1], 'y');
  EXPECT_EQ(reinterpret_cast<uint8_t*>(&r[9])[2000 - 9 * 204], 0);
  EXPECT_EQ(readBytes(nullptr, partyImage(r)), 0u);
}

TEST(FilesRoundTrip, OnlyOrdinaryFilesAreOpenedForReading) {
  TempDir dir;
  writeAll(dir / "ok.pty", "x");
  fs::create_directory(dir / "dir.pty");
  ASSERT_EQ(mkfifo((dir / "fifo.pty").c_str(), 0600), 0);
  std::FILE* f = openForReading(dir / "ok.pty");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(openForReading(dir / "dir.pty"), nullptr);
  EXPECT_EQ(openForReading(dir / "fifo.pty"), nullptr);  // no writer: must not wait for one
  EXPECT_EQ(openForReading(dir / "missing.pty"), nullptr);

  // skirmora-data tells the two refusals apart.
  using Outcome = OrdinaryFile::Outcome;
  const OrdinaryFile ok = openOrdinaryFile(dir / "ok.pty");
  EXPECT_EQ(ok.outcome, Outcome::Opened);
  EXPECT_EQ(ok.size, 1u);
  char byte = 0;
  EXPECT_EQ(read(ok.fd, &byte, 1), 1);
  close(ok.fd);
  EXPECT_EQ(openOrdinaryFile(dir / "dir.pty").outcome, Outcome::NotOrdinary);
  EXPECT_EQ(openOrdinaryFile(dir / "fifo.pty").outcome, Outcome::NotOrdinary);
  const OrdinaryFile missing = openOrdinaryFile(dir / "missing.pty");
  EXPECT_EQ(missing.outcome, Outcome::CannotOpen);
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_EQ(missing.fd, -1);
}

// A 100-byte file gives the round number and the first 98 trigger bytes;
// the rest of the triggers and the modifiers keep what they held.
TEST(FilesExtras, HundredByteFileReplacesRoundAndFirstTriggerBytes) {
  TempDir dir;
  std::string bytes(100, '\0');
  bytes[0] = 7;
  for (int i = 2; i < 100; ++i) bytes[static_cast<size_t>(i)] = 'T';
  writeAll(dir / "x.xta", bytes);
  CombatState state;
  std::memset(state.triggers.data(), 'o', sizeof state.triggers);
  std::memset(state.modifiers.data(), 'm', sizeof state.modifiers);
  std::FILE* f = std::fopen((dir / "x.xta").c_str(), "rb");
  EXPECT_EQ(readExtras(f, state), 2);
  std::fclose(f);
  EXPECT_EQ(state.roundNumber, 7);
  const auto image = extrasImage(state);
  for (size_t i = 2; i < 100; ++i) ASSERT_EQ(image[i], 'T') << i;
  for (size_t i = 100; i < 308; ++i) ASSERT_EQ(image[i], 'o') << i;
  for (size_t i = 308; i < 646; ++i) ASSERT_EQ(image[i], 'm') << i;
}

class FilesMerge : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int s = 10; s <= 30; ++s) roster[s] = named(("Old" + std::to_string(s)).c_str());
  }
  std::FILE* fileOf(const std::vector<Combatant>& records) {
    std::string bytes;
    for (const Combatant& c : records) bytes += recordBytes(c);
    writeAll(dir / "m.mon", bytes);
    return std::fopen((dir / "m.mon").c_str(), "rb");
  }
  TempDir dir;
  Roster roster{};
};

TEST_F(FilesMerge, FirstRecordsFillTheEmptySlotsInFileOrderSlot30Included) {
  for (int s : {12, 20, 30}) roster[s].name[0] = 0;
  std::vector<Combatant> records;
  for (int i = 0; i < 20; ++i) records.push_back(named(("New" + std::to_string(i)).c_str()));
  std::FILE* f = fileOf(records);
  EXPECT_EQ(mergeMonsterRecords(roster, f), 3);
  std::fclose(f);
  EXPECT_STREQ(roster[12].name, "New0");
  EXPECT_STREQ(roster[20].name, "New1");
  EXPECT_STREQ(roster[30].name, "New2");
  EXPECT_STREQ(roster[11].name, "Old11");
  EXPECT_EQ(firstEmptyMonsterSlot(roster), -1);
}

TEST_F(FilesMerge, EmptyRecordsTakeNoSlotAndAShortRecordEndsTheMerge) {
  for (int s : {15, 16, 17}) roster[s].name[0] = 0;
  Combatant blank{};
  blank.maxHits = 99;
  std::FILE* f = fileOf({named("X"), blank, blank, named("Y")});
  EXPECT_EQ(mergeMonsterRecords(roster, f), 4);
  std::fclose(f);
  EXPECT_STREQ(roster[15].name, "X");
  EXPECT_STREQ(roster[16].name, "Y");
  EXPECT_TRUE(isEmpty(roster, 17));

  // 300 bytes: one whole record, then a short one that is not copied.
  writeAll(dir / "s.mon", recordBytes(named("Z")) + std::string(96, 'q'));
  f = std::fopen((dir / "s.mon").c_str(), "rb");
  EXPECT_EQ(mergeMonsterRecords(roster, f), 1);
  std::fclose(f);
  EXPECT_STREQ(roster[17].name, "Z");
}

// A last record that comes up short takes no slot, even with slots free.
TEST_F(FilesMerge, AShortLastRecordTakesNoSlotThoughSlotsAreFree) {
  for (int s : {12, 20, 30}) roster[s].name[0] = 0;
  Combatant cut = named("Cut");
  const std::string shortRecord = recordBytes(cut).substr(0, 150);
  writeAll(dir / "s.mon", recordBytes(named("Whole")) + shortRecord);
  std::FILE* f = std::fopen((dir / "s.mon").c_str(), "rb");
  EXPECT_EQ(mergeMonsterRecords(roster, f), 1);
  std::fclose(f);
  EXPECT_STREQ(roster[12].name, "Whole");
  EXPECT_TRUE(isEmpty(roster, 20));
  EXPECT_TRUE(isEmpty(roster, 30));
  EXPECT_EQ(firstEmptyMonsterSlot(roster), 20);
}

// Each of the three blocks that does not arrive whole counts, down to a
// single byte missing from the end.
TEST(FilesExtras, EveryBlockShortOfEvenOneByteIsReported) {
  struct Case {
    size_t size;
    int shortBlocks;
  } cases[] = {{647, 0}, {646, 0}, {645, 1}, {308, 1}, {307, 2}, {2, 2}, {1, 3}, {0, 3}};
  for (const Case& c : cases) {
    TempDir dir;
    writeAll(dir / "x.xta", std::string(c.size, '\x01'));
    CombatState state;
    std::FILE* f = std::fopen((dir / "x.xta").c_str(), "rb");
    EXPECT_EQ(readExtras(f, state), c.shortBlocks) << c.size;
    std::fclose(f);
  }
}

// Only what is still to come counts: triggers 0-7 with rounds left,
// modifiers 0-11 that are live; the record that rides along in the file
// never does.
TEST(FilesExtras, TheLoadedLineCountsWhatIsStillToComeAndNamesTheRound) {
  struct Case {
    int16_t round;
    std::vector<int16_t> triggerRounds, modifierRounds;
    const char* line;
  } cases[] = {
      {1, {2, 0, 5}, {3, 0}, "Loaded n.xta: RND 1, 2 triggers, 1 modifier"},
      {7, {}, {}, "Loaded n.xta: RND 7, 0 triggers, 0 modifiers"},
      {-3, {1}, {-1, 2, 2}, "Loaded n.xta: RND -3, 1 trigger, 2 modifiers"},
  };
  for (const Case& c : cases) {
    CombatState state;
    state.roundNumber = c.round;
    for (size_t i = 0; i < c.triggerRounds.size(); ++i)
      state.triggers[i].roundsLeft = c.triggerRounds[i];
    for (size_t i = 0; i < c.modifierRounds.size(); ++i)
      state.modifiers[i].rounds = c.modifierRounds[i];
    state.triggers[kUsedTriggers].roundsLeft = 4;
    state.modifiers[kUsedModifiers].rounds = 4;
    EXPECT_EQ(extrasLoadedLine("n.xta", state), c.line);
  }
}

TEST(FilesSave, FailuresKeepWhatStoodUnderTheNameAndLeaveNoTemporaryFile) {
  TempDir dir;
  const uint8_t data[4] = {1, 2, 3, 4};
  // A directory of that name cannot be replaced by a file.
  fs::create_directory(dir / "party.pty");
  SaveOutcome outcome = saveFile(dir / "party.pty", {std::span<const uint8_t>(data)});
  EXPECT_FALSE(outcome.opened);
  EXPECT_FALSE(outcome.saved);
  EXPECT_EQ(outcome.error, EISDIR);
  EXPECT_TRUE(fs::is_directory(dir / "party.pty"));
  // Nor is a pipe: renaming a file over it would take it away.
  ASSERT_EQ(mkfifo((dir / "pipe.pty").c_str(), 0600), 0);
  outcome = saveFile(dir / "pipe.pty", {std::span<const uint8_t>(data)});
  EXPECT_FALSE(outcome.opened);
  EXPECT_FALSE(outcome.saved);
  EXPECT_TRUE(fs::is_fifo(dir / "pipe.pty"));
  // A missing directory.
  outcome = saveFile(dir / "none/x.pty", {std::span<const uint8_t>(data)});
  EXPECT_FALSE(outcome.opened);
  EXPECT_EQ(outcome.error, ENOENT);
  EXPECT_FALSE(saveFile("", {std::span<const uint8_t>(data)}).opened);
  EXPECT_EQ(filesIn(dir.path()), 2u);
}

TEST(FilesSave, ReplacesAnExistingFileKeepingItsModeAndFollowsALink) {
  TempDir dir;
  writeAll(dir / "a.pty", "old");
  chmod((dir / "a.pty").c_str(), 0640);
  const uint8_t data[3] = {'n', 'e', 'w'};
  EXPECT_TRUE(saveFile(dir / "a.pty", {std::span<const uint8_t>(data)}).saved);
  EXPECT_EQ(readAll(dir / "a.pty"), "new");
  EXPECT_EQ(fs::status(dir / "a.pty").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  fs::create_symlink(dir / "a.pty", dir / "link.pty");
  const uint8_t more[4] = {'m', 'o', 'r', 'e'};
  EXPECT_TRUE(saveFile(dir / "link.pty", {std::span<const uint8_t>(more)}).saved);
  EXPECT_TRUE(fs::is_symlink(dir / "link.pty"));
  EXPECT_EQ(readAll(dir / "a.pty"), "more");
  EXPECT_EQ(filesIn(dir.path()), 2u);
}

// A link that leads to no file yet is written through: the file it names
// is made, as writing through the link would make it, and the link stays.
TEST(FilesSave, ALinkToAFileNotYetMadeIsWrittenThroughAndStays) {
  struct Case {
    const char* what;
    std::string link;    // where party.pty points
    std::string target;  // the file the bytes must land in, under dir
  };
  TempDir dir;
  fs::create_directory(dir / "sub");
  const Case cases[] = {
      {"relative", "new.pty", "new.pty"},
      {"into a directory", "sub/new.pty", "sub/new.pty"},
      {"absolute", dir / "sub/abs.pty", "sub/abs.pty"},
      {"through another link", "hop.pty", "sub/hop.pty"},
  };
  fs::create_symlink("sub/hop.pty", dir / "hop.pty");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir / "party.pty");
    fs::create_symlink(c.link, dir / "party.pty");
    const uint8_t data[3] = {'n', 'e', 'w'};
    const SaveOutcome o = saveFile(dir / "party.pty", {std::span<const uint8_t>(data)});
    EXPECT_TRUE(o.saved);
    EXPECT_TRUE(fs::is_symlink(dir / "party.pty"));
    EXPECT_EQ(readAll(dir / c.target), "new");
    EXPECT_EQ(modeOf(dir / c.target), 0666u & ~currentUmask());
  }
  EXPECT_TRUE(fs::is_symlink(dir / "hop.pty"));
  EXPECT_EQ(filesIn(dir / "sub"), 3u) << "no temporary file left";
}

// Where the link leads into a directory that does not exist, or round in
// a loop, nothing can be written: the open fails and the link stays.
TEST(FilesSave, ALinkThatLeadsNowhereWritableStaysAsItIs) {
  TempDir dir;
  fs::create_symlink("missing/new.pty", dir / "party.pty");
  fs::create_symlink("loop2.pty", dir / "loop1.pty");
  fs::create_symlink("loop1.pty", dir / "loop2.pty");
  const uint8_t data[3] = {'n', 'e', 'w'};
  for (const char* name : {"party.pty", "loop1.pty"}) {
    SCOPED_TRACE(name);
    const SaveOutcome o = saveFile(dir / name, {std::span<const uint8_t>(data)});
    EXPECT_FALSE(o.opened);
    EXPECT_FALSE(o.saved);
    EXPECT_NE(o.error, 0);
    EXPECT_TRUE(fs::is_symlink(dir / name));
  }
  EXPECT_EQ(filesIn(dir.path()), 3u);
}

// A file with more than one name keeps them all: once the new bytes are
// safe in the temporary file, the file is written where it stands, so
// that every name reads them, and its owner and mode stay.
TEST(FilesSave, AFileWithSeveralHardLinksKeepsThemAll) {
  TempDir dir;
  writeAll(dir / "a.pty", "old contents, longer than the new");
  chmod((dir / "a.pty").c_str(), 0640);
  fs::create_hard_link(dir / "a.pty", dir / "night1.pty");
  const uint8_t data[3] = {'n', 'e', 'w'};
  EXPECT_TRUE(saveFile(dir / "a.pty", {std::span<const uint8_t>(data)}).saved);
  EXPECT_EQ(readAll(dir / "a.pty"), "new");
  EXPECT_EQ(readAll(dir / "night1.pty"), "new");
  EXPECT_EQ(fs::hard_link_count(dir / "a.pty"), 2u);
  EXPECT_EQ(modeOf(dir / "a.pty"), 0640u);
  EXPECT_EQ(filesIn(dir.path()), 2u) << "no temporary file left";

  // A save that cannot be made leaves both names as they were.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{500, 500};
    setrlimit(RLIMIT_FSIZE, &limit);
    static uint8_t big[800] = {};
    const SaveOutcome o = saveFile(dir / "night1.pty", {std::span<const uint8_t>(big)});
    _exit(o.opened && !o.saved ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readAll(dir / "a.pty"), "new");
  EXPECT_EQ(fs::hard_link_count(dir / "a.pty"), 2u);
  EXPECT_EQ(filesIn(dir.path()), 2u);
}

// An empty table (a description without rows) is saved as an empty file.
TEST(FilesSave, EmptyBlockGivesAnEmptyFile) {
  TempDir dir;
  writeAll(dir / "tab_1E.dat", "old");
  const std::vector<uint8_t> none;
  EXPECT_TRUE(saveFile(dir / "tab_1E.dat", {std::span<const uint8_t>(none)}).saved);
  EXPECT_EQ(readAll(dir / "tab_1E.dat"), "");
}

// A file its owner made read-only is not replaced behind his back, even
// though the directory would allow the rename. Checked as an ordinary
// user: root may write anything.
TEST(FilesSave, ReadOnlyFileIsNotReplaced) {
  TempDir dir;
  writeAll(dir / "ro.pty", "keep me");
  chmod((dir / "ro.pty").c_str(), 0444);
  chmod(dir.path().c_str(), 0777);
  if (geteuid() != 0) {
    const uint8_t data[1] = {1};
    EXPECT_FALSE(saveFile(dir / "ro.pty", {std::span<const uint8_t>(data)}).opened);
  } else {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
      const uint8_t data[1] = {1};
      _exit(saveFile(dir / "ro.pty", {std::span<const uint8_t>(data)}).opened ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  EXPECT_EQ(readAll(dir / "ro.pty"), "keep me");
  EXPECT_EQ(filesIn(dir.path()), 1u);
}

// A write that really fails, even for root: a file size limit. Run in a
// child so the limit does not reach the test runner.
TEST(FilesSave, ShortWriteKeepsTheOldFileAndReportsEachShortBlock) {
  TempDir dir;
  writeAll(dir / "e.xta", "old contents");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{500, 500};
    setrlimit(RLIMIT_FSIZE, &limit);
    static uint8_t small[300] = {}, big[400] = {}, after[100] = {};
    SaveOutcome o =
        saveFile(dir / "e.xta", {std::span<const uint8_t>(small), std::span<const uint8_t>(big),
                                 std::span<const uint8_t>(after)});
    const bool expected =
        o.opened && !o.saved && o.blockWritten[0] && !o.blockWritten[1] && o.shortBlocks() >= 1;
    _exit(expected ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readAll(dir / "e.xta"), "old contents");
  EXPECT_EQ(filesIn(dir.path()), 1u);
}

// Root's save of a file that belongs to someone else gives it back to
// him: replacing it must not take it away from its owner or its group.
TEST(FilesSave, ReplacedFileKeepsItsOwnerGroupAndMode) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  TempDir dir;
  writeAll(dir / "a.pty", "old");
  ASSERT_EQ(chown((dir / "a.pty").c_str(), 65534, 65534), 0);
  chmod((dir / "a.pty").c_str(), 0664);
  const uint8_t data[3] = {'n', 'e', 'w'};
  EXPECT_TRUE(saveFile(dir / "a.pty", {std::span<const uint8_t>(data)}).saved);
  struct stat st {};
  ASSERT_EQ(stat((dir / "a.pty").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(readAll(dir / "a.pty"), "new");
}

// Where no temporary file can be put in place beside the target (a
// directory the user may not write, or a sticky one where he may create
// but not replace another's file), a file he may write is written where
// it stands; a new file there still cannot be made.
TEST(FilesSave, WritableFileWhereNoReplacementCanBeMadeIsWrittenInPlace) {
  struct Case {
    const char* what;
    mode_t dirMode;
    bool fileExists;
    bool saved;
  };
  const Case cases[] = {
      {"read-only directory", 0755, true, true},
      {"sticky directory", 01777, true, true},
      {"new file in a read-only directory", 0755, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (c.fileExists) {
      writeAll(dir / "a.pty", "old contents, longer than the new");
      chmod((dir / "a.pty").c_str(), 0666);
    }
    chmod(dir.path().c_str(), c.dirMode);
    const std::string target = dir / "a.pty";
    EXPECT_TRUE(holdsAsNobody([&] {
      const uint8_t data[3] = {'n', 'e', 'w'};
      const SaveOutcome o = saveFile(target, {std::span<const uint8_t>(data)});
      return o.opened == c.saved && o.saved == c.saved;
    }));
    if (c.fileExists) {
      EXPECT_EQ(readAll(target), "new");
      EXPECT_EQ(modeOf(target), 0666u);
    }
    EXPECT_EQ(filesIn(dir.path()), c.fileExists ? 1u : 0u);
  }
}

// A write in place that fails is reported block by block, never as done.
TEST(FilesSave, ShortWriteInPlaceIsReported) {
  TempDir dir;
  writeAll(dir / "e.xta", "old contents");
  chmod((dir / "e.xta").c_str(), 0666);
  chmod(dir.path().c_str(), 0755);
  const std::string target = dir / "e.xta";
  EXPECT_TRUE(holdsAsNobody([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{500, 500};
    setrlimit(RLIMIT_FSIZE, &limit);
    static uint8_t small[300] = {}, big[400] = {}, after[100] = {};
    const SaveOutcome o =
        saveFile(target, {std::span<const uint8_t>(small), std::span<const uint8_t>(big),
                          std::span<const uint8_t>(after)});
    return o.opened && !o.saved && o.blockWritten[0] && !o.blockWritten[1];
  }));
}

// A temporary file whose bytes were written but could not be synced may
// hold less on the disk than was written: it never takes the place of
// what stood under the name, and no new file is made of it.
TEST(FilesSave, FailedSyncKeepsWhatStoodUnderTheNameAndSaysSo) {
  for (const bool exists : {true, false}) {
    SCOPED_TRACE(exists ? "replacing a file" : "a new file");
    TempDir dir;
    if (exists) writeAll(dir / "a.pty", "old contents");
    const uint8_t data[3] = {'n', 'e', 'w'};
    SaveOutcome o;
    {
      FailingSync failing(EIO);
      o = saveFile(dir / "a.pty", {std::span<const uint8_t>(data), std::span<const uint8_t>(data)});
    }
    EXPECT_TRUE(o.opened);
    EXPECT_FALSE(o.saved);
    EXPECT_EQ(o.error, EIO);
    EXPECT_EQ(o.shortBlocks(), 1) << "the last block never reached the disk";
    EXPECT_FALSE(o.blockWritten.back());
    EXPECT_EQ(filesIn(dir.path()), exists ? 1u : 0u);
    if (!exists) continue;
    EXPECT_EQ(readAll(dir / "a.pty"), "old contents");
  }
}

// A crash between creating the temporary file and renaming it leaves the
// temporary file behind; the next save of the same file removes it. A
// save still in progress (its file locked), another file's temporary file
// and the user's own files stay, also those that only begin like a
// temporary file, and a pipe or a link under such a name, which no save
// makes.
TEST(FilesSave, StaleTemporaryFileOfTheSameFileIsRemovedByTheNextSave) {
  TempDir dir;
  writeAll(dir / ".a.pty.saving-Xy12Zw", "left by a crash");
  writeAll(dir / ".a.pty.saving-Busy01", "being written");
  writeAll(dir / ".b.pty.saving-Xy12Zw", "another file's");
  writeAll(dir / ".a.pty.backup", "the user's");
  writeAll(dir / ".a.pty.saving-Xy12Zw.old", "the user's");
  writeAll(dir / ".a.pty.saving-Xy12", "the user's");
  ASSERT_EQ(mkfifo((dir / ".a.pty.saving-Pipe01").c_str(), 0600), 0);
  fs::create_symlink(dir / ".a.pty.backup", dir / ".a.pty.saving-Link01");
  const int busy = open((dir / ".a.pty.saving-Busy01").c_str(), O_RDONLY);
  ASSERT_EQ(flock(busy, LOCK_EX), 0);
  const uint8_t data[3] = {'n', 'e', 'w'};
  EXPECT_TRUE(saveFile(dir / "a.pty", {std::span<const uint8_t>(data)}).saved);
  close(busy);
  EXPECT_FALSE(fs::exists(dir / ".a.pty.saving-Xy12Zw"));
  for (const char* kept :
       {".a.pty.saving-Busy01", ".b.pty.saving-Xy12Zw", ".a.pty.backup", ".a.pty.saving-Xy12Zw.old",
        ".a.pty.saving-Xy12", ".a.pty.saving-Pipe01", ".a.pty.saving-Link01"})
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir / kept))) << kept;
  EXPECT_EQ(readAll(dir / ".a.pty.backup"), "the user's");
  EXPECT_EQ(filesIn(dir.path()), 8u);
}

}  // namespace
