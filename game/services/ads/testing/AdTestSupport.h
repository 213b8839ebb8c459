#pragma once
// Shared by the ad layer's tests: a run with a preference store, options given as remote settings, an adapter
// whose loaded state a test sets, and a recorder of the layer's bus events.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/net/testing/HttpTestServer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/RemoteSettings.h"
#include "game/foundation/PubSub.h"
#include "game/services/ads/AdBase.h"
#include "game/services/ads/AdSdk.h"
#include "game/services/ads/AdServer.h"
#include "game/services/ads/WatchDog.h"

namespace ZenkorSDK::testing {

class FakeAd : public AdBase {
 public:
  explicit FakeAd(std::string name, int priority = 1) : name_(std::move(name)) {
    priorityBanner = priorityInterstitial = priorityVideo = priority;
  }
  std::string ToString() const override { return name_; }
  bool IsBannerLoaded() override { return banner; }
  bool IsInterstitalLoaded() override { return interstitial; }
  bool IsVideoLoaded() override { return video; }
  void ShowBanner() override { calls.push_back("ShowBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
  void ShowRewardedVideo() override { calls.push_back("ShowRewardedVideo"); }
  void SetMute() override { calls.push_back("SetMute"); }
  // What the network would report, through the adapter's own channel.
  void Report(AdEvent e) { SafeCallback(e); }

  bool banner = false, interstitial = false, video = false;
  std::vector<std::string> calls;

 private:
  std::string name_;
};

// Every event of the layer on the bus, as text, in order.
class BusRecorder {
 public:
  BusRecorder() {
    tokens_.emplace_back(AdSdk::MESSAGE_ADSDK_EVENT, SdkEvent::MESSAGE_ADSDK_EVENT.AddListener([this](AdBase* ad, AdEvent e) {
      events.push_back((ad ? ad->ToString() : "?") + ":" + AdEventName(e));
    }));
    tokens_.emplace_back(AdSdk::MESSAGE_ADSDK_CANCEL_EVENT,
                         SdkEvent::MESSAGE_ADSDK_CANCEL_EVENT.AddListener([this] { events.push_back("cancel"); }));
    tokens_.emplace_back(AdSdk::MESSAGE_REWARDED_VIDEO_COMPLETE, SdkEvent::MESSAGE_REWARDED_VIDEO_COMPLETE.AddListener(
                                                                     [this] { events.push_back("complete"); }));
    tokens_.emplace_back(AdSdk::MESSAGE_ADSDK_OPEN_ADS_LOADED,
                         SdkEvent::MESSAGE_ADSDK_OPEN_ADS_LOADED.AddListener(
                             [this](int v) { events.push_back("open_ads_loaded:" + std::to_string(v)); }));
    tokens_.emplace_back(AdSdk::MESSAGE_ADSDK_INIT, SdkEvent::MESSAGE_ADSDK_INIT.AddListener([this](const AdInitObject& o) {
      events.push_back("init:" + o.adName);
      inits.push_back(o);
    }));
  }
  ~BusRecorder() {
    for (auto& [name, token] : tokens_) PubSub::RemoveListener(name, token);
  }
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

  std::vector<std::string> events;
  std::vector<AdInitObject> inits;

 private:
  std::vector<std::pair<std::string, PubSub::Token>> tokens_;
};

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() { engine::PlayerPrefs::Open(folder / engine::PlayerPrefs::kFileName); }

  // Options as the engine's remote settings deliver them.
  static void Options(std::vector<std::pair<std::string, std::string>> values) {
    for (auto& [k, v] : values) engine::RemoteSettings::Set(k, v);
  }
  static void LocalConfiguration(std::string json = R"({"BannerPosition": 0, "AdOrientation": 0})") {
    engine::Resources::Add("ZenkorSDKConfig/config",
                           std::make_shared<engine::TextAsset>("config", engine::testing::ToBytes(json)));
  }
  // The facade started with the switch good and the options read.
  AdSdk* StartFacade() {
    WatchDog::Instance()->ForceSetNoDog();
    AdSdk* sdk = AdSdk::Instance();
    sdk->InitAds(engine::GameObject::Create("Canvas"));
    app.RunFor(0.15);
    EXPECT_TRUE(sdk->IsAdConfInited());
    return sdk;
  }
  FakeAd* AddFake(AdSdk* sdk, std::string name, int priority = 1) {
    auto ad = std::make_unique<FakeAd>(std::move(name), priority);
    FakeAd* raw = ad.get();
    ad->eventCallback = sdk->AdEventEntry();
    sdk->SetAdList(std::move(ad));
    return raw;
  }
  // The maker's file server on the loopback, serving `served`; it outlives the run, so the run's connections
  // close before it stops.
  engine::testing::HttpTestServer& Serve() {
    if (!server) server.emplace(served.path());
    AdServer::SetAddress(server->Url(""));
    AdServer::SetPackageId("com.test.ads");
    return *server;
  }

  // Frames until `done` holds (answers from the server need real time), at most 10 s of real time.
  template <class Pred>
  bool RunUntil(Pred done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      app.Step();
    }
    return true;
  }

  engine::testing::TempFolder folder;
  engine::testing::TempFolder served;
  std::optional<engine::testing::HttpTestServer> server;
  engine::App app;
  engine::testing::LogCapture log;
};

}  // namespace ZenkorSDK::testing
