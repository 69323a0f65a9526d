#include "files/data_tool_report.h"

#include <cstdint>
#include <ostream>
#include <span>

#include "files/fight_report.h"
#include "files/tool_file.h"

namespace {

// A record grows by a few hundred bytes an action: a year of weekly fights
// stays far below this.
constexpr size_t kMaxRecordSize = size_t{64} << 20;

}  // namespace

std::string parseReportArguments(const std::vector<std::string>& args, ReportRequest& request) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--json") {
      request.json = true;
    } else if (args[i] == "--html") {
      if (i + 1 >= args.size()) return "--html needs the page's file name OUT";
      request.html = args[++i];
    } else if (args[i].rfind("--", 0) == 0) {
      return "report: unknown option '" + args[i] + "'";
    } else if (request.record.empty()) {
      request.record = args[i];
    } else {
      return "report takes one RECORD";
    }
  }
  if (request.record.empty()) return "report needs the fight record RECORD";
  if (request.json && !request.html.empty()) return "report: --json or --html, not both";
  return "";
}

int runReport(const ReportRequest& request, std::ostream& out, std::ostream& err) {
  const std::string& record = request.record;
  const std::string& html = request.html;
  if (!html.empty() && !outputAllowed(html, record, err)) return 2;

  std::vector<uint8_t> bytes;
  std::string error;
  if (!readToolFile(record, kMaxRecordSize, bytes, error)) {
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
  if (request.json) {
    out << reportJson(report);
  } else if (!html.empty()) {
    const std::string page = reportHtml(report);
    const auto* data = reinterpret_cast<const uint8_t*>(page.data());
    if (!writeFileAtomically(html, std::span<const uint8_t>(data, page.size()), error)) {
      err << error << "\n";
      return 1;
    }
  } else {
    out << reportText(report);
  }
  return 0;
}
