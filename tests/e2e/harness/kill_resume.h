// The kill test of the resume file, as a property of a scripted fight.
// The fight is played once straight, its keys recorded with the resume
// file's serial before each. Then, at each seeded moment, it is played
// again from the start up to that moment and the program is killed with
// SIGKILL (or kills itself inside the resume file's own write, through
// the program's test seam), started again and resumed; the keys are sent
// again from the step it resumed at. The final quick save and the battle
// log must equal the straight run's, plus the one line of the resume, and
// the fight record its events, plus the one "resume" event.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "harness/terminal.h"

namespace kill_resume {

struct Key {
  std::string bytes;
  uint32_t serialBefore;  // the resume file's serial when the key went out
  std::string screen;     // with KILL_DEBUG: the screen then
};

struct Recorded {
  LaunchOptions options;
  std::string logName;
  std::vector<Key> keys;  // from the main menu on
  uint32_t lastSerial = 0;
  std::string party, monsters, extras, log;  // the final quick save and the log
  std::string record;                        // the log's fight record
};

// `fight` plays from the main menu and ends with a quick save and Quit.
Recorded record(const LaunchOptions& options, const std::string& logName,
                const std::function<void(Terminal&)>& fight);

struct Moment {
  size_t afterKey = 0;   // killed once this many keys have gone out ...
  int delayUs = 0;       // ... and this long after the last
  bool inWrite = false;  // or: the program ends itself inside the write of
  uint32_t serial = 0;   // this serial, after this many of its bytes
  size_t byte = 0;       // (past its end: written whole, not yet in place)
};

// `count` moments of a recorded fight, one in five inside a write.
std::vector<Moment> moments(const Recorded& fight, int count, uint32_t seed);

// One kill and resume; its checks are the test's failures. What happened
// is said in `trace` for the failure messages.
void killAndResume(const Recorded& fight, const Moment& moment, std::string& trace);

// The moments of a test: kFastMoments in `make check`; KILL_SOAK_MOMENTS
// of them in `make soak`, of which this process takes every n-th from the
// k-th with KILL_SOAK_SHARD=k/n. Prints how many were run and came out
// equal. To look into one: KILL_ONLY=<moment> runs that moment alone, and
// KILL_DEBUG=1 prints the writes of the straight run with their screens.
constexpr int kFastMoments = 3;
void runMoments(const Recorded& fight, uint32_t seed);

// The serial of the resume file in `dir` as a start there would find it.
uint32_t resumeSerial(const std::string& dir);

}  // namespace kill_resume
