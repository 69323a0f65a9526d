// Any bytes as the fight record of `skirmora-data report`. Properties:
// the text report is printable and the page holds no control byte and no
// script; the JSON report is JSON; and the report is made of the whole
// lines alone: the record cut down to the lines the reader kept reports
// the very same figures.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "files/fight_report.h"
#include "fuzz_checks.h"

namespace {

// The report as JSON, without what it says about the lines left out.
nlohmann::json figures(const FightReport& report) {
  nlohmann::json j = nlohmann::json::parse(reportJson(report), nullptr, false);
  fuzz::require(!j.is_discarded(), "the JSON report is JSON");
  j.erase("warnings");
  j.erase("events");
  j.erase("record");
  return j;
}

// The lines the reader keeps: whole lines that hold a JSON object with a
// "type" of text.
std::string keptLines(std::string_view text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string_view::npos) break;
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    const nlohmann::json e = nlohmann::json::parse(line.begin(), line.end(), nullptr, false);
    if (e.is_object() && e.contains("type") && e["type"].is_string() &&
        !e["type"].get<std::string>().empty()) {
      out += line;
      out += '\n';
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const FightReport report = readFightRecord(text, "fuzz.jsonl");
  for (const std::string& w : report.warnings)
    fuzz::require(fuzz::printable(reportCleanText(w)) && w.find('\n') == std::string::npos,
                  "a warning is one printable line");
  fuzz::require(fuzz::printable(reportText(report)), "the text report is printable");
  const std::string page = reportHtml(report);
  fuzz::require(page.find("<script") == std::string::npos, "the page runs nothing");
  for (const unsigned char c : page)
    fuzz::require(c == '\n' || c >= 0x20, "the page holds no control byte");
  const FightReport again = readFightRecord(keptLines(text), "kept.jsonl");
  fuzz::require(figures(again) == figures(report), "the report is made of the whole lines alone");
  return 0;
}
