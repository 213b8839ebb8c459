// The interstitial's loading dialog as the boot installs it, over the packed content: the panels' dialog
// "Prefabs/UILoadingAds" on the top panel layer, hidden until an interstitial loads, shown through the loading wait and the ad,
// and closed when the flow ends, before the continuation runs.
#include <gtest/gtest.h>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/RemoteSettings.h"
#include "engine/services/TestAdNetwork.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/Init.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIModules.h"
#include "game/panels/testing/BuiltContent.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/services/ads/ADManager.h"
#include "game/services/ads/AdInit.h"
#include "game/services/ads/AdSdk.h"
#include "game/services/ads/DataVideo.h"
#include "game/services/ads/WatchDog.h"

namespace {

class LoadingAdsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetHeadless(true);
    engine::Application::SetPersistentDataPath(data_.path());
    engine::PlayerPrefs::Open(data_.path() / "prefs.sqlite");
    ASSERT_TRUE(AddBuiltContent());
    UIModules::RegisterFrameworkPanels();  // the panels' template types, as the boot scene registers them
    InstallBootHooks();
    LayerManager::Instance()->Init();
    struct Level10 final : PlayerRecord::Absent {
      Figures Holdings() override { return {.level = 10}; }
    };
    ports::Install<PlayerRecord>(std::make_unique<Level10>());  // past the interstitials' level gate
    for (auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"ad_provider", "admob=1"},
             {"ad_opts", "full_on=1"},
             {"full_opts", "admob_f=1"},
             {"admob_ids", "admob_f=unit-f"},
             {"full_opts_extra", "times=1"},
             {"app_opts", "ad_loading=1"}})
      engine::RemoteSettings::Set(key, value);
    engine::TestAdNetwork::Configure({.loadDelaySeconds = 0.2f, .showSeconds = 1.0f});
    engine::Transform* root = LayerManager::Instance()->GetMainCanvasTransform();
    auto* ads = engine::GameObject::Create("AdInit")->AddComponent<AdInit>();
    ads->uiRoot = root;
    app.Step();  // its Start readies the interstitial controller, which makes the dialog
    // The switch is the maker's server; this run has none, so the facade is started as the switch would.
    ZenkorSDK::WatchDog::Instance()->ForceSetNoDog();
    ZenkorSDK::AdSdk::Instance()->InitAds(root->gameObject());
    DataVideo::Instance()->Init();
    ADManager::Instance()->InitFrom("[]", R"({"MaxLimit": 100, "Cooldown": 0, "Showcase": []})");
    for (int i = 0; i < 120 && !Loaded(); ++i) app.Step();
    ASSERT_TRUE(Loaded());
  }

  static bool Loaded() {
    for (const auto& ad : ZenkorSDK::AdSdk::Instance()->adList())
      if (ad->IsInterstitalLoaded()) return true;
    return false;
  }
  static engine::GameObject* Dialog() {
    engine::Transform* top = LayerManager::Instance()->GetTransformLayer(CoreUILayer::Notice);
    for (int i = 0; top && i < top->childCount(); ++i)
      if (top->GetChild(i)->gameObject()->name().starts_with("UILoadingAds")) return top->GetChild(i)->gameObject();
    return nullptr;
  }

  engine::testing::TempFolder data_;
  engine::App app;
  engine::testing::LogCapture log;
};

TEST_F(LoadingAdsDialogTest, ShowsWhileTheAdLoadsAndPlaysAndClosesBeforeTheContinuation) {
  ASSERT_TRUE(Dialog()) << "made once, on the top panel layer";
  EXPECT_FALSE(Dialog()->activeSelf());
  int runs = 0;
  bool dialogUpAtContinuation = true;
  ADManager::Instance()->ShowInsertAD("TaskReward", [&] {
    ++runs;
    dialogUpAtContinuation = Dialog()->activeSelf();
  });
  app.Step();
  EXPECT_TRUE(Dialog()->activeSelf()) << "the loading wait";
  EXPECT_FALSE(engine::TestAdNetwork::placeholderShowing());
  app.RunFor(1.2);
  EXPECT_TRUE(engine::TestAdNetwork::placeholderShowing()) << "asked for after the loading second";
  EXPECT_TRUE(Dialog()->activeSelf());
  app.RunFor(1.5);
  EXPECT_FALSE(engine::TestAdNetwork::placeholderShowing());
  EXPECT_FALSE(Dialog()->activeSelf());
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(dialogUpAtContinuation);
  app.RunFor(6);
  EXPECT_EQ(runs, 1) << "the time-out does not run it again";
  EXPECT_FALSE(Dialog()->activeSelf());
}

}  // namespace
