/*
 * Checks when the rating prompt is due, when an ask is counted and what a given rating leads to.
 * Each test starts the facade with its own app options and a cross-promotion it can switch on or
 * off, then questions the RateController singleton. Its state outlives a single loop pass, so the
 * looping tests reset the rated flag and compare with a count taken beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ports/CrossPromotion.h"
#include "game/ports/Port.h"
#include "game/services/ads/AdRecords.h"
#include "game/services/ads/AdSdk.h"
#include "game/services/ads/testing/AdTestSupport.h"

namespace ZenkorSDK {
namespace {

// The facade started with "own" in its network list and the cross-promotion showable as `showable` says.
class RateControllerTest : public testing::AdsTest {
 protected:
  void Start(const std::string& appOptions) {
    struct Showable final : ::CrossPromotion::Absent {
      explicit Showable(const bool* on) : on(on) {}
      bool SelfAdShowable() override { return *on; }
      const bool* on;
    };
    // Hands over the address of the fixture's flag, not its value, so a test can flip `showable`
    // after the start.
    ports::Install<::CrossPromotion>(std::make_unique<Showable>(&showable));
    Options({{"ad_provider", "own=1"}, {"app_opts", appOptions}});
    StartFacade();
  }
  // Asking is not a plain query: each call may raise the saved count, so n answers can mean n
  // counted asks.
  std::vector<bool> Asks(int n) {
    std::vector<bool> answers;
    for (int i = 0; i < n; ++i) answers.push_back(RateController::Instance()->IsShowRate());
    return answers;
  }
  int asked() { return RateController::Instance()->saveData().askedRateTime; }
  bool showable = true;
};

TEST_F(RateControllerTest, ThePromptIsDueOnEveryRatePopthAsk) {
  struct Case {
    const char* options;
    std::vector<bool> answers;
  };
  const std::vector<Case> cases = {
      {"rate_pop=3", {false, false, true, false, false, true}},
      {"rate_pop=1", {true, true, true}},
      {"rate_pop=0", {false, false}},
      {"rate_pop=x", {false, false}},
      {"other=1", {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    // Once rated, asks are neither counted nor answered with true, so the flag is cleared before
    // each case.
    RateController::Instance()->SetIsRated(false);
    // The count carries on from case to case; the first case raises it by 6, one for each expected
    // answer.
    const int before = asked();
    Start(c.options);
    EXPECT_EQ(Asks(static_cast<int>(c.answers.size())), c.answers);
    EXPECT_EQ(asked(), before + static_cast<int>(c.answers.size())) << "every ask is counted";
    // The new count must also be in the stored text, not just in memory.
    EXPECT_NE(engine::PlayerPrefs::GetString(RateController::kKey).find(std::to_string(asked())), std::string::npos);
  }
}

TEST_F(RateControllerTest, NothingIsCountedOnceRatedOrWithoutTheCrossPromotion) {
  Start("rate_pop=1");
  // Refused for one reason at a time: first the cross-promotion is off, then it is on but the
  // player has rated.
  showable = false;
  EXPECT_EQ(Asks(2), (std::vector<bool>{false, false}));
  EXPECT_EQ(asked(), 0);
  showable = true;
  RateController::Instance()->SetIsRated(true);
  EXPECT_EQ(Asks(2), (std::vector<bool>{false, false}));
  EXPECT_EQ(asked(), 0);
}

TEST_F(RateControllerTest, OnlyFourOrFiveStarsOpenTheStorePageAndAnyRatingEndsThePrompts) {
  Start("rate_pop=1");
  for (int star = 1; star <= 5; ++star) {
    SCOPED_TRACE(star);
    // Rate leaves the flag set, so without this reset the check after the next star would pass by
    // itself.
    RateController::Instance()->SetIsRated(false);
    const size_t calls = engine::Platform::recordedCalls().size();
    RateController::Instance()->Rate(star);
    EXPECT_TRUE(RateController::Instance()->rated());
    const auto& recorded = engine::Platform::recordedCalls();
    // Stars 1 to 3 add no platform call and 4 and 5 add exactly one. Being an ASSERT, it also
    // stops the test before recorded.back() is read from a list of the wrong length.
    ASSERT_EQ(recorded.size(), calls + (star > 3 ? 1 : 0));
    if (star > 3) {
      EXPECT_EQ(recorded.back().what, "OpenURL");
      EXPECT_EQ(recorded.back().argument.rfind("https://", 0), 0u) << recorded.back().argument;
    }
  }
}

}  // namespace
}  // namespace ZenkorSDK
