// The fields of the party, monster and extras records as the roster text
// and JSON forms name them: one table per record, with each field's
// offset, size and kind, so that show and build, text and JSON, can never
// disagree on a name or an offset; and the escapes that carry every byte
// of a text field through printable text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "model/combat_state.h"
#include "model/combatant.h"

// How a field's bytes are written as text.
enum class FieldType {
  Text,    // a fixed text field
  Number,  // int16
  Byte,    // one byte as a number 0..255
  Events,  // event bytes as numbers
};

struct FieldSpec {
  const char* name;
  size_t offset;
  size_t size;
  FieldType type;
};

// One table per record drives both directions, so that show and build can
// never disagree on a name or an offset.
#define SKIRMORA_FIELD(record, member, type) \
  FieldSpec { #member, offsetof(record, member), sizeof(record::member), FieldType::type }

inline constexpr FieldSpec kCombatantFields[] = {
    SKIRMORA_FIELD(Combatant, name, Text),
    SKIRMORA_FIELD(Combatant, level, Number),
    SKIRMORA_FIELD(Combatant, armor, Text),
    SKIRMORA_FIELD(Combatant, meleeWeapon, Text),
    SKIRMORA_FIELD(Combatant, missileWeapon, Text),
    SKIRMORA_FIELD(Combatant, thrownWeapon, Text),
    SKIRMORA_FIELD(Combatant, meleeCrit, Text),
    SKIRMORA_FIELD(Combatant, missileCrit, Text),
    SKIRMORA_FIELD(Combatant, thrownCrit, Text),
    SKIRMORA_FIELD(Combatant, padding, Byte),
    SKIRMORA_FIELD(Combatant, meleeInit, Number),
    SKIRMORA_FIELD(Combatant, missileInit, Number),
    SKIRMORA_FIELD(Combatant, thrownInit, Number),
    SKIRMORA_FIELD(Combatant, meleeOb, Number),
    SKIRMORA_FIELD(Combatant, missileOb, Number),
    SKIRMORA_FIELD(Combatant, thrownOb, Number),
    SKIRMORA_FIELD(Combatant, curOb, Number),
    SKIRMORA_FIELD(Combatant, addOb, Number),
    SKIRMORA_FIELD(Combatant, baseDb, Number),
    SKIRMORA_FIELD(Combatant, shieldDb, Number),
    SKIRMORA_FIELD(Combatant, roundShieldDb, Number),
    SKIRMORA_FIELD(Combatant, curDb, Number),
    SKIRMORA_FIELD(Combatant, maxHits, Number),
    SKIRMORA_FIELD(Combatant, curHits, Number),
    SKIRMORA_FIELD(Combatant, bleeding, Number),
    SKIRMORA_FIELD(Combatant, stunned, Number),
    SKIRMORA_FIELD(Combatant, maxMm, Number),
    SKIRMORA_FIELD(Combatant, curMm, Number),
    SKIRMORA_FIELD(Combatant, actPen, Number),
    SKIRMORA_FIELD(Combatant, attackersThisRound, Number),
    SKIRMORA_FIELD(Combatant, roundHits, Number),
    SKIRMORA_FIELD(Combatant, roundActPen, Number),
    SKIRMORA_FIELD(Combatant, roundBleeding, Number),
    SKIRMORA_FIELD(Combatant, roundStun, Number),
    SKIRMORA_FIELD(Combatant, xpPoints, Number),
    SKIRMORA_FIELD(Combatant, charges, Number),
    SKIRMORA_FIELD(Combatant, curInit, Number),
    SKIRMORA_FIELD(Combatant, initSet, Number),
    SKIRMORA_FIELD(Combatant, perception, Number),
    SKIRMORA_FIELD(Combatant, tracking, Number),
    SKIRMORA_FIELD(Combatant, useItems, Number),
    SKIRMORA_FIELD(Combatant, readRunes, Number),
    SKIRMORA_FIELD(Combatant, pickLocks, Number),
    SKIRMORA_FIELD(Combatant, disarmTraps, Number),
    SKIRMORA_FIELD(Combatant, influence, Number),
    SKIRMORA_FIELD(Combatant, xpEvents, Events),
    SKIRMORA_FIELD(Combatant, targets, Text),
    SKIRMORA_FIELD(Combatant, action, Text),
    SKIRMORA_FIELD(Combatant, size, Text),
};

inline constexpr FieldSpec kTriggerFields[] = {
    SKIRMORA_FIELD(Trigger, description, Text),
    SKIRMORA_FIELD(Trigger, roundsLeft, Number),
};

inline constexpr FieldSpec kModifierFields[] = {
    SKIRMORA_FIELD(Modifier, types, Text),
    SKIRMORA_FIELD(Modifier, ids, Text),
    SKIRMORA_FIELD(Modifier, bonus, Number),
    SKIRMORA_FIELD(Modifier, rounds, Number),
};

#undef SKIRMORA_FIELD

inline constexpr const char* kRoundNumberField = "roundNumber";
inline constexpr size_t kTriggerTableOffset = sizeof(int16_t);
inline constexpr size_t kModifierTableOffset =
    kTriggerTableOffset + kTriggerCount * sizeof(Trigger);
static_assert(kModifierTableOffset + kModifierCount * sizeof(Modifier) == kExtrasImageSize);

int16_t readInt16(const uint8_t* p);
// Bytes up to the last that is not 0.
size_t usedLength(const uint8_t* p, size_t size);
// A fixed text field as the text form writes it (files/record_text.h):
// up to its last byte that is not 0, a backslash as \\, a byte outside
// printable ASCII and a space at either end as \xNN.
std::string printableField(const char* field, size_t size);
// Text with \\ and \xNN escapes; false (and `error` set) on a bad escape.
bool decodeText(std::string_view value, std::string& out, std::string& error);

// The stores of a build, shared by the text and the JSON form once each
// has read its value. Each gives "" when the value is stored, else why
// not (the caller puts the field's name before it).
// A text field's bytes: too many for the field, or a name that does not
// start with 0 in a slot marked empty (`emptySlot` names it; "" when the
// slot is not marked), is refused.
std::string storeTextField(const FieldSpec& f, uint8_t* record, const std::string& bytes,
                           const std::string& emptySlot);
// What a Number (int16) or Byte field can hold.
std::pair<long long, long long> fieldRange(const FieldSpec& f);
// `value` must be within fieldRange(f).
void storeNumberField(const FieldSpec& f, uint8_t* record, long long value);
// "" when `count` event bytes fit the field.
std::string eventCountError(const FieldSpec& f, size_t count);
