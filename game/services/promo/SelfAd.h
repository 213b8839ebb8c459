#pragma once
// The cross-promotion catalogue: once per run it reads the promotion document from the maker's file server,
// lists the promoted icons and apps, has every picture made local through the checked downloads, and answers
// which app and picture to show by weighted choice. Nothing counts as loaded until its checked file is on the
// device.
//
//   SelfAd::Instance()->Init("", "", "");            // the file server's default addresses
//   if (SelfAd::Instance()->IsShowAd()) auto unit = SelfAd::Instance()->GetAvaiableAd("interstitial", false);
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/Routine.h"
#include "game/foundation/ZenkorSingleton.h"

namespace ZenkorSDK {

struct SelfAdIconData {
  std::string icon;     // file name; also the placement name of a click-through
  std::string iconUrl;  // download address until loaded, then the local path
  int priority = 1;
  std::string id;  // app id; empty means any app
  bool isLoaded = false;
  bool IsLoaded() const { return isLoaded; }
  std::string ToString() const;
};

struct SelfAdUnitAsset {
  std::string assetName;
  std::string assetUrl;  // download address until loaded, then the local path
  int priority = 1;
  bool isLoaded = false;
};

// What a window shows.
struct SelfAdUnit {
  std::string assetName;
  std::string url;      // the click address
  std::string texture;  // local path of the picture
};

struct SelfAdUnitData {
  std::vector<SelfAdUnitAsset> assetsPortrait;  // the pictures of the configured orientation
  std::vector<SelfAdUnitAsset> assetsLandscape;
  std::string url;
  int priority = 0;
  std::string id;
  std::string title;
  std::string desc;
  int reward = 0;
  bool packageInstalled = false;

  bool IsLoaded() const;
  std::optional<SelfAdUnit> GetAdAsset(std::string_view fromAd) const;
};

class SelfAd : public Singleton<SelfAd> {
 public:
  static constexpr const char* kConfPath = "/remote_config/conf/normal.conf";
  static constexpr const char* kIconPath = "/remote_config/icon/";
  static constexpr const char* kPicPath = "/remote_config/pic/";

  // An empty address takes the file server's default. The document is fetched once per run.
  void Init(const std::string& confUrl, const std::string& iconUrl, const std::string& picUrl);
  // Reads a document, one icon or app entry per fixed step (exposed for tests of its grammar). A document that
  // ends early leaves the entries read so far and the catalogue off.
  void FetchConfig(const std::string& content);
  bool configuring() const { return configuring_; }

  bool IsShowAd() const;
  std::optional<SelfAdIconData> GetRandomIcon(const std::string& appId, bool needAdUnit) const;
  std::optional<SelfAdUnit> GetAvaiableAd(std::string_view adType, bool portrait) const;
  std::optional<SelfAdUnit> GetAvaiableAd(const SelfAdIconData& iconData, bool portrait) const;
  std::vector<SelfAdUnitData> GetAvailableInstallAds() const { return selfAdUnitList_; }

  // Runs when the catalogue has read its document (the reward board merges then).
  void SetConfiguredListener(std::function<void()> listener) { configured_ = std::move(listener); }

  bool inited() const { return inited_; }
  bool initStarted() const { return initStarted_; }
  const std::vector<SelfAdIconData>& icons() const { return selfAdIconList_; }
  const std::vector<SelfAdUnitData>& units() const { return selfAdUnitList_; }
  const std::string& confUrl() const { return mConfUrl_; }
  const std::string& iconUrl() const { return mIconUrl_; }
  const std::string& picUrl() const { return mPicUrl_; }

  // The weighted choice over running totals: index of the first candidate whose running total exceeds a draw in
  // [0, total); none when there is no candidate or the total is 0.
  static std::optional<size_t> WeightedPick(const std::vector<int>& priorities);
  // "%XX" for every UTF-8 byte except ASCII letters, digits and "-._~".
  static std::string EscapeDataString(std::string_view text);

 private:
  engine::Routine ReadDocument(std::string content);
  void FetchIcon(size_t index);
  void FetchAsset(size_t unit, size_t asset);
  const SelfAdUnitData* GetRandomAdUnit() const;
  const SelfAdUnitData* GetAdUnitByBundleId(const std::string& bundleId) const;

  std::vector<SelfAdIconData> selfAdIconList_;
  std::vector<SelfAdUnitData> selfAdUnitList_;
  bool inited_ = false;
  bool initStarted_ = false;
  bool configuring_ = false;
  std::string mConfUrl_, mIconUrl_, mPicUrl_;
  std::function<void()> configured_;
};

}  // namespace ZenkorSDK
