/*
 * Tests the four smaller analytics wrappers by the lines they leave. GAEvent, FirebaseEvent and
 * AFInAppEvents are checked in the analytics file, GAEvent's flow and UmengEvent in the captured
 * engine log. Exact line counts show that a call wrote nothing where it should not. The last test
 * compares name constants alone and needs no App.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/json/JsonRecord.h"
#include "game/services/analytics/AFInAppEvents.h"
#include "game/services/analytics/AnalyticsLog.h"
#include "game/services/analytics/FirebaseEvent.h"
#include "game/services/analytics/GAEvent.h"
#include "game/services/analytics/UmengEvent.h"

namespace {

namespace fs = std::filesystem;
using engine::json::Json;

class AnalyticsWrappersTest : public ::testing::Test {
 protected:
  // app_ is already running when this sets the path, but no event has been sent yet.
  AnalyticsWrappersTest() { engine::Application::SetPersistentDataPath(folder_.path()); }

  // Reads the whole file on each call, in the order written, so the tests can address lines by
  // index.
  static std::vector<Json> Lines() {
    std::vector<Json> lines;
    std::ifstream in(AnalyticsLog::FilePath());
    for (std::string line; std::getline(in, line);) lines.push_back(engine::json::ParseTree(line));
    return lines;
  }

  engine::testing::LogCapture log_;
  engine::testing::TempFolder folder_;
  engine::App app_;
};

TEST_F(AnalyticsWrappersTest, SecondServiceReportsCentsDimensionsAndFormattedKeys) {
  // The order of the calls below fixes the indexes used in the checks.
  GAEvent& ga = *GAEvent::Instance();
  ga.SendPurchase(4.99f, "ruby_pack_1", "ruby_pack", "shop");
  ga.SendPurchase(0.99f, "starter", "starter_pack_a", "offer");
  for (int index : {1, 2, 7, 0}) ga.SetTag(index, "tag" + std::to_string(index));
  ga.SendFlow(GAEvent::AD_BANNER_LOADED, "TestNetwork");
  ga.SendSimple("tutorial_done");
  ga.GetResource("coin", 50, "order", "o1");
  ga.CostResource("ruby", 3, "speed_up", "p2");
  ga.SendProgression(GAEvent::ProgressionStatus::Start, 5);
  ga.SendCustom("nothing", 1.0f);

  const std::vector<Json> lines = Lines();
  // Two purchases, four tags, the flow, the simple event and two resource changes make ten;
  // SendProgression and SendCustom add no line to the file.
  ASSERT_EQ(lines.size(), 10u);
  // The float 4.99f lies slightly below 4.99, so cutting off 100 times the price would give 498;
  // the amount has to be rounded.
  EXPECT_EQ(lines[0]["amount"], 499);
  EXPECT_EQ(lines[0]["item_type"], "ruby_pack");
  EXPECT_EQ(lines[0]["item_id"], "ruby_pack_1");
  EXPECT_EQ(lines[0]["cart_type"], "shop");
  EXPECT_EQ(lines[1]["amount"], 99);
  // Tags 1 and 2 keep their own dimension; 7 and 0 both land in 3.
  const int dimensions[] = {1, 2, 3, 3};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[2 + i]["dimension"], dimensions[i]) << i;
  // The network's name has been filled into the key's pattern.
  EXPECT_EQ(lines[6]["name"], "ADBanner:Loaded:TestNetwork");
  EXPECT_EQ(lines[7]["name"], "tutorial_done");
  EXPECT_EQ(lines[8]["flow"], "source");
  EXPECT_EQ(lines[9]["flow"], "sink");
  EXPECT_EQ(lines[9]["amount"], 3);

  bool flowLine = false;
  for (const auto& line : log_.Lines())
    flowLine |= line.find("GA DesignEvent: flow:key=ADBanner:Loaded:TestNetwork") != std::string::npos;
  EXPECT_TRUE(flowLine);
}

TEST_F(AnalyticsWrappersTest, BackendEventsWaitForTheReadyCheck) {
  FirebaseEvent& backend = *FirebaseEvent::Instance();
  // No ready check is set yet, which counts as not ready.
  backend.OnEvent("dropped");
  bool ready = false;
  // Captures by reference, so changing ready below changes the answer without a new check.
  backend.SetReadyCheck([&] { return ready; });
  backend.OnEvent("dropped_too");
  ready = true;
  backend.OnEvent("UIRushChestActivity", {});
  backend.OnEvent("UIRushChestActivity", {{"Step", "2"}, {"A", "b"}});

  const std::vector<Json> lines = Lines();
  // Of four events only the last two are written: the earlier ones are dropped, not kept until the
  // backend is ready.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "UIRushChestActivity");
  // An empty property list leaves the member out altogether.
  EXPECT_FALSE(lines[0].contains("properties"));
  // "Step" stands before "A", so the order given is kept and not sorted.
  EXPECT_EQ(lines[1]["properties"].dump(), R"({"Step":"2","A":"b"})");
}

TEST_F(AnalyticsWrappersTest, AttributionStartsWithTwoEventsAndTheLogWrapperSendsNothing) {
  AFInAppEvents::SetStartEvent();
  UmengEvent::Instance()->UmengOnEvent(UmengConst::AD_REWARDVIDEO_FINISH, "TestNetwork");
  UmengEvent::Instance()->UmengStartLevel("3");

  const std::vector<Json> lines = Lines();
  // Both lines come from SetStartEvent; the two UmengEvent calls add none.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "af_start_game");
  EXPECT_EQ(lines[0]["properties"]["af_start_game"], "Marrowby");
  EXPECT_EQ(lines[1]["name"], "af_real_user");
  EXPECT_EQ(lines[1]["properties"]["real_user"], "1");
  const auto logged = log_.Lines();
  // Compares a whole log line, so a change to the wrapper's wording fails here.
  EXPECT_NE(std::find(logged.begin(), logged.end(),
                      "UmengEvent UmengOnEvent key = ad_rewardvideo_finish; value = TestNetwork"),
            logged.end());
}

// Samples the constants against their literal text, so a slip in a shared name list shows up here.
TEST(AnalyticsNames, PairedNamesDifferOnlyInTheirPrefix) {
  EXPECT_STREQ(FirebaseEvent::fa_level_6_first_day, "fa_level_6_first_day");
  EXPECT_STREQ(AFInAppEvents::af_level_6_first_day, "af_level_6_first_day");
  EXPECT_STREQ(FirebaseEvent::fa_purchase_diamond_card_2, "fa_purchase_diamond_card_2");
  EXPECT_STREQ(AFInAppEvents::af_purchase_hammercourse_sp_pack, "af_purchase_hammercourse_sp_pack");
  EXPECT_STREQ(FirebaseEvent::fa_content_id, "fa_content_id");
  EXPECT_STREQ(AFInAppEvents::af_real_user, "af_real_user");
  // Keeps its {0} placeholder, while the log key of the same name has none.
  EXPECT_STREQ(GAEvent::AD_INTERSTITIAL_OPEN, "ADInterstitial:Open:{0}");
  EXPECT_STREQ(UmengConst::AD_INTERSTITIAL_OPEN, "ad_interstitial_open");
}

}  // namespace
