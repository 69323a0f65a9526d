/*
 * Turns a fight record, one JSON object a line, into a FightReport and renders that as text or
 * JSON. Reading goes in three passes: the lines are parsed, rounds taken back by an undo are
 * marked, and the events still standing go to a Tally that fills the report. The Tally needs them
 * in the record's order, because a slot stands for whoever held it last. The field readers answer
 * a missing or mistyped value with a default, so the later steps need no checks of their own.
 * Names stay raw in the report and are escaped as they are rendered.
 */
#include "files/fight_report.h"

#include <algorithm>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>

#include "model/combatant.h"
#include "model/fight_record.h"
#include "model/format_text.h"

namespace {

using Json = nlohmann::json;

// --- Reading fields that may be missing or of the wrong kind ------------------

int number(const Json& j, const char* key, int otherwise = 0) {
  if (!j.is_object()) return otherwise;
  const auto it = j.find(key);
  // A float such as 3.0 or a quoted number counts as missing too.
  if (it == j.end() || !it->is_number_integer()) return otherwise;
  // Numbers of the record are 16-bit figures; anything else is clamped
  // rather than let overflow the sums.
  const long long v =
      it->is_number_unsigned()
          ? static_cast<long long>(std::min<uint64_t>(it->get<uint64_t>(), 1u << 20))
          : it->get<long long>();
  // The unsigned case was cut down before its cast, since a value beyond long long would come out
  // negative. So 70000 passes unchanged, 5000000 becomes 1048576 and -5000000 becomes -1048576.
  return static_cast<int>(std::clamp<long long>(v, -(1 << 20), 1 << 20));
}

// A missing field and an empty one both give "", so callers can only take "" as "not given".
std::string text(const Json& j, const char* key) {
  if (!j.is_object()) return "";
  const auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return "";
  return it->get<std::string>();
}

bool flag(const Json& j, const char* key) {
  if (!j.is_object()) return false;
  const auto it = j.find(key);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}

// Returns a reference into `j` or to one shared null, so calls can be nested: a member of a
// missing member is null again. `j` must outlive the result.
const Json& member(const Json& j, const char* key) {
  static const Json kNull;
  if (!j.is_object()) return kNull;
  const auto it = j.find(key);
  return it == j.end() ? kNull : *it;
}

// Falls back to a shared empty array, so a loop over a missing or mistyped list simply runs zero
// times.
const Json& list(const Json& j, const char* key) {
  static const Json kEmpty = Json::array();
  const Json& m = member(j, key);
  return m.is_array() ? m : kEmpty;
}

std::optional<ReportName> nameOf(const Json& ref) {
  if (!ref.is_object()) return std::nullopt;
  ReportName n;
  // The default of -1 makes a missing slot fail the range test below. Without a valid slot there
  // is no combatant to count for, while an empty id or name is let through.
  n.slot = number(ref, "slot", -1);
  if (n.slot < 0 || n.slot >= kSlotCount) return std::nullopt;
  n.id = text(ref, "id");
  if (n.id.size() > 1) n.id.resize(1);
  n.name = text(ref, "name");
  // Names are at most 22 bytes in the program; a longer one is no name of it.
  if (n.name.size() > 64) n.name.resize(64);
  return n;
}

// "A" gives 0 and "E" gives 4, the places in SeverityCounts; everything else, a lower-case letter
// included, gives 5, "other".
int severityIndex(const std::string& letter) {
  if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'E') return letter[0] - 'A';
  return 5;
}

// --- Summing up --------------------------------------------------------------

class Tally {
 public:
  // Keeps a reference, so the report must outlive the tally. Rounds and mode are written to it as
  // events arrive, the combatants only by finish().
  explicit Tally(FightReport& report) : report_(report) {}

  // A type not named here changes nothing: the "record" lines, and an undo that matched no round,
  // end up here and are passed over.
  void take(const Json& e) {
    const std::string type = text(e, "type");
    if (type == "round_start")
      roundStart(e);
    else if (type == "round_end")
      roundEnd(e);
    else if (type == "action")
      action(e);
    else if (type == "hits")
      hits(e);
    else if (type == "death")
      death(e);
    else if (type == "kill")
      kill(e);
    else if (type == "experience")
      experience(e);
    else if (type == "clean")
      clean(e);
    else if (type == "load")
      seen(e, "combatants");
    else if (type == "quick_add")
      seen(e, "added");
  }

  // To be called once, after the last event. The stable sort keeps two combatants who held the
  // same slot one after the other in order of appearance.
  void finish() {
    std::vector<CombatantFigures> out;
    for (const Entry& e : entries_)
      if (e.inFight) out.push_back(e.figures);
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.who.slot < b.who.slot; });
    report_.combatants = std::move(out);
  }

 private:
  // An entry outlasts its hold on a slot: when the slot is cleared or filled anew, the figures
  // stay here for the report.
  struct Entry {
    CombatantFigures figures;
    bool inFight = false;  // stood in a round: the report lists it
  };

  // The combatant a reference names now: the one last seen in its slot
  // when the name is the same, else a new one (the slot was filled anew).
  // Entries live in a deque, so that a new one never moves the others.
  Entry* who(const Json& ref) {
    const std::optional<ReportName> n = nameOf(ref);
    if (!n) return nullptr;
    const auto it = bySlot_.find(n->slot);
    // With "Grisk" in slot 12, a reference to slot 12 as "Snag" starts a second entry and leaves
    // Grisk's figures as they were. The id is not compared.
    if (it != bySlot_.end() && it->second->figures.who.name == n->name) return it->second;
    entries_.emplace_back();
    entries_.back().figures.who = *n;
    bySlot_[n->slot] = &entries_.back();
    return &entries_.back();
  }

  // Enters the combatants and their maximum hits but leaves `inFight` alone, so one who was loaded
  // and never stood in a round is not listed.
  void seen(const Json& e, const char* key) {
    for (const Json& ref : list(e, key))
      if (Entry* c = who(ref)) c->figures.maxHits = number(ref, "maxHits", c->figures.maxHits);
  }

  // Null before the first round and once the last has ended. Events arriving then still count in a
  // combatant's figures, but in no round's summary.
  RoundSummary* currentRound() {
    if (report_.rounds.empty() || report_.rounds.back().ended) return nullptr;
    return &report_.rounds.back();
  }

  // Keeps the order of first mention; slot, id and name must all agree for two to be the same.
  static void addOnce(std::vector<ReportName>& names, const ReportName& n) {
    if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  }

  void roundStart(const Json& e) {
    RoundSummary r;
    r.round = number(e, "round");
    report_.rounds.push_back(r);
    const std::string mode = text(e, "mode");
    // The last round that names a mode decides; one without it leaves the earlier mode standing.
    if (!mode.empty()) report_.mode = mode;
    for (const Json& ref : list(e, "combatants")) {
      Entry* c = who(ref);
      if (!c) continue;
      c->inFight = true;
      c->figures.maxHits = number(ref, "maxHits", c->figures.maxHits);
      // Only a combatant's first round gives a start point. Starting with 40 hits and ending
      // rounds 1 and 2 with 33 and 20 gives start:40 1:33 2:20; the start of round 2 adds nothing.
      if (c->figures.hits.empty()) c->figures.hits.push_back({r.round, false, number(ref, "hits")});
    }
  }

  void roundEnd(const Json& e) {
    const int round = number(e, "round");
    if (RoundSummary* r = currentRound()) r->ended = true;
    for (const Json& ref : list(e, "combatants")) {
      Entry* c = who(ref);
      if (!c) continue;
      c->inFight = true;
      CombatantFigures& f = c->figures;
      f.maxHits = number(ref, "maxHits", f.maxHits);
      // A chart of a thousand rounds says no more than one of the last.
      if (f.hits.size() < 1000) f.hits.push_back({round, true, number(ref, "hits")});
      // A negative figure counts as 0, so it cannot lower the sum of earlier rounds.
      f.bled += std::max(0, number(ref, "bled"));
      const std::string status = text(ref, "status");
      if (status == "stunned") ++f.roundsStunned;
      if (status == "down") ++f.roundsDown;
    }
  }

  void action(const Json& e) {
    // Both references are looked up before any return, so the target's entry is up to date even
    // when the actor cannot be identified. The second lookup may add an entry; the deque keeps the
    // first pointer valid.
    Entry* actor = who(member(e, "actor"));
    Entry* target = who(member(e, "target"));
    if (!actor) return;
    const std::string what = text(e, "what");
    // An action at a dead target adds to no figure, and does not put the actor among those who
    // acted.
    if (what == "dead_target") return;
    CombatantFigures& a = actor->figures;
    if (RoundSummary* r = currentRound()) addOnce(r->acted, a.who);
    if (what == "melee" || what == "missile" || what == "thrown") ++a.attacks;
    // Attacks count once an event, spells only where "first" is set: three events for one cast at
    // three targets add 1, not 3.
    if (what == "spell" && flag(member(e, "spell"), "first")) ++a.spells;
    const Json& result = member(e, "result");
    // No letter means no critical. It has to be caught here, since severityIndex would file ""
    // under "other".
    const auto critical = [&](const Json& values) {
      const std::string letter = text(values, "critLetter");
      if (letter.empty()) return;
      const size_t k = static_cast<size_t>(severityIndex(letter));
      ++a.critsDealt[k];
      if (target) ++target->figures.critsTaken[k];
    };
    critical(result);
    const Json& secondary = member(result, "secondary");
    // A secondary critical counts on its own: "B" with a secondary "D" adds one under B and one
    // under D, for the actor as dealt and for the target as taken.
    if (secondary.is_object()) critical(secondary);
  }

  void hits(const Json& e) {
    Entry* by = who(member(e, "by"));
    Entry* target = who(member(e, "target"));
    const int h = number(e, "hits");
    // Drops healing, which comes as negative hits. Past this, each side counts by itself: hits
    // whose source is unknown are still taken by the target, so the sums dealt and taken may
    // differ.
    if (h <= 0) return;
    if (by) by->figures.hitsDealt += h;
    if (target) target->figures.hitsTaken += h;
  }

  void death(const Json& e) {
    Entry* target = who(member(e, "target"));
    if (!target) return;
    CombatantFigures& t = target->figures;
    // The first death stands: one who falls in round 2 and again in round 5 shows 2, though both
    // rounds list the fall.
    if (!t.fellInRound) t.fellInRound = number(e, "round");
    if (RoundSummary* r = currentRound()) addOnce(r->fell, t.who);
  }

  void kill(const Json& e) {
    Entry* victim = who(member(e, "victim"));
    Entry* killer = who(member(e, "killer"));
    if (!killer) return;
    ++killer->figures.kills;
    // `kills` may exceed the names listed, which stop at 100 and omit a victim that cannot be
    // identified. The name is copied as it is now, so a later move to another slot does not alter
    // it.
    if (victim && killer->figures.killed.size() < 100)
      killer->figures.killed.push_back(victim->figures.who);
  }

  void experience(const Json& e) {
    const bool fold = text(e, "how") == "fold";
    // Kill points are summed by killer first, as one member may have several kills: 30 and 50
    // beside a total of 120 make 200. A fold that gives "xpPoints" uses that figure alone. Either
    // way the result replaces that of an earlier event.
    std::map<Entry*, int> killPoints;
    for (const Json& k : list(e, "kills"))
      if (Entry* c = who(member(k, "killer"))) killPoints[c] += number(k, "points");
    for (const Json& m : list(e, "members")) {
      Entry* c = who(member(m, "member"));
      if (!c) continue;
      c->figures.experience = fold && member(m, "xpPoints").is_number_integer()
                                  ? number(m, "xpPoints")
                                  : number(m, "total") + killPoints[c];
    }
  }

  // Clean moves the monsters it keeps up; the report follows them.
  void clean(const Json& e) {
    // Every mover is looked up before any slot changes. With moves from 12 to 11 and from 11 to
    // 10, placing the first at once would make the lookup in slot 11 meet the wrong name and start
    // a new entry.
    std::vector<std::pair<int, Entry*>> moves;
    for (const Json& m : list(e, "moved")) {
      Entry* c = who(member(m, "from"));
      const std::optional<ReportName> to = nameOf(member(m, "to"));
      if (c && to) moves.push_back({to->slot, c});
    }
    // Removed slots are freed before the movers are placed; done afterwards, this would drop a
    // mover that took a freed slot. Only the slot is forgotten, the figures stay in `entries_`.
    for (const Json& ref : list(e, "removed"))
      if (const auto n = nameOf(ref)) bySlot_.erase(n->slot);
    // Movers lose their old slots before any new one is set, so a vacated slot no longer leads to
    // the one who left it.
    for (const auto& [slot, c] : moves)
      for (auto it = bySlot_.begin(); it != bySlot_.end();)
        it = it->second == c ? bySlot_.erase(it) : std::next(it);
    for (const auto& [slot, c] : moves) {
      bySlot_[slot] = c;
      ReportName& n = c->figures.who;
      // The slot and the id change together, so the report names the monster by its last place.
      n.slot = slot;
      n.id = std::string(1, idFromSlot(slot));
    }
  }

  FightReport& report_;
  // Owns the entries; `bySlot_` only points into it. Entries are added at the end and not erased,
  // or those pointers would dangle.
  std::deque<Entry> entries_;
  std::map<int, Entry*> bySlot_;
};

struct Line {
  int number;
  Json event;
  bool undone = false;
};

}  // namespace

// An undo comes after the events it takes back, so nothing can be tallied until every line has
// been read.
FightReport readFightRecord(std::string_view record, std::string_view fileName) {
  FightReport report;
  report.source = std::string(fileName);
  const std::string file(fileName);
  const auto warn = [&](int line, const std::string& what) {
    // A broken record gives a warning a line; past a hundred they say little.
    if (report.warnings.size() < 100)
      report.warnings.push_back(file + ":" + std::to_string(line) + ": " + what);
    else if (report.warnings.size() == 100)
      report.warnings.push_back(file + ": more lines left out; not all are named");
  };

  std::vector<Line> lines;
  size_t at = 0;
  int lineNumber = 0;
  while (at < record.size()) {
    // Blank lines are counted although they are skipped, so that a warning's number matches the
    // line in the file.
    ++lineNumber;
    const size_t end = record.find('\n', at);
    if (end == std::string_view::npos) {
      warn(lineNumber, "cut short (no line end): the program stopped while writing it; left out");
      break;
    }
    const std::string_view raw = record.substr(at, end - at);
    at = end + 1;
    if (raw.empty()) continue;
    // With exceptions turned off, a malformed line yields a discarded value, tested next, instead
    // of ending the whole report.
    Json event = Json::parse(raw.begin(), raw.end(), nullptr, false);
    if (event.is_discarded() || !event.is_object()) {
      warn(lineNumber, "not a JSON object; left out");
      continue;
    }
    if (text(event, "type").empty()) {
      warn(lineNumber, "no \"type\"; left out");
      continue;
    }
    if (text(event, "type") == "record") ++report.recordLines;
    // A missing version reads as 0 and gives no warning. A newer one does, but its events are
    // still read.
    if (text(event, "type") == "record" && number(event, "version") > kFightRecordVersion)
      warn(lineNumber, "format version " + std::to_string(number(event, "version")) +
                           " is newer than " + std::to_string(kFightRecordVersion) +
                           ": what this skirmora-data does not know is left out");
    lines.push_back({lineNumber, std::move(event)});
  }
  // Taken before the undo pass, so it includes the events later marked undone and the undo lines
  // themselves.
  report.events = static_cast<int>(lines.size());

  // Undo RND takes back the round it names and everything after its start.
  std::vector<size_t> liveStarts;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string type = text(lines[i].event, "type");
    if (type == "round_start") {
      liveStarts.push_back(i);
      continue;
    }
    if (type != "undo") continue;
    const int round = number(lines[i].event, "round");
    // Searched from the end, so the latest play of a repeated round is found. With rounds 1, 2 and
    // 3 begun, an undo of 2 drops the start of 3, stops at 2 and marks everything from there on.
    while (!liveStarts.empty() && number(lines[liveStarts.back()].event, "round") != round)
      liveStarts.pop_back();
    if (liveStarts.empty()) {
      warn(lines[i].number,
           "Undo RND " + std::to_string(round) + " with no such round before it; left as it is");
      continue;
    }
    UndoneRound undone{round, 0};
    for (size_t k = liveStarts.back(); k < i; ++k) {
      // Events an earlier undo took back are not counted a second time.
      if (lines[k].undone) continue;
      lines[k].undone = true;
      ++undone.events;
    }
    liveStarts.pop_back();
    // Marks the undo itself, so that a later undo reaching further back does not count it among
    // its events.
    lines[i].undone = true;
    report.undone.push_back(undone);
  }

  Tally tally(report);
  for (const Line& l : lines)
    if (!l.undone) tally.take(l.event);
  tally.finish();
  return report;
}

bool looksLikeRecord(const FightReport& report) { return report.recordLines > 0; }

namespace {

// A name from the record (UTF-8, as JSON reads it) or a file name (any
// bytes) fit for its output. For a terminal (`asciiOnly`) every character
// outside printable ASCII becomes an escape: one below 256 as \xNN, which
// gives a name the very escapes the battle log gives its bytes, any other
// as \uXXXX. For a page only the control characters (C0, DEL, C1) are
// escaped. In both, a byte that is no UTF-8 is \xNN, itself: an overlong
// form or a surrogate is not read as the code it would stand for.
std::string cleanText(const std::string& s, bool asciiOnly) {
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    // Length 0 means no valid sequence starts here. That one byte is escaped alone and reading
    // resumes at the next, so a stray byte does not swallow the good text after it.
    const size_t length = utf8SequenceLength(s, i);
    if (length == 0) {
      out += formatText("\\x%02X", static_cast<unsigned char>(s[i]));
      ++i;
      continue;
    }
    const char32_t code = utf8CodePoint(s, i, length);
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    if (control || (asciiOnly && code >= 0x80))
      out += code < 0x100 ? formatText("\\x%02X", static_cast<unsigned>(code))
                          : formatText("\\u%04X", static_cast<unsigned>(code));
    else
      out.append(s, i, length);
    i += length;
  }
  return out;
}

// A long line broken at blanks to fit 79 columns, the rest indented.
std::string wrapped(const std::string& line) {
  constexpr size_t kWidth = 79;
  constexpr const char* kIndent = "    ";
  std::string out;
  size_t start = 0;
  bool first = true;
  while (start < line.size()) {
    // Later lines have 75 columns of their own, which with the indent of 4 makes 79 again.
    const size_t room = first ? kWidth : kWidth - 4;
    size_t end = line.size();
    if (end - start > room) {
      // Between two names where one ends in time, else at any blank.
      const size_t comma = line.rfind(", ", start + room - 1);
      // The comma stays at the end of the line and the blank after it is dropped below. The search
      // starts one column early so that the comma itself still fits.
      end = comma != std::string::npos && comma > start ? comma + 1 : line.rfind(' ', start + room);
      // With no blank to break at, the text is cut at the full width; this also ensures that each
      // turn moves forward.
      if (end == std::string::npos || end <= start) end = std::min(line.size(), start + room);
    }
    out += (first ? "" : kIndent) + line.substr(start, end - start) + "\n";
    start = end < line.size() && line[end] == ' ' ? end + 1 : end;
    first = false;
  }
  return out;
}

// FigureStyle and reportNames take a function of one parameter. A default argument is not part of
// a function's type, so reportNameText cannot be passed directly.
std::string nameText(const ReportName& n) { return reportNameText(n); }

constexpr FigureStyle kTextStyle{nameText, " ", "  ", "-"};

std::string namesText(const std::vector<ReportName>& names) { return reportNames(names, nameText); }

// In the text style this gives "A 1  B 0  C 2  D 0  E 0": the five letters even at zero, "other"
// only when there is something to count.
std::string severities(const SeverityCounts& counts, const FigureStyle& style) {
  std::string out;
  for (size_t k = 0; k < 5; ++k)
    out += formatText("%s%s%s%d", k ? style.severityGap : "", kSeverityNames[k], style.countSpace,
                      counts[k]);
  if (counts[5] != 0)
    out += formatText("%sother%s%d", style.severityGap, style.countSpace, counts[5]);
  return out;
}

std::string hitsText(const std::vector<HitsPoint>& hits) {
  std::string out;
  for (const HitsPoint& p : hits) {
    if (!out.empty()) out += " ";
    out += p.atEnd ? formatText("%d:%d", p.round, p.hits) : formatText("start:%d", p.hits);
  }
  return out;
}

// The ordered kind of JSON writes keys in the order they are set here, so reordering these lines
// changes the output. Names go in raw; dump() does the escaping.
nlohmann::ordered_json nameJson(const ReportName& n) {
  nlohmann::ordered_json j;
  j["slot"] = n.slot;
  j["id"] = n.id;
  j["name"] = n.name;
  return j;
}

nlohmann::ordered_json namesJson(const std::vector<ReportName>& names) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const ReportName& n : names) list.push_back(nameJson(n));
  return list;
}

// Unlike the text, this writes "other" even when it is 0, so a reader finds the same six keys each
// time.
nlohmann::ordered_json severitiesJson(const SeverityCounts& counts) {
  nlohmann::ordered_json j;
  for (size_t k = 0; k < counts.size(); ++k) j[kSeverityNames[k]] = counts[k];
  return j;
}

}  // namespace

std::string reportCleanText(const std::string& text, bool asciiOnly) {
  return cleanText(text, asciiOnly);
}

std::string reportNameText(const ReportName& n, bool asciiOnly) {
  const std::string name = cleanText(n.name, asciiOnly);
  // A party member is written by name alone even when the record gave an id.
  const bool monster = n.slot >= kFirstMonsterSlot;
  return monster && !n.id.empty() ? "(" + cleanText(n.id, asciiOnly) + ") " + name : name;
}

std::string reportNames(const std::vector<ReportName>& names,
                        std::string (*name)(const ReportName&)) {
  std::string out;
  for (const ReportName& n : names) {
    if (!out.empty()) out += ", ";
    out += name(n);
  }
  return out;
}

std::vector<FigureRow> figureRows(const CombatantFigures& c, const FigureStyle& style) {
  std::string kills = std::to_string(c.kills);
  // The number comes from `kills`, the names from `killed`, as in "2 ((A) Grisk, (B) Snag)"; the
  // style's own function escapes each name for its output.
  if (!c.killed.empty()) kills += " (" + reportNames(c.killed, style.name) + ")";
  std::vector<FigureRow> rows = {
      {"attacks", "attacks made", std::to_string(c.attacks)},
      {"hitsDealt", "hits dealt", std::to_string(c.hitsDealt)},
      {"hitsTaken", "hits taken", std::to_string(c.hitsTaken)},
      {"bled", "hits bled", std::to_string(c.bled)},
      {"criticalsDealt", "criticals dealt", severities(c.critsDealt, style)},
      {"criticalsTaken", "criticals taken", severities(c.critsTaken, style)},
      {"kills", "kills", kills},
      {"roundsStunned", "rounds stunned", std::to_string(c.roundsStunned)},
      {"roundsDown", "rounds down", std::to_string(c.roundsDown)},
      {"spellsCast", "spells cast", std::to_string(c.spells)},
      {"experience", "experience", c.experience ? std::to_string(*c.experience) : style.missing},
  };
  // Tests whether a round was recorded, not its value, so a fall in round 0 would be listed too.
  if (c.fellInRound)
    rows.push_back({"fellInRound", "fell in round", std::to_string(*c.fellInRound)});
  return rows;
}

std::string reportText(const FightReport& report) {
  std::string out = "Fight report of " + cleanText(report.source, true) + ": ";
  out += formatText("%zu round%s", report.rounds.size(), report.rounds.size() == 1 ? "" : "s");
  if (!report.mode.empty()) out += ", " + cleanText(report.mode, true) + " mode";
  out += "\n\n";
  for (const RoundSummary& r : report.rounds) {
    std::string line = formatText("Round %d: acted ", r.round);
    line += r.acted.empty() ? "nobody" : namesText(r.acted);
    line += "; fell " + (r.fell.empty() ? std::string("none") : namesText(r.fell));
    if (!r.ended) line += " (the round has no end in the record)";
    // Only the round lines are wrapped, since their lists of names can grow long; the rows of
    // figures below stay on one line each.
    out += wrapped(line);
  }
  for (const UndoneRound& u : report.undone)
    out += formatText("Round %d was taken back (Undo RND): its %d events are left out\n", u.round,
                      u.events);
  for (const CombatantFigures& c : report.combatants) {
    out += "\n" + reportNameText(c.who) + "\n";
    const auto row = [&out](const char* label, const std::string& value) {
      out += formatText("  %-18s %s\n", label, value.c_str());
    };
    for (const FigureRow& r : figureRows(c, kTextStyle)) row(r.label, r.value);
    // Added here because figureRows leaves out the course of the hits. It reads like "start:40
    // 1:33 2:20 (of 45)".
    row("hits by round", hitsText(c.hits) + formatText(" (of %d)", c.maxHits));
  }
  return out;
}

std::string reportJson(const FightReport& report) {
  using OJson = nlohmann::ordered_json;
  OJson j;
  j["record"] = report.source;
  j["warnings"] = report.warnings;
  j["events"] = report.events;
  j["mode"] = report.mode;
  OJson rounds = OJson::array();
  for (const RoundSummary& r : report.rounds) {
    OJson round;
    round["round"] = r.round;
    round["acted"] = namesJson(r.acted);
    round["fell"] = namesJson(r.fell);
    round["ended"] = r.ended;
    rounds.push_back(round);
  }
  j["rounds"] = rounds;
  OJson undone = OJson::array();
  for (const UndoneRound& u : report.undone) {
    OJson one;
    one["round"] = u.round;
    one["events"] = u.events;
    undone.push_back(one);
  }
  j["undone"] = undone;
  OJson combatants = OJson::array();
  for (const CombatantFigures& c : report.combatants) {
    // Starts from the name object, so slot, id and name stand beside the figures rather than
    // nested under a key.
    OJson one = nameJson(c.who);
    one["attacks"] = c.attacks;
    one["hitsDealt"] = c.hitsDealt;
    one["hitsTaken"] = c.hitsTaken;
    one["bled"] = c.bled;
    one["criticalsDealt"] = severitiesJson(c.critsDealt);
    one["criticalsTaken"] = severitiesJson(c.critsTaken);
    one["kills"] = c.kills;
    one["killed"] = namesJson(c.killed);
    one["roundsStunned"] = c.roundsStunned;
    one["roundsDown"] = c.roundsDown;
    one["spellsCast"] = c.spells;
    // Null tells "never calculated" from an experience of 0; the next figure does the same for one
    // who never fell.
    one["experience"] = c.experience ? OJson(*c.experience) : OJson(nullptr);
    one["fellInRound"] = c.fellInRound ? OJson(*c.fellInRound) : OJson(nullptr);
    one["maxHits"] = c.maxHits;
    OJson hits = OJson::array();
    for (const HitsPoint& p : c.hits) {
      OJson point;
      point["round"] = p.round;
      point["at"] = p.atEnd ? "end" : "start";
      point["hits"] = p.hits;
      hits.push_back(point);
    }
    one["hitsByRound"] = hits;
    combatants.push_back(one);
  }
  j["combatants"] = combatants;
  return j.dump(2, ' ', true, OJson::error_handler_t::replace) + "\n";
}
