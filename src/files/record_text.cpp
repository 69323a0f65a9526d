#include "files/record_text.h"

#include <cstdio>
#include <cstring>

namespace {

std::string line(const char* field, const std::string& value) {
  std::string out = "  ";
  out += field;
  out += ':';
  if (!value.empty()) {
    out += ' ';
    out += value;
  }
  out += '\n';
  return out;
}

std::string number(long value) { return std::to_string(value); }

template <size_t N>
std::string text(const char (&field)[N]) {
  return printableField(field, N);
}

}  // namespace

std::optional<RecordFileKind> recordKindForSize(size_t size) {
  if (size == static_cast<size_t>(kPartyImageSize)) return RecordFileKind::Party;
  if (size == static_cast<size_t>(kMonsterImageSize)) return RecordFileKind::Monster;
  if (size == static_cast<size_t>(kExtrasImageSize)) return RecordFileKind::Extras;
  return std::nullopt;
}

std::optional<RecordFileKind> recordKindFromName(std::string_view name) {
  if (name == "party") return RecordFileKind::Party;
  if (name == "monster") return RecordFileKind::Monster;
  if (name == "extras") return RecordFileKind::Extras;
  return std::nullopt;
}

const char* recordKindName(RecordFileKind kind) {
  switch (kind) {
    case RecordFileKind::Party:
      return "party";
    case RecordFileKind::Monster:
      return "monster";
    case RecordFileKind::Extras:
      return "extras";
  }
  return "?";
}

size_t recordFileSize(RecordFileKind kind) {
  switch (kind) {
    case RecordFileKind::Party:
      return kPartyImageSize;
    case RecordFileKind::Monster:
      return kMonsterImageSize;
    case RecordFileKind::Extras:
      return kExtrasImageSize;
  }
  return 0;
}

std::string printableField(const char* field, size_t size) {
  std::string out;
  for (size_t i = 0; i < size && field[i] != 0; ++i) {
    unsigned char c = static_cast<unsigned char>(field[i]);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string combatantText(const Combatant& c, int slot) {
  std::string out = "slot " + std::to_string(slot) + " (" + idFromSlot(slot) + ")";
  if (c.name[0] == 0) return out + " empty\n";
  out += '\n';
  out += line("name", text(c.name));
  out += line("level", number(c.level));
  out += line("armor", text(c.armor));
  out += line("meleeWeapon", text(c.meleeWeapon));
  out += line("missileWeapon", text(c.missileWeapon));
  out += line("thrownWeapon", text(c.thrownWeapon));
  out += line("meleeCrit", text(c.meleeCrit));
  out += line("missileCrit", text(c.missileCrit));
  out += line("thrownCrit", text(c.thrownCrit));
  out += line("padding", number(static_cast<unsigned char>(c.padding)));
  out += line("meleeInit", number(c.meleeInit));
  out += line("missileInit", number(c.missileInit));
  out += line("thrownInit", number(c.thrownInit));
  out += line("meleeOb", number(c.meleeOb));
  out += line("missileOb", number(c.missileOb));
  out += line("thrownOb", number(c.thrownOb));
  out += line("curOb", number(c.curOb));
  out += line("addOb", number(c.addOb));
  out += line("baseDb", number(c.baseDb));
  out += line("shieldDb", number(c.shieldDb));
  out += line("roundShieldDb", number(c.roundShieldDb));
  out += line("curDb", number(c.curDb));
  out += line("maxHits", number(c.maxHits));
  out += line("curHits", number(c.curHits));
  out += line("bleeding", number(c.bleeding));
  out += line("stunned", number(c.stunned));
  out += line("maxMm", number(c.maxMm));
  out += line("curMm", number(c.curMm));
  out += line("actPen", number(c.actPen));
  out += line("attackersThisRound", number(c.attackersThisRound));
  out += line("roundHits", number(c.roundHits));
  out += line("roundActPen", number(c.roundActPen));
  out += line("roundBleeding", number(c.roundBleeding));
  out += line("roundStun", number(c.roundStun));
  out += line("xpPoints", number(c.xpPoints));
  out += line("charges", number(c.charges));
  out += line("curInit", number(c.curInit));
  out += line("initSet", number(c.initSet));
  out += line("perception", number(c.perception));
  out += line("tracking", number(c.tracking));
  out += line("useItems", number(c.useItems));
  out += line("readRunes", number(c.readRunes));
  out += line("pickLocks", number(c.pickLocks));
  out += line("disarmTraps", number(c.disarmTraps));
  out += line("influence", number(c.influence));
  // Event bytes up to the terminator, as numbers: slot in bits 0-4, kind
  // in bits 5-7.
  std::string events;
  for (size_t i = 0; i < sizeof c.xpEvents && c.xpEvents[i] != 0; ++i) {
    if (!events.empty()) events += ' ';
    events += std::to_string(c.xpEvents[i]);
  }
  out += line("xpEvents", events);
  out += line("targets", text(c.targets));
  out += line("action", text(c.action));
  out += line("size", printableField(&c.size, 1));
  return out;
}

std::string triggerText(const Trigger& t, int index) {
  std::string out = "trigger " + std::to_string(index) + "\n";
  out += line("description", text(t.description));
  out += line("roundsLeft", number(t.roundsLeft));
  return out;
}

std::string modifierText(const Modifier& m, int index) {
  std::string out = "modifier " + std::to_string(index) + "\n";
  out += line("types", text(m.types));
  out += line("ids", text(m.ids));
  out += line("bonus", number(m.bonus));
  out += line("rounds", number(m.rounds));
  return out;
}

std::string recordFileText(std::span<const uint8_t> bytes, RecordFileKind kind) {
  if (bytes.size() != recordFileSize(kind)) return {};
  std::string out = std::string("kind: ") + recordKindName(kind) + "\n";
  switch (kind) {
    case RecordFileKind::Party:
    case RecordFileKind::Monster: {
      int firstSlot = kind == RecordFileKind::Party ? kFirstPartySlot : kFirstMonsterSlot;
      size_t count = bytes.size() / sizeof(Combatant);
      for (size_t i = 0; i < count; ++i) {
        Combatant c;
        std::memcpy(&c, bytes.data() + i * sizeof c, sizeof c);
        out += combatantText(c, firstSlot + static_cast<int>(i));
      }
      break;
    }
    case RecordFileKind::Extras: {
      int16_t round;
      std::memcpy(&round, bytes.data(), sizeof round);
      out += "roundNumber: " + std::to_string(round) + "\n";
      size_t at = sizeof round;
      for (int i = 0; i < kTriggerCount; ++i, at += sizeof(Trigger)) {
        Trigger t;
        std::memcpy(&t, bytes.data() + at, sizeof t);
        out += triggerText(t, i);
      }
      for (int i = 0; i < kModifierCount; ++i, at += sizeof(Modifier)) {
        Modifier m;
        std::memcpy(&m, bytes.data() + at, sizeof m);
        out += modifierText(m, i);
      }
      break;
    }
  }
  return out;
}
