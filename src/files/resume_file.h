// The resume file: the whole fight, written after every step that changes
// it, so that a program ended without Quit (a signal, SIGKILL, a crash, a
// power cut) can be started again where it stood. A file of the program's
// own, beside the party, monster and extras files whose formats it leaves
// alone: a fixed header, the body, the history.
//
//   offset  size  header
//        0     8  magic "SKRMRSM\n"
//        8     2  version (1)
//       10     2  flags: bit 0, the fight ended with Quit
//       12     4  serial: the fight's writes so far
//       16     8  when it was written (seconds since 1970)
//       24     4  the body's length
//       28     4  the history's length
//       32     4  CRC-32 of the body
//       36     4  CRC-32 of the history
//       40     4  CRC-32 of bytes 0-39
//       44     4  zero
//
// Then the body, little-endian throughout, each part bounded: the options;
// the 31 roster slots and the Qk Add template; the round state; where the
// walk of a round or of an editor stood; the files the fight was loaded
// from; the working directory; the menus that were open; the battle log's
// name and length; the main window's cells while a walk is on it. Last the
// Undo RND history, apart: it changes only between rounds, and up to a
// hundred rounds are encoded and summed once, not at every step.
//
// A file that is not whole, not this program's or of another version is
// refused as a whole: nothing of it is loaded.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/battle_log.h"
#include "model/combat_state.h"
#include "model/combatant.h"
#include "model/file_identity.h"
#include "model/round_history.h"
#include "model/system_config.h"

struct ResumeHeader {
  char magic[8];
  uint16_t version;
  uint16_t flags;
  uint32_t serial;
  int64_t writtenAt;
  uint32_t bodySize;
  uint32_t historySize;
  uint32_t bodyCrc;
  uint32_t historyCrc;
  uint32_t headerCrc;
  uint32_t zero;
};
static_assert(sizeof(ResumeHeader) == 48);
static_assert(offsetof(ResumeHeader, version) == 8);
static_assert(offsetof(ResumeHeader, flags) == 10);
static_assert(offsetof(ResumeHeader, serial) == 12);
static_assert(offsetof(ResumeHeader, writtenAt) == 16);
static_assert(offsetof(ResumeHeader, bodySize) == 24);
static_assert(offsetof(ResumeHeader, historySize) == 28);
static_assert(offsetof(ResumeHeader, bodyCrc) == 32);
static_assert(offsetof(ResumeHeader, historyCrc) == 36);
static_assert(offsetof(ResumeHeader, headerCrc) == 40);

inline constexpr char kResumeMagic[8] = {'S', 'K', 'R', 'M', 'R', 'S', 'M', '\n'};
inline constexpr uint16_t kResumeVersion = 1;
inline constexpr uint16_t kEndedByQuit = 1;
inline constexpr const char* kResumeFileName = "0resume.skr";

// The bounds of the body's parts.
inline constexpr size_t kMaxResumePath = 4096;
inline constexpr size_t kMaxMenuTrail = 16;
inline constexpr size_t kMaxScreenImage = 65536;
inline constexpr size_t kMaxResumeBody = 1u << 20;
// The history at its capacity fits with room to spare.
inline constexpr size_t kMaxResumeHistory = 4u << 20;

// Where the walk of a round stood when the file was written.
enum class WalkStage : int16_t {
  None = 0,      // no round on: the program stood in its menus
  Target = 1,    // about to resolve one target of one actor's action
  RoundEnd = 2,  // every action done; the round end comes next
};

struct WalkPosition {
  WalkStage stage = WalkStage::None;
  int16_t phase = 0;        // 1-9 in phase mode; 0 with initiatives
  int16_t targetIndex = 0;  // of state.actorSlot's targets, from 0
  int16_t targetCount = 0;  // the targets the actor's turn began with
  int16_t spellLevel = 0;   // typed at the first target, told with the others
  bool operator==(const WalkPosition&) const = default;
};

// Where the walk of an editor over a whole side stood (its ID prompt
// answered blank): the slot whose form comes next.
enum class EditorSide : int16_t { None = 0, Party = 1, Monsters = 2 };

struct EditorWalk {
  EditorSide side = EditorSide::None;
  int16_t nextSlot = 0;
  bool operator==(const EditorWalk&) const = default;
};

// One open menu: its highlighted item (from 1), and whether that item's
// handler is running (it opened the next menu, or plays the round).
struct ResumeMenuStep {
  int16_t highlight = 1;
  bool running = false;
  bool operator==(const ResumeMenuStep&) const = default;
};

struct ResumeImage {
  uint32_t serial = 0;
  std::time_t writtenAt = 0;
  bool endedByQuit = false;

  std::string directory;  // the working directory of the fight
  SystemConfig config;
  Roster roster{};
  Combatant quickAddTemplate{};
  CombatState state;
  WalkPosition walk;
  EditorWalk editorWalk;
  std::vector<ResumeMenuStep> menuTrail;
  std::string logName;  // "" when the log was not open
  BattleLogMark logMark;
  std::vector<FileIdentity> loadedFrom;
  std::string screen;  // the main window's cells during a walk, else ""
  std::vector<RoundSnapshot> history;
};

// The fight itself but its history, without the moment and the place on
// the screen: two images with the same fight bytes and history hold the
// same fight at the same step.
std::vector<uint8_t> encodeFight(const ResumeImage& image);

// The history as the file holds it, with its checksum.
struct EncodedHistory {
  std::vector<uint8_t> bytes;
  uint32_t crc = 0;
};
EncodedHistory encodeHistory(const std::vector<RoundSnapshot>& history);
// The file up to its history, for that history (image.history unused).
std::vector<uint8_t> encodeResumeHead(const ResumeImage& image, const EncodedHistory& history);
// The whole file.
std::vector<uint8_t> encodeResumeImage(const ResumeImage& image);

enum class ResumeRead {
  Ok,
  Missing,       // no file under the name
  Unreadable,    // it cannot be opened or read (`error` says why)
  Foreign,       // not a resume file of this program
  OtherVersion,  // one of another version of the program
  Damaged,       // cut short, or bytes changed: the checksum or a bound fails
};

struct ResumeDecoded {
  ResumeRead outcome = ResumeRead::Missing;
  int error = 0;
  ResumeImage image;
};

ResumeDecoded decodeResumeImage(std::span<const uint8_t> bytes);
// The body and the history once the header and its checksums were found
// right; the header's own fields (serial, time, flags) are left at their
// defaults.
ResumeDecoded decodeResumeBody(std::span<const uint8_t> body, std::span<const uint8_t> history);
ResumeDecoded readResumeFile(const std::string& path);
// The question a start asks of the fight in `image`, at most `width`
// characters: "Resume the fight of 2026-01-01 10:00: RND 3, Legolas to
// act (Y/N) " (the time is local time; a long name is cut).
std::string resumeQuestion(const ResumeImage& image, size_t width);
// A line for the refusal: "0resume.skr is damaged" and so on.
std::string resumeRefusal(const std::string& name, const ResumeDecoded& read);

// The name the resume file of `directory` takes in the state directory,
// which holds those of every directory that could not take its own:
// "0resume-" and 16 hex digits of the directory's path, ".skr".
std::string stateResumeName(const std::string& directory);
// The temporary file a write goes into before it takes the name.
std::string pendingName(const std::string& path);

// Writes one resume file, in two steps: `stage` puts the bytes in the
// temporary file beside it at once (a process ended after it finds them
// there at the next start), `commit` syncs that file, renames it over the
// resume file and syncs the directory, which makes it safe from a power
// cut. The program commits when it waits for the next key, after the
// screen has gone out.
class ResumeWriter {
 public:
  explicit ResumeWriter(std::string path) : path_(std::move(path)) {}
  ~ResumeWriter();
  ResumeWriter(const ResumeWriter&) = delete;
  ResumeWriter& operator=(const ResumeWriter&) = delete;

  const std::string& path() const { return path_; }
  // `head` then `tail` (the file's head and its history): 0, or the errno
  // of the step that failed; the resume file itself is untouched either
  // way.
  int stage(std::span<const uint8_t> head, std::span<const uint8_t> tail, uint32_t serial);
  int stage(std::span<const uint8_t> bytes, uint32_t serial) { return stage(bytes, {}, serial); }
  int commit();
  bool pending() const { return staged_; }

 private:
  std::string path_;
  int fd_ = -1;
  bool staged_ = false;  // the temporary file holds a whole write
};

// The resume file of this start: the newer of the working directory's and
// the state directory's, a pending write that a process ended before its
// commit made the resume file first. A file in the working directory that
// cannot be used is named apart, to be refused with its message.
struct ResumeFound {
  std::string path;  // "" when there is none
  ResumeDecoded read;
  std::string refusedPath;  // "" when none
  ResumeDecoded refused;
};
ResumeFound findResumeFile(const std::string& directory, const std::string& stateDir);
// A pending write that is whole takes the resume file's name; one that is
// not is removed. Returns the errno of a rename that failed, else 0.
int settlePendingWrite(const std::string& path);
