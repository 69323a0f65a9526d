// The resume file's write, in the directory the benchmark runs in (make
// bench: build-bench/, on the disk the working directory would be on):
// the image built and staged, which a step adds to its key, and the commit
// (fsync of the file, rename, fsync of the directory), which runs once the
// screen has gone out, while the program waits for the next key.
//
//   resume_bench [samples]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "files/resume_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// The key latency budget the write must stay within at the 99th percentile.
constexpr double kStageGoalMs = 2.0;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A full roster in the middle of a round, with `rounds` rounds of history.
ResumeImage fight(size_t rounds) {
  ResumeImage m;
  m.directory = "/home/gm/campaign";
  for (int slot = 0; slot < kSlotCount; ++slot) {
    std::snprintf(m.roster[slot].name, sizeof m.roster[slot].name, "Fighter %d", slot);
    m.roster[slot].curHits = static_cast<int16_t>(40 + slot);
  }
  m.state.roundOrder.fill(-1);
  m.state.orderCursor = 100;
  m.walk = {WalkStage::Target, 5, 0, 1};
  m.menuTrail = {{1, true}, {3, true}};
  m.logName = "logfile.out";
  m.screen.assign(4000, 'x');
  for (size_t i = 0; i < rounds; ++i) m.history.push_back({m.roster, m.state});
  return m;
}

// As the autosave does it at a step: the fight's bytes to compare, the
// head of the file, the staged write of head and history. The history is
// encoded once a round, at Init RND: measured apart.
void measure(const char* name, size_t rounds, int samples) {
  ResumeImage m = fight(rounds);
  std::vector<double> stage, commit, history;
  size_t bytes = 0;
  ResumeWriter writer("resume_bench.skr");
  for (int i = 0; i < samples; ++i) {
    const auto encoded = Clock::now();
    const EncodedHistory h = encodeHistory(m.history);
    history.push_back(msSince(encoded));
    m.serial = static_cast<uint32_t>(i + 1);
    m.roster[i % kSlotCount].curHits = static_cast<int16_t>(i);
    const auto start = Clock::now();
    const std::vector<uint8_t> compared = encodeFight(m);
    const std::vector<uint8_t> head = encodeResumeHead(m, h);
    if (compared.empty() || writer.stage(head, h.bytes, m.serial) != 0) {
      std::printf("resume: cannot write resume_bench.skr here\n");
      return;
    }
    stage.push_back(msSince(start));
    const auto synced = Clock::now();
    writer.commit();
    commit.push_back(msSince(synced));
    bytes = head.size() + h.bytes.size();
  }
  std::remove("resume_bench.skr");
  std::printf(
      "  %-32s %7zu bytes  a step, built and staged: median %5.2f ms  p99 %5.2f ms"
      "   goal: p99 at most %.1f ms\n",
      name, bytes, quantile(stage, 0.5), quantile(stage, 0.99), kStageGoalMs);
  std::printf(
      "  %-32s %13s synced and renamed: median %5.2f ms  p99 %5.2f ms"
      "   (after the screen, while the key is awaited)\n",
      "", "", quantile(commit, 0.5), quantile(commit, 0.99));
  std::printf("  %-32s %13s history encoded, once a round: median %5.2f ms  p99 %5.2f ms\n", "", "",
              quantile(history, 0.5), quantile(history, 0.99));
}

}  // namespace

int main(int argc, char** argv) {
  const int samples = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
  std::printf("resume file, written after a step (%d writes each):\n", samples);
  measure("a fight of 5 rounds", 5, samples);
  measure("100 rounds of Undo RND history", RoundHistory::kCapacity, samples);
  return 0;
}
