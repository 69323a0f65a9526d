// `skirmora-data report RECORD [--json | --html OUT]`: the fight report of
// a fight record, as text on standard output, as one JSON document, or as
// a page of HTML written to OUT.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct ReportRequest {
  std::string record;  // the fight record to read
  bool json = false;   // one JSON document on standard output
  std::string html;    // the page's file, when not empty
};

// `args` after "report". Returns what is wrong with them, "" when
// `request` holds them.
std::string parseReportArguments(const std::vector<std::string>& args, ReportRequest& request);

// Returns the exit status: 0 reported (warnings about lines left out go to
// `err`), 1 the record could not be read or is none, or the page not
// written, 2 an OUT that may not be written.
int runReport(const ReportRequest& request, std::ostream& out, std::ostream& err);
