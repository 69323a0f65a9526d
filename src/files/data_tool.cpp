/*
 * Runs the commands of a command line tool that builds binary table and record files from text and
 * prints them back. The entry point at the end answers help and version requests itself, then
 * looks the command up by group and name in one static table, which also supplies the usage text.
 * A command first pulls its options out of its own copy of the arguments, so that what is left can
 * be counted as operands. Both building commands share one course for checking, reading, building
 * and writing, and differ only in the builder they hand it. Status 2 stands for a refused command
 * line or output, 1 for input or writing that failed.
 */
#include "files/data_tool.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <ostream>
#include <span>

#include "files/data_tool_report.h"
#include "files/data_tool_seed.h"
#include "files/record_json.h"
#include "files/record_text.h"
#include "files/roster_files.h"
#include "files/table_text.h"
#include "files/tool_file.h"
#include "rules/tables.h"

// Only the first match is erased. A flag given twice leaves its second copy among the operands,
// where the command's operand count then refuses it.
bool takeFlag(std::vector<std::string>& args, const std::string& name) {
  const auto it = std::find(args.begin(), args.end(), name);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

// True covers both "found" and "not there", so a caller tells them apart by whether `value` was
// filled. Only the first occurrence is taken; a second one stays in `args` as an operand.
bool takeValueOption(std::vector<std::string>& args, const std::string& name,
                     const std::string& needs, std::optional<std::string>& value,
                     std::string& error) {
  const std::string joined = name + "=";
  for (auto it = args.begin(); it != args.end(); ++it) {
    // rfind from position 0 tests for a prefix without searching further. "--kind=party" gives
    // "party", and "--kind=" gives an empty string, which still counts as a value.
    if (it->rfind(joined, 0) == 0) {
      value = it->substr(joined.size());
      args.erase(it);
      return true;
    }
    if (*it != name) continue;
    // Must come before the value is read, as there is no element after the last one. `args` is
    // left whole on this failure.
    if (it + 1 == args.end()) {
      error = name + " needs " + needs;
      return false;
    }
    // Copied before the erase, which invalidates `it`. The next word is taken whatever it looks
    // like: in "--kind --json" the value is "--json".
    value = *(it + 1);
    args.erase(it, it + 2);
    return true;
  }
  return true;
}

namespace {

// Descriptions are short; anything this long is not one.
constexpr size_t kMaxTextSize = 1 << 20;

// What follows the commands' own lines in the usage text.
const char kUsageNotes[] =
    "  skirmora-data --help | --version\n"
    "  skirmora-data COMMAND --help   the usage of that command\n"
    "\n"
    "The description format is explained in the README, section\n"
    "\"Table files and skirmora-data\".\n"
    "\n"
    "A writing command never replaces one of its inputs or anything that is not\n"
    "an ordinary file (a FIFO, a directory, a device): it then writes nothing and\n"
    "exits with status 2. A link is written through, also to a file not made yet.\n";

// The whole usage text, every command's lines in the order of kCommands.
std::string usageText();

// The description format in brief, for --help only.
const char kFormats[] =
    "\n"
    "A description: the line \"kind attack\", \"kind critical\" or \"kind maneuver\",\n"
    "the column header of that kind, then one row a line, looked up first match\n"
    "first. Numbers are decimal; blank lines are skipped and # starts a comment.\n"
    "  attack    low high Pl Ch RL SL No                      at most 25 rows\n"
    "            low and high 0-255; per armour the hits, -128..127, with the\n"
    "            critical letter right after them: 7 or 7- (none), 12C. In a\n"
    "            base spell table (1A) the hits change the resistance roll and\n"
    "            -1 is a fumble.\n"
    "  critical  low high hits apen bleed stun message        at most 19 rows\n"
    "            rolls 0-255 (adjusted rolls run 0-120); hits 0-255 or max (the\n"
    "            defender's maximum hits: a kill);\n"
    "            apen, bleed and stun 0-255; the message is the rest of the line\n"
    "            or a quoted text (\\\" \\\\ \\xNN), at most 45 characters.\n"
    "  maneuver  low high routine easy light medium hard vhard xhard sheer absurd\n"
    "            rolls -32768..32767; a percent 0-255 for each difficulty\n"
    "            (0 a fumble)                                 at most 23 rows\n"
    "The file tab_XX.dat is the table of code XX: a weapon code (1E, 1C, 2H, Ms,\n"
    "Th, PA, Bi, Cl, ...), the fallbacks MS, TC and GR, the spell tables 1A, 1B\n"
    "and 1O, C and a critical type (CS, CC, CP, CU, CG, CH, CO, CE, CI), or MM.\n"
    "An attack table, for example:\n"
    "  kind attack\n"
    "  low high   Pl   Ch   RL   SL   No\n"
    "    1   50    0    0    0    0    0   # miss\n"
    "   51  255   3A   4A   5B   6B   7C\n";

// Returns the status so that a command can refuse and leave in one statement. The usage text is
// declared ahead because its definition walks the command table, whose entries are functions that
// call this one.
int usageError(std::ostream& err, const std::string& message) {
  err << "skirmora-data: " << message << "\n\n" << usageText();
  return 2;
}

// Pulls "--kind NAME" or "--kind=NAME" out of `args`; false on a bad form.
// An empty NAME is no kind asked for.
bool takeKindOption(std::vector<std::string>& args, std::string& kind, std::string& error) {
  std::optional<std::string> value;
  if (!takeValueOption(args, "--kind", "a value", value, error)) return false;
  if (value) kind = *value;
  return true;
}

// Pulls "--format text|json" (or "--format=...") out of `args` into `json`:
// false, with `error` set, on a bad form or value.
bool takeFormatOption(std::vector<std::string>& args, std::optional<bool>& json,
                      std::string& error) {
  std::optional<std::string> value;
  if (!takeValueOption(args, "--format", "a value: text or json", value, error)) return false;
  // `json` stays empty when the option is absent, which lets the caller decide by the file's name.
  // "--format=" is not absent: its empty value is refused below as an unknown format.
  if (!value) return true;
  if (*value != "text" && *value != "json") {
    error = "unknown format '" + *value + "': text or json";
    return false;
  }
  json = *value == "json";
  return true;
}

// What a writing command made of its text.
struct Built {
  // Decides alone whether the bytes are written; messages may be present in a successful build
  // too, as warnings.
  bool ok = false;
  std::vector<uint8_t> bytes;
  std::vector<std::string> messages;  // warnings and errors, one a line
};

// The course every writing command takes: OUT is checked before anything
// is read, and written only when TEXT built without an error.
int buildAndWrite(const std::string& textPath, const std::string& outPath, std::ostream& err,
                  const std::function<Built(std::string_view)>& build) {
  // A refused output ends with 2, as a usage error does, while failures from here on end with 1.
  if (!outputAllowed(outPath, textPath, err)) return 2;
  std::vector<uint8_t> text;
  std::string error;
  if (!readToolFile(textPath, kMaxTextSize, text, error)) {
    err << error << "\n";
    return 1;
  }
  // The view points into `text`, so a builder has to copy whatever its result keeps.
  const Built built =
      build(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
  // Printed before `ok` is looked at, so the warnings of a successful build are shown as well.
  for (const auto& m : built.messages) err << m << "\n";
  if (!built.ok) {
    err << textPath << ": not built; " << outPath << " is left as it was\n";
    return 1;
  }
  if (!writeFileAtomically(outPath, built.bytes, error)) {
    err << error << "\n";
    return 1;
  }
  return 0;
}

// The lambda holds `args` by reference, which works because buildAndWrite calls it before
// returning. The unnamed stream is there only to fit the signature the command table asks for.
int tableBuild(std::vector<std::string> args, std::ostream&, std::ostream& err) {
  if (args.size() != 2) return usageError(err, "table build takes TEXT and OUT");
  return buildAndWrite(args[0], args[1], err, [&](std::string_view text) {
    TableBuild b = buildTableFromText(text, args[0]);
    // Filled by position, so this order has to follow the fields of Built. The errors are appended
    // afterwards and therefore print below the warnings.
    Built built{b.ok, std::move(b.bytes), std::move(b.warnings)};
    built.messages.insert(built.messages.end(), b.errors.begin(), b.errors.end());
    return built;
  });
}

// Settles format and kind before the file is read. For "build a.json b.pty" with no options, the
// format is judged from the first name and the kind from the second.
int recordBuild(std::vector<std::string> args, std::ostream&, std::ostream& err) {
  std::string kindName, error;
  if (!takeKindOption(args, kindName, error)) return usageError(err, error);
  std::optional<bool> json;
  if (!takeFormatOption(args, json, error)) return usageError(err, error);
  // Counted only after the options are gone: "--kind party a.txt b.pty" is four words but two
  // operands.
  if (args.size() != 2) return usageError(err, "build takes TEXT and OUT");
  // A given --format wins over the name, so "--format text" has a .json file read as text.
  if (!json) json = isJsonFileName(args[0]);
  // May still be empty when the builder is called; the text then has to name its kind itself.
  std::optional<RecordFileKind> kind;
  if (!kindName.empty()) {
    kind = recordKindFromName(kindName);
    // A misspelt kind ends here rather than falling back on the output's extension.
    if (!kind) return usageError(err, "unknown file kind '" + kindName + "'");
  } else {
    kind = recordKindForFileName(args[1]);
  }
  return buildAndWrite(args[0], args[1], err, [&](std::string_view text) {
    RecordBuild b = *json ? buildRecordFileFromJson(text, kind, args[0])
                          : buildRecordFileFromText(text, kind, args[0]);
    Built built{b.ok, std::move(b.bytes), std::move(b.warnings)};
    built.messages.insert(built.messages.end(), b.errors.begin(), b.errors.end());
    return built;
  });
}

// The kind has to be named, since it is not worked out from the file. "--kind=" leaves the name
// empty and gets the same answer as no option at all.
int tableShow(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  std::string kindName, error;
  if (!takeKindOption(args, kindName, error)) return usageError(err, error);
  if (args.size() != 1) return usageError(err, "table show takes one FILE and --kind");
  if (kindName.empty()) return usageError(err, "table show needs --kind attack|critical|maneuver");
  auto kind = tableKindFromName(kindName);
  if (!kind) return usageError(err, "unknown table kind '" + kindName + "'");
  std::vector<uint8_t> bytes;
  if (!readToolFile(args[0], kMaxTableFileSize, bytes, error)) {
    err << error << "\n";
    return 1;
  }
  TableShow shown = showTableAsText(bytes, *kind, args[0]);
  out << shown.text;
  // Warnings go to the error stream, so redirected output holds the description alone, and they do
  // not change the status.
  for (const auto& w : shown.warnings) err << w << "\n";
  return 0;
}

// Works in two ways. With --kind the file may be longer than the kind's size but not shorter;
// without it the size alone picks the kind and has to match exactly.
int recordShow(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  std::string kindName, error;
  if (!takeKindOption(args, kindName, error)) return usageError(err, error);
  const bool json = takeFlag(args, "--json");
  // Shared by both ways below, so the choice between JSON and text is made in one place.
  const auto shown = [json](std::span<const uint8_t> bytes, RecordFileKind kind) {
    return json ? recordFileJson(bytes, kind) : recordFileText(bytes, kind);
  };
  if (args.size() != 1) return usageError(err, "show takes one FILE");
  std::optional<RecordFileKind> asked;
  if (!kindName.empty()) {
    asked = recordKindFromName(kindName);
    if (!asked) return usageError(err, "unknown file kind '" + kindName + "'");
  }
  std::vector<uint8_t> bytes;
  if (asked) {
    // The program reads a file's first records and ignores the rest, so a
    // longer file of the named kind is shown as it is loaded.
    const size_t expected = recordFileSize(*asked);
    size_t size = 0;
    // `bytes` is limited to the expected size while `size` receives the length of the whole file;
    // the tests below need both.
    if (!readToolFile(args[0], expected, bytes, error, &size)) {
      err << error << "\n";
      return 1;
    }
    // A short file is refused before anything is printed, as its records would be incomplete.
    if (size < expected) {
      err << args[0] << ": " << size << " bytes; a " << recordKindName(*asked) << " file has "
          << expected << "\n";
      return 1;
    }
    out << shown(bytes, *asked);
    // For a monster file of 5000 bytes, 4080 are shown and the note counts the other 920. It goes
    // to the error stream and the status stays 0.
    if (size > expected)
      err << args[0] << ": " << size << " bytes; a " << recordKindName(*asked) << " file has "
          << expected << ": the last " << size - expected
          << " bytes are never read and are not shown\n";
    return 0;
  }
  const char* const notARecordFile =
      "; not a party (2040 bytes), monster (4080) or extras (646) file; name the kind with --kind "
      "to show the records a longer file begins with\n";
  // Naming the kind can only help with an ordinary file of another size:
  // of anything else the reason it cannot be read is all there is to say.
  size_t size = 0;
  // The monster file is the largest of the three kinds (4080 bytes against 2040 and 646), so this
  // limit lets a file of each kind be read whole.
  if (!readToolFile(args[0], kMonsterImageSize, bytes, error, &size)) {
    err << error << "\n";
    return 1;
  }
  // The sizes differ when only the beginning was read: 5000 bytes on disk leave 4080 in `bytes`.
  // Such a file gets no kind, even though the part read has a monster file's length.
  auto bySize = size == bytes.size() ? recordKindForSize(size) : std::nullopt;
  if (!bySize) {
    err << args[0] << ": " << size << " bytes" << notARecordFile;
    return 1;
  }
  out << shown(bytes, *bySize);
  return 0;
}

// The parser answers with a message, and an empty one means the request was filled in. The status
// of the work itself is passed on unchanged.
int seed(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  SeedRequest request;
  const std::string wrong = parseSeedArguments(args, request);
  if (!wrong.empty()) return usageError(err, wrong);
  return seedPlayDirectory(request, out, err);
}

int report(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  ReportRequest request;
  const std::string wrong = parseReportArguments(args, request);
  if (!wrong.empty()) return usageError(err, wrong);
  return runReport(request, out, err);
}

// One command: the word of its group ("table") or none, its own word, its
// lines of the usage text, and what runs it with the arguments after its
// words. A new command is one more entry.
struct ToolCommand {
  // An empty string, not null, for a command without a group: it is compared with a std::string,
  // which a null pointer would break.
  const char* group;
  // Not unique by itself: "show" and "build" each occur both under "table" and alone, so a lookup
  // has to compare the group too.
  const char* name;
  const char* usage;
  // The arguments come by value because the commands erase their options from them.
  int (*run)(std::vector<std::string> args, std::ostream& out, std::ostream& err);
};

// The order here is the order of the usage text. Each pair of group and name occurs once, so the
// first match in a lookup is the only one.
const ToolCommand kCommands[] = {
    {"table", "build",
     "  skirmora-data table build TEXT OUT\n"
     "      compile the table description TEXT into the binary table file OUT\n"
     "      (OUT is written only when TEXT has no errors)\n",
     tableBuild},
    {"table", "show",
     "  skirmora-data table show FILE --kind attack|critical|maneuver\n"
     "      print a binary table file as a description that builds to the same bytes\n",
     tableShow},
    {"", "show",
     "  skirmora-data show FILE [--kind party|monster|extras] [--json]\n"
     "      print a party (2040 bytes), monster (4080) or extras (646) file, one field a line\n"
     "      (--json: as one JSON document with the same field names)\n",
     recordShow},
    {"", "build",
     "  skirmora-data build TEXT OUT [--kind party|monster|extras] [--format text|json]\n"
     "      turn text as show prints it back into the file OUT; the kind comes from\n"
     "      --kind, else OUT's extension (.pty .mon .xta), else TEXT's \"kind:\" line;\n"
     "      TEXT is JSON when it ends in .json or --format json says so\n"
     "      (OUT is written only when TEXT has no errors)\n",
     recordBuild},
    {"", "seed",
     "  skirmora-data seed DIR [--from EXAMPLES]\n"
     "      make the new directory DIR with the sample campaign's tables, party,\n"
     "      monsters and extras (from EXAMPLES, else the installed ones), to play\n"
     "      there with: skirmora /t sample.pty sample.mon\n",
     seed},
    {"", "report",
     "  skirmora-data report RECORD [--json | --html OUT]\n"
     "      sum up a fight record (the battle log's name with .jsonl added): who acted\n"
     "      and who fell each round, and every combatant's attacks, hits, criticals,\n"
     "      kills, rounds stunned or down, spells and experience; as text, as one JSON\n"
     "      document (--json) or as a web page written to OUT (--html)\n",
     report},
};

std::string usageText() {
  std::string text = "Usage:\n";
  for (const ToolCommand& c : kCommands) text += c.usage;
  return text + kUsageNotes;
}

bool isHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// The usage of the commands of `group` named `name`, or of all of the
// group when `name` is null.
int commandHelp(const std::string& group, const std::string* name, std::ostream& out) {
  // Goes to `out` with status 0, because help was asked for. "table --help" prints both table
  // commands; "show --help" prints the ungrouped one alone, as the group has to match as well.
  out << "Usage:\n";
  for (const ToolCommand& c : kCommands)
    if (c.group == group && (!name || c.name == *name)) out << c.usage;
  return 0;
}

}  // namespace

// The order of the tests matters: emptiness is ruled out before the first word is read, and a
// missing second word before the group's command is.
int runDataTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return usageError(err, "no command given");
  const std::string& command = args[0];
  // The bare word "help" counts only in first place. After "table" it is looked up as a command
  // name and refused as unknown.
  if (isHelp(command) || command == "help") {
    out << usageText() << kFormats;
    return 0;
  }
  if (command == "--version") {
    out << "skirmora-data " << SKIRMORA_VERSION << "\n";
    return 0;
  }
  const bool grouped = command == "table";
  if (grouped && args.size() < 2) return usageError(err, "table needs build or show");
  if (grouped && isHelp(args[1])) return commandHelp(command, nullptr, out);
  const std::string group = grouped ? command : "";
  const std::string& name = grouped ? args[1] : command;
  for (const ToolCommand& c : kCommands) {
    if (c.group != group || c.name != name) continue;
    // Skips two words for a grouped command and one otherwise: "table show f --kind attack" leaves
    // "f", "--kind" and "attack". A copy is needed because `args` is const.
    std::vector<std::string> rest(args.begin() + (grouped ? 2 : 1), args.end());
    // Asked how it is used, a command says so rather than take "--help"
    // for a file name.
    if (std::any_of(rest.begin(), rest.end(), isHelp)) return commandHelp(group, &name, out);
    return c.run(std::move(rest), out, err);
  }
  if (grouped) return usageError(err, "unknown table command '" + name + "'");
  return usageError(err, "unknown command '" + command + "'");
}
