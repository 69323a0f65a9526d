/*
 * Checks that a fight killed at some moment and then resumed ends with the same files as one
 * played straight through. record() plays the fight once, noting the resume file's serial before
 * each key and keeping the final files. moments() draws the kill points from a seed, and
 * runMoments() passes its share of them to killAndResume(). That replays the keys up to the kill,
 * restarts the program and uses the serial to find the key from which to go on.
 */
#include "harness/kill_resume.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

namespace kill_resume {

namespace {

constexpr const char* kQuestion = "Resume the fight of";
constexpr const char* kResumeLine = "   Resumed RND ";

// A file that cannot be opened reads as an empty string, which serialIn() turns into 0.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The caller makes sure that four bytes stand at `at`; memcpy reads them unaligned, in the host's
// byte order.
uint32_t u32At(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;
}

// The header of a resume file (files/resume_file.h): magic, serial at 12,
// the lengths of body and history at 24 and 28 after the 48 bytes of the
// header. A pending write counts once it is whole.
uint32_t serialIn(const std::string& path, bool mustBeWhole) {
  const std::string bytes = slurp(path);
  if (bytes.size() < 48 || bytes.compare(0, 8, "SKRMRSM\n") != 0) return 0;
  // With lengths of 100 and 20, a pending file counts only at exactly 168 bytes; at any other size
  // it gives 0, like a file that is absent.
  if (mustBeWhole && bytes.size() != 48 + u32At(bytes, 24) + u32At(bytes, 28)) return 0;
  return u32At(bytes, 12);
}

// Past the title and the notice: true when the resume question stands.
bool pastTheStart(Terminal& t) {
  if (!pressToNotice(t)) return false;
  for (int i = 0; i < 20; ++i) {
    // The screen has to settle before it is searched, so that a space goes only to a screen that
    // shows neither the question nor the menu.
    t.waitQuiet(50, 500);
    if (t.find(kQuestion).first >= 0) return true;
    if (t.find("[ Main Menu ]").first >= 0) return false;
    t.send(" ");
  }
  ADD_FAILURE() << "neither the question nor the main menu:\n" << t.screenText();
  return false;
}

// The fight record's events: the first line of every stretch the program
// appended (which holds the time it was opened) left out, and the
// "resume" events counted and left out too.
std::string recordEvents(const std::string& record, int& resumes) {
  std::string out;
  resumes = 0;
  size_t at = 0;
  while (at < record.size()) {
    const size_t end = record.find('\n', at);
    // A last line without a newline runs to the end of the text, so `at` still reaches the size
    // and the loop ends.
    const size_t next = end == std::string::npos ? record.size() : end + 1;
    const std::string line = record.substr(at, next - at);
    if (line.rfind("{\"type\":\"resume\"", 0) == 0)
      ++resumes;
    else if (line.rfind("{\"type\":\"record\"", 0) != 0)
      out += line;
    at = next;
  }
  return out;
}

// The log with its resume lines taken out, and how many there were.
std::string withoutResumeLines(const std::string& log, int& count) {
  std::string out;
  count = 0;
  size_t at = 0;
  while (at < log.size()) {
    const size_t end = log.find('\n', at);
    const size_t next = end == std::string::npos ? log.size() : end + 1;
    const std::string line = log.substr(at, next - at);
    if (line.rfind(kResumeLine, 0) == 0)
      ++count;
    else
      out += line;
    at = next;
  }
  return out;
}

}  // namespace

uint32_t resumeSerial(const std::string& dir) {
  // The pending write first: a rename between the two reads then leaves
  // it under the resume file's name, where the second read finds it.
  const uint32_t pending = serialIn(dir + "/0resume.skr.new", true);
  // A missing file counts as 0, so the higher serial is that of the newest write to be found.
  return std::max(pending, serialIn(dir + "/0resume.skr", false));
}

Recorded record(const LaunchOptions& options, const std::string& logName,
                const std::function<void(Terminal&)>& fight) {
  Recorded r;
  r.options = options;
  r.logName = logName;
  auto t = startAtMainMenu(options);
  Terminal* raw = t.get();
  const bool debug = std::getenv("KILL_DEBUG") != nullptr;
  // The serial is noted before the key goes out: it tells which write the program had reached
  // without that key. killAndResume() depends on this.
  t->beforeKey = [&r, raw, debug](const std::string& bytes) {
    r.keys.push_back({bytes, resumeSerial(raw->dir()), debug ? raw->screenText() : ""});
  };
  fight(*t);
  t->beforeKey = nullptr;
  EXPECT_EQ(t->waitExit(), 0) << "the fight ends with Quit";
  r.lastSerial = resumeSerial(t->dir());
  r.party = t->readFile("0party.pty");
  r.monsters = t->readFile("0monst.mon");
  r.extras = t->readFile("0extra.xta");
  r.log = t->readFile(logName);
  r.record = t->readFile(logName + ".jsonl");
  EXPECT_EQ(r.party.size(), 2040u) << "the fight ends with a quick save";
  // Prints the first key and then only those before which the serial had changed.
  if (std::getenv("KILL_DEBUG"))
    for (size_t i = 0; i < r.keys.size(); ++i)
      if (i == 0 || r.keys[i].serialBefore != r.keys[i - 1].serialBefore)
        std::printf("key %zu: serial %u (%s)\n%s\n", i, r.keys[i].serialBefore,
                    r.keys[i].bytes.c_str(), r.keys[i].screen.c_str());
  return r;
}

std::vector<Moment> moments(const Recorded& fight, int count, uint32_t seed) {
  // One generator serves all draws in order, so an index names the same moment again only with the
  // same seed, count and recorded fight.
  std::mt19937 rng(seed);
  std::vector<Moment> out;
  const size_t keys = fight.keys.size();
  // At least one inside a write as soon as there are two.
  const int timed = count - (count >= 2 ? std::max(1, count / 5) : 0);
  for (int i = 0; i < count; ++i) {
    Moment m;
    if (i < timed) {
      // One in each of `timed` equal stretches of the keys.
      const size_t from = keys * static_cast<size_t>(i) / static_cast<size_t>(timed);
      // The max keeps a stretch at least one key wide when there are fewer keys than moments. With
      // 100 keys and 8 timed moments, i = 1 draws from 12 to 24.
      const size_t to = std::max(from + 1, keys * static_cast<size_t>(i + 1) / timed);
      m.afterKey = std::uniform_int_distribution<size_t>(from, to - 1)(rng);
      m.delayUs = std::uniform_int_distribution<int>(0, 4000)(rng);
    } else {
      m.inWrite = true;
      // Without the max, a fight that wrote nothing would give the range 1 to 0, which the
      // distribution does not allow.
      m.serial = std::uniform_int_distribution<uint32_t>(1, std::max(1u, fight.lastSerial))(rng);
      m.byte = std::uniform_int_distribution<size_t>(0, 40000)(rng);
    }
    out.push_back(m);
  }
  return out;
}

// A failed ASSERT leaves only this function, and runMoments() goes on with the next moment. The
// trace is therefore set before each of them.
void killAndResume(const Recorded& fight, const Moment& moment, std::string& trace) {
  LaunchOptions o = fight.options;
  std::ostringstream what;
  if (moment.inWrite) {
    o.env["SKIRMORA_TEST_RESUME"] =
        "kill:" + std::to_string(moment.serial) + ":" + std::to_string(moment.byte);
    what << "killed inside write " << moment.serial << " after " << moment.byte << " bytes";
  } else {
    what << "killed " << moment.delayUs << " us after key " << moment.afterKey << " of "
         << fight.keys.size();
  }
  auto t = startAtMainMenu(o);
  if (moment.inWrite) {
    for (const Key& key : fight.keys) {
      // The kill can come at any key here, and the rest then have no program to go to.
      if (t->exited()) break;
      t->send(key.bytes);
    }
    t->waitIdle();
  } else {
    // afterKey is the number of keys sent: 0 kills before the first one, and the key at that index
    // is not sent.
    for (size_t k = 0; k < moment.afterKey; ++k) t->send(fight.keys[k].bytes);
    usleep(static_cast<useconds_t>(moment.delayUs));
    t->signal(SIGKILL);
  }
  const int status = t->waitExit(5000);
  what << "; status " << status;
  trace = what.str();
  // SIGKILL is 9, so 137 is expected; with any other status there is no killed run to compare, and
  // the check stops.
  ASSERT_EQ(status, 128 + SIGKILL) << trace;

  // These options lack the kill request that was added to the copy, so the second run can play to
  // its end.
  t->restart(fight.options);
  // With nothing to resume, the whole fight is played again from its first key.
  size_t from = 0;
  const bool resumed = pastTheStart(*t);
  if (resumed) {
    // Read while the question still stands, before the answer can lead to another write.
    const uint32_t serial = resumeSerial(t->dir());
    t->type("y");
    // Goes on from the first key that was sent with this write already reached. With serials 0, 1,
    // 1, 2 before keys 0 to 3, a resume at write 1 starts from key 1. If no key qualifies, none is
    // left to send.
    from = fight.keys.size();
    for (size_t i = 0; i < fight.keys.size(); ++i)
      if (fight.keys[i].serialBefore >= serial) {
        from = i;
        break;
      }
    what << "; resumed at write " << serial << ", from key " << from;
  } else {
    what << "; nothing to resume";
  }
  trace = what.str();
  // Where the replay first stands at another write than the straight run
  // did before the same key: said with the failure.
  size_t at = from;
  std::string divergence;
  Terminal* raw = t.get();
  t->beforeKey = [&](const std::string&) {
    // Only the first divergence is kept, and the key the replay starts with is not compared. The
    // hook sees `at` by reference, so it is the index of the key being sent.
    if (!divergence.empty() || at == from) return;
    const uint32_t now = resumeSerial(raw->dir());
    if (now != fight.keys[at].serialBefore)
      divergence = "at write " + std::to_string(now) + ", not " +
                   std::to_string(fight.keys[at].serialBefore) + ", before key " +
                   std::to_string(at) + ":\n" + raw->screenText();
  };
  for (; at < fight.keys.size() && !t->exited(); ++at) t->send(fight.keys[at].bytes);
  t->beforeKey = nullptr;
  EXPECT_EQ(divergence, "") << trace << ": the resumed program writes as the straight one did";
  ASSERT_EQ(t->waitExit(), 0) << trace << "\n" << t->screenText();
  EXPECT_EQ(t->readFile("0party.pty"), fight.party) << trace;
  EXPECT_EQ(t->readFile("0monst.mon"), fight.monsters) << trace;
  EXPECT_EQ(t->readFile("0extra.xta"), fight.extras) << trace;
  int resumeLines = 0;
  const std::string log = withoutResumeLines(t->readFile(fight.logName), resumeLines);
  EXPECT_EQ(log, fight.log) << trace;
  EXPECT_EQ(resumeLines, resumed ? 1 : 0) << trace;
  int resumeEvents = 0;
  int none = 0;
  EXPECT_EQ(recordEvents(t->readFile(fight.logName + ".jsonl"), resumeEvents),
            recordEvents(fight.record, none))
      << trace;
  EXPECT_EQ(resumeEvents, resumed ? 1 : 0) << trace;
  // Two missing records would compare as equal, so an empty one has to fail by itself.
  EXPECT_FALSE(fight.record.empty()) << "the fight has a record";
}

void runMoments(const Recorded& fight, uint32_t seed) {
  const char* soak = std::getenv("KILL_SOAK_MOMENTS");
  // Text that is no number gives 0 from atoi, which the max raises to one moment.
  const int count = soak ? std::max(1, std::atoi(soak)) : kFastMoments;
  int shard = 0;
  int shards = 1;
  // Shards count from 0: "1/3" takes moments 1, 4, 7 and so on. Unset, the one shard takes them
  // all.
  if (const char* s = std::getenv("KILL_SOAK_SHARD")) std::sscanf(s, "%d/%d", &shard, &shards);
  shards = std::max(1, shards);
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  int run = 0;
  int equal = 0;
  int resumed = 0;
  // Each shard draws the full list, so a moment keeps its index however the work is split.
  const std::vector<Moment> all = moments(fight, count, seed);
  for (size_t i = 0; i < all.size(); ++i) {
    if (static_cast<int>(i % static_cast<size_t>(shards)) != shard) continue;
    // The index is the one printed for the moment, and it must also belong to this shard to run.
    if (const char* only = std::getenv("KILL_ONLY"))
      if (std::atoi(only) != static_cast<int>(i)) continue;
    std::string trace;
    const ::testing::TestResult* result = test ? test->result() : nullptr;
    // A failed check adds a part to the test's result, so an unchanged number after the call means
    // that this moment passed.
    const int partsBefore = result ? result->total_part_count() : 0;
    killAndResume(fight, all[i], trace);
    ++run;
    // Depends on killAndResume()'s wording: "resumed at write" against "nothing to resume".
    if (trace.find("resumed at") != std::string::npos) ++resumed;
    if (result && result->total_part_count() == partsBefore) ++equal;
    std::printf("kill: %s moment %zu: %s\n", test ? test->name() : "", i, trace.c_str());
  }
  std::printf("kill: %s: %d moments, %d resumed, %d equal, %zu keys, %u writes\n",
              test ? test->name() : "", run, resumed, equal, fight.keys.size(), fight.lastSerial);
}

}  // namespace kill_resume
