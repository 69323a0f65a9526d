#include "files/roster_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

std::FILE* openForReading(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "rb");
  if (!file) close(fd);
  return file;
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

int SaveOutcome::shortBlocks() const {
  return static_cast<int>(std::count(blockWritten.begin(), blockWritten.end(), false));
}

namespace {

// Symbolic links are followed so that the file they name is replaced.
std::string resolveTarget(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (!realpath(path.c_str(), resolved)) return path;
  return resolved;
}

std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new file gets the mode an ordinary create would give it; a replaced
// file keeps its own.
mode_t modeFor(const std::string& target) {
  struct stat st {};
  if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

SaveOutcome saveFile(const std::string& path,
                     std::initializer_list<std::span<const uint8_t>> blocks) {
  SaveOutcome outcome;
  outcome.blockWritten.assign(blocks.size(), false);
  if (path.empty()) return outcome;
  const std::string target = resolveTarget(path);
  // The target must be something a file can replace: a directory of that
  // name would stop an ordinary create as well.
  // A file the user may not write stays as it is, as an ordinary create
  // or truncate would have left it.
  struct stat st {};
  if (stat(target.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || access(target.c_str(), W_OK) != 0))
    return outcome;

  std::string temp = directoryOf(target) + "/." + baseOf(target) + ".XXXXXX";
  std::vector<char> tempName(temp.begin(), temp.end());
  tempName.push_back('\0');
  const int fd = mkstemp(tempName.data());
  if (fd < 0) return outcome;
  temp = tempName.data();
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    close(fd);
    unlink(temp.c_str());
    return outcome;
  }
  outcome.opened = true;
  if (fchmod(fd, modeFor(target)) != 0) {
    // The bytes matter more than the mode: carry on with the file's own.
  }
  bool ok = true;
  size_t i = 0;
  for (std::span<const uint8_t> block : blocks) {
    // Flushing after each block finds a short write where it happens, not
    // only at close.
    const bool written =
        std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0;
    outcome.blockWritten[i++] = written;
    ok = ok && written;
  }
  const bool synced = fsync(fd) == 0;
  const bool closed = std::fclose(file) == 0;
  if (ok && !(synced && closed) && !outcome.blockWritten.empty())
    outcome.blockWritten.back() = false;  // the last bytes never reached the disk
  ok = ok && synced && closed;
  if (ok && std::rename(temp.c_str(), target.c_str()) == 0) {
    outcome.saved = true;
    return outcome;
  }
  unlink(temp.c_str());
  if (ok) outcome.opened = false;  // written in full, yet it could not be put in place
  return outcome;
}

std::span<const uint8_t> roundNumberBlock(const CombatState& state) {
  return {reinterpret_cast<const uint8_t*>(&state.roundNumber), sizeof state.roundNumber};
}

std::span<const uint8_t> triggerBlock(const CombatState& state) {
  return {reinterpret_cast<const uint8_t*>(state.triggers.data()), sizeof state.triggers};
}

std::span<const uint8_t> modifierBlock(const CombatState& state) {
  return {reinterpret_cast<const uint8_t*>(state.modifiers.data()), sizeof state.modifiers};
}
