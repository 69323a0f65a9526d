/*
 * Parses the words after "report" into a request, then carries it out: the record is read whole
 * into memory, summed up once, and that summary is rendered as text, JSON or a page. Run a request
 * only when parsing returned "", since runReport does not check again that one format alone was
 * asked for. Warnings and errors go to `err`, which keeps them out of a redirected report.
 */
#include "files/data_tool_report.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>

#include "files/data_tool.h"
#include "files/fight_report.h"
#include "files/tool_file.h"

namespace {

// A record grows by a few hundred bytes an action: a year of weekly fights
// stays far below this.
constexpr size_t kMaxRecordSize = size_t{64} << 20;

}  // namespace

std::string parseReportArguments(const std::vector<std::string>& args, ReportRequest& request) {
  std::vector<std::string> rest = args;
  std::string error;
  // Given again, the last --html stands.
  for (std::optional<std::string> html;; html.reset()) {
    if (!takeValueOption(rest, "--html", "the page's file name OUT", html, error)) return error;
    if (!html) break;
    request.html = *html;
  }
  while (takeFlag(rest, "--json")) request.json = true;
  // The loops above have taken the options and OUT out of `rest`, so OUT cannot be mistaken for
  // RECORD here.
  for (const std::string& arg : rest) {
    if (arg.rfind("--", 0) == 0) return "report: unknown option '" + arg + "'";
    if (!request.record.empty()) return "report takes one RECORD";
    request.record = arg;
  }
  if (request.record.empty()) return "report needs the fight record RECORD";
  if (request.json && !request.html.empty()) return "report: --json or --html, not both";
  return "";
}

int runReport(const ReportRequest& request, std::ostream& out, std::ostream& err) {
  const std::string& record = request.record;
  const std::string& html = request.html;
  // Checked before the record is read, so a refused OUT ends the run with nothing done.
  if (!html.empty() && !outputAllowed(html, record, err)) return 2;

  std::vector<uint8_t> bytes;
  std::string error;
  if (!readToolFile(record, kMaxRecordSize, bytes, error)) {
    err << error << "\n";
    return 1;
  }
  const FightReport report = readFightRecord(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), record);
  // Written before the check below, so a file that is no record still has its bad lines named.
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
