// The operators' gift lists as the game reads them: hostile entries refused one by one with a log line each, which
// gifts a device is offered from the per-device file and from the group list, when the checks run at all, what a
// panel's gifts add up to, and the record of claimed gifts across a restart and a restore's check.
#include "game/cloudsave/CompensationGifts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/testing/LogCapture.h"
#include "game/cloudsave/CloudSavePorts.h"
#include "game/cloudsave/DataCompensation.h"
#include "game/cloudsave/StorageManager.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/GameSaveData.h"

namespace {

using cloudsave::CompensationObject;
using cloudsave::GiftSource;

// The whole catalogue for these tests: two piece ids, so "ZZ_9" below is refused while "PR_A1" is
// accepted.
bool GiftTestPiece(std::string_view id) { return id == "PR_A1" || id == "CH1"; }

std::vector<std::string> GiftIds(const std::vector<CompensationObject>& gifts) {
  std::vector<std::string> ids;
  for (const auto& gift : gifts) ids.push_back(gift.UniqueID);
  return ids;
}

// Builds a JSON array of `count` identical coin items, used to stand exactly on and just past the
// 50 item limit. The comma goes before every element but the first.
std::string GiftItems(int count) {
  std::string items;
  for (int i = 0; i < count; ++i) items += std::string(i ? "," : "") + R"({"id": "coin", "num": 1})";
  return "[" + items + "]";
}

// Each case puts one entry in front of a known good gift and reads both as a single list. That
// shows two things at once: how the entry itself is judged, and that refusing it neither ends the
// reading nor affects its neighbour.
TEST(GiftList, HostileEntriesAreRefusedOneByOneAndTheRestStay) {
  struct Case {
    const char* name;
    std::string gift;     // one entry, written beside a good gift "ok"
    const char* refusal;  // empty: the entry is taken
  } cases[] = {
      {"a whole gift", R"({"UniqueID": "7", "items": [{"id": "coin", "num": 100}, {"id": "PR_A1", "num": 2}]})", ""},
      {"a numeric id", R"({"UniqueID": 829, "CreateDate": 20220628, "items": [{"id": "energy", "num": 5}]})", ""},
      {"the cap itself", R"({"UniqueID": "7", "items": [{"id": "crystal", "num": 10000000}]})", ""},
      {"no id", R"({"items": [{"id": "coin", "num": 1}]})", "has no \"UniqueID\""},
      {"an empty id", R"({"UniqueID": "", "items": [{"id": "coin", "num": 1}]})", "has no \"UniqueID\""},
      {"no items", R"({"UniqueID": "7"})", "no list of \"items\""},
      {"a negative amount", R"({"UniqueID": "7", "items": [{"id": "coin", "num": -5}]})", "amount -5 is not"},
      {"no amount at all", R"({"UniqueID": "7", "items": [{"id": "coin"}]})", "amount missing is not"},
      {"a zero amount", R"({"UniqueID": "7", "items": [{"id": "coin", "num": 0}]})", "amount 0 is not"},
      {"past the cap", R"({"UniqueID": "7", "items": [{"id": "coin", "num": 10000001}]})", "from 1 to 10000000"},
      {"past int64", R"({"UniqueID": "7", "items": [{"id": "coin", "num": 18446744073709551615}]})", "is not a whole"},
      {"a fraction", R"({"UniqueID": "7", "items": [{"id": "coin", "num": 1.5}]})", "amount 1.5 is not"},
      {"an amount as text", R"({"UniqueID": "7", "items": [{"id": "coin", "num": "5"}]})", "is not a whole"},
      {"an unknown piece", R"({"UniqueID": "7", "items": [{"id": "ZZ_9", "num": 1}]})", "\"ZZ_9\" is no currency"},
      {"an item without id", R"({"UniqueID": "7", "items": [{"num": 1}]})", "an item without an \"id\""},
      {"50 items", R"({"UniqueID": "7", "items": )" + GiftItems(50) + "}", ""},
      {"51 items", R"({"UniqueID": "7", "items": )" + GiftItems(51) + "}", "51 items, more than 50"},
      {"not an object", R"("gift")", "is not an object"},
  };
  const std::string good = R"({"UniqueID": "ok", "items": [{"id": "mana", "num": 3}]})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::LogCapture log(engine::LogLevel::Error);
    const auto gifts = cloudsave::ReadGiftList("[" + c.gift + "," + good + "]", "gifts.json", GiftTestPiece);
    const bool taken = std::string(c.refusal).empty();
    // Fatal on mismatch, because `gifts.back()` below needs at least one element.
    ASSERT_EQ(gifts.size(), taken ? 2u : 1u);
    EXPECT_EQ(gifts.back().UniqueID, "ok") << "the good gift beside it stays";
    const auto lines = log.Lines();
    if (taken) {
      // The streamed `lines.front()` is evaluated only when the expectation fails, that is, when
      // there is a line to show.
      EXPECT_TRUE(lines.empty()) << lines.front();
      continue;
    }
    ASSERT_EQ(lines.size(), 1u) << "one line per refusal";
    // The case under test is the first entry of the list, hence "gift 1".
    EXPECT_NE(lines[0].find("gifts.json gift 1"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.refusal), std::string::npos) << lines[0];
  }
  // The loop checks only that a numeric id is accepted; this checks that the id and the date come
  // out as decimal text.
  const auto numeric = cloudsave::ReadGiftList(
      R"([{"UniqueID": 829, "CreateDate": 20220628, "items": [{"id": "energy", "num": 5}]}])", "gifts.json", GiftTestPiece);
  ASSERT_EQ(numeric.size(), 1u);
  EXPECT_EQ(numeric[0].UniqueID, "829");
  EXPECT_EQ(numeric[0].CreateDate, "20220628");
}

// The texts fail at two different stages: "{" and "[1," do not parse, while the lone object, null
// and the quoted "[]" are valid JSON but not arrays. Both stages must give an empty result and a
// single log line naming the source.
TEST(GiftList, ATextThatIsNoListIsDroppedWholeWithOneLine) {
  for (const char* text : {"", "{", R"({"UniqueID": "7", "items": []})", "null", "[1,", "\"[]\""}) {
    SCOPED_TRACE(text);
    engine::testing::LogCapture log(engine::LogLevel::Error);
    EXPECT_TRUE(cloudsave::ReadGiftList(text, "GroupCompensation.json", GiftTestPiece).empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("GroupCompensation.json"), std::string::npos);
  }
}

TEST(GiftList, ADeviceIsOfferedItsOwnFileWholeAndOfTheGroupListWhatNamesIt) {
  // Fields in order: id, date, group, items, panel text. Between them the rows cover a gift for
  // everyone, one naming the device, one naming another device, one with an empty group, one
  // already claimed and a repeated id.
  const std::vector<CompensationObject> gifts = {
      {"all", "", {"ALL"}, {{"coin", 1}}, ""},
      {"mine", "", {"other", "dev-1"}, {{"coin", 1}}, ""},
      {"theirs", "", {"other"}, {{"coin", 1}}, ""},
      {"nobody's", "", {}, {{"coin", 1}}, ""},
      {"claimed", "", {"ALL"}, {{"coin", 1}}, ""},
      {"all", "", {"ALL"}, {{"coin", 9}}, ""},  // the same id twice in one list
  };
  auto claimed = [](const std::string& id) { return id == "claimed"; };
  // "theirs" and "nobody's" drop out because their groups hold neither "ALL" nor "dev-1",
  // "claimed" because of the callback, and the second "all" because the first was already offered.
  EXPECT_EQ(GiftIds(cloudsave::OfferedGifts(gifts, GiftSource::Group, "dev-1", claimed)),
            (std::vector<std::string>{"all", "mine"}));
  EXPECT_EQ(GiftIds(cloudsave::OfferedGifts(gifts, GiftSource::Group, "dev-2", claimed)),
            (std::vector<std::string>{"all"}));
  // The group is not consulted for a device file, but the claimed gift and the repeated id are
  // still left out.
  EXPECT_EQ(GiftIds(cloudsave::OfferedGifts(gifts, GiftSource::Device, "dev-2", claimed)),
            (std::vector<std::string>{"all", "mine", "theirs", "nobody's"}))
      << "a device's own file holds its gifts whatever their group";
}

// Apart from the passing rows, each row breaks one condition: level 2 is just under the limit, one
// row is off the main island, and the others have a device id that is empty, holds a path step or
// holds a space.
TEST(GiftList, TheChecksRunFromLevelThreeOnTheMainIslandForADeviceIdAPathCanHold) {
  struct Case {
    int level;
    const char* device;
    bool main;
    bool runs;
  } cases[] = {
      {2, "dev-1", true, false}, {3, "dev-1", true, true},   {12, "dev-1", true, true}, {3, "", true, false},
      {3, "dev-1", false, false}, {3, "../x", true, false}, {3, "a b", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " \"" + c.device + "\" " + (c.main ? "main" : "event island"));
    EXPECT_EQ(cloudsave::GiftChecksRun(c.level, c.device, c.main), c.runs);
  }
}

// Coin appears in two gifts and sums to 100 + 50 = 150, keeping its place ahead of crystal. Energy
// appears twice within one gift at the cap, and the sum stays at 10000000 instead of reaching
// 20000000.
TEST(GiftList, APanelsGiftsAddUpByItemInTheOrderFirstSeen) {
  const std::vector<CompensationObject> gifts = {
      {"1", "", {}, {{"coin", 100}, {"PR_A1", 2}}, ""},
      {"2", "", {}, {{"crystal", 5}, {"coin", 50}}, ""},
      {"3", "", {}, {{"energy", 10000000}, {"energy", 10000000}}, ""},
  };
  using Loots = std::vector<std::pair<std::string, int64_t>>;
  EXPECT_EQ(cloudsave::SumLoots(gifts),
            (Loots{{"coin", 150}, {"PR_A1", 2}, {"crystal", 5}, {"energy", cloudsave::kMaxGiftAmount}}));
}

TEST(ClaimedGifts, AClaimIsKeptOnceAcrossARestartAndTravelsWithTheCloudSave) {
  economy_testing::EconomyRun run;
  // Installed before Init, which registers the record through the CloudSave port.
  cloudsave::InstallPorts();
  DataCompensation::Instance()->Init();
  const auto& keys = StorageManager::Instance()->GetDataClasss();
  EXPECT_NE(std::find(keys.begin(), keys.end(), DataCompensation::SaveName), keys.end()) << "registered";
  // Nothing has been claimed yet, so the key can only exist because Init saves the empty record it
  // creates.
  EXPECT_TRUE(engine::PlayerPrefs::HasKey(DataCompensation::SaveName)) << "created and saved";
  const CompensationObject gift{"829", "20220628", {}, {{"energy", 5}}, ""};
  EXPECT_FALSE(DataCompensation::Instance()->IsExist("829"));
  DataCompensation::Instance()->AddCompensationObject(gift);
  // The second call must change nothing; the list size checked after the restart shows it.
  DataCompensation::Instance()->AddCompensationObject(gift);
  EXPECT_TRUE(DataCompensation::Instance()->IsExist("829"));
  // "82" is a prefix of the claimed "829", so a partial match would be caught here.
  EXPECT_FALSE(DataCompensation::Instance()->IsExist("82")) << "the id compared whole";

  // Ports and Init are run again as at a fresh start. Init assigns `save` whether or not a record
  // is found, so what is checked next comes from storage and not from what was left in memory.
  run.Restart();
  cloudsave::InstallPorts();
  DataCompensation::Instance()->Init();
  // A size of one proves both that AddCompensationObject saved the claim by itself and that the
  // repeat was dropped. It is fatal because the next line indexes the list.
  ASSERT_EQ(DataCompensation::Instance()->save.compensationObjectList.size(), 1u);
  EXPECT_EQ(DataCompensation::Instance()->save.compensationObjectList[0].createDate, "20220628");
  EXPECT_TRUE(DataCompensation::Instance()->IsExist("829"));
}

}  // namespace
