/*
 * Turns what is typed at a file prompt into a name to open, lists the files that can be chosen
 * there, and splits and joins paths. ensureExtension and matchingFiles share one length limit and
 * one case-sensitive idea of the extension, so that a listed name can be typed and opened.
 * listLayout and listedName prepare such a list for the screen. Only matchingFiles touches the
 * disk.
 */
#include "files/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

ExtendedName ensureExtension(std::string_view typed, std::string_view extension) {
  ExtendedName result{std::string(typed), false, false, true};
  // The rule is the file's own: the dots of "..", or of a directory on the
  // way, are no extension.
  const size_t slash = typed.rfind('/');
  const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::string_view last = typed.substr(start);
  if (last.find(extension) == std::string_view::npos) {
    result.announce = true;
    const size_t dot = last.find('.');
    // The cut is at the first dot: "old.v2.txt" with ".pty" becomes "old.pty".
    if (dot != std::string_view::npos) {
      result.name = std::string(typed.substr(0, start + dot));
      result.beep = true;
    }
    result.name += extension;
  }
  // The typed name must fit too: one of 32 characters is refused even when the replacement brings
  // it down to 20. A directory part counts in both lengths.
  result.fits = typed.size() <= kMaxFileNameLength && result.name.size() <= kMaxFileNameLength;
  return result;
}

std::string firstWord(std::string_view line) {
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  const auto begin = std::find_if_not(line.begin(), line.end(), space);
  const auto end = std::find_if(begin, line.end(), space);
  return std::string(begin, end);
}

std::string listedName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    // Unsigned, or bytes from 0x80 up could compare as negative and turn into '?'.
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7f) c = '?';
  }
  return out;
}

std::vector<std::string> matchingFiles(const std::string& dir, std::string_view extension) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (!d) return names;
  while (const dirent* entry = readdir(d)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    // The extension exactly as a typed name must hold it to be opened as
    // typed: a name listed in other letters could never be reached.
    if (!name.ends_with(extension) || name.size() > kMaxFileNameLength) continue;
    struct stat st {};
    // stat follows links, so a link to an ordinary file is listed and a dangling one is not.
    if (stat((dir + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    names.push_back(name);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

ListLayout listLayout(const std::vector<std::string>& names) {
  static constexpr ListLayout kLayouts[] = {{5, 15}, {4, 20}, {3, 26}, {2, 40}};
  for (const ListLayout& layout : kLayouts) {
    // Only the names this layout would show are measured. If the 45th name has 18 characters and
    // the others at most 14, five columns fail, but four show just 40 names and fit.
    const size_t shown = std::min(names.size(), static_cast<size_t>(layout.capacity()));
    const bool fits = std::all_of(names.begin(), names.begin() + static_cast<long>(shown),
                                  [&layout](const std::string& name) {
                                    return name.size() < static_cast<size_t>(layout.width);
                                  });
    if (fits) return layout;
  }
  // Names that can be typed fit two columns; a longer one is never listed.
  return {1, 80};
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

// Undoes directoryOf and baseOf for a bare name: "." and "trav.pty" give "trav.pty", not
// "./trav.pty".
std::string pathIn(const std::string& dir, const std::string& name) {
  return dir.empty() || dir == "." ? name : dir + "/" + name;
}
