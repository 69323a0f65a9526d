/*
 * Turns a maneuver's roll into its outcome, its experience and its text. For the result form,
 * applyManeuverRoll changes form.roll in place, by skill and result band for a static maneuver or
 * through the MM table for a moving one. creditManeuverResult has to run after it, because it
 * judges success from that changed roll. The tool goes through staticToolText instead, which takes
 * its dice as a function and leaves the form untouched. Both paths share staticBand, the skill
 * lookups and the text tables indexed by group and code.
 */
#include "rules/maneuver.h"

#include <array>

#include "model/format_text.h"

namespace {

// The numbers of SmCode and SmGroup enumerators. They size the text tables below, so a new
// enumerator needs a higher count and matching entries in those tables.
constexpr int kCodes = 7;
constexpr int kGroups = 4;

// Rows by group (Perception/Tracking, Influence, Read Runes/Use Items,
// Disarm Trap/Pick Locks), columns by code B AF F PS NS S AS.
constexpr std::array<std::array<const char*, kCodes>, kGroups> kResultMessages = {{
    {"Msg : Get invalid information", "Msg : Fail ... auto failure next 10 mins",
     "Msg : Nothing to be gathered, wait 1 day",
     "Msg : Some info, unaware missed something. Wait 1 hr",
     "Msg : Some info, aware missed something. 3 rnds", "Msg : You gain all of the information",
     "Msg : You're aware of everything"},
    {"Msg : Do opposite, fail future attempts", "Msg : Rejection. Influ fail for next hour",
     "Msg : Failure. Wait 1 day", "Msg : They're listening ... keep going",
     "Msg : Keep talking with a +20 bonus", "Msg : Yep .. got them",
     "Msg : Got them ... +50 on that group"},
    {"Msg : Spell directed at you,never use this", "Msg : Auto fail on this, 50% of activation",
     "Msg : Nope, wait until next level", "Msg : Nope. Wait 1 week but know # spells",
     "Msg : 24 hrs, +10 bonus, know # spells", "Msg : Learn ONE ability ... go for it",
     "Msg : Learn ALL abilities ... go for it"},
    {"Msg : Trap set off, lockpick broken in lock", "Msg : 50% trap set off, auto fail on this",
     "Msg : Nope, wait 24 hrs", "Msg : Wait 10 mins and try again",
     "Msg : Almost ... wait 2 rnds with +5", "Msg : Got it ... +50 on this",
     "Msg : WOW ... +10 on similar ones"},
}};

// Same layout as kResultMessages, so rows and columns of the two must be reordered together. Each
// line carries its own newline because staticToolText appends them with nothing in between.
constexpr std::array<std::array<const char*, kCodes>, kGroups> kMeaningLines = {{
    {"  B  = Get invalid information .. go away\n",
     "  AF = Failure ... automatic failure for next 10 mins\n",
     "  F  = No information to be gathered, wait 1 day\n",
     "  PS = Some information, you're unaware you missed something. Wait 1 hr\n",
     "  NS = Some information, you're aware you missed something. Wait 3 rnds\n",
     "  S  = You gain all of the information\n", "  AS = You're aware of everything\n"},
    {"  B  = They do the opposite, you'll fail future attempts\n",
     "  AF = Rejection. Influence attempts fail for next hour\n", "  F  = Failure. Wait 1 day\n",
     "  PS = They're listening ... keep going\n", "  NS = Keep talking with a +20 bonus\n",
     "  S  = Yep .. got them\n", "  AS = Got them ... +50 on influencing that group again\n"},
    {"  B  = Spells/abilities directed at you. You'll never use this again\n",
     "  AF = You'll automatically fail on this one, 50% of a spell activation\n",
     "  F  = Nope, wait until next level\n",
     "  PS = Can't use it. Wait 1 week but you know how many it contains\n",
     "  NS = Wait 24 hrs, +10 bonus, know how many it contains\n",
     "  S  = Learn ONE spell/ability ... go for it\n",
     "  AS = Learn ALL spells/abilities ... go for it\n"},
    {"  B  = Traps set off, lockpick broken in lock\n",
     "  AF = 50% chance traps set off, you'll automatically fail on this\n",
     "  F  = Nope, wait 24 hrs\n", "  PS = Wait 10 mins and try again\n",
     "  NS = Almost ... wait 2 rnds with +5\n", "  S  = Got it ... +50 on this\n",
     "  AS = WOW ... +10 on similar ones\n"},
}};

constexpr std::array<const char*, kCodes> kCodeNames = {"B", "AF", "F", "PS", "NS", "S", "AS"};

// An enumerator's value is its position in the tables, so the tables must follow the declaration
// order of SmCode and SmGroup.
size_t index(SmCode code) { return static_cast<size_t>(code); }
size_t index(SmGroup group) { return static_cast<size_t>(group); }

std::string nameText(const Combatant& c) { return fieldText(c.name); }

}  // namespace

// Ten points of modifier make one step: 0 gives 10 - 70 / 10 = 3. The two hardest listed modifiers
// skip steps and are pulled down: -50 comes out as 8 and becomes 7, -70 comes out as 10 and
// becomes 8. A -40 gives 7 directly and so shares a column with -50. The division truncates, so 5
// counts like 0, since 75 / 10 is 7.
int difficultyIndex(int16_t mods) {
  int d = 10 - (mods + 70) / 10;
  if (d == 8)
    d = 7;
  else if (d == 10)
    d = 8;
  return d;
}

int maneuverAward(int d) { return 5 * (d ^ 2); }

// The static limit is the top of band F, so 76, the first total of PS, already succeeds. For a
// moving maneuver `roll` has to be the percentage from the table, not the number rolled.
bool maneuverSucceeded(bool staticManeuver, int16_t roll) {
  return staticManeuver ? roll > 75 : roll >= 100;
}

// Nothing here marks the award as given, so a second call on the same successful form adds it
// again.
void creditManeuverResult(Roster& roster, int slot, bool staticManeuver, const ManeuverForm& form) {
  if (!maneuverSucceeded(staticManeuver, form.roll) || !isParty(slot)) return;
  Combatant& actor = roster[slot];
  actor.xpPoints = static_cast<int16_t>(actor.xpPoints + maneuverAward(difficultyIndex(form.mods)));
}

// Each test relies on the earlier ones having failed, so the order matters. -25 is already AF, 4
// is still AF, 5 is F and 176 is the first AS.
SmCode staticBand(int total) {
  if (total < -25) return SmCode::B;
  if (total <= 4) return SmCode::AF;
  if (total <= 75) return SmCode::F;
  if (total <= 90) return SmCode::PS;
  if (total <= 110) return SmCode::NS;
  if (total <= 175) return SmCode::S;
  return SmCode::AS;
}

const char* smCodeName(SmCode code) { return kCodeNames[index(code)]; }

// Has to accept every letter that skillHeading accepts: staticToolText checks only the heading and
// then dereferences this result.
std::optional<SmGroup> skillGroup(char smAction) {
  switch (smAction) {
    case 'P':
    case 'T':
      return SmGroup::Perception;
    case 'I':
      return SmGroup::Influence;
    case 'R':
    case 'U':
      return SmGroup::Lore;
    case 'D':
    case 'L':
      return SmGroup::Mechanism;
    default:
      return std::nullopt;
  }
}

int16_t skillFor(const Combatant& c, char smAction) {
  switch (smAction) {
    case 'P':
      return c.perception;
    case 'T':
      return c.tracking;
    case 'I':
      return c.influence;
    case 'U':
      return c.useItems;
    case 'R':
      return c.readRunes;
    case 'D':
      return c.disarmTraps;
    case 'L':
      return c.pickLocks;
    // An action that was left empty ends here too, so it adds nothing to the roll.
    default:
      return 0;
  }
}

const char* staticResultMessage(SmGroup group, SmCode code) {
  return kResultMessages[index(group)][index(code)];
}

const char* resultMeaningLine(SmGroup group, SmCode code) {
  return kMeaningLines[index(group)][index(code)];
}

const char* skillHeading(char smAction) {
  switch (smAction) {
    case 'P':
      return "\t\t\t  ---< Perception >---";
    case 'T':
      return "\t\t\t  ---< Track >---";
    case 'I':
      return "\t\t\t  ---< Influence >---";
    case 'U':
      return "\t\t\t  ---< Use Items >---";
    case 'R':
      return "\t\t\t  ---< Read Runes >---";
    case 'D':
      return "\t\t\t  ---< Disarm Traps >---";
    case 'L':
      return "\t\t\t  ---< Pick Locks >---";
    default:
      return nullptr;
  }
}

// Since form.roll is overwritten, r.typed is saved first; a further call starts from the result of
// the one before.
ManeuverRollRecord applyManeuverRoll(ManeuverForm& form, const Combatant& actor,
                                     int16_t maneuverModifiers, const TableSet& tables) {
  ManeuverRollRecord r;
  r.typed = form.roll;
  r.modifiers = maneuverModifiers;
  r.actPen = actor.actPen;
  form.roll = static_cast<int16_t>(form.roll + maneuverModifiers - actor.actPen);

  // Action '7' is the static maneuver. Here difficulty and skill join the total, whereas a moving
  // maneuver uses the difficulty to choose a table column. A 60 with modifiers 10 and penalty 5 is
  // 65; mods -10 and skill 30 make it 85, which is PS.
  if (actor.action[0] == '7') {
    const char action = form.smAction[0];
    r.mods = form.mods;
    r.skill = static_cast<int16_t>(skillFor(actor, action));
    form.roll = static_cast<int16_t>(form.roll + r.mods + r.skill);
    r.result = form.roll;
    if (const auto group = skillGroup(action))
      r.message = staticResultMessage(*group, staticBand(form.roll));
    return r;
  }

  // Set before the lookups, so that each early return below still reports the total, with no
  // message.
  r.result = form.roll;
  const auto table = findTable(tables, "MM");
  if (!table) return r;
  const int d = difficultyIndex(form.mods);
  // Guards the index into percent: +40 gives -1 and -60 gives 9.
  if (d < 0 || d > 8) return r;
  const auto row = findManeuverRow(*table, form.roll);
  if (!row) return r;
  const int percent = row->percent[d];
  // From here form.roll is a percentage, which is what maneuverSucceeded compares with 100.
  form.roll = static_cast<int16_t>(percent);
  r.result = form.roll;
  r.message = percent == 0 ? "Msg : M&M Result  ---->>>  FUMBLE"
                           : formatText("Msg : M&M Result %d %%", percent);
  return r;
}

ToolAttempt toolAttempt(const std::function<int()>& openEndedRoll, int skill, int actPen,
                        int mods) {
  ToolAttempt attempt;
  int r = openEndedRoll();
  // An open-ended roll is at least 1, so the difference is at most 4 and only B or AF can follow.
  // 3 less 40 is -37 and gives B, even when a skill of 60 lifts the shown value to 23; 3 less 20
  // is -17 and gives AF.
  if (r <= 5) {
    r -= openEndedRoll();
    attempt.value = r - actPen + mods + skill;
    attempt.code = r < -25 ? SmCode::B : SmCode::AF;
    return attempt;
  }
  attempt.value = r + skill - actPen + mods;
  attempt.code = staticBand(attempt.value);
  return attempt;
}

std::optional<std::string> staticToolText(const ManeuverForm& form, const Roster& roster,
                                          const std::function<int()>& openEndedRoll) {
  const char action = form.smAction[0];
  const char* heading = skillHeading(action);
  // A letter that is no skill returns before any die is rolled, so the random state does not move.
  if (!heading) return std::nullopt;
  const SmGroup group = *skillGroup(action);

  std::string text = heading;
  const size_t effects = fieldLength(form.effects);
  // One paragraph per wall, counted from 0, and one tabbed group per time, in which each valid id
  // makes one attempt. The nesting fixes the order in which the dice are used up; characters that
  // are no slot id use none.
  for (int w = 0; w < form.walls; ++w) {
    text += formatText("\n\nWall %d: ", w);
    for (int t = 0; t < form.times; ++t) {
      text += '\t';
      for (size_t e = 0; e < effects; ++e) {
        const char id = form.effects[e];
        if (!isSlotId(id)) continue;
        const Combatant& c = roster[slotFromId(id)];
        const ToolAttempt a = toolAttempt(openEndedRoll, skillFor(c, action), c.actPen, form.mods);
        text += formatText("%-.10s (%s:%d), ", nameText(c).c_str(), smCodeName(a.code), a.value);
      }
    }
  }
  text += "\n\n\tResults Codes Meanings:\n";
  // Relies on the SmCode values running from 0 to kCodes - 1 without gaps.
  for (int code = 0; code < kCodes; ++code)
    text += resultMeaningLine(group, static_cast<SmCode>(code));
  text += "\n\n\t\tPress Any Key";
  return text;
}
