// A default start on the desktop with ads: the shipped options, the desktop's own server switch and the local
// network, with nothing outside the machine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/services/TestAdNetwork.h"
#include "game/boot/testing/BootRun.h"
#include "game/services/ads/ADManager.h"
#include "game/services/ads/AdRecords.h"
#include "game/services/ads/AdSdk.h"
#include "game/services/dialogs/SdkDialogs.h"

namespace {

class BootWithAds : public BootTest {
 protected:
  // gtest constructs the fixture before it calls SetUp, so the flag is already set when the boot
  // is prepared.
  BootWithAds() { withAds = true; }
  // Checks before each frame, so a condition that already holds costs no frame. Ten seconds is
  // about 200 frames of 0.05 s, and the check after the loop sees the effect of the last one.
  bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
    for (double t = 0; t < seconds; t += 0.05) {
      if (done()) return true;
      app.Step(0.05f);
    }
    return done();
  }
};

TEST_F(BootWithAds, AFirstStartAsksConsentOnceAndARewardedPlacementPays) {
  std::vector<std::string> errors;
  const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error && text.find("module load fail") == std::string_view::npos)
      errors.emplace_back(text);
  });
  RunBoot();
  ASSERT_TRUE(record().finished) << record().error;

  auto dialogs = [] { return engine::FindObjectsOfType<ZenkorSDK::UIGDPRConfirmDialog>(); };
  ASSERT_TRUE(StepUntil([&] { return !dialogs().empty(); })) << "the consent dialog of a first start";
  // A further second gives a second dialog time to appear; without it the count of one would prove
  // little.
  app.RunFor(1);
  ASSERT_EQ(dialogs().size(), 1u) << "asked once";
  ZenkorSDK::UIGDPRConfirmDialog* consent = dialogs().front();
  EXPECT_TRUE(consent->GetDialogActiveSelf());
  EXPECT_FALSE(ZenkorSDK::DataGDPRConfirm::Instance()->GetGDPRFirstShow()) << "recorded as shown";
  consent->ClickAgree();
  EXPECT_TRUE(ZenkorSDK::DataGDPRConfirm::Instance()->GetGDPRAgreeState());

  ADManager* ads = ADManager::Instance();
  ASSERT_TRUE(StepUntil([&] { return ads->IsShowAD("ShopFreeCoin"); })) << "the local network's video loads";
  int paid = 0;
  ads->ShowRewardedVideo("ShopFreeCoin", [&] { ++paid; }, false);
  // Waiting for the video to show comes first: the wait for its end would otherwise pass at once,
  // before it had begun.
  ASSERT_TRUE(StepUntil([] { return engine::TestAdNetwork::placeholderShowing(); }));
  ASSERT_TRUE(StepUntil([] { return !engine::TestAdNetwork::placeholderShowing(); }));
  // Leaves room for a late or repeated payment, so a count of 1 means paid exactly once.
  app.RunFor(1);
  EXPECT_EQ(paid, 1);
  engine::Log::RemoveListener(listener);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
