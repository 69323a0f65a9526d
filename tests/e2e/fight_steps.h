// Steps of a whole fight as the game master plays it on the real program:
// menus, pick lists, the editors, the action form, the round walk with its
// result forms and prompts, and the files and dice the fight leaves
// behind. The fight tests are written as sequences of these steps.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/terminal.h"
#include "model/combat_state.h"

namespace fight {

// --- Menus -----------------------------------------------------------------

// Moves a menu's highlight by its hot key and runs the item.
void runItem(Terminal& t, const std::string& hotKey);
// Runs a main-menu item by hot key and waits for `title`.
void openMenu(Terminal& t, const std::string& hotKey, const std::string& title);
// Leaves the menu titled `title` with End.
void leaveMenu(Terminal& t, const std::string& title);

// --- Pick lists and forms ----------------------------------------------------

// Waits for the list titled `title`, moves the highlight to the item
// `label` by its hot key and chooses it with Enter.
void pick(Terminal& t, const std::string& title, const std::string& label);
// Waits for the list and leaves it without a choice.
void cancelList(Terminal& t, const std::string& title);
// Erases the current field, types `value` and steps on with Tab.
void fill(Terminal& t, const std::string& value);
// Steps on over `times` fields with Tab.
void skip(Terminal& t, int times = 1);

// --- Roster ------------------------------------------------------------------

struct Weapon {
  std::string label{};  // item of the weapon list, "" = none
  int ob = 0;
  std::string crit{};   // label of the Crits list item ("" = none) ...
  char secondCrit = 0;  // ... and a second critical letter typed after it
  int init = 0;         // typed only while initiatives are in use
};

struct Stats {
  int perception = 0, useItems = 0, readRunes = 0, tracking = 0, pickLocks = 0, disarmTraps = 0,
      influence = 0;
};

struct Member {
  std::string name{};
  int level = 1;
  std::string armor{};  // label of the Armor list item
  int hits = 10;        // max and current
  Weapon melee{}, missile{}, thrown{};
  int baseDb = 0, shieldDb = 0, maxMm = 0;
  std::string size{};  // label of the Size list item (monsters only)
  Stats stats{};       // party members only
};

// Fills in the combatant editor now open on an empty slot (cursor on Name)
// and closes it. `monster` selects the monster variant of the form;
// `initiatives` says whether the weapons' Init fields take the cursor.
void fillEditor(Terminal& t, const Member& m, bool monster, bool initiatives = false);
// Party -> Edit with a blank ID: walks the empty slots from 0, entering the
// members, and leaves the slot after them empty. Ends in the main menu.
void enterParty(Terminal& t, const std::vector<Member>& members, bool initiatives = false);
// Monst -> Qk Add: `count` copies of `monster`, numbered from 1, answering
// `clearFirst` to "Clear Monsters First". Ends in the main menu.
void quickAddMonsters(Terminal& t, const Member& monster, int count, bool clearFirst);
// Monst -> Edit on one ID. Ends in the main menu.
void enterMonster(Terminal& t, char id, const Member& monster, bool initiatives = false);

// --- Extras ----------------------------------------------------------------------

// Extras -> Triggers: fills in trigger record 0. Ends in the main menu.
void enterTrigger(Terminal& t, int rounds, const std::string& description);
// Extras -> Modifiers: fills in modifier record 0. Ends in the main menu.
void enterModifier(Terminal& t, int rounds, const std::string& types, int bonus,
                   const std::string& ids);

// --- Round ---------------------------------------------------------------------

// Main menu -> RND; waits for the Round Menu of round `round`.
void openRoundMenu(Terminal& t, int round);
// Waits until a screen row reads exactly `line` (trailing blanks aside).
bool waitForLine(Terminal& t, const std::string& line, int timeoutMs = 3000);
// Waits until `lines` stand on the screen, each on a row below the one
// before; returns their rows (empty when they did not come).
std::vector<int> waitForLines(Terminal& t, const std::vector<std::string>& lines,
                              int timeoutMs = 3000);

// One row of the action form: the Action list item (and the items of the
// lists that follow it, such as "[ Spell Atks ]"), the Effects to type
// ("" keeps what the action set, e.g. a maneuver's own ID), and an OB to
// type over the computed one (-1 keeps it).
struct Act {
  char id;                          // the row's combatant, checked on screen
  std::vector<std::string> labels;  // "1 Attack"; "4 Sp Cast", "A Base Spell"; ...
  std::string targets = "";
  int ob = -1;
  int in = -1;  // with initiatives: the In value the choice must show
};

// Opens "Pty Acts" ("P") or "Mon Acts" ("M") from the Round Menu and
// records the rows in order; rows after the last one given keep their
// actions. `initiatives` says whether the In column takes the cursor.
void recordActions(Terminal& t, const std::string& hotKey, const std::vector<Act>& rows,
                   bool initiatives = false);

// The plain attack result form's values.
struct Result {
  int hits = 0, activityPenalty = 0, bleeding = 0, stun = 0;
  std::string crit = "";
};
// Waits for the attack result form, types the result and closes it.
void typeResult(Terminal& t, const Result& r);
// Waits for the walk line `line`, which ends in a number prompt ("Spell
// lvl:", "Difficulty Lvl :"), and answers it.
void answerPrompt(Terminal& t, const std::string& line, const std::string& value);
// Waits for "<name> is DEAD" and presses a key.
void confirmDeath(Terminal& t, const std::string& name);
// The end of an attack's walk line: "   Roll Adj : <value>".
std::string rollAdj(int value);
// Opens the in-round Help Menu from the open result form with F1, runs
// its item `hotKey` and leaves the Help Menu again.
void inRoundHelp(Terminal& t, const std::string& hotKey, const std::string& itemTitle = "");

// --- Files and dice ----------------------------------------------------------

// From the main menu: "Qk Save" in the Round Menu of `round`, then Quit.
void quickSaveAndQuit(Terminal& t, int round);

// Saves through Party -> Save or Monst -> Save under `file`, which carries
// its extension, from the main menu.
void saveParty(Terminal& t, const std::string& file);
void saveMonsters(Terminal& t, const std::string& file);
void saveExtras(Terminal& t, const std::string& file);
// Extras -> Load of `file`, which carries its extension, from the main menu.
void loadExtras(Terminal& t, const std::string& file);

// `skirmora-data show` of a file in `dir`, split into blocks by their
// heading ("slot 0 (0)", "trigger 0", ...), each a map field -> value.
using Fields = std::map<std::string, std::string>;
std::map<std::string, Fields> showFile(const std::string& dir, const std::string& file);
// Every field of the record `fillEditor` makes of `m` in a fresh slot, as
// `skirmora-data show` prints it; the caller sets what the fight changed.
Fields enteredFields(const Member& m, bool monster);
// Compares a shown block with the expected fields, field by field.
void expectFields(const Fields& shown, const Fields& expected, const std::string& what);

// The program's dice as they are seeded at the start second `fakeTime`
// ("YYYY-MM-DD hh:mm:ss", UTC).
class Dice {
 public:
  explicit Dice(const std::string& fakeTime);
  int openEnded();
  int percent();
  int die(int n);

 private:
  RandomState state_{};
};

// In a table result form: types a number over the current field and
// leaves it with Tab, which runs the look-up behind it.
void enterOver(Terminal& t, int value);
// Whether the bottom frame of the form titled `title` comes to hold
// `text` (the message a look-up prints there) within about a second.
bool formMessage(Terminal& t, const char* title, const std::string& text);

// --- The phase fight's opening ---------------------------------------------
//
// The fight of fight_phase_test.cpp up to its quick save, which the
// restart test plays again to have the files.
namespace phase {

extern const char* const kStart;
extern const std::vector<Member> kParty;
extern const Member kOrc, kTroll;

// The fight's clock and the battle log on (battle.log).
LaunchOptions options();
// Starts the program with those options.
std::unique_ptr<Terminal> start();
// The party by the party editor, six orcs by "Qk Add", the troll by the
// monster editor.
void setUpRoster(Terminal& t);
// A trigger "Reinforcements arrive" and a modifier A +10 on Aragorn, both
// for two rounds.
void enterExtras(Terminal& t);
// Round 1 from the main menu back to it; `dice` gives the monsters' rolls.
void playRound1(Terminal& t, Dice& dice);
// Round 2's actions and its walk up to Legolas's shot, whose result form
// is left open.
void startRound2UpToTheShot(Terminal& t);
// "Qk Save" from the open result form's Help Menu.
void quickSaveInTheWalk(Terminal& t);

}  // namespace phase

// --- A small fight from files -------------------------------------------------

// Hero (attacking the Orc, action 5A) and Mage (no action) in the party,
// the Orc (attacking Hero) among the monsters, each at 40 of 50 hits: the
// files fight.pty and fight.mon, named on the command line.
LaunchOptions smallFight();

}  // namespace fight
