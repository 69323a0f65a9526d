// The fight report as one HTML page: everything inline, nothing fetched
// and no script (the page forbids both), so that it opens the same from a
// mail, a phone or a printer.
#include <algorithm>
#include <string>

#include "files/fight_report.h"
#include "model/format_text.h"

namespace {

// One pass over the input, so the ampersand of an entity just written is not escaped again. Both
// quote characters are covered, which lets the result stand in a quoted attribute as well as in
// text; other bytes, those of multibyte characters included, pass unchanged.
std::string escaped(const std::string& s) {
  std::string out;
  for (const char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string nameHtml(const ReportName& n) { return escaped(reportNameText(n, false)); }

// The blanks and the dash are entities and names come from nameHtml, so figure values built with
// this style are already markup: reportHtml puts them in the table cells without escaping them
// again.
constexpr FigureStyle kPageStyle{nameHtml, "&nbsp;", " ", "&ndash;"};

std::string namesHtml(const std::vector<ReportName>& names) { return reportNames(names, nameHtml); }

// The class names must match those that chart and reportHtml write. The sheet is joined to the
// page with + and not passed as a formatText format, where the percent signs of its widths would
// be read as conversions.
const char kStyle[] = R"(
:root { color-scheme: light; }
body { font-family: system-ui, sans-serif; margin: 0 auto; padding: 1rem; max-width: 72rem;
       color: #111; background: #fff; line-height: 1.4; }
h1 { font-size: 1.4rem; margin: 0 0 .5rem; }
h2 { font-size: 1.1rem; margin: 0 0 .4rem; }
.note { color: #555; }
ol.rounds { padding-left: 1.5rem; }
ol.rounds li { margin: .2rem 0; }
.undone { color: #8a4b00; }
.warnings { color: #8a0000; font-family: monospace; white-space: pre-wrap; }
.combatants { display: grid; grid-template-columns: repeat(auto-fill, minmax(18rem, 1fr));
              gap: 1rem; }
section.combatant { border: 1px solid #bbb; border-radius: .4rem; padding: .6rem;
                    break-inside: avoid; page-break-inside: avoid; }
table.figures { border-collapse: collapse; width: 100%; font-size: .9rem; }
table.figures th { text-align: left; font-weight: normal; color: #333; padding: .1rem .3rem; }
table.figures td { text-align: right; font-variant-numeric: tabular-nums; padding: .1rem .3rem; }
table.figures tr:nth-child(odd) { background: #f3f3f3; }
svg.hits-chart { width: 100%; height: auto; margin-top: .4rem; }
svg.hits-chart .axis { stroke: #777; stroke-width: 1; }
svg.hits-chart .max { stroke: #999; stroke-width: 1; stroke-dasharray: 4 3; }
svg.hits-chart .line { fill: none; stroke: #1f5fa8; stroke-width: 2; }
svg.hits-chart circle { fill: #1f5fa8; }
svg.hits-chart text { font-size: 10px; fill: #333; }
@media print {
  body { max-width: none; padding: 0; }
  .combatants { display: block; }
  section.combatant { margin-bottom: .8rem; }
  svg.hits-chart .line, svg.hits-chart circle { stroke: #000; }
  svg.hits-chart circle { fill: #000; }
}
)";

// The hits over the rounds: one point as the first round began and one at
// every round end, with the maximum as a dashed line.
std::string chart(const CombatantFigures& c) {
  // In viewBox units, which the style sheet scales to the section's width. The margins leave a
  // plot of 276 by 116; the left one holds the figures ending at x = 30, the bottom one the round
  // labels at y = 142.
  constexpr int kWidth = 320, kHeight = 150, kLeft = 34, kRight = 10, kTop = 10, kBottom = 24;
  // The scale takes in 0 and at least 1, so span is never 0 and y can divide by it. Hits above the
  // maximum or below 0 widen it in the loop.
  int high = std::max(c.maxHits, 1), low = 0;
  for (const HitsPoint& p : c.hits) {
    high = std::max(high, p.hits);
    low = std::min(low, p.hits);
  }
  const int span = high - low;
  const size_t n = c.hits.size();
  const auto x = [&](size_t i) {
    const int plot = kWidth - kLeft - kRight;
    // A lone point stands mid-plot, since n - 1 would divide by 0. Four points fall at x = 34,
    // 126, 218 and 310.
    return n <= 1 ? kLeft + plot / 2 : kLeft + static_cast<int>(i * plot / (n - 1));
  };
  // SVG counts y downwards, so high lands at 10 and low at 126. With high 40 and low -10, 0 hits
  // gives 10 + 40 * 116 / 50 = 102.
  const auto y = [&](int hits) {
    const int plot = kHeight - kTop - kBottom;
    return kTop + static_cast<int>(static_cast<long>(high - hits) * plot / span);
  };
  std::string out = formatText(
      "<svg class=\"hits-chart\" viewBox=\"0 0 %d %d\" role=\"img\" "
      "aria-label=\"Hits of %s over the rounds\">",
      kWidth, kHeight, nameHtml(c.who).c_str());
  out += formatText("<line class=\"axis\" x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>", kLeft, kTop,
                    kLeft, kHeight - kBottom);
  // The level axis marks 0 hits, not the foot of the plot; the two meet only when no point is
  // below 0.
  out += formatText("<line class=\"axis\" x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>", kLeft, y(0),
                    kWidth - kRight, y(0));
  out += formatText("<line class=\"max\" x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"/>", kLeft,
                    y(c.maxHits), kWidth - kRight, y(c.maxHits));
  out += formatText("<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%d</text>", kLeft - 4,
                    y(c.maxHits) + 4, c.maxHits);
  out += formatText("<text x=\"%d\" y=\"%d\" text-anchor=\"end\">0</text>", kLeft - 4, y(0) + 4);
  if (low < 0)
    out += formatText("<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%d</text>", kLeft - 4,
                      y(low) + 4, low);
  std::string points;
  for (size_t i = 0; i < n; ++i)
    points += formatText("%s%d,%d", i ? " " : "", x(i), y(c.hits[i].hits));
  if (n > 1) out += "<polyline class=\"line\" points=\"" + points + "\"/>";
  // Every label when they fit, else every few.
  const size_t every = std::max<size_t>(1, (n + 11) / 12);
  for (size_t i = 0; i < n; ++i) {
    const HitsPoint& p = c.hits[i];
    const std::string label = p.atEnd ? std::to_string(p.round) : "start";
    out += formatText("<circle cx=\"%d\" cy=\"%d\" r=\"3\"><title>%s: %d hits</title></circle>",
                      x(i), y(p.hits), label.c_str(), p.hits);
    // Up to 12 points each has a label; 13 to 24 points give every = 2, 25 to 36 give 3. The last
    // point is labelled whatever its index.
    if (i % every == 0 || i + 1 == n)
      out += formatText("<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%s</text>", x(i),
                        kHeight - 8, p.atEnd ? std::to_string(p.round).c_str() : "S");
  }
  out += "</svg>";
  return out;
}

}  // namespace

// Appends the page from top to bottom, ending with a section per combatant that holds its table
// and chart. Source, mode and warnings pass through reportCleanText and then escaped, names
// through nameHtml; any other free text added to the page needs the same before it reaches the
// markup.
std::string reportHtml(const FightReport& report) {
  // default-src 'none' alone would block the style block too, hence the exception for inline
  // styles.
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'\">\n";
  out += "<title>Fight report: " + escaped(reportCleanText(report.source, false)) + "</title>\n";
  out += std::string("<style>") + kStyle + "</style>\n</head>\n<body>\n";
  out += "<h1>Fight report</h1>\n";
  const std::string mode =
      report.mode.empty() ? "" : ", " + escaped(reportCleanText(report.mode, false)) + " mode";
  out += formatText("<p class=\"note\">%s: %zu round%s%s</p>\n",
                    escaped(reportCleanText(report.source, false)).c_str(), report.rounds.size(),
                    report.rounds.size() == 1 ? "" : "s", mode.c_str());
  if (!report.warnings.empty()) {
    out += "<div class=\"warnings\">";
    // The line breaks show because the warnings class keeps white space.
    for (const std::string& w : report.warnings) out += escaped(reportCleanText(w, false)) + "\n";
    out += "</div>\n";
  }
  out += "<h2>Rounds</h2>\n<ol class=\"rounds\">\n";
  for (const RoundSummary& r : report.rounds) {
    out += formatText("<li data-round=\"%d\"><strong>Round %d</strong>: acted ", r.round, r.round);
    out += r.acted.empty() ? "nobody" : namesHtml(r.acted);
    out += "; fell " + (r.fell.empty() ? std::string("none") : namesHtml(r.fell));
    out += "</li>\n";
  }
  out += "</ol>\n";
  for (const UndoneRound& u : report.undone)
    out += formatText(
        "<p class=\"undone\">Round %d was taken back (Undo RND): its %d events are left out.</p>\n",
        u.round, u.events);
  out += "<div class=\"combatants\">\n";
  for (const CombatantFigures& c : report.combatants) {
    out += formatText("<section class=\"combatant\" data-slot=\"%d\">\n<h2>%s</h2>\n", c.who.slot,
                      nameHtml(c.who).c_str());
    out += "<table class=\"figures\">\n";
    for (const FigureRow& r : figureRows(c, kPageStyle))
      out += formatText("<tr><th>%s</th><td data-figure=\"%s\">%s</td></tr>\n", r.label, r.key,
                        r.value.c_str());
    out += "</table>\n";
    out += chart(c) + "\n</section>\n";
  }
  out += "</div>\n</body>\n</html>\n";
  return out;
}
