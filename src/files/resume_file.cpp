/*
 * Turns a fight into one checksummed byte image and back, and keeps that image on disk through a
 * pending file that takes the real name only by a rename. The image is a ResumeHeader, a body (the
 * fight, then the place: directory, menu, log and screen) and the history of rounds. Out and In
 * carry the same fields in the same order, so a write function and its read twin must change
 * together. Decoding checks header, sizes and sums before it parses a field. ResumeWriter stages
 * and commits the bytes, and findResumeFile first settles a write left pending, then picks the
 * newest image.
 */
#include "files/resume_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "files/file_names.h"
#include "files/roster_files.h"

namespace {

// --- CRC-32 (the polynomial of zip and PNG) ---------------------------------

// Eight bytes a step (slicing by eight): a history of a hundred rounds is
// three quarters of a megabyte, summed at the first step of every round.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

// t[0] is the usual table for one byte; t[k][n] is the sum of byte n followed by k zero bytes. For
// n = 128 seven shifts bring the bit down to 1 and the eighth step gives 0xEDB88320, so t[0][128]
// is the polynomial itself.
constexpr CrcTables makeCrcTables() {
  CrcTables t{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][n] = c;
  }
  // Needs the whole of t[0], which it looks up at any index, so it cannot be merged into the loop
  // above.
  for (uint32_t n = 0; n < 256; ++n)
    for (size_t k = 1; k < 8; ++k) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
  return t;
}

constexpr CrcTables kCrc = makeCrcTables();

// Gives the same sum as going byte by byte, whatever the length; 13 bytes take one step of eight
// and five single ones. Empty input gives 0, as the start value and the last XOR cancel out.
uint32_t crc32(std::span<const uint8_t> bytes) {
  uint32_t c = 0xFFFFFFFFu;
  const uint8_t* p = bytes.data();
  size_t n = bytes.size();
  for (; n >= 8; n -= 8, p += 8) {
    // The running sum goes into the first four bytes only. p[3] is made unsigned before its shift,
    // which could otherwise reach the sign bit of an int.
    const uint32_t lo = c ^ (p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
    // The first byte has seven more behind it in this step and so uses table 7; the last has none
    // and uses table 0.
    c = kCrc[7][lo & 0xFF] ^ kCrc[6][(lo >> 8) & 0xFF] ^ kCrc[5][(lo >> 16) & 0xFF] ^
        kCrc[4][lo >> 24] ^ kCrc[3][p[4]] ^ kCrc[2][p[5]] ^ kCrc[1][p[6]] ^ kCrc[0][p[7]];
  }
  for (; n > 0; --n, ++p) c = kCrc[0][(c ^ *p) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// --- Little-endian writing and bounded reading --------------------------------

class Out {
 public:
  // Appends to the caller's vector, which must outlive this object. What is already in it stays,
  // which lets encodeResumeHead leave room for the header in front.
  explicit Out(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  void u8(uint8_t v) { bytes_.push_back(v); }
  // Low byte first: 0x1234 is written as 34 12. The wider writers are built on this one and keep
  // that order.
  void u16(uint16_t v) {
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
  }
  void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
  void u32(uint32_t v) {
    u16(static_cast<uint16_t>(v));
    u16(static_cast<uint16_t>(v >> 16));
  }
  void u64(uint64_t v) {
    u32(static_cast<uint32_t>(v));
    u32(static_cast<uint32_t>(v >> 32));
  }
  void raw(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
  }
  // The length goes in front as 16 bits, so a text may have at most 65535 bytes; no 0 is written
  // at its end.
  void text(const std::string& s) {
    u16(static_cast<uint16_t>(s.size()));
    raw(s.data(), s.size());
  }

 private:
  std::vector<uint8_t>& bytes_;
};

// A reader that never passes the end of its bytes and remembers failure. After the first read that
// does not fit, or a call of fail(), numbers come back as 0 and the position stands still, so
// callers can read many fields in a row and ask ok() once.
class In {
 public:
  explicit In(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return at_ == bytes_.size(); }
  void fail() { ok_ = false; }
  uint8_t u8() {
    if (!take(1)) return 0;
    return bytes_[at_ - 1];
  }
  uint16_t u16() {
    // The low part is read in a statement of its own: inside one expression the order of two reads
    // would not be fixed.
    const uint16_t lo = u8();
    return static_cast<uint16_t>(lo | u8() << 8);
  }
  int16_t i16() { return static_cast<int16_t>(u16()); }
  uint32_t u32() {
    const uint32_t lo = u16();
    return lo | static_cast<uint32_t>(u16()) << 16;
  }
  uint64_t u64() {
    const uint64_t lo = u32();
    return lo | static_cast<uint64_t>(u32()) << 32;
  }
  // On failure `out` is left untouched, so callers hand in memory that already has a value.
  void raw(void* out, size_t size) {
    if (take(size)) std::memcpy(out, bytes_.data() + at_ - size, size);
  }
  std::string text(size_t bound) {
    const size_t size = u16();
    if (size > bound || !take(size)) {
      fail();
      return "";
    }
    return std::string(reinterpret_cast<const char*>(bytes_.data() + at_ - size), size);
  }
  // A count read and checked against its bound.
  size_t count(size_t value, size_t bound) {
    if (value > bound) fail();
    // 0 after any failure, so that no loop or resize runs on a count that was not checked.
    return ok_ ? value : 0;
  }

 private:
  bool take(size_t size) {
    // at_ never exceeds the size, so the subtraction cannot wrap, while at_ + size could with a
    // huge size.
    if (!ok_ || bytes_.size() - at_ < size) {
      ok_ = false;
      return false;
    }
    at_ += size;
    return true;
  }
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

// --- The parts ----------------------------------------------------------------

void writeResult(Out& out, const ResultValues& r) {
  for (int16_t v : {r.hits, r.activityPenalty, r.bleeding, r.stun, r.critRoll}) out.i16(v);
  out.raw(r.critLetter, sizeof r.critLetter);
}

void readResult(In& in, ResultValues& r) {
  for (int16_t* v : {&r.hits, &r.activityPenalty, &r.bleeding, &r.stun, &r.critRoll}) *v = in.i16();
  in.raw(r.critLetter, sizeof r.critLetter);
}

// Serves both the running state and every round of the history. The order of the fields is the
// file format: a change here needs the same change in readState and another kResumeVersion, which
// decodeResumeImage compares before it parses.
void writeState(Out& out, const CombatState& s) {
  for (std::span<const uint8_t> block :
       {roundNumberBytes(s), triggerTableBytes(s), modifierTableBytes(s)})
    out.raw(block.data(), block.size());
  for (int16_t slot : s.roundOrder) out.i16(slot);
  for (int16_t v : {s.orderMarker, s.orderCursor, s.logRow, s.actorSlot, s.targetSlot, s.baseRR})
    out.i16(v);
  writeResult(out, s.attack);
  out.i16(s.attack.attackTotal);
  writeResult(out, s.attack.secondary);
  out.i16(s.attack.secondaryActive);
  const ManeuverForm& m = s.maneuver;
  out.raw(m.smAction, sizeof m.smAction);
  for (int16_t v : {m.mods, m.roll, m.walls, m.times}) out.i16(v);
  out.raw(m.effects, sizeof m.effects);
  out.i16(m.spare);
  out.raw(s.actionRowIds.data(), s.actionRowIds.size());
  for (int16_t v : {s.random.s1, s.random.s2, s.random.s3}) out.i16(v);
}

// The values the walk and the result forms use to index the roster and
// the round order: anything else is no state the program left.
bool plausible(const CombatState& s) {
  // -1 marks a place in the order that holds no slot.
  auto slotOrNone = [](int16_t v) { return v >= -1 && v < kSlotCount; };
  for (int16_t slot : s.roundOrder)
    if (!slotOrNone(slot)) return false;
  // The cursor may stand one past the last position (kOrderPositions), but the actor and the
  // target must be real slots: resumeQuestion indexes the roster with actorSlot without a check of
  // its own.
  return s.orderCursor >= -1 && s.orderCursor <= kOrderPositions && s.logRow >= 0 &&
         s.logRow < 25 && s.actorSlot >= 0 && s.actorSlot < kSlotCount && s.targetSlot >= 0 &&
         s.targetSlot < kSlotCount;
}

void readState(In& in, CombatState& s) {
  for (std::span<uint8_t> block :
       {roundNumberBytes(s), triggerTableBytes(s), modifierTableBytes(s)})
    in.raw(block.data(), block.size());
  for (int16_t& slot : s.roundOrder) slot = in.i16();
  for (int16_t* v :
       {&s.orderMarker, &s.orderCursor, &s.logRow, &s.actorSlot, &s.targetSlot, &s.baseRR})
    *v = in.i16();
  readResult(in, s.attack);
  s.attack.attackTotal = in.i16();
  readResult(in, s.attack.secondary);
  s.attack.secondaryActive = in.i16();
  ManeuverForm& m = s.maneuver;
  in.raw(m.smAction, sizeof m.smAction);
  for (int16_t* v : {&m.mods, &m.roll, &m.walls, &m.times}) *v = in.i16();
  in.raw(m.effects, sizeof m.effects);
  m.spare = in.i16();
  in.raw(s.actionRowIds.data(), s.actionRowIds.size());
  for (int16_t* v : {&s.random.s1, &s.random.s2, &s.random.s3}) *v = in.i16();
  // A matching checksum only shows that the bytes are those once written, not that the values are
  // in range, and decodeResumeBody can be called without any sum. Hence this check for the running
  // state and for each round.
  if (!plausible(s)) in.fail();
}

void writeConfig(Out& out, const SystemConfig& c) {
  for (int16_t v : {c.useInitiatives, c.systemGeneratedInit, c.logging, c.toHitTables, c.merp})
    out.i16(v);
  // The bit pattern is stored, so the double comes back exactly, with no rounding through text.
  out.u64(std::bit_cast<uint64_t>(c.xpMultiplier));
  out.u8(c.initiativeFieldsOpen ? 1 : 0);
}

void readConfig(In& in, SystemConfig& c) {
  for (int16_t* v :
       {&c.useInitiatives, &c.systemGeneratedInit, &c.logging, &c.toHitTables, &c.merp})
    *v = in.i16();
  c.xpMultiplier = std::bit_cast<double>(in.u64());
  c.initiativeFieldsOpen = in.u8() != 0;
}

void writeWalk(Out& out, const WalkPosition& w) {
  out.i16(static_cast<int16_t>(w.stage));
  for (int16_t v : {w.phase, w.targetIndex, w.targetCount, w.spellLevel}) out.i16(v);
}

// The target index is tied to the stage. With targetCount 3 the Target stage takes 0, 1 or 2, and
// with targetCount 0 it takes none, so the walk is refused; in the other stages only index 0
// passes.
void readWalk(In& in, WalkPosition& w) {
  const int16_t stage = in.i16();
  w.stage = static_cast<WalkStage>(stage);
  for (int16_t* v : {&w.phase, &w.targetIndex, &w.targetCount, &w.spellLevel}) *v = in.i16();
  constexpr int kTargets = static_cast<int>(sizeof(Combatant::targets));
  const bool target = w.stage == WalkStage::Target;
  if (stage < 0 || stage > 2 || w.phase < 0 || w.phase > 9 || w.targetCount < 0 ||
      w.targetCount > kTargets || w.targetIndex < 0 ||
      (target ? w.targetIndex >= w.targetCount : w.targetIndex != 0))
    in.fail();
}

void writeFightParts(Out& out, const ResumeImage& m) {
  writeConfig(out, m.config);
  // Roster and template are copied as they lie in memory, so their layout is part of the format
  // too: a field added to a combatant changes the file.
  out.raw(&m.roster, sizeof m.roster);
  out.raw(&m.quickAddTemplate, sizeof m.quickAddTemplate);
  writeState(out, m.state);
  writeWalk(out, m.walk);
  out.i16(static_cast<int16_t>(m.editorWalk.side));
  out.i16(m.editorWalk.nextSlot);
  out.u16(static_cast<uint16_t>(m.loadedFrom.size()));
  for (const FileIdentity& f : m.loadedFrom) {
    out.u64(f.device);
    out.u64(f.inode);
  }
}

void writeHistory(Out& out, const std::vector<RoundSnapshot>& history) {
  out.u16(static_cast<uint16_t>(history.size()));
  for (const RoundSnapshot& round : history) {
    out.raw(&round.roster, sizeof round.roster);
    writeState(out, round.state);
  }
}

// The count is bounded by the capacity of the history before any round is read, and the loop stops
// at the first failure. A round that failed half way may still be added; decodeResumeBody then
// throws the whole image away.
void readHistory(In& in, std::vector<RoundSnapshot>& history) {
  const size_t rounds = in.count(in.u16(), RoundHistory::kCapacity);
  for (size_t i = 0; i < rounds && in.ok(); ++i) {
    RoundSnapshot round{};
    in.raw(&round.roster, sizeof round.roster);
    readState(in, round.state);
    history.push_back(round);
  }
}

void readFightParts(In& in, ResumeImage& m) {
  readConfig(in, m.config);
  in.raw(&m.roster, sizeof m.roster);
  in.raw(&m.quickAddTemplate, sizeof m.quickAddTemplate);
  readState(in, m.state);
  readWalk(in, m.walk);
  // Checked here because it takes both state and walk: a cursor one past the end passes
  // plausible(), but no one can be acting there.
  if (m.walk.stage == WalkStage::Target && m.state.orderCursor >= kOrderPositions) in.fail();
  const int16_t side = in.i16();
  m.editorWalk.side = static_cast<EditorSide>(side);
  m.editorWalk.nextSlot = in.i16();
  // nextSlot may equal kSlotCount, one past the last slot.
  if (side < 0 || side > 2 || m.editorWalk.nextSlot < 0 || m.editorWalk.nextSlot > kSlotCount)
    in.fail();
  const size_t files = in.count(in.u16(), kLoadedFilesKept);
  for (size_t i = 0; i < files && in.ok(); ++i) {
    FileIdentity f;
    f.device = in.u64();
    f.inode = in.u64();
    m.loadedFrom.push_back(f);
  }
}

// The second half of the body, straight after the fight parts with no mark between them; only the
// matching order of reads finds where it starts.
void writePlaceParts(Out& out, const ResumeImage& m) {
  out.text(m.directory);
  out.u8(static_cast<uint8_t>(m.menuTrail.size()));
  for (const ResumeMenuStep& step : m.menuTrail) {
    out.i16(step.highlight);
    out.u8(step.running ? 1 : 0);
  }
  out.text(m.logName);
  out.u64(static_cast<uint64_t>(m.logMark.bytes));
  out.u64(static_cast<uint64_t>(m.logMark.record));
  out.u32(static_cast<uint32_t>(m.screen.size()));
  out.raw(m.screen.data(), m.screen.size());
}

void readPlaceParts(In& in, ResumeImage& m) {
  m.directory = in.text(kMaxResumePath);
  const size_t steps = in.count(in.u8(), kMaxMenuTrail);
  for (size_t i = 0; i < steps && in.ok(); ++i) {
    ResumeMenuStep step;
    step.highlight = in.i16();
    step.running = in.u8() != 0;
    // Highlights count from 1, so 0 is refused like anything above 64.
    if (step.highlight < 1 || step.highlight > 64) in.fail();
    m.menuTrail.push_back(step);
  }
  m.logName = in.text(kMaxResumePath);
  m.logMark.bytes = static_cast<int64_t>(in.u64());
  m.logMark.record = static_cast<int64_t>(in.u64());
  // -1 is the one negative value allowed in either mark.
  if (m.logMark.bytes < -1 || m.logMark.record < -1) in.fail();
  // Bounded before the resize, so that a wrong size cannot ask for a huge block of memory.
  const size_t screen = in.count(in.u32(), kMaxScreenImage);
  m.screen.resize(screen);
  in.raw(m.screen.data(), screen);
}

// The image in the result is a fresh one, so nothing of a half-read file reaches the caller.
ResumeDecoded refused(ResumeRead outcome) {
  ResumeDecoded out;
  out.outcome = outcome;
  return out;
}

// The test seam of the kill tests (test builds only): SKIRMORA_TEST_RESUME=kill:SERIAL:BYTE
// ends the program with SIGKILL in the write of that serial, after BYTE
// bytes of it (past the end: once all are written, before the commit).
struct KillPoint {
  bool armed = false;
  uint32_t serial = 0;
  size_t byte = 0;
};

// Stays unarmed unless the test seams are built in. "kill:7:100" arms it for serial 7 after 100
// bytes; without the second colon the serial is set, but nothing is armed.
KillPoint killPoint() {
  KillPoint k;
#ifdef SKIRMORA_TEST_SEAMS
  const char* knob = std::getenv("SKIRMORA_TEST_RESUME");
  if (!knob || std::strncmp(knob, "kill:", 5) != 0) return k;
  char* end = nullptr;
  k.serial = static_cast<uint32_t>(std::strtoul(knob + 5, &end, 10));
  if (*end != ':') return k;
  k.byte = static_cast<size_t>(std::strtoull(end + 1, nullptr, 10));
  k.armed = true;
#endif
  return k;
}

// pwrite may take fewer bytes than asked, so the rest is written from where it stopped, and a call
// broken by a signal is made again. A return of 0 sets errno to EIO, as the caller passes errno on
// and must not report success. Size 0 succeeds without a write.
bool writeAllAt(int fd, const uint8_t* data, size_t size, off_t at) {
  while (size > 0) {
    const ssize_t n = pwrite(fd, data, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
    at += n;
  }
  return true;
}

// A rename changes the directory, not the file, so the new name is sure to outlast a power cut
// only once the directory itself is synced.
int syncDirectoryOf(const std::string& path) {
  const int dir = open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return errno;
  // errno is taken before close, which may change it.
  const int result = fsync(dir) == 0 ? 0 : errno;
  close(dir);
  // Some file systems cannot sync a directory; the rename stands all the same.
  return result == EINVAL ? 0 : result;
}

}  // namespace

// The fight parts alone, the same bytes that open the body of a whole image.
std::vector<uint8_t> encodeFight(const ResumeImage& image) {
  std::vector<uint8_t> bytes;
  Out out(bytes);
  writeFightParts(out, image);
  return bytes;
}

// The sum is kept beside the bytes, so several heads can be made for one history without summing
// it again.
EncodedHistory encodeHistory(const std::vector<RoundSnapshot>& history) {
  EncodedHistory out;
  Out to(out.bytes);
  writeHistory(to, history);
  out.crc = crc32(out.bytes);
  return out;
}

// Header and body only: the history must follow directly in the file, as encodeResumeImage appends
// it and as the tail of ResumeWriter::stage. The header is filled in last, because its sizes and
// sums depend on the finished body.
std::vector<uint8_t> encodeResumeHead(const ResumeImage& image, const EncodedHistory& history) {
  std::vector<uint8_t> bytes(sizeof(ResumeHeader));
  Out out(bytes);
  writeFightParts(out, image);
  writePlaceParts(out, image);
  ResumeHeader h{};
  std::memcpy(h.magic, kResumeMagic, sizeof h.magic);
  h.version = kResumeVersion;
  h.flags = image.endedByQuit ? kEndedByQuit : 0;
  h.serial = image.serial;
  h.writtenAt = static_cast<int64_t>(image.writtenAt);
  h.bodySize = static_cast<uint32_t>(bytes.size() - sizeof h);
  h.historySize = static_cast<uint32_t>(history.bytes.size());
  h.bodyCrc = crc32(std::span<const uint8_t>(bytes).subspan(sizeof h));
  h.historyCrc = history.crc;
  // Copied twice on purpose: headerCrc covers the header bytes in front of it, so these must be in
  // place before the sum is taken, and the second copy brings in the sum.
  std::memcpy(bytes.data(), &h, sizeof h);
  h.headerCrc = crc32(std::span<const uint8_t>(bytes).first(offsetof(ResumeHeader, headerCrc)));
  std::memcpy(bytes.data(), &h, sizeof h);
  return bytes;
}

std::vector<uint8_t> encodeResumeImage(const ResumeImage& image) {
  const EncodedHistory history = encodeHistory(image.history);
  std::vector<uint8_t> bytes = encodeResumeHead(image, history);
  bytes.insert(bytes.end(), history.bytes.begin(), history.bytes.end());
  return bytes;
}

// The order of the checks decides the answer. Without the magic bytes the file is Foreign; the
// header's sum comes before the version, so that a damaged version number is not taken for another
// version.
ResumeDecoded decodeResumeImage(std::span<const uint8_t> bytes) {
  ResumeHeader h{};
  if (bytes.size() < sizeof h.magic || std::memcmp(bytes.data(), kResumeMagic, sizeof h.magic) != 0)
    return refused(ResumeRead::Foreign);
  if (bytes.size() < sizeof h) return refused(ResumeRead::Damaged);
  std::memcpy(&h, bytes.data(), sizeof h);
  if (crc32(bytes.first(offsetof(ResumeHeader, headerCrc))) != h.headerCrc || h.zero != 0)
    return refused(ResumeRead::Damaged);
  if (h.version != kResumeVersion) return refused(ResumeRead::OtherVersion);
  // The total must match exactly, so a file that was cut short or has bytes left over is refused
  // before the spans below are formed. Unknown flag bits are refused as well.
  if (h.bodySize > kMaxResumeBody || h.historySize > kMaxResumeHistory ||
      bytes.size() != sizeof h + h.bodySize + h.historySize || (h.flags & ~kEndedByQuit) != 0)
    return refused(ResumeRead::Damaged);
  const std::span<const uint8_t> body = bytes.subspan(sizeof h, h.bodySize);
  const std::span<const uint8_t> history = bytes.subspan(sizeof h + h.bodySize);
  if (crc32(body) != h.bodyCrc || crc32(history) != h.historyCrc)
    return refused(ResumeRead::Damaged);
  ResumeDecoded out = decodeResumeBody(body, history);
  ResumeImage& m = out.image;
  // These three live in the header, which decodeResumeBody does not see. They are set on a refused
  // result too, so the outcome must be looked at first.
  m.serial = h.serial;
  m.writtenAt = static_cast<std::time_t>(h.writtenAt);
  m.endedByQuit = (h.flags & kEndedByQuit) != 0;
  return out;
}

// Body and history have a reader each, so neither can run into the other. Both must end exactly at
// their last byte: bytes left over mean as much damage as bytes missing.
ResumeDecoded decodeResumeBody(std::span<const uint8_t> body, std::span<const uint8_t> history) {
  ResumeDecoded out;
  ResumeImage& m = out.image;
  In in(body);
  readFightParts(in, m);
  readPlaceParts(in, m);
  if (!in.ok() || !in.atEnd()) return refused(ResumeRead::Damaged);
  In rounds(history);
  readHistory(rounds, m.history);
  if (!rounds.ok() || !rounds.atEnd()) return refused(ResumeRead::Damaged);
  out.outcome = ResumeRead::Ok;
  return out;
}

ResumeDecoded readResumeFile(const std::string& path) {
  const OrdinaryFile opened = openOrdinaryFile(path);
  if (opened.outcome == OrdinaryFile::Outcome::CannotOpen) {
    ResumeDecoded out =
        refused(opened.error == ENOENT ? ResumeRead::Missing : ResumeRead::Unreadable);
    out.error = opened.error;
    return out;
  }
  if (opened.outcome == OrdinaryFile::Outcome::NotOrdinary) return refused(ResumeRead::Foreign);
  // Tested before the buffer is made, so that a huge file under this name costs no memory.
  if (opened.size > sizeof(ResumeHeader) + kMaxResumeBody + kMaxResumeHistory) {
    close(opened.fd);
    return refused(ResumeRead::Damaged);
  }
  std::vector<uint8_t> bytes(opened.size);
  int error = 0;
  const size_t got = readAllFrom(opened.fd, bytes, error);
  close(opened.fd);
  if (got < bytes.size()) {
    ResumeDecoded out = refused(ResumeRead::Unreadable);
    out.error = error;
    return out;
  }
  return decodeResumeImage(bytes);
}

// An empty result means there is nothing to tell the user; a missing file is the normal case and
// no refusal.
std::string resumeRefusal(const std::string& name, const ResumeDecoded& read) {
  switch (read.outcome) {
    case ResumeRead::Ok:
    case ResumeRead::Missing:
      return "";
    case ResumeRead::Unreadable:
      return name + " cannot be read: " + std::strerror(read.error);
    case ResumeRead::Foreign:
      return name + " is no resume file of Skirmora";
    case ResumeRead::OtherVersion:
      return name + " was written by another version of Skirmora";
    case ResumeRead::Damaged:
      return name + " is damaged";
  }
  return "";
}

// Sixteen hex digits, highest first: i = 0 shifts by 60, i = 15 by 0. An empty directory name
// leaves the start value, giving "0resume-cbf29ce484222325.skr". Two directories may share a hash,
// which is why findResumeFile also compares the directory stored in the image.
std::string stateResumeName(const std::string& directory) {
  // FNV-1a: short, and the same on every machine.
  uint64_t h = 0xCBF29CE484222325ull;
  // Unsigned, so that bytes above 0x7F are not sign-extended before the XOR.
  for (unsigned char c : directory) {
    h ^= c;
    h *= 0x100000001B3ull;
  }
  char hex[17];
  for (int i = 0; i < 16; ++i) hex[i] = "0123456789abcdef"[(h >> (60 - 4 * i)) & 0xF];
  hex[16] = 0;
  return std::string("0resume-") + hex + ".skr";
}

// Beside the file it is to replace, so the rename stays inside one directory.
std::string pendingName(const std::string& path) { return path + ".new"; }

// Closes without committing: what was staged stays in the pending file, for settlePendingWrite to
// keep or remove.
ResumeWriter::~ResumeWriter() {
  if (fd_ >= 0) close(fd_);
}

// May be called several times before commit: the pending file stays open and is written again from
// its start. staged_ is cleared first and set last, so after a failure at any step commit will not
// rename.
int ResumeWriter::stage(std::span<const uint8_t> head, std::span<const uint8_t> tail,
                        uint32_t serial) {
  staged_ = false;
  if (fd_ < 0) {
    // O_NOFOLLOW refuses a symbolic link under the pending name. The file is not emptied here; the
    // ftruncate below sets its length.
    fd_ = open(pendingName(path_).c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) return errno;
  }
  static const KillPoint kill = killPoint();
  const bool killHere = kill.armed && kill.serial == serial;
  const size_t total = head.size() + tail.size();
  // With a head of 40 bytes and a kill at byte 50, all 40 and then 10 of the tail are written; at
  // byte 30 the tail gets none.
  const size_t upTo = killHere ? std::min(kill.byte, total) : total;
  const size_t fromHead = std::min(upTo, head.size());
  if (!writeAllAt(fd_, head.data(), fromHead, 0) ||
      !writeAllAt(fd_, tail.data(), upTo - fromHead, static_cast<off_t>(head.size())))
    return errno;
  // Cuts off what a longer earlier write left: 900 bytes over 1000 would keep 100 old ones at the
  // end, and decoding would refuse the size.
  if (upTo == total && ftruncate(fd_, static_cast<off_t>(total)) != 0) return errno;
  if (killHere) raise(SIGKILL);
  staged_ = true;
  return 0;
}

// Nothing open, or a stage that failed, gives 0: stage has already returned that error. fd_ is
// given up in every case, so the next stage opens the pending file anew.
int ResumeWriter::commit() {
  if (fd_ < 0) return 0;
  const int fd = std::exchange(fd_, -1);
  // A write that failed part way never takes the name: the file it was
  // to replace stays the whole one.
  if (!std::exchange(staged_, false)) {
    close(fd);
    return 0;
  }
  // The bytes are synced before the rename; the other way round, a power cut could leave the real
  // name on a file whose contents never reached the disk.
  const bool synced = fsync(fd) == 0;
  const int syncError = errno;
  if (close(fd) != 0 && synced) return errno;
  if (!synced) return syncError;
  if (std::rename(pendingName(path_).c_str(), path_.c_str()) != 0) return errno;
  return syncDirectoryOf(path_);
}

// Finishes or drops a write whose process ended before the rename. Only a pending file that passes
// the full decoding, sums included, replaces the one at `path`.
int settlePendingWrite(const std::string& path) {
  const std::string pending = pendingName(path);
  const ResumeDecoded read = readResumeFile(pending);
  if (read.outcome == ResumeRead::Missing) return 0;
  if (read.outcome != ResumeRead::Ok) {
    // Torn by the end of the process that wrote it: the file it was to
    // replace is the whole one.
    unlink(pending.c_str());
    return 0;
  }
  // The writer may have ended before its own fsync, so the sync is made up for here, ahead of the
  // rename.
  const int fd = open(pending.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    if (fsync(fd) != 0) {
      // The bytes are whole; the rename stands without the sync.
    }
    close(fd);
  }
  if (std::rename(pending.c_str(), path.c_str()) != 0) return errno;
  return syncDirectoryOf(path);
}

ResumeFound findResumeFile(const std::string& directory, const std::string& stateDir) {
  ResumeFound best;
  std::vector<std::string> candidates = {kResumeFileName};
  if (!stateDir.empty()) candidates.push_back(stateDir + "/" + stateResumeName(directory));
  for (const std::string& path : candidates) {
    // Its error is not needed: if the rename fails, the file already under this name is read as it
    // is.
    settlePendingWrite(path);
    ResumeDecoded read = readResumeFile(path);
    if (read.outcome == ResumeRead::Missing) continue;
    if (read.outcome != ResumeRead::Ok) {
      // The state directory holds the files of every directory: one that
      // cannot be read there is no one's to refuse.
      if (path == kResumeFileName) {
        best.refusedPath = path;
        best.refused = std::move(read);
      }
      continue;
    }
    if (path != kResumeFileName && read.image.directory != directory) continue;
    // The later time wins, and within the same second the higher serial: at equal times 7 beats 6.
    // On a full tie the working directory's file stays, as it is tried first.
    const bool better =
        best.path.empty() || std::pair(read.image.writtenAt, read.image.serial) >
                                 std::pair(best.read.image.writtenAt, best.read.image.serial);
    if (better) {
      best.path = path;
      best.read = std::move(read);
    }
  }
  return best;
}

// Only the part about who is to act is shortened to fit `width`; the head and the "(Y/N)" stay
// whole even when they alone are wider.
std::string resumeQuestion(const ResumeImage& m, size_t width) {
  std::tm t{};
  localtime_r(&m.writtenAt, &t);
  char head[128];
  std::snprintf(head, sizeof head, "Resume the fight of %04d-%02d-%02d %02d:%02d: RND %d",
                t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                m.state.roundNumber);
  const std::string tail = " (Y/N) ";
  std::string place;
  if (m.walk.stage == WalkStage::Target)
    place = shownText(fieldText(m.roster[m.state.actorSlot].name)) + " to act";
  else if (m.walk.stage == WalkStage::RoundEnd)
    place = "its end";
  std::string q = head;
  if (!place.empty()) {
    // The 2 is for the ", " before the place. A head of 43 characters and the tail of 7 make 52
    // used, so a width of 80 leaves 28 for the place.
    const size_t used = q.size() + tail.size() + 2;
    const size_t room = width > used ? width - used : 0;
    if (place.size() > room) place = place.substr(0, room);
    q += ", " + place;
  }
  return q + tail;
}
