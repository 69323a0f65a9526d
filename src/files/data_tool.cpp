#include "files/data_tool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <span>

#include "files/record_text.h"
#include "files/roster_files.h"
#include "files/table_text.h"
#include "rules/tables.h"

namespace {

// Descriptions are short; anything this long is not one.
constexpr size_t kMaxTextSize = 1 << 20;

const char kUsage[] =
    "Usage:\n"
    "  skirmora-data table build TEXT OUT\n"
    "      compile the table description TEXT into the binary table file OUT\n"
    "      (OUT is written only when TEXT has no errors)\n"
    "  skirmora-data table show FILE --kind attack|critical|maneuver\n"
    "      print a binary table file as a description that builds to the same bytes\n"
    "  skirmora-data show FILE [--kind party|monster|extras]\n"
    "      print a party (2040 bytes), monster (4080) or extras (646) file, one field a line\n"
    "  skirmora-data --help | --version\n"
    "\n"
    "The description format is explained in the README, section\n"
    "\"Table files and skirmora-data\".\n";

int usageError(std::ostream& err, const std::string& message) {
  err << "skirmora-data: " << message << "\n\n" << kUsage;
  return 2;
}

// Reads an ordinary file of at most `limit` bytes; more is an error, so a
// device or a huge file never fills memory.
bool readFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes,
              std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": cannot open: " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = path + ": not an ordinary file";
    return false;
  }
  bytes.assign(limit + 1, 0);
  size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = path + ": cannot read: " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got > limit) {
    error = path + ": larger than " + std::to_string(limit) + " bytes";
    return false;
  }
  bytes.resize(got);
  return true;
}

// The save of the program's own files: a failed build never leaves a
// half-written table behind, and a replaced table keeps its mode.
bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error) {
  const SaveOutcome outcome = saveFile(path, {bytes});
  if (outcome.saved) return true;
  error = path + (outcome.opened ? ": cannot write: " : ": cannot create: ") +
          std::strerror(outcome.error);
  return false;
}

// Pulls "--kind NAME" or "--kind=NAME" out of `args`; false on a bad form.
bool takeKindOption(std::vector<std::string>& args, std::string& kind, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--kind") {
      if (i + 1 >= args.size()) {
        error = "--kind needs a value";
        return false;
      }
      kind = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      return true;
    }
    if (args[i].rfind("--kind=", 0) == 0) {
      kind = args[i].substr(7);
      args.erase(args.begin() + static_cast<long>(i));
      return true;
    }
  }
  return true;
}

int tableBuild(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() != 2) return usageError(err, "table build takes TEXT and OUT");
  std::vector<uint8_t> text;
  std::string error;
  if (!readFile(args[0], kMaxTextSize, text, error)) {
    err << error << "\n";
    return 1;
  }
  TableBuild built = buildTableFromText(
      std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), args[0]);
  for (const auto& w : built.warnings) err << w << "\n";
  for (const auto& e : built.errors) err << e << "\n";
  if (!built.ok) {
    err << args[0] << ": not built; " << args[1] << " is left as it was\n";
    return 1;
  }
  if (!writeFileAtomically(args[1], built.bytes, error)) {
    err << error << "\n";
    return 1;
  }
  return 0;
}

int tableShow(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  std::string kindName, error;
  if (!takeKindOption(args, kindName, error)) return usageError(err, error);
  if (args.size() != 1) return usageError(err, "table show takes one FILE and --kind");
  if (kindName.empty()) return usageError(err, "table show needs --kind attack|critical|maneuver");
  auto kind = tableKindFromName(kindName);
  if (!kind) return usageError(err, "unknown table kind '" + kindName + "'");
  std::vector<uint8_t> bytes;
  if (!readFile(args[0], kMaxTableFileSize, bytes, error)) {
    err << error << "\n";
    return 1;
  }
  TableShow shown = showTableAsText(bytes, *kind, args[0]);
  out << shown.text;
  for (const auto& w : shown.warnings) err << w << "\n";
  return 0;
}

int recordShow(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  std::string kindName, error;
  if (!takeKindOption(args, kindName, error)) return usageError(err, error);
  if (args.size() != 1) return usageError(err, "show takes one FILE");
  std::optional<RecordFileKind> asked;
  if (!kindName.empty()) {
    asked = recordKindFromName(kindName);
    if (!asked) return usageError(err, "unknown file kind '" + kindName + "'");
  }
  std::vector<uint8_t> bytes;
  if (!readFile(args[0], kMonsterImageSize, bytes, error)) {
    err << error << "; not a party (2040 bytes), monster (4080) or extras (646) file\n";
    return 1;
  }
  auto bySize = recordKindForSize(bytes.size());
  if (asked && bySize != asked) {
    err << args[0] << ": " << bytes.size() << " bytes; a " << recordKindName(*asked) << " file has "
        << recordFileSize(*asked) << "\n";
    return 1;
  }
  if (!bySize) {
    err << args[0] << ": " << bytes.size()
        << " bytes; not a party (2040 bytes), monster (4080) or extras (646) file\n";
    return 1;
  }
  out << recordFileText(bytes, *bySize);
  return 0;
}

}  // namespace

int runDataTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return usageError(err, "no command given");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage;
    return 0;
  }
  if (command == "--version") {
    out << "skirmora-data " << SKIRMORA_VERSION << "\n";
    return 0;
  }
  if (command == "table") {
    if (args.size() < 2) return usageError(err, "table needs build or show");
    std::vector<std::string> rest(args.begin() + 2, args.end());
    if (args[1] == "build") return tableBuild(rest, err);
    if (args[1] == "show") return tableShow(rest, out, err);
    return usageError(err, "unknown table command '" + args[1] + "'");
  }
  if (command == "show")
    return recordShow(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
  return usageError(err, "unknown command '" + command + "'");
}
