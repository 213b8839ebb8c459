#pragma once
// The "own" ad network: the cross-promotion seen by the ad facade as one more adapter that offers interstitials
// only. It starts the catalogue, counts as loaded while the catalogue has something to show, and shows a unit in
// the cross-promotion window, made again at each show after the last one closed.
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "game/foundation/PubSub.h"
#include "game/services/ads/AdBase.h"
#include "game/services/promo/SelfAd.h"

namespace ZenkorSDK {

class SelfAdInterstitial;

class SelfAdWrapper final : public AdBase {
 public:
  ~SelfAdWrapper() override;

  std::string ToString() const override { return "own"; }
  void ChangeParent(engine::GameObject* go) override;
  // Addresses come from the "own_opts" pairs "conf", "icon_url" and "pic_url" (the last of a key wins); an
  // absent one is the file server's default.
  void Init(engine::GameObject* go, AdConfig* conf, bool gdprState, EventCallback callback) override;
  void ShowInterstitial() override;
  bool IsInterstitalLoaded() override;
  // Without a unit nothing is shown and nothing reported.
  void ShowInterstitial(const std::optional<SelfAdUnit>& unit);

  const std::string& confUrl() const { return confUrl_; }
  const std::string& iconUrl() const { return iconUrl_; }
  const std::string& picUrl() const { return picUrl_; }
  SelfAdInterstitial* uiInterstitial() const;

 private:
  engine::Ref<SelfAd> selfAd_;
  engine::Ref<engine::GameObject> canvasGo_;
  engine::Ref<SelfAdInterstitial> uiInterstitial_;
  std::string confUrl_, iconUrl_, picUrl_;
  PubSub::Token closed_{};
  bool listening_ = false;
};

}  // namespace ZenkorSDK
