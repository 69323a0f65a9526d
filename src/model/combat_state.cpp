/*
 * Resets the combat state and exposes its extras as raw bytes. The byte views point straight into
 * the CombatState, so writing through one changes the live tables, and the state must outlive the
 * view. The image functions copy the same three blocks into one contiguous buffer instead.
 */
#include "model/combat_state.h"

#include <cstring>

void clearExtras(CombatState& state) {
  // Zero bytes leave every trigger with roundsLeft 0, which counts as inactive, and an empty
  // description.
  std::memset(state.triggers.data(), 0, sizeof state.triggers);
  std::memset(state.modifiers.data(), 0, sizeof state.modifiers);
  state.roundNumber = 1;
}

void clearRoundOrder(CombatState& state) {
  // Slot 0 is a valid slot, so an empty position needs -1 rather than zero. orderCursor is left as
  // it was.
  state.roundOrder.fill(-1);
  state.orderMarker = -1;
}

std::span<uint8_t> roundNumberBytes(CombatState& state) {
  return {reinterpret_cast<uint8_t*>(&state.roundNumber), sizeof state.roundNumber};
}

std::span<uint8_t> triggerTableBytes(CombatState& state) {
  return {reinterpret_cast<uint8_t*>(state.triggers.data()), sizeof state.triggers};
}

std::span<uint8_t> modifierTableBytes(CombatState& state) {
  return {reinterpret_cast<uint8_t*>(state.modifiers.data()), sizeof state.modifiers};
}

std::span<const uint8_t> roundNumberBytes(const CombatState& state) {
  return {reinterpret_cast<const uint8_t*>(&state.roundNumber), sizeof state.roundNumber};
}

std::span<const uint8_t> triggerTableBytes(const CombatState& state) {
  return {reinterpret_cast<const uint8_t*>(state.triggers.data()), sizeof state.triggers};
}

std::span<const uint8_t> modifierTableBytes(const CombatState& state) {
  return {reinterpret_cast<const uint8_t*>(state.modifiers.data()), sizeof state.modifiers};
}

void writeExtrasImage(const CombatState& state, std::span<uint8_t, kExtrasImageSize> out) {
  // 2 + 9 * 34 + 13 * 26 = 646; changing a record or a count breaks the build here.
  static_assert(sizeof state.roundNumber + sizeof state.triggers + sizeof state.modifiers ==
                kExtrasImageSize);
  uint8_t* p = out.data();
  std::memcpy(p, &state.roundNumber, 2);
  std::memcpy(p + 2, state.triggers.data(), sizeof state.triggers);
  // The modifiers start at byte 2 + 306 = 308.
  std::memcpy(p + 2 + sizeof state.triggers, state.modifiers.data(), sizeof state.modifiers);
}

std::array<uint8_t, kExtrasImageSize> extrasImage(const CombatState& state) {
  std::array<uint8_t, kExtrasImageSize> image{};
  writeExtrasImage(state, image);
  return image;
}
