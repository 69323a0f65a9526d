/*
 * Makes the key reader's decisions that need no curses calls, so the results depend only on the
 * arguments and, for EscapeSequence, on the bytes taken so far. sizeNotice wraps and centres its
 * message, and the remaining functions classify signals and bytes for keyboard_screen.cpp.
 */
#include "ui/keyboard.h"

#include <algorithm>
#include <csignal>
#include <sstream>

namespace {

// Short lines read at a glance on any terminal that is too small.
constexpr int kNoticeWidth = 36;

// Words longer than the width are cut into pieces of the width.
std::vector<std::string> wrap(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  std::string line;
  auto endLine = [&] {
    if (!line.empty()) lines.push_back(line);
    line.clear();
  };
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    // The width must be at least 1, or this loop would not advance.
    for (size_t at = 0; at < word.size(); at += width) {
      const std::string piece = word.substr(at, width);
      // The 1 is the joining space. A piece of full width always forces the next one onto a new
      // line, so no space appears inside a cut word.
      if (!line.empty() && line.size() + 1 + piece.size() > width) endLine();
      line += (line.empty() ? "" : " ") + piece;
    }
  }
  endLine();
  return lines;
}

}  // namespace

bool terminalFits(int lines, int cols) { return lines >= kNeededLines && cols >= kNeededCols; }

std::vector<NoticeLine> sizeNotice(int lines, int cols) {
  std::ostringstream text;
  text << "The terminal is too small: Skirmora needs at least " << kNeededCols << "x"
       << kNeededLines << " and this one is " << cols << "x" << lines
       << ". Enlarge it to go on; nothing is lost.";
  // Leaves a margin of one column on each side where there is room: 20 columns give a width of 18,
  // and 80 give 36.
  const int width = std::max(1, std::min(kNoticeWidth, cols > 2 ? cols - 2 : cols));
  const std::vector<std::string> wrapped = wrap(text.str(), static_cast<size_t>(width));
  const int count = std::min(static_cast<int>(wrapped.size()), std::max(lines, 0));
  // For 10 lines by 40 columns the text wraps to 4 lines, so top is (10 - 4) / 2 = 3.
  const int top = std::max(0, (lines - count) / 2);
  std::vector<NoticeLine> notice;
  for (int i = 0; i < count; ++i) {
    const std::string& t = wrapped[static_cast<size_t>(i)];
    notice.push_back({top + i, std::max(0, (cols - static_cast<int>(t.size())) / 2), t});
  }
  return notice;
}

// SIGHUP is 1, so both 0 and SIGHUP give 129.
int endingStatus(int signo) { return 128 + (signo == 0 ? SIGHUP : signo); }

int utf8Length(int lead) {
  if (lead >= 0 && lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool isUtf8Continuation(int byte) { return byte >= 0x80 && byte <= 0xBF; }

// A refused byte leaves the state unchanged, and the caller puts it back. After ESC, the bytes
// "[1;5C" pass through Parameters and end in Done at the C.
bool EscapeSequence::take(int byte) {
  const bool parameter = byte >= 0x30 && byte <= 0x3F;
  const bool intermediate = byte >= 0x20 && byte <= 0x2F;
  const bool final = byte >= 0x40 && byte <= 0x7E;
  switch (state_) {
    case State::Start:
      if (byte == '[') state_ = State::Parameters;
      if (byte == 'O') state_ = State::SingleShift;
      return byte == '[' || byte == 'O';
    case State::Parameters:
      if (parameter) return true;
      // The Linux console's function keys: ESC [ [ and a letter.
      if (byte == '[') {
        // This test must precede the final-byte test, because '[' (0x5B) is itself in the final
        // range.
        state_ = State::SingleShift;
        return true;
      }
      [[fallthrough]];
    case State::Intermediates:
      if (intermediate) {
        state_ = State::Intermediates;
        return true;
      }
      if (final) state_ = State::Done;
      return final;
    case State::SingleShift:
      // Some terminals put a modifier between ESC O and the key's letter.
      if (parameter) return true;
      if (final) state_ = State::Done;
      return final;
    case State::Done:
      return false;
  }
  return false;
}
