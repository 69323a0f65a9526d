#include "files/roster_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "files/file_names.h"
#include "model/format_text.h"

OrdinaryFile openOrdinaryFile(const std::string& path) {
  OrdinaryFile out;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    out.error = errno;
    return out;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    out.outcome = OrdinaryFile::Outcome::NotOrdinary;
    return out;
  }
  out.outcome = OrdinaryFile::Outcome::Opened;
  out.fd = fd;
  out.size = static_cast<size_t>(st.st_size);
  return out;
}

size_t readAllFrom(int fd, std::span<uint8_t> out, int& error) {
  error = 0;
  size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      break;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

std::FILE* openForReading(const std::string& path) {
  const OrdinaryFile opened = openOrdinaryFile(path);
  if (opened.fd < 0) return nullptr;
  std::FILE* file = fdopen(opened.fd, "rb");
  if (!file) close(opened.fd);
  return file;
}

namespace {

FileIdentity identityFrom(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

}  // namespace

std::optional<FileIdentity> identityOf(std::FILE* file) {
  struct stat st {};
  if (!file || fstat(fileno(file), &st) != 0) return std::nullopt;
  return identityFrom(st);
}

std::optional<FileIdentity> identityOf(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return identityFrom(st);
}

size_t readBytes(std::FILE* file, std::span<uint8_t> out) {
  if (!file) return 0;
  size_t total = 0;
  while (total < out.size()) {
    const size_t n = std::fread(out.data() + total, 1, out.size() - total, file);
    if (n == 0) break;
    total += n;
  }
  return total;
}

int firstEmptyMonsterSlot(const Roster& roster) {
  for (int slot = kFirstMonsterSlot; slot <= kLastMonsterSlot; ++slot)
    if (isEmpty(roster, slot)) return slot;
  return -1;
}

int mergeMonsterRecords(Roster& roster, std::FILE* file) {
  int records = 0;
  for (;;) {
    const int slot = firstEmptyMonsterSlot(roster);
    if (slot < 0) break;
    uint8_t record[kRecordSize];
    if (readBytes(file, record) < sizeof record) break;
    std::memcpy(&roster[slot], record, sizeof record);
    ++records;
  }
  return records;
}

int readExtras(std::FILE* file, CombatState& state) {
  int shortBlocks = 0;
  for (std::span<uint8_t> block :
       {roundNumberBytes(state), triggerTableBytes(state), modifierTableBytes(state)})
    if (readBytes(file, block) < block.size()) ++shortBlocks;
  return shortBlocks;
}

std::string extrasLoadedLine(const std::string& name, const CombatState& state) {
  int triggers = 0;
  for (int i = 0; i < kUsedTriggers; ++i)
    if (state.triggers[static_cast<size_t>(i)].roundsLeft > 0) ++triggers;
  int modifiers = 0;
  for (int i = 0; i < kUsedModifiers; ++i)
    if (state.modifiers[static_cast<size_t>(i)].rounds > 0) ++modifiers;
  return formatText("Loaded %s: RND %d, %d trigger%s, %d modifier%s", name.c_str(),
                    state.roundNumber, triggers, triggers == 1 ? "" : "s", modifiers,
                    modifiers == 1 ? "" : "s");
}

int SaveOutcome::shortBlocks() const {
  return static_cast<int>(std::count(blockWritten.begin(), blockWritten.end(), false));
}

namespace {

using Blocks = std::initializer_list<std::span<const uint8_t>>;

// As many links as the system itself follows before it calls it a loop.
constexpr int kMaxLinkHops = 40;

// Symbolic links are followed, each relative to the directory of the link
// that holds it, so that the file they name is written, also when it does
// not exist yet: writing through the link would make it. Empty when the
// links go round in a loop.
std::string resolveTarget(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char link[PATH_MAX];
    const ssize_t length = readlink(current.c_str(), link, sizeof link);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof link) return current;
    const std::string next(link, static_cast<size_t>(length));
    current = next[0] == '/' ? next : directoryOf(current) + "/" + next;
  }
  return "";
}

// A new file gets the mode an ordinary create would give it.
mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The name of a save's temporary file beside its target: this, then the
// six characters mkstemp chooses. The target's name is cut short where the
// whole would be longer than the file system takes, so that every name it
// takes can be saved; another target's stem may then match, which only
// means its stale temporary files go too (one being written is locked).
std::string tempStem(const std::string& target) {
  static constexpr size_t kAround = std::char_traits<char>::length("..saving-XXXXXX");
  const long nameMax = pathconf(directoryOf(target).c_str(), _PC_NAME_MAX);
  const size_t longest = nameMax > static_cast<long>(kAround) ? static_cast<size_t>(nameMax) : 255;
  const std::string base = baseOf(target);
  return "." + base.substr(0, longest - kAround) + ".saving-";
}

// Temporary files of this target left behind by a crash. A save in
// progress holds a lock on its own, so one that can be locked is stale.
void removeStaleTemps(const std::string& target) {
  const std::string dir = directoryOf(target);
  const std::string prefix = tempStem(target);
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (const dirent* entry = readdir(d)) {
    const std::string name = entry->d_name;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string path = dir + "/" + name;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
      unlink(path.c_str());
    close(fd);
  }
  closedir(d);
}

// The replacement keeps the replaced file's owner, group and mode as far
// as the user may give them: root all of them, others the group when they
// belong to it. The owner goes first, since a change of owner clears the
// set-ID bits. The bytes matter more than these: a refusal is passed over.
void giveAttributesOf(int fd, const struct stat& st) {
  if (fchown(fd, st.st_uid, st.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
    // The replacement stays the user's own.
  }
  if (fchmod(fd, st.st_mode & 07777) != 0) {
    // It keeps the mode mkstemp gave it.
  }
}

// Keeps the first failure's reason.
void noteError(SaveOutcome& outcome, int error) {
  if (outcome.error == 0) outcome.error = error != 0 ? error : EIO;
}

// Writes the blocks in order from the file's start, cuts the file to
// their length, syncs and closes it; true when every byte is on the disk.
// A block that comes up short does not stop the later ones from being
// tried, so each can be reported; a failure of the sync or the close
// counts against the last block, whose bytes never reached the disk.
bool writeBlocks(std::FILE* file, Blocks blocks, SaveOutcome& outcome) {
  bool ok = true;
  size_t i = 0;
  off_t length = 0;
  for (std::span<const uint8_t> block : blocks) {
    // Flushing after each block finds a short write where it happens, not
    // only at close. An empty block may have no bytes to point at.
    const bool written =
        (block.empty() || std::fwrite(block.data(), 1, block.size(), file) == block.size()) &&
        std::fflush(file) == 0;
    if (!written) noteError(outcome, errno);
    outcome.blockWritten[i++] = written;
    ok = ok && written;
    length += static_cast<off_t>(block.size());
  }
  const int fd = fileno(file);
  const bool synced = (!ok || ftruncate(fd, length) == 0) && fsync(fd) == 0;
  if (!synced) noteError(outcome, errno);
  const bool closed = std::fclose(file) == 0;
  if (!closed) noteError(outcome, errno);
  if (ok && !(synced && closed) && !outcome.blockWritten.empty())
    outcome.blockWritten.back() = false;
  return ok && synced && closed;
}

size_t totalSize(Blocks blocks) {
  size_t total = 0;
  for (std::span<const uint8_t> block : blocks) total += block.size();
  return total;
}

// Writes the target's bytes where they stand: for a target that no
// replacement can be put in place of (a directory the user may not write)
// but that he may write, and for one with other names (hard links), which
// a replacement would leave holding the old bytes. Owner, mode and links
// stay as they were; a failure part way leaves it damaged, and the outcome
// says so. With `reserve` the room for the new bytes is claimed first, so
// that a full disk stops the write before it has changed anything
// (`opened` is then false).
SaveOutcome writeInPlace(const std::string& target, Blocks blocks, bool reserve = false) {
  SaveOutcome outcome;
  outcome.blockWritten.assign(blocks.size(), false);
  const int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    noteError(outcome, errno);
    return outcome;
  }
  struct stat st {};
  std::FILE* file = nullptr;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(file = fdopen(fd, "wb"))) {
    noteError(outcome, S_ISREG(st.st_mode) ? errno : EINVAL);
    close(fd);
    return outcome;
  }
  const off_t length = static_cast<off_t>(totalSize(blocks));
  if (reserve && length > st.st_size) {
    const int error = posix_fallocate(fd, 0, length);
    if (error != 0) {
      noteError(outcome, error);
      std::fclose(file);
      return outcome;
    }
  }
  outcome.opened = true;
  outcome.saved = writeBlocks(file, blocks, outcome);
  return outcome;
}

}  // namespace

SaveOutcome saveFile(const std::string& path, Blocks blocks) {
  SaveOutcome outcome;
  outcome.blockWritten.assign(blocks.size(), false);
  if (path.empty()) {
    noteError(outcome, ENOENT);
    return outcome;
  }
  const std::string target = resolveTarget(path);
  if (target.empty()) {
    noteError(outcome, ELOOP);
    return outcome;
  }
  // The target must be something a file can replace: a directory of that
  // name would stop an ordinary create as well.
  // A file the user may not write stays as it is, as an ordinary create
  // or truncate would have left it.
  struct stat st {};
  const bool exists = stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    noteError(outcome, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    return outcome;
  }
  if (exists && access(target.c_str(), W_OK) != 0) {
    noteError(outcome, errno);
    return outcome;
  }

  removeStaleTemps(target);
  std::string temp = directoryOf(target) + "/" + tempStem(target) + "XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    if (exists) return writeInPlace(target, blocks);
    noteError(outcome, errno);
    return outcome;
  }
  // Held while the file is written: a save that finds it locked knows it
  // is no crash's leftover.
  flock(fd, LOCK_EX | LOCK_NB);
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    noteError(outcome, errno);
    close(fd);
    unlink(temp.c_str());
    return outcome;
  }
  outcome.opened = true;
  if (exists)
    giveAttributesOf(fd, st);
  else if (fchmod(fd, newFileMode()) != 0) {
    // The bytes matter more than the mode: carry on with the file's own.
  }
  const bool written = writeBlocks(file, blocks, outcome);
  if (written && exists && st.st_nlink > 1) {
    // A replacement would leave the file's other names on the old bytes.
    // With the new ones safe on the disk, the file is written where it
    // stands, as editors do. Where that cannot be done (no room for the
    // new bytes, which stops it before it changes anything, or a write
    // error after all) it is replaced as any other file: this name gets
    // every new byte, and its other names keep what they hold.
    const SaveOutcome inPlace = writeInPlace(target, blocks, true);
    if (inPlace.saved) {
      unlink(temp.c_str());
      return inPlace;
    }
  }
  if (written && std::rename(temp.c_str(), target.c_str()) == 0) {
    outcome.saved = true;
    return outcome;
  }
  const int renameError = errno;
  unlink(temp.c_str());
  if (outcome.shortBlocks() > 0) return outcome;
  // Written in full, yet it could not be put in place (a sticky directory
  // lets the user create files but not replace another's).
  if (exists) return writeInPlace(target, blocks);
  noteError(outcome, renameError);
  outcome.opened = false;
  return outcome;
}
