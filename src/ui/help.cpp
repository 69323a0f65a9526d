/*
 * Holds the help pages as constant tables: private text arrays, and page records that point to
 * them and carry window size, position, title and footer. help_screen.cpp opens a window from a
 * record and walks the text until an entry whose text is null, so each array must end with one. In
 * each record the footer row is lines - 1, on the bottom border, and the last text row is at most
 * lines - 2. Other units can link to the records because help.h declares them extern; a
 * namespace-scope const would otherwise have internal linkage.
 */
#include "ui/help.h"

namespace {

// The footer is 21 characters long, so column 23 of a 66-column window and column 30 of an
// 80-column one put it about in the centre: (80 - 21) / 2 is 29.5.
constexpr const char* kAnyKeyToExit = " < Any Key to Exit > ";
// The last key line of the keyboard pages, as the pages have always read.
// No key moves to a chosen field; the manual says so where it lists the
// form keys.
constexpr const char* kAltArrowLine =
    " ALT-Arrow   - FORMS: go to a particular field, press any key";

// Shown 66 columns wide, which leaves columns 1 to 64 for text. Tabs count from the window's edge,
// not from the start of the string: " RND" ends at column 4 and its dash lands at 8, while " Calc
// XP" ends at 8 and its dash lands at 16. The key names must agree with formKey, for example ^T
// for the first field and ^B for the last.
const HelpLine kMainMenuText[] = {
    {1, 1, "The Options and their Meaning"},
    {2, 1, " RND\t-   Round Sequence (Actions etc)"},
    {3, 1, " Init\t-   Initialise ALL data"},
    {4, 1, " Extras\t-   DM's extra options"},
    {5, 1, "    Trigs\t-   Round Triggers ie. in 3 rnds X happens"},
    {6, 1, "    Mods\t-   Modifiers, usually Spell Effects"},
    {7, 1, " Party\t-   Enter/Change/Reset/Load/Save Party Members"},
    {8, 1, " Monst\t-   Enter/Change/Reset/Load/Save Monsters"},
    {9, 1, " Calc XP\t-   Display XP based on the Battle"},
    {10, 1, " Quit\t-   Exit, lose all current states"},
    {11, 1, "Keyboard and Screen Keys"},
    {12, 1, " Arrow Keys - Move the cursor Left/Right/Next & Previous Field"},
    {13, 1, " Num Lock Keys    End(^X/^F)  -  Finish Form/Menu"},
    {14, 1, "                  Ins(^P)     -  Insert BLANK Space"},
    {15, 1, "                  Del(^D)     -  Delete BLANK Space"},
    {16, 1, " ^W/F1\t-  HELP\t\t^E   -  Erase to EOL"},
    {17, 1, " Next Field\t - TAB(^I)/Down Arrow/Enter/^J"},
    {18, 1, " Previous Field - BackTAB(^U)/Up Arrow"},
    {19, 1, " PgUp(^T) - Top of Form      PgDn(^B) - Bottom of Form"},
    {20, 1, kAltArrowLine},
    {0, 0, nullptr},
};

// Rows 6 to 15 give the same keys as rows 11 to 20 of the main menu page. Each entry carries its
// own absolute row, so inserting one means renumbering those below it, or two texts land on one
// row.
const HelpLine kModifiersText[] = {
    {1, 1, "The Options and their Meanings"},
    {2, 1, "   Rnd     -  No of Rounds it lasts"},
    {3, 1, "   Type    -  (A)ttack/(D)efence/(M)ove/(R)R/(H)its Combinations"},
    {4, 1, "   Bonus   -  Value of the Effect"},
    {5, 1, "   Effects -  Whom it effects, their Character ID"},
    {6, 1, "Keyboard and Screen Keys"},
    {7, 1, " Arrow Keys - Move the cursor Left/Right/Next & Previous Field"},
    {8, 1, " Num Lock Keys    End(^X/^F)   -  Finish Form/Menu"},
    {9, 1, "                  Ins(^P)      -  Insert BLANK Space"},
    {10, 1, "                  Del(^D)      -  Delete BLANK Space"},
    {11, 1, " ^W/F1\t-  HELP\t\t^E   -  Erase to EOL"},
    {12, 1, " Next Field\t - TAB(^I)/Down Arrow/Enter/^J"},
    {13, 1, " Previous Field - BackTAB(^U)/Up Arrow"},
    {14, 1, " PgUp(^T) - Top of Form      PgDn(^B) - Bottom of Form"},
    {15, 1, kAltArrowLine},
    {0, 0, nullptr},
};

// End, ^X and ^F share an entry because they all finish a form, but formKey tells them apart: ^F
// becomes FinishChecking, the other two Finish. In a menu all three mean Leave.
const HelpLine kTriggersText[] = {
    {1, 1, "The Options and their Meanings"},
    {2, 1, "   Rnd     -  # Rounds until it happens"},
    {3, 1, "   Desc    -  The Description that appears when it counts down"},
    {4, 1, "Keyboard and Screen Keys"},
    {5, 1, " Arrow Keys - Move the cursor Left/Right/Next & Previous Field"},
    {6, 1, " Num Lock Keys    End(^X/^F)  -  Finish Form/Menu"},
    {7, 1, "                  Ins(^P)     -  Insert BLANK Space"},
    {8, 1, "                  Del(^D)     -  Delete BLANK Space"},
    {9, 1, " ^W/F1\t-  HELP\t\t^E  -  Erase to EOL"},
    {10, 1, " Next Field\t - TAB(^I)/Down Arrow/Enter/^J"},
    {11, 1, " Previous Field - BackTAB(^U)/Up Arrow"},
    {12, 1, " PgUp(^T) - Top of Form      PgDn(^B) - Bottom of Form"},
    {13, 1, kAltArrowLine},
    {0, 0, nullptr},
};

// Row 7 has no entry and stays blank. The Reset line fills its row completely: the tab leads to
// column 8 and 71 characters follow, up to column 78, with the right border at 79. A longer text
// would overwrite that border.
const HelpLine kPartyText[] = {
    {1, 1, "Edit \t- You can edit or add players here. To add a player just"},
    {2, 1, "\tgive them a name and positive Hits."},
    {3, 1, "Reset\t- This will reset all the stats of current players to max ie. Hits etc."},
    {4, 1, "Load\t- This allows you to load previously saved players."},
    {5, 1, "Save\t- This allows you to save player information."},
    {6, 1, "Exit\t- This will exit to the Main Menu."},
    {8, 1, "Keyboard and Screen Keys"},
    {9, 1, " Arrow Keys - Move the cursor Left/Right/Next & Previous Field"},
    {10, 1, " Num Lock Keys    End(^X/^F)\t-  Finish Form/Menu/Menu"},
    {11, 1, "                  Ins(^P)\t-  Insert BLANK Space"},
    {12, 1, "                  Del(^D)\t-  Delete BLANK Space"},
    {13, 1, " ^W/F1\t-  HELP\t\t^E\t-  Erase to EOL"},
    {14, 1, " Next Field\t - TAB(^I)/Down Arrow/Enter/^J"},
    {15, 1, " Previous Field - BackTAB(^U)/Up Arrow"},
    {16, 1, " PgUp(^T) - Top of Form      PgDn(^B) - Bottom of Form"},
    {17, 1, kAltArrowLine},
    {0, 0, nullptr},
};

// The tabs in the key list bring keys of different lengths to one column: "End(^X/^F)" ends at
// column 28 and "Ins(^P)" at 25, and both dashes land at 32.
const HelpLine kMonstersText[] = {
    {1, 1, "Edit \t- You can edit or add monsters here. To add a monster just"},
    {2, 1, "\tgive them a name and positive Hits."},
    {3, 1, "Clear\t- This will erase all the current monsters."},
    {4, 1, "Load\t- This allows you to load previously saved monsters."},
    {5, 1, "Save\t- This allows you to save monster information."},
    {6, 1, "Qk Add\t- This will let you add a number of monsters with the same stats."},
    {7, 1, "\tIt is good for adding bandits or say 4 wolves."},
    {8, 1, "Clean\t- Removes dead monsters, condenses list."},
    {9, 1, "Exit\t- This will exit to the Main Menu."},
    {11, 1, "Keyboard and Screen Keys"},
    {12, 1, " Arrow Keys - Move the cursor Left/Right/Next & Previous Field"},
    {13, 1, " Num Lock Keys    End(^X/^F)\t-  Finish Form/Menu"},
    {14, 1, "                  Ins(^P)\t-  Insert BLANK Space"},
    {15, 1, "                  Del(^D)\t-  Delete BLANK Space"},
    {16, 1, " ^W/F1\t-  HELP\t\t^E\t-  Erase to EOL"},
    {17, 1, " Next Field\t - TAB(^I)/Down Arrow/Enter/^J"},
    {18, 1, " Previous Field - BackTAB(^U)/Up Arrow"},
    {19, 1, " PgUp(^T) - Top of Form      PgDn(^B) - Bottom of Form"},
    {20, 1, kAltArrowLine},
    {0, 0, nullptr},
};

// Continuation rows are indented by 12 spaces, the width of a label such as "Weapon    - ", to
// line up under the description. Rows 1 to 17 fill the inside of the 19-line window, so a further
// row needs both lines and footerRow of kEditorHelpPage raised.
const HelpLine kEditorText[] = {
    {1, 1, "When setting up a character you must fill Name/Level/Armor and Hits."},
    {2, 1, "Weapon    - The two letter code chooses the attack table file when to-hit"},
    {3, 1, "            tables are used (/t), otherwise it is only shown."},
    {4, 1, "OB        - The maximum OB with that weapon."},
    {5, 1, "Init      - Protected unless the program was started with /i or /is, or"},
    {6, 1, "            Initiatives are switched on in the Config form. It usually"},
    {7, 1, "            holds the weapon's weight (below 10) or a number; see"},
    {8, 1, "            skirmora.doc for how the initiative is calculated."},
    {9, 1, "Crit      - The weapon's primary and secondary critical. A lower case letter"},
    {10, 1, "            selects the critical two levels below, so Ps and PS differ."},
    {11, 1, "            Ps(A) cannot be expressed yet."},
    {12, 1, "Cur OB, Add OB and Cur DB are calculated and need not be filled in, but"},
    {13, 1, "Base DB and Shield DB must be."},
    {14, 1, "Bleeding, Stunned, Act Pen and the like are best left alone: the battle"},
    {15, 1, "uses them."},
    {16, 1, "Party members have an extra Stats section, used by the static maneuvers;"},
    {17, 1, "please fill it in."},
    {0, 0, nullptr},
};

// Labels and indents are 10 characters wide here. Rows 20 and 21 stay blank to set the note apart;
// it starts at column 10 and its 64 characters end at column 73. kRoundPage3 states the same sign
// rule with its reason, so the two must be changed together.
const HelpLine kActionsText[] = {
    {1, 1, "As the cursor moves down the form the name of the active combatant flashes."},
    {2, 1, "Act     - Inactive removes the combatant from the round; None puts it at the"},
    {3, 1, "          bottom of the round order."},
    {4, 1, "          An Opportunity Action asks when it happens and what it is; you"},
    {5, 1, "          judge whether and when it happens. With initiatives it follows"},
    {6, 1, "          the character it is against."},
    {7, 1, "Effects - The IDs of the targets. An action without Effects is left out of"},
    {8, 1, "          the round sequence, but can be activated from the Help Menu."},
    {9, 1, "OB      - Follows the action and the spells (modifiers). Lower it by hand"},
    {10, 1, "          to parry."},
    {11, 1, "DB      - Base_DB plus modifiers. Against several attackers the round shows"},
    {12, 1, "          it split as Base_DB+Shield+Parry; only Base_DB enters the"},
    {13, 1, "          Roll Adj figure."},
    {14, 1, "+OB     - A bonus for one round only, reset every round."},
    {15, 1, "During Init RND two result forms are used. When to-hit tables are in use"},
    {16, 1, "the first has Attk and Crit fields: add the player's roll to the attack,"},
    {17, 1, "enter the critical roll and press Enter for the look-up. A further form"},
    {18, 1, "handles secondary criticals."},
    {19, 1, "All results can be overtyped."},
    {22, 10, "  NOTE: ALL RESULTS SHOULD BE POSITIVE ie. -25 to Activity is 25"},
    {0, 0, nullptr},
};

// Row 1 is 78 characters long and fills columns 1 to 78 exactly. What row 4 says about Enter and
// End mirrors pickKey, which maps them to Choose and Cancel.
const HelpLine kRoundPage1[] = {
    {1, 1, "When entering actions against a player/monster their name should blink. When a"},
    {2, 1, "field has a menu of its own (Act, Armor, Weapon, Crit ...) it pops up as the"},
    {3, 1, "cursor enters the field: choose by the option number or letter, or move with"},
    {4, 1, "the arrow keys, and press Enter to select. End leaves the field as it was."},
    {6, 1, "OB      - follows the action: the OB of the matching weapon (melee, missile"},
    {7, 1, "          or thrown) is taken, with the modifiers in force."},
    {8, 1, "Effects - the IDs of the targets, at most 8. An invalid ID gives two beeps and"},
    {9, 1, "          is refused; an ID of the actor's own side gives one beep as a"},
    {10, 1, "          warning but is kept."},
    {11, 1, "DB      - the current DB with the modifiers in force."},
    {12, 1, "+OB     - an extra OB for this round only; it is reset every round."},
    {13, 1, "None    - the combatant does nothing and is put at the bottom of the order."},
    {14, 1, "Inactive- the combatant is taken out of the round altogether."},
    {16, 1, "Opportunity Actions (C Opp Act): a further menu asks when it happens and what"},
    {17, 1, "it is. Choose 9 Move or A Special to put it last in the round. Leave Effects"},
    {18, 1, "empty and it is left out of the order; activate it from the Help Menu (Opp"},
    {19, 1, "Acts) when it happens."},
    {20, 1, "To give one character several actions in a round, chain them: enter the"},
    {21, 1, "first as the action and the others as Opportunity Actions, activated from"},
    {22, 1, "the Help Menu as each comes up."},
    {0, 0, nullptr},
};

// This text stops at row 18 while the page before it runs to row 22, so the shared window has to
// be erased between the two or old rows would remain.
const HelpLine kRoundPage2[] = {
    {1, 1, "^W/F1 in a result form opens the Help Menu. From there actions can be changed"},
    {2, 1, "(Party, Monst), triggers and modifiers added, such as a Bless spell, and"},
    {3, 1, "Opportunity Actions started; then carry on where you were."},
    {4, 1, "The program does not adjust OB or M&M after such a change: edit Cur OB,"},
    {5, 1, "Cur DB and Cur M&M by hand."},
    {7, 1, "Init RND walks through the actions in round order and then in M&M bonus"},
    {8, 1, "order. For each attack it shows the attacker, the defender and the Roll Adj"},
    {9, 1, "figure. A DB attacked more than once in the round is shown as"},
    {10, 1, "Base DB+Shield DB+Parry DB."},
    {11, 1, "Add the Roll Adjust figure to the player's roll, look the total up on the"},
    {12, 1, "attack table and fill in the attack result form from it; with to-hit tables"},
    {13, 1, "the program looks the result up for you."},
    {14, 1, "Several IDs in Effects make several attacks, one after the other."},
    {16, 1, "The In column holds the initiative when the program was started with /i or"},
    {17, 1, "/is: the weapon's weight value, or the Init field's value when it is above"},
    {18, 1, "10. Monsters' initiatives are system generated. All may be overtyped."},
    {0, 0, nullptr},
};

// The sign rule in rows 13 and 14 explains the first two entries: amounts are subtracted, so a
// negative one gives back. By that rule, entering -10 Hits against 30 gives 30 - (-10) = 40.
const HelpLine kRoundPage3[] = {
    {1, 1, "Healing   - edit Cur Hits in the editor, or enter the amount healed as a"},
    {2, 1, "            negative Hit in the attack result form."},
    {3, 1, "Bleeding  - is stopped the same way: edit it, or enter a negative Bleeding"},
    {4, 1, "            in the attack result form."},
    {5, 1, "Regenerate- give a modifier of type H, or a negative bleed value."},
    {6, 1, "Fumbles   - are not applied by the program: update the stats by hand."},
    {8, 1, "M&M and Static Maneuvers - select the difficulty from the menu and type the"},
    {9, 1, "            roll; the program applies the attributes, the difficulty and"},
    {10, 1, "            the penalties. For a static maneuver choose its kind as well;"},
    {11, 1, "            the experience for it is calculated."},
    {13, 1, "All attack results are entered as positive numbers, because they are"},
    {14, 1, "subtracted from the defender's totals: 25 Hits taken is entered as 25."},
    {16, 1, "Undo RND  - U in the Round Menu puts everything back as it stood when the"},
    {17, 1, "            round just played began, or before a Fin Cmbt; U again goes back"},
    {18, 1, "            one more. Init and every load start the history afresh."},
    {0, 0, nullptr},
};

// Shared by the three round pages; its 24 characters are centred at column (80 - 24) / 2 = 28.
constexpr const char* kRoundTitle = "[ Round/Actions - Help ]";
// Belongs only on pages before the last, because helpRoundActions lets q or Q quit only there. Its
// 37 characters run from column 23 to 59.
constexpr const char* kRoundContinue = " < Any Key to Continue (Q - Quits) > ";

}  // namespace

// The values follow HelpPage's field order, with x before y, while newwin takes the row first.
// This window has its top left corner at column 8, row 1, and covers columns 8 to 73 and rows 1 to
// 22.
const HelpPage kMainMenuHelpPage = {
    22, 66, 8, 1, "[ Main Menu - Help ]", 23, kAnyKeyToExit, 21, 23, kMainMenuText};
const HelpPage kPartyHelpPage = {19, 80, 0,         0, "[ Party - Help ]", 28, kAnyKeyToExit,
                                 18, 30, kPartyText};
// The text ends at row 20, so the window needs 22 lines: row 0 for the title, 1 to 20 for text and
// 21 for the footer.
const HelpPage kMonstersHelpPage = {
    22, 80, 0, 0, "[ Monsters - Help ]", 28, kAnyKeyToExit, 21, 30, kMonstersText};
const HelpPage kEditorHelpPage = {
    19, 80, 0, 0, "[ Party/Monster Edit - Help ]", 26, kAnyKeyToExit, 18, 30, kEditorText};
const HelpPage kActionsHelpPage = {
    24, 80, 0, 0, "[ Party/Monster Actions - Help ]", 24, kAnyKeyToExit, 23, 30, kActionsText};
const HelpPage kModifiersHelpPage = {
    17, 66, 8, 4, "[ Modifiers - Help ]", 23, kAnyKeyToExit, 16, 23, kModifiersText};
// Starting at row 8, the 15 lines end at row 22, inside the 25 lines that terminalFits asks for.
const HelpPage kTriggersHelpPage = {
    15, 66, 8, 8, "[ Triggers - Help ]", 24, kAnyKeyToExit, 14, 23, kTriggersText};

// helpRoundActions opens one window from the first entry and draws each page in it, so size and
// position must be equal in all three. An extra entry fails to compile, but a missing one would
// compile and be zeroed, leaving drawPage a null text pointer to read through.
const HelpPage kRoundHelpPages[kRoundHelpPageCount] = {
    {25, 80, 0, 0, kRoundTitle, 28, kRoundContinue, 24, 23, kRoundPage1},
    {25, 80, 0, 0, kRoundTitle, 28, kRoundContinue, 24, 23, kRoundPage2},
    {25, 80, 0, 0, kRoundTitle, 28, kAnyKeyToExit, 24, 30, kRoundPage3},
};
