#include "ui/picklist.h"

namespace {
constexpr PickItem kEmpty[] = {{-1, 0, "", ""}, {-2, 0, "", ""}};
}

const PickItem kArmorList[] = {{-1, 0, "", ""}, {-2, 0, "", ""}};
const PickItem kPartyWeaponList[] = {{-1, 0, "", ""}, {-2, 0, "", ""}};
const PickItem kMonsterWeaponList[] = {{-1, 0, "", ""}, {-2, 0, "", ""}};
const PickItem kCritList[] = {{-1, 0, "", ""}, {-2, 0, "", ""}};
const PickItem kSizeList[] = {{-1, 0, "", ""}, {-2, 0, "", ""}};
const PickItem kSmActionList[] = {{-1, 0, "", ""}, {-2, 0, "", ""}};
const PickItem kMmModsList[] = {{-1, 0, "", ""}, {-2, 0, "", ""}};
const PickItem kActionList[] = {{-1, 0, "", ""}, {-2, 0, "", ""}};
const PickItem kStunActList[] = {{-1, 0, "", ""}, {-2, 0, "", ""}};
const PickItem kOpOccurList[] = {{-1, 0, "", ""}, {-2, 0, "", ""}};
const PickItem kOpActsList[] = {{-1, 0, "", ""}, {-2, 0, "", ""}};
const PickItem kSpellAtksList[] = {{-1, 0, "", ""}, {-2, 0, "", ""}};

const char* runPickList(int, int, int, int, const char*, const PickItem*, const char*) {
  return nullptr;
}
int16_t drawPickItems(const PickItem*, WINDOW*) { return 0; }
const char* pickLoop(const PickItem*, WINDOW*, const char*) { return kEmpty[0].code; }

int16_t pickArmor(FormField*, WINDOW*) { return 0; }
int16_t pickWeapon(FormField*, WINDOW*) { return 0; }
int16_t pickCrit(FormField*, WINDOW*) { return 0; }
int16_t pickSize(FormField*, WINDOW*) { return 0; }
int16_t pickSmAction(FormField*, WINDOW*) { return 0; }
int16_t pickMmDifficulty(FormField*, WINDOW*) { return 0; }
