#include "files/resume_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A fight in which every part of the image holds something of its own, so
// that a part lost or put in the wrong place cannot pass.
ResumeImage sampleImage() {
  ResumeImage m;
  m.serial = 41;
  m.writtenAt = 1767261600;
  m.directory = "/home/gm/campaign";
  m.config.useInitiatives = 1;
  m.config.logging = 1;
  m.config.merp = 0;
  m.config.xpMultiplier = 1.25;
  m.config.initiativeFieldsOpen = true;
  for (size_t i = 0; i < sizeof m.roster; ++i)
    reinterpret_cast<uint8_t*>(&m.roster)[i] = static_cast<uint8_t>(i * 7);
  std::strcpy(m.quickAddTemplate.name, "Orc");
  m.state.roundNumber = 5;
  std::strcpy(m.state.triggers[2].description, "Bridge falls");
  m.state.triggers[2].roundsLeft = 3;
  m.state.modifiers[1].bonus = -10;
  m.state.roundOrder.fill(-1);
  m.state.roundOrder[100] = 12;
  m.state.orderCursor = 100;
  m.state.logRow = 9;
  m.state.actorSlot = 12;
  m.state.targetSlot = 3;
  m.state.attack.secondary.critLetter[0] = 'C';
  m.state.maneuver.effects[4] = 'x';
  m.state.actionRowIds[9] = 'T';
  m.state.random = {11, 22, 33};
  m.walk = {WalkStage::Target, 5, 1, 3, 8};
  m.editorWalk = {EditorSide::Monsters, 14};
  m.menuTrail = {{1, true}, {3, true}};
  m.logName = "battle.log";
  m.logMark.bytes = 812;
  m.loadedFrom = {{7, 700}, {7, 701}};
  m.screen = std::string("\0\1cells", 7);
  RoundSnapshot round{};
  round.roster = m.roster;
  round.state.roundNumber = 4;
  m.history = {round, round};
  m.history[1].state.roundNumber = 3;
  return m;
}

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

TEST(ResumeFile, EveryPartComesBackAsItWasWritten) {
  const ResumeImage m = sampleImage();
  const std::vector<uint8_t> bytes = encodeResumeImage(m);
  const ResumeDecoded d = decodeResumeImage(bytes);
  ASSERT_EQ(d.outcome, ResumeRead::Ok);
  const ResumeImage& r = d.image;
  EXPECT_EQ(r.serial, 41u);
  EXPECT_EQ(r.writtenAt, m.writtenAt);
  EXPECT_FALSE(r.endedByQuit);
  EXPECT_EQ(r.directory, m.directory);
  EXPECT_EQ(r.config.useInitiatives, 1);
  EXPECT_EQ(r.config.merp, 0);
  EXPECT_EQ(r.config.xpMultiplier, 1.25);
  EXPECT_TRUE(r.config.initiativeFieldsOpen);
  EXPECT_EQ(std::memcmp(&r.roster, &m.roster, sizeof m.roster), 0);
  EXPECT_STREQ(r.quickAddTemplate.name, "Orc");
  EXPECT_EQ(r.walk, m.walk);
  EXPECT_EQ(r.editorWalk, m.editorWalk);
  EXPECT_EQ(r.menuTrail, m.menuTrail);
  EXPECT_EQ(r.logName, "battle.log");
  EXPECT_EQ(r.logMark.bytes, 812);
  EXPECT_EQ(r.loadedFrom, m.loadedFrom);
  EXPECT_EQ(r.screen, m.screen);
  ASSERT_EQ(r.history.size(), 2u);
  EXPECT_EQ(r.history[1].state.roundNumber, 3);
  // The state, part by part, through the fight bytes; a state written
  // again from what was read gives the very same file.
  EXPECT_EQ(encodeFight(r), encodeFight(m));
  EXPECT_EQ(encodeResumeImage(r), bytes);
  EXPECT_EQ(r.state.triggers[2].roundsLeft, 3);
  EXPECT_EQ(r.state.random.s3, 33);
  EXPECT_EQ(r.state.attack.secondary.critLetter[0], 'C');
}

TEST(ResumeFile, TheFightBytesLeaveOutTheMomentAndTheScreen) {
  const ResumeImage m = sampleImage();
  ResumeImage later = m;
  later.serial = 99;
  later.writtenAt += 60;
  later.menuTrail = {{2, false}};
  later.logMark.bytes = 900;
  later.screen = "other";
  EXPECT_EQ(encodeFight(later), encodeFight(m));
  ResumeImage moved = m;
  moved.walk.targetIndex = 2;
  EXPECT_NE(encodeFight(moved), encodeFight(m));
  ResumeImage hit = m;
  hit.roster[3].curHits = 1;
  EXPECT_NE(encodeFight(hit), encodeFight(m));
  // The history is summed apart, once a change.
  ResumeImage undone = m;
  undone.history.pop_back();
  EXPECT_EQ(encodeFight(undone), encodeFight(m));
  EXPECT_NE(encodeHistory(undone.history).crc, encodeHistory(m.history).crc);
}

// Cut short anywhere, or any one byte changed: refused whole.
TEST(ResumeFile, ATornOrChangedFileIsRefused) {
  const std::vector<uint8_t> bytes = encodeResumeImage(sampleImage());
  for (size_t size = 0; size < bytes.size(); size += 97) {
    const ResumeRead outcome =
        decodeResumeImage(std::span<const uint8_t>(bytes).first(size)).outcome;
    EXPECT_EQ(outcome, size < 8 ? ResumeRead::Foreign : ResumeRead::Damaged) << size;
  }
  for (size_t at = 8; at < bytes.size(); at += 53) {
    std::vector<uint8_t> changed = bytes;
    changed[at] ^= 0x20;
    EXPECT_EQ(decodeResumeImage(changed).outcome, ResumeRead::Damaged) << at;
  }
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_EQ(decodeResumeImage(longer).outcome, ResumeRead::Damaged);
}

// The header's checksum, as the writer makes it.
uint32_t headerChecksum(const std::vector<uint8_t>& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < offsetof(ResumeHeader, headerCrc); ++i) {
    c ^= bytes[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

TEST(ResumeFile, AForeignFileOrAnotherVersionIsRefused) {
  EXPECT_EQ(decodeResumeImage(bytesOf("party file bytes, not ours at all........")).outcome,
            ResumeRead::Foreign);
  std::vector<uint8_t> bytes = encodeResumeImage(sampleImage());
  bytes[offsetof(ResumeHeader, version)] = 2;
  EXPECT_EQ(decodeResumeImage(bytes).outcome, ResumeRead::Damaged) << "the header's checksum";
  const uint32_t crc = headerChecksum(bytes);
  std::memcpy(bytes.data() + offsetof(ResumeHeader, headerCrc), &crc, sizeof crc);
  const ResumeDecoded other = decodeResumeImage(bytes);
  EXPECT_EQ(other.outcome, ResumeRead::OtherVersion);
  EXPECT_EQ(resumeRefusal("0resume.skr", other),
            "0resume.skr was written by another version of Skirmora");
}

// A whole file whose values no run of the program leaves (a walk past the
// round order, an actor outside the roster) is refused as damaged.
TEST(ResumeFile, ValuesOutsideTheirBoundsAreRefused) {
  struct Case {
    const char* what;
    void (*change)(ResumeImage&);
  };
  const Case cases[] = {
      {"order cursor", [](ResumeImage& m) { m.state.orderCursor = 300; }},
      {"cursor at the top during a step", [](ResumeImage& m) { m.state.orderCursor = 130; }},
      {"actor", [](ResumeImage& m) { m.state.actorSlot = 31; }},
      {"order entry", [](ResumeImage& m) { m.state.roundOrder[5] = 40; }},
      {"log row", [](ResumeImage& m) { m.state.logRow = 80; }},
      {"walk stage", [](ResumeImage& m) { m.walk.stage = static_cast<WalkStage>(7); }},
      {"target past the count", [](ResumeImage& m) { m.walk.targetIndex = 3; }},
      {"menu item", [](ResumeImage& m) { m.menuTrail[0].highlight = 0; }},
      {"editor slot", [](ResumeImage& m) { m.editorWalk.nextSlot = 40; }},
      {"history state", [](ResumeImage& m) { m.history[0].state.targetSlot = -4; }},
  };
  for (const Case& c : cases) {
    ResumeImage m = sampleImage();
    c.change(m);
    EXPECT_EQ(decodeResumeImage(encodeResumeImage(m)).outcome, ResumeRead::Damaged) << c.what;
  }
}

TEST(ResumeFile, AStateDirectoryNameForEachWorkingDirectory) {
  const std::string a = stateResumeName("/home/gm/campaign");
  EXPECT_EQ(a.size(), std::string("0resume-0123456789abcdef.skr").size());
  EXPECT_EQ(a.rfind("0resume-", 0), 0u);
  EXPECT_EQ(a, stateResumeName("/home/gm/campaign"));
  EXPECT_NE(a, stateResumeName("/home/gm/campaign2"));
}

// --- On disk ---------------------------------------------------------------------

std::string text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// A staged write waits beside the resume file; the commit puts it in its
// place, and the file before stays whole until then.
// The question names the time, the round and who is to act, and a name
// too long for the window is cut, never the "(Y/N)".
TEST(ResumeFile, TheQuestionSaysWhenWhereAndWhoAndFitsItsWidth) {
  setenv("TZ", "UTC", 1);
  tzset();
  ResumeImage m;
  m.writtenAt = 1767261600;  // 2026-01-01 10:00:00 UTC
  m.state.roundNumber = 3;
  EXPECT_EQ(resumeQuestion(m, 75), "Resume the fight of 2026-01-01 10:00: RND 3 (Y/N) ");
  m.walk.stage = WalkStage::RoundEnd;
  EXPECT_EQ(resumeQuestion(m, 75), "Resume the fight of 2026-01-01 10:00: RND 3, its end (Y/N) ");
  m.walk.stage = WalkStage::Target;
  m.state.actorSlot = 10;
  std::snprintf(m.roster[10].name, sizeof m.roster[10].name, "Legolas");
  EXPECT_EQ(resumeQuestion(m, 75),
            "Resume the fight of 2026-01-01 10:00: RND 3, Legolas to act (Y/N) ");
  std::snprintf(m.roster[10].name, sizeof m.roster[10].name, "%s",
                std::string(sizeof m.roster[10].name - 1, 'n').c_str());
  const std::string cut = resumeQuestion(m, 60);
  EXPECT_EQ(cut.size(), 60u) << cut;
  EXPECT_TRUE(cut.ends_with("n (Y/N) ")) << cut;
}

TEST(ResumeWriter, AStagedWriteTakesTheNameOnlyAtTheCommit) {
  TempDir dir;
  const std::string path = dir / kResumeFileName;
  ResumeImage m = sampleImage();
  ResumeWriter writer(path);
  ASSERT_EQ(writer.stage(encodeResumeImage(m), m.serial), 0);
  ASSERT_EQ(writer.commit(), 0);
  const std::string first = readAll(path);
  m.serial = 42;
  ASSERT_EQ(writer.stage(encodeResumeImage(m), m.serial), 0);
  EXPECT_TRUE(writer.pending());
  EXPECT_EQ(readAll(path), first);
  EXPECT_EQ(readAll(pendingName(path)), text(encodeResumeImage(m)));
  ASSERT_EQ(writer.commit(), 0);
  EXPECT_FALSE(writer.pending());
  EXPECT_EQ(readResumeFile(path).image.serial, 42u);
  EXPECT_FALSE(fs::exists(pendingName(path)));
}

// What a process ended between the stage and the commit leaves: a whole
// pending write is the newest and becomes the resume file; a torn one is
// dropped and the file before it stands.
TEST(ResumeWriter, APendingWriteIsSettledAtTheNextStart) {
  TempDir dir;
  const std::string path = dir / kResumeFileName;
  ResumeImage m = sampleImage();
  writeAll(path, text(encodeResumeImage(m)));
  m.serial = 42;
  const std::vector<uint8_t> newer = encodeResumeImage(m);
  writeAll(pendingName(path), text(newer).substr(0, newer.size() / 2));
  EXPECT_EQ(settlePendingWrite(path), 0);
  EXPECT_FALSE(fs::exists(pendingName(path)));
  EXPECT_EQ(readResumeFile(path).image.serial, 41u);
  writeAll(pendingName(path), text(newer));
  EXPECT_EQ(settlePendingWrite(path), 0);
  EXPECT_EQ(readResumeFile(path).image.serial, 42u);
}

// What lies under the name decides the outcome before a byte is decoded:
// nothing, a name that cannot be opened, something that is no ordinary
// file (a pipe must not hang the start), and a file too large to be one.
TEST(ResumeFile, TheFileUnderTheNameIsLookedAtBeforeItIsRead) {
  TempDir dir;
  writeAll(dir / "plain", "x");
  fs::create_directory(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  writeAll(dir / "huge", "");
  fs::resize_file(dir / "huge", 6u << 20);
  writeAll(dir / "good", text(encodeResumeImage(sampleImage())));
  struct Case {
    std::string path;
    ResumeRead outcome;
    int error;
  };
  const Case cases[] = {
      {dir / "none", ResumeRead::Missing, ENOENT},
      {dir / "plain/inside", ResumeRead::Unreadable, ENOTDIR},
      {dir / "folder", ResumeRead::Foreign, 0},
      {dir / "pipe", ResumeRead::Foreign, 0},
      {dir / "huge", ResumeRead::Damaged, 0},
      {dir / "good", ResumeRead::Ok, 0},
  };
  for (const Case& c : cases) {
    const ResumeDecoded read = readResumeFile(c.path);
    EXPECT_EQ(read.outcome, c.outcome) << c.path;
    EXPECT_EQ(read.error, c.error) << c.path;
  }
}

class InDir {
 public:
  explicit InDir(const std::string& dir) : old_(fs::current_path()) { fs::current_path(dir); }
  ~InDir() { fs::current_path(old_); }

 private:
  fs::path old_;
};

// The working directory's file and the state directory's for this
// directory: the later written is the one; another directory's is not.
TEST(ResumeWriter, TheNewerOfTheTwoPlacesIsFound) {
  TempDir dir;
  const std::string here = dir / "campaign";
  const std::string state = dir / "state";
  fs::create_directories(here);
  fs::create_directories(state);
  InDir in(here);
  EXPECT_TRUE(findResumeFile(here, state).path.empty());
  ResumeImage m = sampleImage();
  m.directory = here;
  writeAll(kResumeFileName, text(encodeResumeImage(m)));
  ResumeImage later = m;
  later.writtenAt += 10;
  later.serial = 50;
  writeAll(state + "/" + stateResumeName(here), text(encodeResumeImage(later)));
  ResumeImage elsewhere = later;
  elsewhere.directory = "/somewhere/else";
  elsewhere.writtenAt += 10;
  writeAll(state + "/" + stateResumeName("/somewhere/else"), text(encodeResumeImage(elsewhere)));
  ResumeFound found = findResumeFile(here, state);
  EXPECT_EQ(found.path, state + "/" + stateResumeName(here));
  EXPECT_EQ(found.read.image.serial, 50u);
  later.writtenAt -= 20;
  writeAll(state + "/" + stateResumeName(here), text(encodeResumeImage(later)));
  found = findResumeFile(here, state);
  EXPECT_EQ(found.path, kResumeFileName);
  // A damaged file here is named, to be refused with a message; the state
  // directory's stands in for it.
  writeAll(kResumeFileName, "SKRMRSM\ntorn");
  found = findResumeFile(here, state);
  EXPECT_EQ(found.path, state + "/" + stateResumeName(here));
  EXPECT_EQ(found.refusedPath, kResumeFileName);
  EXPECT_EQ(found.refused.outcome, ResumeRead::Damaged);
}

}  // namespace
