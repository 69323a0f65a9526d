/*
 * Turns the steps of a fight into JSON text, one object to a line. Most of the exported builders
 * open an object with start, fill it from the rosters, state or record they are given, and return
 * it through line; roundOrder and attackParts work earlier and gather figures that roundStart and
 * action print later. No state is kept here between calls and the inputs are read through const
 * references. What a line says therefore depends on when it is built: hits and stun are those the
 * roster holds at that moment. A field that does not apply is either left out or written as null.
 */
#include "round/fight_events.h"

#include <nlohmann/json.hpp>

#include "model/format_text.h"
#include "round/sequence.h"

namespace events {

namespace {

using Json = nlohmann::ordered_json;

// Record bytes as JSON text. Names typed in UTF-8 stay as they are; any
// other byte string is read as Latin-1, so that no byte is lost and the
// line is always valid JSON. Control bytes come out as JSON's \u escapes.
std::string jsonText(const std::string& bytes) {
  // Walks the string one UTF-8 sequence at a time and stops at the first byte that starts no valid
  // sequence. The choice of encoding is then made for the whole string, so one bad byte also sends
  // the valid sequences before it through the Latin-1 branch.
  size_t valid = 0;
  while (valid < bytes.size()) {
    const size_t length = utf8SequenceLength(bytes, valid);
    if (length == 0) break;
    valid += length;
  }
  if (valid == bytes.size()) return bytes;
  std::string out;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out += ch;
    } else {
      // Latin-1 codes equal the first 256 Unicode code points, so two UTF-8 bytes are enough. For
      // 0xE9 the top two bits give 0xC0 | 3 = 0xC3 and the low six give 0x80 | 0x29 = 0xA9.
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

// The indent of -1 keeps the object on one line, and the last argument escapes non-ASCII
// characters, so the text returned is plain ASCII. With its default error handling dump throws on
// invalid UTF-8, which is why text from the records has to pass through jsonText first.
std::string line(const Json& j) { return j.dump(-1, ' ', true); }

// The string around the character matters: the library would store a bare char as a number.
Json idText(int slot) { return std::string(1, idFromSlot(slot)); }

// Names a combatant for the other builders. A slot outside the roster yields its number alone, for
// instance {"slot": -1}, so the roster is not indexed with it.
Json ref(const Roster& roster, int slot) {
  Json j;
  if (!isRosterSlot(slot)) {
    j["slot"] = slot;
    return j;
  }
  j["slot"] = slot;
  j["id"] = idText(slot);
  j["name"] = jsonText(fieldText(roster[slot].name));
  return j;
}

// A zero byte means no letter and becomes null. Other bytes go through jsonText because a single
// byte from 0x80 up is not valid UTF-8.
Json letter(char c) {
  if (c == 0) return nullptr;
  return jsonText(std::string(1, c));
}

// Unlike ref, this reads the roster without a range check, so callers must pass a real roster
// slot.
Json hitsOf(const Roster& roster, int slot) {
  Json j = ref(roster, slot);
  j["hits"] = roster[slot].curHits;
  j["maxHits"] = roster[slot].maxHits;
  return j;
}

// Both ends are inclusive. Starting from Json::array() makes a range with no combatants come out
// as [] and not null.
Json rosterHits(const Roster& roster, int first, int last) {
  Json list = Json::array();
  for (int slot = first; slot <= last; ++slot)
    if (!isEmpty(roster, slot)) list.push_back(hitsOf(roster, slot));
  return list;
}

// The ordered JSON type keeps keys in the order they are added, so calling this before anything
// else is what puts type and round at the front of the line.
Json start(const char* type, int round) {
  Json j;
  j["type"] = type;
  j["round"] = round;
  return j;
}

// Used for the main result and for its secondary part, so both have the same keys. Just the first
// character of critLetter is written.
Json valuesJson(const ResultValues& v) {
  Json j;
  j["hits"] = v.hits;
  j["activityPenalty"] = v.activityPenalty;
  j["bleeding"] = v.bleeding;
  j["stun"] = v.stun;
  j["critLetter"] = letter(v.critLetter[0]);
  j["critRoll"] = v.critRoll;
  return j;
}

// Null tells a reader that no row was found, which a pair of zeros could not do.
Json rowJson(bool found, int16_t low, int16_t high) {
  if (!found) return nullptr;
  return Json::array({low, high});
}

// Keeps the total as typed beside the total in the result, since the two can differ. The table and
// row keys are present even when null, while cap, missingTable and the refused and fumble flags
// appear when they are set.
Json lookupJson(const AttackTotalOutcome& out, const AttackResult& result, const ActionRecord& r) {
  Json j;
  j["typedTotal"] = out.typedTotal;
  j["total"] = result.attackTotal;
  if (out.cap != 0) j["cap"] = out.cap;
  j["table"] = out.table.empty() ? Json(nullptr) : Json(out.table);
  if (!out.missingTable.empty()) j["missingTable"] = out.missingTable;
  j["row"] = rowJson(out.rowFound, out.rowLow, out.rowHigh);
  if (out.rowFound) {
    j["rowHits"] = out.rowHits;
    j["rowCrit"] = letter(out.rowCrit);
  }
  if (out.refused) j["refused"] = true;
  if (out.fumble) j["fumble"] = true;
  if (r.hasSpell && out.status == 1) {
    if (out.baseSpellLine) j["baseRRAfter"] = r.spell.baseRRAfter;
    // The roll and its outcome are written together and just when a roll was made, so a missing
    // resistance object means no roll and not a failed one.
    if (out.resistanceRolled) {
      Json rr;
      rr["roll"] = out.resistanceRoll;
      rr["outcome"] = out.resisted ? "resists" : "fails";
      j["resistance"] = rr;
    }
  }
  return j;
}

// Describes one critical look-up; action calls it for each entry of its list. The typed and
// adjusted rolls are both kept, and a non-zero armourAdjustment is shown between them.
Json criticalJson(const CritOutcome& c) {
  Json j;
  j["pass"] = c.secondaryPass ? "secondary" : "primary";
  j["table"] = c.table;
  j["loaded"] = c.tableLoaded;
  j["severity"] = letter(c.severity);
  j["roll"] = c.typedRoll;
  if (c.armourAdjustment != 0) j["armourAdjustment"] = c.armourAdjustment;
  j["adjustedRoll"] = c.adjustedRoll;
  j["row"] = rowJson(c.rowFound, c.rowLow, c.rowHigh);
  j["hits"] = c.hits;
  j["activityPenalty"] = c.activityPenalty;
  j["bleeding"] = c.bleeding;
  j["stun"] = c.stun;
  if (c.maxHitsBeep) j["killingBlow"] = true;
  if (!c.message.empty()) j["message"] = jsonText(c.message);
  return j;
}

Json attackJson(const AttackParts& p) {
  Json j;
  j["curOb"] = p.curOb;
  j["addOb"] = p.addOb;
  j["split"] = p.split;
  j["ob"] = p.ob;
  j["obModifiers"] = p.obModifiers;
  j["actPen"] = p.actPen;
  j["db"] = p.db;
  j["dbText"] = p.dbText;
  j["shield"] = p.shield;
  j["parry"] = p.parry;
  j["dbModifiers"] = p.dbModifiers;
  j["attackers"] = p.attackers;
  // Null marks an attack for which no roll was recorded, so it cannot be mistaken for a roll of 0.
  j["roll"] = p.rolled ? Json(p.roll) : Json(nullptr);
  j["adjustment"] = p.adjustment;
  return j;
}

Json maneuverJson(const ManeuverParts& m, bool staticManeuver) {
  Json j;
  // Without the form there is just the typed difficulty, so the object ends here, with no rolls
  // and no succeeded key. A reader must not take the absence of succeeded as a failure.
  if (!m.byForm) {
    j["difficulty"] = m.difficulty;
    return j;
  }
  if (staticManeuver) j["skill"] = letter(m.form.smAction[0]);
  j["mods"] = m.form.mods;
  j["difficultyIndex"] = difficultyIndex(m.form.mods);
  Json rolls = Json::array();
  for (const ManeuverRollRecord& r : m.rolls) {
    Json roll;
    roll["typed"] = r.typed;
    roll["modifiers"] = r.modifiers;
    roll["actPen"] = r.actPen;
    if (staticManeuver) {
      roll["mods"] = r.mods;
      roll["skill"] = r.skill;
    }
    roll["result"] = r.result;
    if (!r.message.empty()) roll["message"] = r.message;
    rolls.push_back(roll);
  }
  j["rolls"] = rolls;
  // The form's final value stands apart from the results in the list above, and the band of a
  // static maneuver is worked out from this value, not from any single roll.
  j["result"] = m.form.roll;
  if (staticManeuver) j["band"] = smCodeName(staticBand(m.form.roll));
  j["succeeded"] = m.succeeded;
  return j;
}

}  // namespace

std::vector<OrderEntry> roundOrder(const Roster& roster, const CombatState& state,
                                   const SystemConfig& config) {
  std::vector<OrderEntry> order;
  // Positions are read from the highest down to 0, and those holding no roster slot, such as -1,
  // are skipped. With slot 4 at position 7 and slot 12 at position 2, slot 4 is listed first. The
  // initiative key comes from the roster passed in, which in phase mode is the working copy.
  const auto take = [&order](const Roster& r, const CombatState& s, int phase) {
    for (int p = kOrderPositions - 1; p >= 0; --p) {
      const int slot = s.roundOrder[static_cast<size_t>(p)];
      if (isRosterSlot(slot)) order.push_back({slot, phase, r[slot].curInit});
    }
  };
  if (config.useInitiatives == 1) {
    take(roster, state, 0);
    return order;
  }
  // Each phase gets fresh copies because buildSequence may change the roster and state it is
  // given; reusing them would let one phase affect the next. A phase for which it returns false
  // adds no entries.
  for (int phase = 1; phase <= 9; ++phase) {
    Roster r = roster;
    CombatState s = state;
    if (buildSequence(r, s, config, phase)) take(r, s, phase);
  }
  return order;
}

std::string roundStart(const Roster& roster, const CombatState& state, const SystemConfig& config,
                       const std::vector<OrderEntry>& order, const std::vector<int>& leftOut) {
  Json j = start("round_start", state.roundNumber);
  const bool initiative = config.useInitiatives == 1;
  j["mode"] = initiative ? "initiative" : "phase";
  Json list = Json::array();
  for (const OrderEntry& e : order) {
    Json entry = ref(roster, e.slot);
    entry["action"] = jsonText(fieldText(roster[e.slot].action));
    entry["targets"] = jsonText(fieldText(roster[e.slot].targets));
    // An entry carries one ordering value, matching the mode written above: the initiative key, or
    // the phase number.
    if (initiative)
      entry["initiative"] = e.key;
    else
      entry["phase"] = e.phase;
    list.push_back(entry);
  }
  j["order"] = list;
  // The key is left out when nobody is left out, so a reader should take its absence as an empty
  // list.
  if (!leftOut.empty()) {
    Json out = Json::array();
    for (const int slot : leftOut) out.push_back(ref(roster, slot));
    j["leftOut"] = out;
  }
  j["combatants"] = rosterHits(roster, 0, kSlotCount - 1);
  return line(j);
}

const char* statusOf(const Combatant& c) {
  if (c.curHits < 1) return "dead";
  if (c.stunned > 0) return "stunned";
  if (c.action[0] == 'I') return "down";
  return "acting";
}

std::string roundEnd(const Roster& before, const Roster& after, int round) {
  Json j = start("round_end", round);
  Json list = Json::array();
  // The two rosters are matched by slot number, so nothing may be moved between slots from one to
  // the other. Whether a slot is listed is decided by the later roster.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (isEmpty(after, slot)) continue;
    const Combatant& c = after[slot];
    Json entry = hitsOf(after, slot);
    entry["bled"] = before[slot].bleeding;
    entry["bleeding"] = c.bleeding;
    entry["stunned"] = c.stunned;
    entry["actPen"] = c.actPen;
    entry["curOb"] = c.curOb;
    entry["curDb"] = c.curDb;
    entry["action"] = jsonText(fieldText(c.action));
    entry["status"] = statusOf(c);
    list.push_back(entry);
  }
  j["combatants"] = list;
  return line(j);
}

// The figures in f must belong to this attacker and target, because the rest is read from their
// records here. The A modifiers are summed for the attacker and the D modifiers for the target.
AttackParts attackParts(const Roster& roster, const CombatState& state, int a, int t, int n,
                        const AttackFigures& f) {
  AttackParts p;
  const Combatant& attacker = roster[a];
  const Combatant& target = roster[t];
  p.curOb = attacker.curOb;
  p.addOb = attacker.addOb;
  // A count of zero or less is recorded as a split of 1, so the record never shows a division
  // among no targets.
  p.split = n > 0 ? n : 1;
  p.ob = f.ob;
  p.obModifiers = modifierSum(state, 'A', a);
  p.actPen = attacker.actPen;
  p.db = f.db;
  p.dbText = f.dbText;
  p.shield = target.roundShieldDb;
  p.parry = f.parry;
  p.dbModifiers = modifierSum(state, 'D', t);
  p.attackers = target.attackersThisRound;
  // Just a monster's roll counts as rolled. The value is copied either way, but attackJson writes
  // null for other attackers.
  p.rolled = isMonster(a);
  p.roll = f.roll;
  p.adjustment = f.adjustment;
  return p;
}

const char* kindName(ActionKind kind) {
  switch (kind) {
    case ActionKind::Spell:
      return "spell";
    case ActionKind::Missile:
      return "missile";
    case ActionKind::Thrown:
      return "thrown";
    case ActionKind::Maneuver:
      return "maneuver";
    case ActionKind::Melee:
      return "melee";
    case ActionKind::Move:
      return "move";
    case ActionKind::StaticManeuver:
      // action compares the record's word with this exact text to choose the static form of a
      // maneuver, so the two must change together.
      return "static_maneuver";
    case ActionKind::Special:
      return "special";
    case ActionKind::Aftermath:
      break;
  }
  return "none";
}

// The flags in the record decide which parts appear, and a part whose flag is off is left out even
// if its fields hold values. The actor's record is read directly, so the actor must be a roster
// slot; the target goes through ref alone and may lie outside the roster.
std::string action(const Roster& roster, const ActionRecord& r) {
  Json j = start("action", r.round);
  if (r.phase != 0) j["phase"] = r.phase;
  j["what"] = r.what;
  j["actor"] = ref(roster, r.actor);
  j["target"] = ref(roster, r.target);
  j["code"] = jsonText(fieldText(roster[r.actor].action));
  j["targets"] = jsonText(fieldText(roster[r.actor].targets));
  if (r.hasSpell) {
    Json s;
    s["charges"] = r.spell.charges;
    s["baseRR"] = r.spell.baseRR;
    s["resistanceModifiers"] = r.spell.resistanceModifiers;
    s["spellLevel"] = r.spell.spellLevel;
    s["first"] = r.spell.first;
    j["spell"] = s;
  }
  if (r.hasAttack) j["attack"] = attackJson(r.attack);
  if (r.tables && r.lookups.attack) j["lookup"] = lookupJson(*r.lookups.attack, r.result, r);
  // A table attack without critical look-ups has no criticals key, rather than an empty list.
  if (r.tables && !r.lookups.criticals.empty()) {
    Json list = Json::array();
    for (const CritOutcome& c : r.lookups.criticals) list.push_back(criticalJson(c));
    j["criticals"] = list;
  }
  if (r.hasResult) {
    Json result = valuesJson(r.result);
    if (r.tables && r.result.secondaryActive != 0)
      result["secondary"] = valuesJson(r.result.secondary);
    j["result"] = result;
  }
  // what is a C string, so it is wrapped in std::string to compare the text and not the pointers.
  if (r.hasManeuver)
    j["maneuver"] = maneuverJson(r.maneuver, std::string(r.what) == "static_maneuver");
  if (r.award != 0) j["award"] = r.award;
  return line(j);
}

// Has to be called after the result has been applied, since "after" is read from the roster. The
// roster no longer holds the earlier value by then, so the caller saves it and passes it in. A
// target going from 20 to 13 hits needs hitsBefore = 20.
std::string hitsApplied(const Roster& roster, int round, int a, int t, const AttackResult& result,
                        int16_t hitsBefore) {
  Json j = start("hits", round);
  j["by"] = ref(roster, a);
  j["target"] = ref(roster, t);
  j["hits"] = result.hits;
  j["before"] = hitsBefore;
  j["after"] = roster[t].curHits;
  j["activityPenalty"] = result.activityPenalty;
  j["bleeding"] = result.bleeding;
  j["stun"] = result.stun;
  return line(j);
}

// rounds is the amount taken this time, while stunned is read from the roster and so includes it
// just if the stun has already been added.
std::string stunTaken(const Roster& roster, int round, int a, int t, int16_t rounds) {
  Json j = start("stun", round);
  j["by"] = ref(roster, a);
  j["target"] = ref(roster, t);
  j["rounds"] = rounds;
  j["stunned"] = roster[t].stunned;
  return line(j);
}

std::string death(const Roster& roster, int round, int a, int t) {
  Json j = start("death", round);
  j["target"] = ref(roster, t);
  j["by"] = ref(roster, a);
  j["hits"] = roster[t].curHits;
  return line(j);
}

std::string killCredited(const Roster& roster, int round, int a, int t, bool listed) {
  Json j = start("kill", round);
  j["killer"] = ref(roster, a);
  j["victim"] = ref(roster, t);
  j["listed"] = listed;
  return line(j);
}

std::string triggerDue(int round, const std::string& description) {
  Json j = start("trigger", round);
  j["description"] = jsonText(description);
  return line(j);
}

namespace {

// Shared by modifierStart and load, so a modifier has the same keys in both events.
Json modifierJson(const Modifier& m) {
  Json j;
  j["types"] = jsonText(fieldText(m.types));
  j["ids"] = jsonText(fieldText(m.ids));
  j["bonus"] = m.bonus;
  j["rounds"] = m.rounds;
  return j;
}

}  // namespace

std::string modifierStart(const CombatState& state, int index) {
  Json j = start("modifier_start", state.roundNumber);
  j["index"] = index;
  const Json m = modifierJson(state.modifiers[static_cast<size_t>(index)]);
  // Copies the fields into the event itself rather than nesting them, so types and ids stand
  // beside index, as types and ids do in modifier_end. The index counts from 0 and must be within
  // the modifiers array.
  for (const auto& [key, value] : m.items()) j[key] = value;
  return line(j);
}

std::string modifierEnd(int round, const ExpiredModifier& m) {
  Json j = start("modifier_end", round);
  j["types"] = jsonText(m.types);
  j["ids"] = jsonText(m.ids);
  j["bonus"] = m.bonus;
  return line(j);
}

std::string opportunityStart(const Roster& roster, int round, const std::vector<int>& started) {
  Json j = start("opportunity_start", round);
  Json list = Json::array();
  for (const int slot : started) {
    Json entry = ref(roster, slot);
    entry["action"] = jsonText(fieldText(roster[slot].action));
    entry["targets"] = jsonText(fieldText(roster[slot].targets));
    list.push_back(entry);
  }
  j["started"] = list;
  return line(j);
}

// Built without start, so the line has no round. Names come from roster, while the points held
// afterwards come from the separate after roster; a null pointer there leaves xpPoints out.
std::string experience(const Roster& roster, const char* how, double multiplier,
                       const CalculatorReport& report, const Roster* after, bool cleared) {
  Json j;
  j["type"] = "experience";
  j["how"] = how;
  j["multiplier"] = multiplier;
  Json members = Json::array();
  for (const CalculatorLine& l : report.lines) {
    Json m;
    m["member"] = ref(roster, l.slot);
    m["points"] = l.points;
    Json items = Json::array();
    for (const CalculatorItem& item : l.items) {
      Json i;
      // The report names an opponent by ID, so it is turned back into a slot before ref can look
      // up the name.
      i["opponent"] = ref(roster, slotFromId(item.opponentId));
      // A kill item is flagged without a value of its own; the kill values stand in the separate
      // kills list, by killer.
      if (item.kill)
        i["kill"] = true;
      else
        i["value"] = item.value;
      items.push_back(i);
    }
    m["items"] = items;
    m["total"] = l.total;
    if (after) m["xpPoints"] = (*after)[l.slot].xpPoints;
    members.push_back(m);
  }
  j["members"] = members;
  Json kills = Json::array();
  for (const KillLine& k : report.kills) {
    Json kill;
    kill["killer"] = ref(roster, k.killerSlot);
    kill["points"] = k.points;
    kills.push_back(kill);
  }
  j["kills"] = kills;
  j["grandTotal"] = report.grandTotal;
  if (cleared) j["cleared"] = true;
  return line(j);
}

std::string quickAdd(const Roster& roster, const std::vector<int>& added, bool cleared) {
  Json j;
  j["type"] = "quick_add";
  j["cleared"] = cleared;
  Json list = Json::array();
  for (const int slot : added) list.push_back(hitsOf(roster, slot));
  j["added"] = list;
  return line(j);
}

// moves is indexed by the old slot and gives the new one, with a negative number for a removed
// monster. If moves[12] is 10, the monster is read from slot 12 of before and slot 10 of after. A
// monster that keeps its slot is in neither list.
std::string clean(const Roster& before, const Roster& after, const SlotMoves& moves) {
  Json j;
  j["type"] = "clean";
  Json moved = Json::array();
  Json removed = Json::array();
  for (int slot = kFirstMonsterSlot; slot <= kLastMonsterSlot; ++slot) {
    if (isEmpty(before, slot)) continue;
    const int to = moves[static_cast<size_t>(slot)];
    if (to < 0) {
      removed.push_back(ref(before, slot));
    } else if (to != slot) {
      Json m;
      m["from"] = ref(before, slot);
      m["to"] = ref(after, to);
      moved.push_back(m);
    }
  }
  j["moved"] = moved;
  j["removed"] = removed;
  return line(j);
}

// The kind picks what follows: one side's combatants for "party" or "monster", and the round
// number with live triggers and modifiers for any other word. The lists show what the roster and
// state hold at the call, so the loaded data must already be in place.
std::string load(const char* kind, const std::string& file, bool whole, bool merge,
                 const Roster& roster, const CombatState& state) {
  Json j;
  j["type"] = "load";
  j["kind"] = kind;
  j["file"] = jsonText(file);
  j["whole"] = whole;
  if (merge) j["merge"] = true;
  const std::string k = kind;
  if (k == "party") {
    j["combatants"] = rosterHits(roster, kFirstPartySlot, kLastPartySlot);
  } else if (k == "monster") {
    j["combatants"] = rosterHits(roster, kFirstMonsterSlot, kLastMonsterSlot);
  } else {
    j["roundNumber"] = state.roundNumber;
    Json triggers = Json::array();
    for (int i = 0; i < kUsedTriggers; ++i) {
      const Trigger& t = state.triggers[static_cast<size_t>(i)];
      // Triggers with no rounds left are skipped, but the index stays that of the array: live
      // records at 0 and 3 are written with indexes 0 and 3, not 0 and 1.
      if (t.roundsLeft <= 0) continue;
      Json entry;
      entry["index"] = i;
      entry["description"] = jsonText(fieldText(t.description));
      entry["roundsLeft"] = t.roundsLeft;
      triggers.push_back(entry);
    }
    j["triggers"] = triggers;
    Json modifiers = Json::array();
    for (int i = 0; i < kUsedModifiers; ++i) {
      const Modifier& m = state.modifiers[static_cast<size_t>(i)];
      if (m.rounds <= 0) continue;
      Json entry;
      entry["index"] = i;
      const Json fields = modifierJson(m);
      for (const auto& [key, value] : fields.items()) entry[key] = value;
      modifiers.push_back(entry);
    }
    j["modifiers"] = modifiers;
  }
  return line(j);
}

std::string undo(int round) { return line(start("undo", round)); }

std::string resume(int round) { return line(start("resume", round)); }

}  // namespace events
