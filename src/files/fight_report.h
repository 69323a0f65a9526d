// The fight report of "skirmora-data report": the fight record read back
// (model/fight_record.h, round/fight_events.h) and summed up: one line per
// round (who acted, who fell) and the figures of every combatant, as text,
// as one JSON document or as a page of HTML. Pure: any bytes in, no
// crash; what cannot be read is left out with a warning naming its line.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A combatant as the report names it.
struct ReportName {
  int slot = -1;
  std::string id;  // "0"-"9", "A"-"U"; empty when the record gave none
  std::string name;
  bool operator==(const ReportName&) const = default;
};

// The hits a combatant had at one point of the fight: as a round began
// (`atEnd` false) or after its end.
struct HitsPoint {
  int round = 0;
  bool atEnd = false;
  int hits = 0;
};

// Criticals by severity: A to E, then every other letter.
using SeverityCounts = std::array<int, 6>;
constexpr const char* kSeverityNames[6] = {"A", "B", "C", "D", "E", "other"};

struct CombatantFigures {
  ReportName who;
  int attacks = 0;  // melee, missile and thrown attacks, one a target
  int hitsDealt = 0;
  int hitsTaken = 0;  // by results; healing (negative hits) counts in neither
  int bled = 0;       // hits lost to bleeding at round ends
  SeverityCounts critsDealt{};
  SeverityCounts critsTaken{};
  int kills = 0;
  std::vector<ReportName> killed;
  int roundsStunned = 0;          // round ends left stunned
  int roundsDown = 0;             // round ends left inactive, alive
  int spells = 0;                 // spells cast (a cast at several targets counts once)
  std::optional<int> experience;  // by the last calculation or fold, if any
  std::optional<int> fellInRound;
  int maxHits = 0;
  std::vector<HitsPoint> hits;
};

struct RoundSummary {
  int round = 0;
  std::vector<ReportName> acted;
  std::vector<ReportName> fell;
  bool ended = false;  // its round_end is in the record
};

struct UndoneRound {
  int round = 0;
  int events = 0;  // the events the undo took back
};

struct FightReport {
  std::string source;                 // the record's file name, for the headings
  std::vector<std::string> warnings;  // "FILE:LINE: text"
  int events = 0;                     // whole events read
  int recordLines = 0;                // of them, the "record" lines that open a stretch
  std::string mode;                   // of the last round: "phase", "initiative"
  std::vector<RoundSummary> rounds;
  std::vector<UndoneRound> undone;
  std::vector<CombatantFigures> combatants;  // in order of slot, then of appearance
};

// Reads a fight record. Lines that are no JSON object with a "type" are
// left out with a warning, and so is a last line without its line end
// (the program stopped while writing it). Events of a round taken back by
// Undo RND are counted in `undone` and in nothing else.
FightReport readFightRecord(std::string_view text, std::string_view fileName);

// True when the text held a "record" line, the first line the program
// writes whenever it opens the record: otherwise it is no fight record.
bool looksLikeRecord(const FightReport& report);

std::string reportText(const FightReport& report);
std::string reportJson(const FightReport& report);
// One self-contained page: inline style and SVG, nothing to fetch, no
// script; tables and a chart of hits per combatant; for phones and print.
std::string reportHtml(const FightReport& report);

// How one rendering (text, page) writes the parts of a figure: a name,
// the space between a severity and its count and between two severities,
// and a figure the record has not got.
struct FigureStyle {
  std::string (*name)(const ReportName&);
  const char* countSpace;
  const char* severityGap;
  const char* missing;
};

// One line of a combatant's figures. `key` names it as the JSON does.
struct FigureRow {
  const char* key;
  const char* label;
  std::string value;
};

// The figures both the text and the page list, in their order; "fell in
// round" only for one who fell.
std::vector<FigureRow> figureRows(const CombatantFigures& c, const FigureStyle& style);
// Names as a list, ", " between them.
std::string reportNames(const std::vector<ReportName>& names,
                        std::string (*name)(const ReportName&));

// A name as the walk writes it: "(A) Grisk" for a monster, the name alone
// for a party member; control characters as visible escapes, and for a
// terminal (`asciiOnly`) every character outside printable ASCII.
std::string reportNameText(const ReportName& name, bool asciiOnly = true);
// Any text of the record (a file name, a name) escaped the same way.
std::string reportCleanText(const std::string& text, bool asciiOnly = true);
