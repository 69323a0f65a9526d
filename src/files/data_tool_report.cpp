#include "files/data_tool_report.h"

#include <ostream>

#include "files/fight_report.h"

namespace {

// A record grows by a few hundred bytes an action: a year of weekly fights
// stays far below this.
constexpr size_t kMaxRecordSize = size_t{64} << 20;

}  // namespace

int runReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const DataToolFiles& files) {
  const auto& usage = files.usageError;
  std::string record, html;
  bool json = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--json") {
      json = true;
    } else if (args[i] == "--html") {
      if (i + 1 >= args.size()) return usage("--html needs the page's file name OUT");
      html = args[++i];
    } else if (args[i].rfind("--", 0) == 0) {
      return usage("report: unknown option '" + args[i] + "'");
    } else if (record.empty()) {
      record = args[i];
    } else {
      return usage("report takes one RECORD");
    }
  }
  if (record.empty()) return usage("report needs the fight record RECORD");
  if (json && !html.empty()) return usage("report: --json or --html, not both");
  if (!html.empty() && !files.outputAllowed(html, record, err)) return 2;

  std::vector<uint8_t> bytes;
  std::string error;
  if (!files.read(record, kMaxRecordSize, bytes, error)) {
    err << error << "\n";
    return 1;
  }
  const FightReport report = readFightRecord(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), record);
  for (const std::string& w : report.warnings) err << reportCleanText(w) << "\n";
  if (!looksLikeRecord(report)) {
    err << record << ": not a fight record (it has no \"record\" line)\n";
    return 1;
  }
  if (json) {
    out << reportJson(report);
  } else if (!html.empty()) {
    const std::string page = reportHtml(report);
    const auto* data = reinterpret_cast<const uint8_t*>(page.data());
    if (!files.write(html, std::span<const uint8_t>(data, page.size()), error)) {
      err << error << "\n";
      return 1;
    }
  } else {
    out << reportText(report);
  }
  return 0;
}
