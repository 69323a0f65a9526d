// The byte work of the party, monster and extras files: reading images
// that keep whatever bytes arrived, merging monster records into empty
// slots, and saving that never destroys the file being replaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/combat_state.h"
#include "model/combatant.h"
#include "model/file_identity.h"

// An ordinary file opened for reading. A directory, a pipe or a device
// under the name is refused without being read, so a pipe with no writer
// cannot hang the program.
struct OrdinaryFile {
  enum class Outcome { Opened, CannotOpen, NotOrdinary };
  Outcome outcome = Outcome::CannotOpen;
  int fd = -1;      // when opened: open for reading, reads wait as usual
  int error = 0;    // the errno of CannotOpen
  size_t size = 0;  // when opened: its size then
};
OrdinaryFile openOrdinaryFile(const std::string& path);

// Reads from `fd` until `out` is full or the file ends and returns how many
// bytes arrived; a failed read stops it with its errno in `error` (0 when
// none failed), the bytes before it kept.
size_t readAllFrom(int fd, std::span<uint8_t> out, int& error);

// The same as a stream; nullptr for anything that is no ordinary file.
std::FILE* openForReading(const std::string& path);

// The file open as `file`, or under `path` (links followed); none when it
// cannot be looked at.
std::optional<FileIdentity> identityOf(std::FILE* file);
std::optional<FileIdentity> identityOf(const std::string& path);

// Reads up to out.size() bytes and returns how many arrived; they stay in
// `out` even when the file runs short.
size_t readBytes(std::FILE* file, std::span<uint8_t> out);

// The first empty monster slot 10-30, or -1.
int firstEmptyMonsterSlot(const Roster& roster);

// Merge load: reads records of 204 bytes until one comes up short or no
// monster slot is empty, copying each into the first empty slot 10-30. A
// record with an empty name lands in that slot and is overwritten by the
// next. Returns the number of records read whole.
int mergeMonsterRecords(Roster& roster, std::FILE* file);

// The extras file in its three blocks; returns how many came up short.
// What was read stays.
int readExtras(std::FILE* file, CombatState& state);

// What an extras load put in place, for the game master, who may not
// remember that the file sets the round number too: "Loaded night1.xta:
// RND 1, 2 triggers, 1 modifier", counting the triggers that are still to
// fall due and the modifiers that are live.
std::string extrasLoadedLine(const std::string& name, const CombatState& state);

// How a save went.
struct SaveOutcome {
  bool opened = false;             // false: the file could not be created or put in place
  std::vector<bool> blockWritten;  // one entry per block asked for
  bool saved = false;              // every byte is in the file under its name
  int error = 0;                   // errno of the first failure; 0 when saved
  int shortBlocks() const;
};

// Writes the blocks in order to a temporary file in the target's directory
// and renames it over the target only after every byte was written, synced
// and the file closed. On any failure the temporary file is removed and
// whatever stood under the name before is left as it was. A block that
// comes up short does not stop the later blocks from being tried, so each
// can be reported. A replaced file's owner, group and mode are kept as far
// as the user may set them; a new file gets the mode of an ordinary
// create. A symbolic link is followed: the file it names is replaced, or
// made when it does not exist yet, as writing through the link would have
// done; the link stays. A file with other names (hard links) is written
// in place once the new bytes are safe in the temporary file, so that
// every name has them. Temporary files of the same target left by a crash
// are removed first.
// Where no replacement can be put in place (a directory the user may not
// write) but the target is a file he may write, it is written in place:
// a failure part way then leaves it damaged, and the outcome says so.
SaveOutcome saveFile(const std::string& path,
                     std::initializer_list<std::span<const uint8_t>> blocks);
