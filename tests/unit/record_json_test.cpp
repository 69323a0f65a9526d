/*
 * Checks the JSON form of the three record files against their binary images and against the text
 * form. Images go through recordFileJson, and JSON goes back through buildRecordFileFromJson,
 * which returns a RecordBuild. A build is all or nothing: a full image when ok, otherwise no bytes
 * and messages that name the line. The kind may come from the document or the caller, and where
 * both give one they must agree.
 */
#include "files/record_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace {

using Json = nlohmann::json;

// Each byte is forced to zero with a chance of zeroPercent in 100. The number drawn runs from 0 to
// 99, so 0 forces no zeros and 100 makes the whole image zero.
std::vector<uint8_t> randomImage(size_t size, std::mt19937& rng, int zeroPercent) {
  std::uniform_int_distribution<int> byte(0, 255), percent(0, 99);
  std::vector<uint8_t> image(size);
  for (uint8_t& b : image) b = percent(rng) < zeroPercent ? 0 : static_cast<uint8_t>(byte(rng));
  return image;
}

RecordBuild build(const std::string& json, std::optional<RecordFileKind> kind = std::nullopt) {
  return buildRecordFileFromJson(json, kind, "r.json");
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// Binary, JSON, binary: the very bytes, whatever the image holds (stray
// bytes after a name's end, empty slots with figures, every byte value).
TEST(RecordJson, AnyImageComesBackByteForByte) {
  std::mt19937 rng(23);
  for (RecordFileKind kind :
       {RecordFileKind::Party, RecordFileKind::Monster, RecordFileKind::Extras}) {
    for (int zeroPercent : {0, 50, 90, 100}) {
      for (int round = 0; round < 20; ++round) {
        const std::vector<uint8_t> image = randomImage(recordFileSize(kind), rng, zeroPercent);
        const std::string json = recordFileJson(image, kind);
        const RecordBuild rebuilt = build(json);
        ASSERT_TRUE(rebuilt.ok) << joined(rebuilt.errors) << json;
        EXPECT_EQ(rebuilt.kind, kind);
        ASSERT_EQ(rebuilt.bytes, image);
        EXPECT_EQ(recordFileJson(rebuilt.bytes, kind), json);
        // Bytes outside printable ASCII must come out escaped, so the newline is the one control
        // byte allowed in the JSON.
        for (const unsigned char c : json) ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F));
      }
    }
  }
  // A party image has 2040 bytes; 100 bytes give an empty string instead of JSON.
  EXPECT_EQ(recordFileJson(std::vector<uint8_t>(100), RecordFileKind::Party), "");
}

// The JSON form names and writes every value as the text form does, so a
// tool that knows one knows the other.
TEST(RecordJson, FieldsAreThoseOfTheTextForm) {
  const std::string sample = std::string(SKIRMORA_BUILD_DIR) + "/examples/";
  for (const char* file : {"sample.pty", "sample.mon", "sample.xta"}) {
    const std::string bytes = readAll(sample + file);
    const std::vector<uint8_t> image(bytes.begin(), bytes.end());
    const RecordFileKind kind = *recordKindForFileName(file);
    const Json doc = Json::parse(recordFileJson(image, kind));
    EXPECT_EQ(doc["kind"], recordKindName(kind));
    const std::string text = recordFileText(image, kind);
    // Every member of the first block stands in the text as "  field: value".
    const Json& first = kind == RecordFileKind::Extras ? doc["triggers"][0] : doc["slots"][0];
    for (const auto& [field, v] : first.items()) {
      // The text puts these in the block's heading, as in "slot 0 (0)" or "trigger 0", so there is
      // no field line to look for.
      if (field == "slot" || field == "id" || field == "trigger") continue;
      std::string value;
      if (v.is_string()) {
        value = v.get<std::string>();
      } else if (v.is_array()) {
        // Numbers are joined with single spaces, as the text writes them: [35, 170] becomes "35
        // 170". An empty array leaves the value empty.
        for (const Json& n : v) value += (value.empty() ? "" : " ") + std::to_string(n.get<int>());
      } else {
        value = std::to_string(v.get<int>());
      }
      // An empty value ends the line right after the colon, with no trailing space.
      const std::string line = "  " + field + ":" + (value.empty() ? "" : " " + value) + "\n";
      EXPECT_NE(text.find(line), std::string::npos) << file << ": " << line;
    }
    // A slot has 49 record fields plus slot and id, which makes 51; a trigger has its number,
    // description and roundsLeft. The count catches a field missing from the JSON, which the loop
    // above can't see. It needs a sample whose first slot is in use, since an empty one carries an
    // "empty" member.
    EXPECT_EQ(first.size(), kind == RecordFileKind::Extras ? 3u : 51u) << file;
  }
  const Json party =
      Json::parse(recordFileJson(std::vector<uint8_t>(kPartyImageSize), RecordFileKind::Party));
  // A slot of zero bytes shrinks to its number, ID and empty mark; its fields are left out.
  EXPECT_EQ(party["slots"][3], (Json{{"slot", 3}, {"id", "3"}, {"empty", true}}));
}

// A roster typed by hand: fields left out are 0, slots may be named by
// ID, and the kind comes from the document when nothing else says it.
TEST(RecordJson, AShortDocumentBuildsWithEverythingElseZero) {
  const RecordBuild b = build(R"({
    "kind": "monster",
    "slots": [
      {"slot": "B", "name": "Warg", "level": 3, "meleeCrit": "Ps", "xpEvents": [3, 4],
       "size": "L", "curHits": -5},
      {"slot": 29, "id": "T", "empty": true, "curHits": 1}
    ]
  })");
  ASSERT_TRUE(b.ok) << joined(b.errors);
  ASSERT_EQ(b.kind, RecordFileKind::Monster);
  Combatant warg, last;
  // Monster files start at slot 10, so B, slot 11, is the second record, at byte 204, and slot 29
  // is the twentieth, at 19 * 204 = 3876.
  std::memcpy(&warg, b.bytes.data() + sizeof(Combatant), sizeof warg);
  std::memcpy(&last, b.bytes.data() + 19 * sizeof(Combatant), sizeof last);
  EXPECT_STREQ(warg.name, "Warg");
  EXPECT_EQ(warg.level, 3);
  EXPECT_STREQ(warg.meleeCrit, "Ps");
  EXPECT_EQ(warg.xpEvents[1], 4);
  EXPECT_EQ(warg.size, 'L');
  EXPECT_EQ(warg.curHits, -5);
  EXPECT_EQ(last.name[0], 0);
  EXPECT_EQ(last.curHits, 1);
  size_t nonZero = 0;
  for (const uint8_t byte : b.bytes) nonZero += byte != 0;
  // In the order of the JSON: "Warg" 4, level 1, "Ps" 2, the events 2, size 1, curHits 2 because
  // -5 is stored as FB FF, and 1 for curHits in slot 29. A stray byte anywhere else would change
  // the sum of 13.
  EXPECT_EQ(nonZero, 4u + 1 + 2 + 2 + 1 + 2 + 1);
  EXPECT_TRUE(build(R"({"kind": "extras", "roundNumber": 4})").ok);
  // The spare trigger is built, with the text form's warning.
  const RecordBuild spare =
      build("{\"kind\": \"extras\",\n\"triggers\": [{\"trigger\": 8,\n\"roundsLeft\": 1}]}");
  EXPECT_TRUE(spare.ok);
  EXPECT_EQ(joined(spare.warnings),
            "r.json:2: warning: trigger 8: the program never shows or counts down this trigger (it "
            "uses triggers 0-7); its bytes are kept\n");
  EXPECT_TRUE(build(R"({"slots": []})", RecordFileKind::Party).ok);
}

// Every fault is named with its line, as in the text form, and nothing is
// built.
TEST(RecordJson, EveryFaultIsNamedByItsLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"{\"kind\": \"party\",\n \"slots\": [\n {\"slot\": 0, \"nmae\": \"x\"}]}",
       "r.json:3: unknown field 'nmae' in slot 0 (\"skirmora-data show --json\" lists the field "
       "names)"},
      {"{\"kind\": \"party\",\n \"slots\": [{\"slot\": 0,\n \"level\": 5,\n \"level\": 6}]}",
       "r.json:4: 'level': given twice in slot 0 (first on line 3)"},
      {"{\"kind\": \"party\", \"slots\": [\n{\"slot\": 10}]}",
       "r.json:2: slot 10 is out of range: a party file holds slots 0-9"},
      {"{\"kind\": \"monster\", \"slots\": [\n{\"slot\": \"U\"}]}",
       "r.json:2: slot U is out of range: a monster file holds slots 10-29 (A-T; monster U is "
       "never stored)"},
      {"{\"kind\": \"party\", \"slots\": [{\"slot\": 1},\n{\"slot\": \"1\"}]}",
       "r.json:2: slot 1 is given twice (first on line 1)"},
      {"{\"kind\": \"party\", \"slots\": [{\"slot\": 1,\n\"level\": 40000}]}",
       "r.json:2: level: 40000 is out of range -32768..32767"},
      {"{\"kind\": \"party\", \"slots\": [{\"slot\": 1,\n\"level\": \"5\"}]}",
       "r.json:2: level: must be a whole number, not a string"},
      {"{\"kind\": \"party\", \"slots\": [{\"slot\": 1,\n\"level\": 5.5}]}",
       "r.json:2: level: must be a whole number, not a number with a fraction"},
      {"{\"kind\": \"party\", \"slots\": [{\"slot\": 1,\n\"name\": \"" + std::string(23, 'n') +
           "\"}]}",
       "r.json:2: name: 23 bytes, at most 22 fit"},
      {"{\"kind\": \"party\", \"slots\": [{\"slot\": 1,\n\"armor\": \"\\\\q\"}]}",
       "r.json:2: armor: unknown escape; use \\\\ or \\xNN"},
      {"{\"kind\": \"party\", \"slots\": [{\"slot\": 1, \"id\": \"2\"}]}",
       "r.json:1: slot 1 has the ID \"1\", not '2'"},
      {"{\"kind\": \"party\", \"slots\": [{\"slot\": 1, \"empty\": true,\n\"name\": \"Bob\"}]}",
       "r.json:2: name: slot 1 is marked empty, so its name must be left out or start with \\x00"},
      {"{\"kind\": \"party\", \"slots\": [{\"slot\": 1,\n\"xpEvents\": [1, 256]}]}",
       "r.json:2: xpEvents: each event is a byte 0..255"},
      {"{\"kind\": \"party\", \"slots\": [{\"name\": \"x\"}]}",
       "r.json:1: this slot has no \"slot\" member to say which it is"},
      {"{\"kind\": \"party\",\n\"triggers\": []}",
       "r.json:2: unknown member 'triggers' in a party file; it has \"kind\", and \"slots\""},
      {"{\"kind\": \"extras\",\n\"triggers\": [{\"trigger\": 9}]}",
       "r.json:2: trigger 9 is out of range: an extras file holds triggers 0-8"},
      {"{\"kind\": \"npc\"}", "r.json:1: kind: 'npc' is not party, monster or extras"},
      {"{\"slots\": []}",
       "r.json:1: the document must say the kind: \"kind\": \"party\", \"monster\" or \"extras\""},
      {"[1, 2]", "r.json:1: the document must be an object, not a list"},
      {"{\"kind\": \"party\",\n\"slots\": [\n{\"slot\": 1,,}]}",
       "r.json:3: not JSON: syntax error while parsing object key - unexpected ','; expected "
       "string literal"},
      {"",
       "r.json:1: not JSON: syntax error while parsing value - unexpected end of input; "
       "expected '[', '{', or a literal"},
      {std::string(20, '[') + std::string(20, ']'), "r.json:1: nested too deeply for a roster"},
      // The parser's own words quote the input: its bytes stay printable.
      {"{\"kind\": \"extras\",\n\"round\xcbN\": 3}",
       "r.json:2: not JSON: syntax error while parsing object key - invalid string: ill-formed "
       "UTF-8 byte; last read: '\"round\\xCBN'; expected string literal"},
  };
  for (const auto& [json, error] : cases) {
    const RecordBuild b = build(json);
    EXPECT_FALSE(b.ok) << json;
    EXPECT_TRUE(b.bytes.empty()) << json;
    // The whole list must match, so one fault may not cause follow-up messages.
    EXPECT_EQ(joined(b.errors), error + "\n") << json;
  }
  // The caller's kind doesn't override the document's: a conflict is an error.
  const RecordBuild wrongKind = build("{\"kind\": \"party\"}", RecordFileKind::Monster);
  EXPECT_EQ(joined(wrongKind.errors),
            "r.json:1: kind: the text is a party file, the output a monster file\n");
}

// The ending is matched without regard to case and needs its dot, so "json" alone doesn't count.
TEST(RecordJson, TextsEndingInJsonAreJson) {
  EXPECT_TRUE(isJsonFileName("party.json"));
  EXPECT_TRUE(isJsonFileName("PARTY.JSON"));
  EXPECT_FALSE(isJsonFileName("party.pty"));
  EXPECT_FALSE(isJsonFileName("json"));
}

}  // namespace
