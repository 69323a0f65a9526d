/*
 * Turns a grid of window cells into a compact byte string and back. encodeWindowImage writes the
 * size, then each row as a cell count and 10 bytes per cell; decodeWindowImage reads the same
 * order through ImageReader and gives up at the first mismatch. Any change to the layout must be
 * made on both sides.
 */
#include "ui/window_image.h"

#include <cstddef>

namespace {

void putU16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void putU32(std::string& out, uint32_t v) {
  putU16(out, v & 0xFFFF);
  putU16(out, v >> 16);
}

// The image's bytes, read with their bounds.
class ImageReader {
 public:
  explicit ImageReader(const std::string& bytes) : bytes_(bytes) {}
  bool u16(unsigned& v) {
    // at_ never passes the size, so the subtraction cannot wrap below zero.
    if (bytes_.size() - at_ < 2) return false;
    // Through unsigned char, as a byte of 0x80 or more could otherwise sign-extend and spoil the
    // high bits.
    v = static_cast<unsigned char>(bytes_[at_]) | static_cast<unsigned char>(bytes_[at_ + 1]) << 8;
    at_ += 2;
    return true;
  }
  bool u32(uint32_t& v) {
    unsigned lo = 0, hi = 0;
    if (!u16(lo) || !u16(hi)) return false;
    v = lo | static_cast<uint32_t>(hi) << 16;
    return true;
  }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  const std::string& bytes_;
  size_t at_ = 0;
};

}  // namespace

std::string encodeWindowImage(int rowCount, int colCount, const ImageRows& rows) {
  std::string out;
  putU16(out, static_cast<unsigned>(rowCount));
  putU16(out, static_cast<unsigned>(colCount));
  for (int r = 0; r < rowCount; ++r) {
    std::vector<ImageCell> cells;
    // A row missing from rows is written as empty, with count 0.
    if (static_cast<size_t>(r) < rows.size()) cells = rows[static_cast<size_t>(r)];
    // Cut before trimming, so blanks that end the shortened row are dropped too. A 2 by 3 window
    // holding one lone letter at its top left takes 4 + 2 + 10 + 2 = 18 bytes.
    if (cells.size() > static_cast<size_t>(colCount)) cells.resize(static_cast<size_t>(colCount));
    while (!cells.empty() && cells.back().blank()) cells.pop_back();
    putU16(out, static_cast<unsigned>(cells.size()));
    for (const ImageCell& cell : cells) {
      putU32(out, cell.ch);
      putU32(out, cell.attrs);
      putU16(out, cell.pair);
    }
  }
  return out;
}

std::optional<ImageRows> decodeWindowImage(const std::string& image, int rowCount, int colCount) {
  ImageReader in(image);
  unsigned r = 0, c = 0;
  if (!in.u16(r) || !in.u16(c) || static_cast<int>(r) != rowCount ||
      static_cast<int>(c) != colCount)
    return std::nullopt;
  ImageRows rows;
  for (int row = 0; row < rowCount; ++row) {
    unsigned n = 0;
    // The count is checked before any cell is read, so no row comes out wider than the window.
    if (!in.u16(n) || static_cast<int>(n) > colCount) return std::nullopt;
    std::vector<ImageCell>& line = rows.emplace_back();
    for (unsigned i = 0; i < n; ++i) {
      ImageCell cell;
      unsigned pair = 0;
      if (!in.u32(cell.ch) || !in.u32(cell.attrs) || !in.u16(pair)) return std::nullopt;
      cell.pair = static_cast<uint16_t>(pair);
      line.push_back(cell);
    }
  }
  if (!in.atEnd()) return std::nullopt;
  return rows;
}
