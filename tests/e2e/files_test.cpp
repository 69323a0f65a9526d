// Party, monster and extras files through the menus: typed names, the
// extension step, listing, merge loading, failures and hostile files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "harness/terminal.h"
#include "model/combat_state.h"
#include "model/combatant.h"

namespace fs = std::filesystem;

namespace {

Combatant member(const char* name, int16_t hits = 20) {
  Combatant c{};
  std::strncpy(c.name, name, sizeof c.name);
  c.maxHits = c.curHits = hits;
  std::strcpy(c.armor, "Ch");
  std::strcpy(c.meleeWeapon, "bs");
  return c;
}

std::string image(const std::vector<Combatant>& records, size_t size) {
  std::string bytes(size, '\0');
  if (!records.empty())
    std::memcpy(bytes.data(), records.data(), std::min(size, records.size() * sizeof(Combatant)));
  return bytes;
}

std::string partyBytes(const std::vector<Combatant>& r) { return image(r, kPartyImageSize); }
std::string monsterBytes(const std::vector<Combatant>& r) { return image(r, kMonsterImageSize); }

std::string randomBytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

// Opens a sub-menu of the main menu and runs one of its items.
void runItem(Terminal& t, const char* mainKey, const char* menuTitle, const char* itemKey) {
  t.type(mainKey);
  t.key("Enter");
  ASSERT_TRUE(t.waitFor(menuTitle)) << t.screenText();
  t.type(itemKey);
  t.key("Enter");
}

void partyLoad(Terminal& t) {
  runItem(t, "P", "[ Party Menu ]", "L");
  ASSERT_TRUE(t.waitFor("Enter Party Load File Name :")) << t.screenText();
}

// Back in the menu after a command: the menu has repainted itself.
void settle(Terminal& t) { t.waitQuiet(200, 3000); }

TEST(FilesE2E, PartyTypedWithoutExtensionIsAnnouncedThenLoadedAndSavedByteForByte) {
  std::vector<Combatant> party = {member("Aldo"), member("Bera", 30)};
  party[0].padding = 'p';
  std::memcpy(party[1].name + 5, "stale", 5);  // bytes after the terminator
  const std::string bytes = partyBytes(party);
  auto t = startAtMainMenu({.files = {{"party.pty", bytes}, {"other.pty", ""}}});
  partyLoad(*t);
  // The listing shows the party files in byte order of their names.
  EXPECT_EQ(t->text(1, 1, 9), "other.pty");
  EXPECT_EQ(t->text(1, 16, 9), "party.pty");
  t->type("party\n");
  ASSERT_TRUE(t->waitFor("Now using (party.pty). Press ANY Key to Continue")) << t->screenText();
  t->waitQuiet();
  EXPECT_EQ(t->find("0 Aldo").first, -1) << "loaded before the key";
  t->type("x");
  ASSERT_TRUE(t->waitFor("0 Aldo")) << t->screenText();
  EXPECT_TRUE(t->waitFor("1 Bera"));
  EXPECT_EQ(t->beeps(), 0);

  settle(*t);
  t->type("S");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Enter Party Save File Name :")) << t->screenText();
  t->type("copy.pty\n");  // the extension is there: no message, no key wait
  settle(*t);
  EXPECT_EQ(t->find("Now using").first, -1);
  ASSERT_TRUE(t->fileExists("copy.pty"));
  EXPECT_EQ(t->readFile("copy.pty"), bytes);
  EXPECT_EQ(fs::status(t->dir() + "/copy.pty").permissions() & fs::perms::owner_write,
            fs::perms::owner_write);
}

TEST(FilesE2E, ReplacedExtensionBeepsAndANameWithSpacesUsesItsFirstWord) {
  auto t = startAtMainMenu({.files = {{"my.pty", partyBytes({member("Spacey")})}}});
  partyLoad(*t);
  t->type("my party.dat\n");
  ASSERT_TRUE(t->waitFor("Now using (my.pty)")) << t->screenText();
  t->type(" ");
  ASSERT_TRUE(t->waitFor("0 Spacey")) << t->screenText();

  settle(*t);
  t->type("L");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Enter Party Load File Name :"));
  t->type("my.dat\n");
  ASSERT_TRUE(t->waitFor("Now using (my.pty)"));
  EXPECT_GE(t->beeps(), 1);
}

TEST(FilesE2E, NameTooLongForTheBufferTouchesNoFile) {
  auto t = startAtMainMenu();
  runItem(*t, "P", "[ Party Menu ]", "S");
  ASSERT_TRUE(t->waitFor("Enter Party Save File Name :"));
  const std::string longName(40, 'n');
  t->type(longName + "\n");
  ASSERT_TRUE(t->waitFor("File Name too long")) << t->screenText();
  settle(*t);
  EXPECT_EQ(t->find("Now using").first, -1);
  EXPECT_TRUE(fs::is_empty(t->dir()));

  // Typing runs into the bound of the line; nothing past it is taken.
  t->type("L");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Enter Party Load File Name :"));
  t->type(std::string(200, 'q') + "\n");
  ASSERT_TRUE(t->waitFor("File Name too long")) << t->screenText();
  settle(*t);
  EXPECT_TRUE(fs::is_empty(t->dir()));
}

TEST(FilesE2E, OnlyFiftyNamesAreListedYetAnyCanBeTyped) {
  LaunchOptions o;
  for (int i = 0; i < 55; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%02d.pty", i);
    o.files[name] = partyBytes({member(name)});
  }
  o.files["zz.mon"] = "";  // another kind: not listed
  auto t = startAtMainMenu(o);
  fs::create_directory(t->dir() + "/dir.pty");
  partyLoad(*t);
  EXPECT_EQ(t->text(1, 1, 7), "f00.pty");
  EXPECT_EQ(t->text(1, 61, 7), "f04.pty");
  EXPECT_EQ(t->text(2, 1, 7), "f05.pty");
  EXPECT_EQ(t->text(10, 61, 7), "f49.pty");
  EXPECT_EQ(t->find("f50.pty").first, -1);
  EXPECT_EQ(t->find("dir.pty").first, -1);
  EXPECT_EQ(t->find("zz.mon").first, -1);
  t->type("f54.pty\n");
  ASSERT_TRUE(t->waitFor("0 f54.pty")) << t->screenText();
}

// A typed name reaches a file only when it holds the extension exactly
// ("UP.PTY" becomes "UP.pty"), so the listing offers only such names.
TEST(FilesE2E, ListingsOfferOnlyNamesThatATypedNameCanReach) {
  const std::string up = partyBytes({member("Upper")});
  auto t = startAtMainMenu({.files = {{"UP.PTY", up}, {"Mixed.Pty", up}, {"low.pty", up}}});
  partyLoad(*t);
  EXPECT_EQ(t->text(1, 1, 15), "low.pty        ") << t->screenText();
  EXPECT_EQ(t->find("UP.PTY").first, -1) << t->screenText();
  EXPECT_EQ(t->find("Mixed").first, -1) << t->screenText();
  t->type("UP.PTY\n");
  ASSERT_TRUE(t->waitFor("Now using (UP.pty)")) << t->screenText();
  t->waitQuiet();
  t->type(" ");
  // The Party menu comes back over the end of the message.
  EXPECT_TRUE(t->waitFor("Unable to Open Party")) << t->screenText();
}

// File names may hold any byte but "/": a control character in one is
// shown as "?", so that it cannot move the cursor and throw the listing
// out of its columns.
TEST(FilesE2E, ControlCharactersInListedNamesShowAsMarks) {
  auto t = startAtMainMenu({.files = {{"a\nb.pty", ""}, {"t\tb\bx.pty", ""}, {"zz.pty", ""}}});
  partyLoad(*t);
  EXPECT_EQ(t->text(1, 1, 15), "a?b.pty        ") << t->screenText();
  EXPECT_EQ(t->text(1, 16, 15), "t?b?x.pty      ") << t->screenText();
  EXPECT_EQ(t->text(1, 31, 6), "zz.pty") << t->screenText();
  EXPECT_EQ(t->row(2), "");
  EXPECT_EQ(t->row(3), " Enter Party Load File Name :");
}

struct OpenCase {
  const char* mainKey;
  const char* menu;
  const char* item;
  const char* prompt;
  const char* message;
};

TEST(FilesE2E, MissingFilesAndUncreatableOnesGiveTheOpenMessages) {
  const OpenCase cases[] = {
      {"P", "[ Party Menu ]", "L", "Enter Party Load File Name :", "Unable to Open Party Data"},
      {"M", "[ Monster Menu ]", "L",
       "Enter Monster Load File Name :", "Unable to Open Monster Data"},
      {"E", "[ Extra Menu ]", "L", "Enter Extras Load File Name :", "Unable to Open Extras Data"},
      {"P", "[ Party Menu ]", "S", "Enter Party Save File Name :", "Unable to Open Party Data"},
      {"M", "[ Monster Menu ]", "S",
       "Enter Monster Save File Name :", "Unable to Open Monster Data"},
      {"E", "[ Extra Menu ]", "S", "Enter Extras Save File Name :", "Unable to Open Extras Data"},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.prompt);
    auto t = startAtMainMenu();
    // Saves cannot create a file where a directory of that name stands,
    // even as root; loads find nothing under the name.
    fs::create_directory(t->dir() + "/x.pty");
    fs::create_directory(t->dir() + "/x.mon");
    fs::create_directory(t->dir() + "/x.xta");
    runItem(*t, c.mainKey, c.menu, c.item);
    ASSERT_TRUE(t->waitFor(c.prompt)) << t->screenText();
    t->type(std::string(c.item) == "L" ? "nothing\n" : "x\n");
    ASSERT_TRUE(t->waitFor("Press ANY Key"));
    t->type(" ");
    ASSERT_TRUE(t->waitFor(c.message)) << t->screenText();
    settle(*t);
    EXPECT_TRUE(t->waitFor(c.message)) << "message gone after the menu repaint";
    EXPECT_TRUE(fs::is_directory(t->dir() + "/x.pty"));
    EXPECT_EQ(std::distance(fs::directory_iterator(t->dir()), fs::directory_iterator()), 3);
  }
}

// A directory or a pipe under the name is no party file: it is refused
// at once (a pipe without a writer would otherwise wait for ever), and a
// save does not put a file in the pipe's place.
TEST(FilesE2E, DirectoriesAndPipesAreNotOpened) {
  auto t = startAtMainMenu();
  fs::create_directory(t->dir() + "/dir.pty");
  ASSERT_EQ(mkfifo((t->dir() + "/pipe.pty").c_str(), 0600), 0);
  for (const char* name : {"dir.pty", "pipe.pty"}) {
    SCOPED_TRACE(name);
    if (t->find("[ Party Menu ]").first < 0) {
      partyLoad(*t);
    } else {
      t->type("L");
      t->key("Enter");
      ASSERT_TRUE(t->waitFor("Enter Party Load File Name :"));
    }
    t->type(std::string(name) + "\n");
    ASSERT_TRUE(t->waitFor("Unable to Open Party Data")) << t->screenText();
    settle(*t);
  }
  t->type("S");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Enter Party Save File Name :"));
  t->type("pipe.pty\n");
  ASSERT_TRUE(t->waitFor("Unable to Open Party Data")) << t->screenText();
  settle(*t);
  EXPECT_TRUE(fs::is_fifo(t->dir() + "/pipe.pty"));
  EXPECT_EQ(std::distance(fs::directory_iterator(t->dir()), fs::directory_iterator()), 2);
}

// Root writes into read-only directories, so the write is made to fail
// by a file size limit, which binds root as well: the party image is
// larger than the limit.
TEST(FilesE2E, SaveThatCannotBeWrittenKeepsTheOldFileAndSaysSo) {
  LaunchOptions o;
  o.program = "/bin/sh";
  o.args = {"-c", "trap '' XFSZ; ulimit -f 1 && exec \"$0\"",
            std::string(SKIRMORA_BUILD_DIR) + "/skirmora"};
  o.files["party.pty"] = "the old party";
  auto t = startAtMainMenu(o);
  runItem(*t, "P", "[ Party Menu ]", "S");
  ASSERT_TRUE(t->waitFor("Enter Party Save File Name :"));
  t->type("party.pty\n");
  ASSERT_TRUE(t->waitFor("Unable to WRITE Party Data")) << t->screenText();
  settle(*t);
  EXPECT_TRUE(t->waitFor("Unable to WRITE Party Data"));
  EXPECT_EQ(t->readFile("party.pty"), "the old party");
  EXPECT_EQ(std::distance(fs::directory_iterator(t->dir()), fs::directory_iterator()), 1);
}

// The game master may write his party file but not the directory it
// stands in (run here as the user nobody: root may write anything). The
// save writes the file where it stands and says nothing, as any save that
// worked; a new file there still cannot be made and says so.
TEST(FilesE2E, SaveInADirectoryTheUserCannotWriteWritesHisFileInPlace) {
  const std::string party = partyBytes({member("Aragorn"), member("Frodo")});
  LaunchOptions o;
  o.program = "/bin/sh";
  o.args = {"-c",
            "chmod 0755 . && chmod 0777 ../san && chmod 0666 party.pty && "
            "exec setpriv --reuid=65534 --regid=65534 --clear-groups \"$0\" p.pty",
            std::string(SKIRMORA_BUILD_DIR) + "/skirmora"};
  o.files["p.pty"] = party;
  o.files["party.pty"] = "the old party, to be replaced";
  auto t = startAtMainMenu(o);
  ASSERT_TRUE(t->waitFor("Aragorn")) << t->screenText();
  runItem(*t, "P", "[ Party Menu ]", "S");
  ASSERT_TRUE(t->waitFor("Enter Party Save File Name :"));
  t->type("party.pty\n");
  settle(*t);
  EXPECT_EQ(t->find("Unable").first, -1) << t->screenText();
  EXPECT_TRUE(t->readFile("party.pty") == party) << "the party is not in the file";
  EXPECT_EQ(fs::status(t->dir() + "/party.pty").permissions() & fs::perms::all, fs::perms(0666));

  t->type("S");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Enter Party Save File Name :"));
  t->type("new.pty\n");
  ASSERT_TRUE(t->waitFor("Unable to Open Party Data")) << t->screenText();
  EXPECT_EQ(std::distance(fs::directory_iterator(t->dir()), fs::directory_iterator()), 2);
}

TEST(FilesE2E, MonsterLoadWithoutMonsterAAsksNothing) {
  // Slot 10 empty, slot 11 named: no questions.
  std::vector<Combatant> monsters = {Combatant{}, member("Orc")};
  auto t = startAtMainMenu({.args = {"p.pty", "m.mon"},
                            .files = {{"p.pty", partyBytes({})},
                                      {"m.mon", monsterBytes(monsters)},
                                      {"n.mon", monsterBytes({member("Wolf"), member("Bat")})}}});
  ASSERT_TRUE(t->waitFor("B Orc"));
  runItem(*t, "M", "[ Monster Menu ]", "L");
  ASSERT_TRUE(t->waitFor("Enter Monster Load File Name :"));
  EXPECT_EQ(t->text(1, 1, 5), "m.mon");
  EXPECT_EQ(t->text(1, 16, 5), "n.mon");
  t->type("n.mon\n");
  ASSERT_TRUE(t->waitFor("A Wolf")) << t->screenText();
  EXPECT_TRUE(t->waitFor("B Bat"));
  EXPECT_EQ(t->find("Do you wish").first, -1);
  EXPECT_EQ(t->find("Orc").first, -1);
}

TEST(FilesE2E, MonsterLoadWithMonsterAAsksBothQuestionsAndMerges) {
  std::vector<Combatant> monsters;
  for (int i = 0; i < 20; ++i) monsters.push_back(member(("M" + std::to_string(i)).c_str()));
  monsters[5].name[0] = 0;  // slot 15 empty
  auto t = startAtMainMenu({.args = {"p.pty", "m.mon"},
                            .files = {{"p.pty", partyBytes({member("Aldo")})},
                                      {"m.mon", monsterBytes(monsters)},
                                      {"n.mon", monsterBytes({Combatant{}, member("Wolf"),
                                                              member("Bat"), member("Rat")})}}});
  ASSERT_TRUE(t->waitFor("A M0"));
  runItem(*t, "M", "[ Monster Menu ]", "L");
  ASSERT_TRUE(t->waitFor("Enter Monster Load File Name :"));
  t->type("n\n");
  ASSERT_TRUE(t->waitFor("Do you wish to merge load file ? (Y/N)")) << t->screenText();
  t->type("qy");  // q is passed over
  ASSERT_TRUE(t->waitFor("Do you wish to collate XP ? (Y/N)")) << t->screenText();
  EXPECT_EQ(t->find("(Y/N) q").first, -1);
  EXPECT_NE(t->find("(Y/N) y").first, -1);
  t->type("n");
  ASSERT_TRUE(t->waitFor("Now using (n.mon)")) << t->screenText();
  t->type(" ");
  // The empty record takes no slot; Wolf fills slot 15 and Bat slot 30.
  ASSERT_TRUE(t->waitFor("F Wolf")) << t->screenText();
  EXPECT_TRUE(t->waitFor("U Bat"));
  EXPECT_EQ(t->find("Rat").first, -1);
  EXPECT_TRUE(t->waitFor("A M0"));
}

TEST(FilesE2E, MonsterLoadQuestionsComeBeforeTheEmptyNameAndCollateRuns) {
  Combatant hero = member("Aldo");
  hero.level = 3;
  hero.xpEvents[0] = 1 * 32 + 10;  // B critical on A
  Combatant troll = member("Troll");
  troll.level = 5;
  auto t =
      startAtMainMenu({.args = {"p.pty", "m.mon"},
                       .files = {{"p.pty", partyBytes({hero})}, {"m.mon", monsterBytes({troll})}}});
  ASSERT_TRUE(t->waitFor("A Troll"));
  runItem(*t, "M", "[ Monster Menu ]", "L");
  ASSERT_TRUE(t->waitFor("Enter Monster Load File Name :"));
  t->type("\n");
  ASSERT_TRUE(t->waitFor("Do you wish to merge load file ? (Y/N)"));
  t->type("n");
  ASSERT_TRUE(t->waitFor("Do you wish to collate XP ? (Y/N)"));
  t->type("Y");
  ASSERT_TRUE(t->waitFor("Finished This Combat")) << t->screenText();
  ASSERT_TRUE(t->waitFor("Grand Total : 50")) << t->screenText();
  t->type(" ");
  settle(*t);
  EXPECT_EQ(t->find("Grand Total").first, -1);

  // The folded points went into the party: saving shows them.
  t->key("End");
  runItem(*t, "P", "[ Party Menu ]", "S");
  ASSERT_TRUE(t->waitFor("Enter Party Save File Name :"));
  t->type("after.pty\n");
  settle(*t);
  const std::string saved = t->readFile("after.pty");
  ASSERT_EQ(saved.size(), 2040u);
  Combatant back{};
  std::memcpy(&back, saved.data(), sizeof back);
  EXPECT_EQ(back.xpPoints, 50);
  EXPECT_EQ(back.xpEvents[0], 0);
}

TEST(FilesE2E, ExtrasSaveLoadAndTheEmptyNameReset) {
  CombatState state;
  state.roundNumber = 7;
  std::strcpy(state.triggers[0].description, "Bridge falls");
  state.triggers[0].roundsLeft = 3;
  state.triggers[8].roundsLeft = 99;  // rides along untouched
  std::strcpy(state.modifiers[12].ids, "AB");
  std::string bytes(kExtrasImageSize, '\0');
  std::memcpy(bytes.data(), &state.roundNumber, 2);
  std::memcpy(bytes.data() + 2, state.triggers.data(), 306);
  std::memcpy(bytes.data() + 308, state.modifiers.data(), 338);

  auto t = startAtMainMenu({.files = {{"e.xta", bytes}}});
  runItem(*t, "E", "[ Extra Menu ]", "L");
  ASSERT_TRUE(t->waitFor("Enter Extras Load File Name :"));
  t->type("e\n");
  ASSERT_TRUE(t->waitFor("Now using (e.xta)"));
  t->type(" ");
  settle(*t);
  t->type("S");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Enter Extras Save File Name :"));
  t->type("f.xta\n");
  settle(*t);
  EXPECT_EQ(t->readFile("f.xta"), bytes);

  // Empty name: round 1, triggers and modifiers gone.
  t->type("L");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Enter Extras Load File Name :"));
  t->type("\n");
  settle(*t);
  t->type("S");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Enter Extras Save File Name :"));
  t->type("g.xta\n");
  settle(*t);
  std::string fresh(kExtrasImageSize, '\0');
  fresh[0] = 1;
  EXPECT_EQ(t->readFile("g.xta"), fresh);
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Extra Menu ]"));
  t->type("R");
  t->key("Enter");
  EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]")) << t->screenText();

  // A save under an empty name writes nothing.
  t->key("End");
  runItem(*t, "E", "[ Extra Menu ]", "S");
  ASSERT_TRUE(t->waitFor("Enter Extras Save File Name :"));
  t->type("\n");
  settle(*t);
  // The files of the test and the program's own resume file.
  EXPECT_EQ(std::distance(fs::directory_iterator(t->dir()), fs::directory_iterator()), 4);
}

TEST(FilesE2E, ShortExtrasFileReportsEachShortBlockAndWaits) {
  std::string bytes(100, 'T');
  bytes[0] = 9;
  bytes[1] = 0;
  auto t = startAtMainMenu({.files = {{"s.xta", bytes}}});
  runItem(*t, "E", "[ Extra Menu ]", "L");
  ASSERT_TRUE(t->waitFor("Enter Extras Load File Name :"));
  t->type("s.xta\n");
  ASSERT_TRUE(t->waitFor("Press Any Key")) << t->screenText();
  const std::string screen = t->screenText();
  size_t count = 0;
  for (size_t at = screen.find("Unable to READ Extras Data"); at != std::string::npos;
       at = screen.find("Unable to READ Extras Data", at + 1))
    ++count;
  EXPECT_EQ(count, 2u) << screen;
  t->type(" ");
  ASSERT_TRUE(t->waitGone("Press Any Key"));
  settle(*t);
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Extra Menu ]"));
  t->type("R");
  t->key("Enter");
  EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 9 ]")) << t->screenText();
}

// Files of any length and content are taken as they are, never a crash:
// each is loaded as party, monsters (merged when asked) and extras, and
// the roster shown, totalled and saved again.
TEST(FilesE2E, HostileFilesNeverCrash) {
  const std::pair<const char*, std::string> contents[] = {{"empty", ""},
                                                          {"one", "x"},
                                                          {"rand", randomBytes(5000, 7)},
                                                          {"short", randomBytes(2039, 8)},
                                                          {"dir", ""}};
  LaunchOptions o;
  for (const auto& [stem, bytes] : contents)
    if (std::string(stem) != "dir")
      for (const char* ext : {".pty", ".mon", ".xta"}) o.files[std::string(stem) + ext] = bytes;
  auto t = startAtMainMenu(o);
  for (const char* ext : {".pty", ".mon", ".xta"}) fs::create_directory(t->dir() + "/dir" + ext);
  for (const auto& [stem, bytes] : contents) {
    SCOPED_TRACE(stem);
    const std::string typed = std::string(stem) + "\n";
    partyLoad(*t);
    t->type(typed);
    ASSERT_TRUE(t->waitFor("Now using (" + std::string(stem) + ".pty)"));
    t->type(" ");
    settle(*t);
    t->key("End");
    ASSERT_TRUE(t->waitGone("[ Party Menu ]"));

    runItem(*t, "M", "[ Monster Menu ]", "L");
    ASSERT_TRUE(t->waitFor("Enter Monster Load File Name :"));
    t->type(typed);
    settle(*t);
    if (t->find("merge load file").first >= 0) {
      t->type("y");
      ASSERT_TRUE(t->waitFor("collate XP"));
      t->type("y");
      ASSERT_TRUE(t->waitFor("Continue .... Press Any Key")) << t->screenText();
      t->type(" ");
    }
    ASSERT_TRUE(t->waitFor("Now using (" + std::string(stem) + ".mon)")) << t->screenText();
    t->type(" ");
    settle(*t);
    t->key("End");
    ASSERT_TRUE(t->waitGone("[ Monster Menu ]"));

    runItem(*t, "E", "[ Extra Menu ]", "L");
    ASSERT_TRUE(t->waitFor("Enter Extras Load File Name :"));
    t->type(typed);
    ASSERT_TRUE(t->waitFor("Now using (" + std::string(stem) + ".xta)"));
    t->type(" ");
    settle(*t);
    if (t->find("Press Any Key").first >= 0) t->type(" ");
    settle(*t);
    t->key("End");
    ASSERT_TRUE(t->waitGone("[ Extra Menu ]"));

    t->type("C");
    t->key("Enter");
    ASSERT_TRUE(t->waitFor("Clear XP (Y/N) :")) << t->screenText();
    t->type("n");
    ASSERT_TRUE(t->waitFor("Press Any Key"));
    t->type(" ");
    settle(*t);
    ASSERT_FALSE(t->exited()) << t->screenText();
  }
  t->type("R");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Round Menu"));
  t->type("Q");
  t->key("Enter");
  settle(*t);
  EXPECT_EQ(t->readFile("0party.pty").size(), 2040u);
  ASSERT_FALSE(t->exited());
}

}  // namespace
