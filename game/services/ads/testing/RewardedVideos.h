#pragma once
// Tests of the panels that offer rewarded videos: the ad policy with placements of the test's own, over a network
// whose loaded video the test sets and whose finish it reports.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/services/RemoteSettings.h"
#include "game/services/ads/ADManager.h"
#include "game/services/ads/AdBase.h"
#include "game/services/ads/AdSdk.h"
#include "game/services/ads/DataVideo.h"
#include "game/services/ads/WatchDog.h"

namespace ads_testing {

class FakeVideo final : public ZenkorSDK::AdBase {
 public:
  FakeVideo() { priorityVideo = 1; }
  std::string ToString() const override { return "a"; }
  bool IsVideoLoaded() override { return loaded; }
  void ShowRewardedVideo() override { ++shown; }
  void Finish() { SafeCallback(ZenkorSDK::AdEvent::rewardvideo_finished); }
  bool loaded = true;
  int shown = 0;
};

// A rewarded placement open all day: `views` a day, `cooldown` seconds between two.
struct Placement {
  std::string uid;
  int views = 10;
  int cooldown = 0;
};

inline FakeVideo* StartVideos(engine::App& app, const std::vector<Placement>& placements) {
  engine::RemoteSettings::Set("ad_provider", "a=1");
  engine::RemoteSettings::Set("ad_opts", "rewardedvideo_on=1");
  engine::RemoteSettings::Set("full_opts_extra", "video_cap=100");
  DataVideo::Instance()->Init();
  std::string rows;
  for (const Placement& p : placements)
    rows += (rows.empty() ? "" : ",") + std::string(R"({"Uid": ")") + p.uid + R"(", "Activate": 1, "MaxLimit": )" +
            std::to_string(p.views) + R"(, "Cooldown": )" + std::to_string(p.cooldown) +
            R"(, "LifeTime": [{"LifeTimeStart": 0, "LifeTimeEnd": 23, "LimitPerLife": )" + std::to_string(p.views) +
            "}]}";
  ADManager::Instance()->InitFrom("[" + rows + "]", R"({"MaxLimit": 0, "Cooldown": 0, "Showcase": []})");
  ZenkorSDK::WatchDog::Instance()->ForceSetNoDog();
  ZenkorSDK::AdSdk* sdk = ZenkorSDK::AdSdk::Instance();
  sdk->InitAds(engine::GameObject::Create("Canvas"));
  app.RunFor(0.15f);
  auto ad = std::make_unique<FakeVideo>();
  FakeVideo* raw = ad.get();
  ad->eventCallback = sdk->AdEventEntry();
  sdk->SetAdList(std::move(ad));
  return raw;
}

}  // namespace ads_testing
