#include "model/fight_record.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "temp_dir.h"

namespace {

TEST(FightRecord, EveryStretchStartsWithTheVersionLine) {
  const nlohmann::json header = nlohmann::json::parse(recordHeaderLine("logfile.out", 86400));
  EXPECT_EQ(header["type"], "record");
  EXPECT_EQ(header["version"], kFightRecordVersion);
  EXPECT_EQ(header["program"], "skirmora");
  EXPECT_EQ(header["log"], "logfile.out");
  EXPECT_EQ(header["opened"], "1970-01-02T00:00:00Z");
  EXPECT_EQ(recordHeaderLine("logfile.out", 0).rfind("{\"type\":\"record\",", 0), 0u);
  EXPECT_EQ(fightRecordName("logfile.out"), "logfile.out.jsonl");
}

// Lines are appended and flushed one by one; a last line the program was
// killed in the middle of is ended first, so that it alone is lost.
TEST(FightRecord, AppendsLineByLineAndEndsALineLeftCutShort) {
  TempDir dir;
  const std::string log = dir / "battle.log";
  writeAll(log + ".jsonl", "{\"type\":\"record\",\"version\":1}\n{\"type\":\"act");
  FightRecord record;
  ASSERT_TRUE(openFightRecord(record, log));
  writeRecordLine(record, "{\"type\":\"undo\",\"round\":2}");
  const std::string text = readAll(log + ".jsonl");
  EXPECT_EQ(
      text.rfind("{\"type\":\"record\",\"version\":1}\n{\"type\":\"act\n{\"type\":\"record\",", 0),
      0u)
      << text;
  const std::string last = "{\"type\":\"undo\",\"round\":2}\n";
  EXPECT_EQ(text.substr(text.size() - last.size()), last) << text;
  closeFightRecord(record);
  EXPECT_FALSE(openFightRecord(record, dir / "no/such/dir/battle.log"));
}

// A step taken back takes its lines with it; later lines follow on.
TEST(FightRecord, CutsBackToAPositionAndGoesOnFromThere) {
  TempDir dir;
  FightRecord record;
  ASSERT_TRUE(openFightRecord(record, dir / "battle.log"));
  const long mark = recordPosition(record);
  ASSERT_GT(mark, 0);
  writeRecordLine(record, "{\"type\":\"action\"}");
  EXPECT_GT(recordPosition(record), mark);
  ASSERT_TRUE(cutRecordBack(record, mark));
  EXPECT_EQ(recordPosition(record), mark);
  writeRecordLine(record, "{\"type\":\"resume\",\"round\":3}");
  const std::string text = readAll(dir / "battle.log.jsonl");
  EXPECT_EQ(text.substr(static_cast<size_t>(mark)), "{\"type\":\"resume\",\"round\":3}\n");
  closeFightRecord(record);
  EXPECT_EQ(recordPosition(record), -1);
  EXPECT_FALSE(cutRecordBack(record, mark));
}

}  // namespace
