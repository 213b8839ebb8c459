/*
 * Links the catalogue of own units to the ad facade. Init takes the addresses from the config and
 * starts the catalogue, and a show passes a unit from there to the window. The close comes back
 * through PubSub: the window broadcasts SELFAD_CLOSED, and the listener registered in Init turns
 * it into ad_closed.
 */
#include "game/services/dialogs/SelfAdWrapper.h"

#include "game/foundation/SdkEventDefine.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/services/ads/AdConfig.h"
#include "game/services/dialogs/SelfAdInterstitial.h"

namespace ZenkorSDK {

SelfAdWrapper::~SelfAdWrapper() {
  // The listener captures this, so it must not outlive the wrapper. The token means something only
  // after Init has registered.
  if (listening_) PubSub::RemoveListener(SdkEventDefine::SELFAD_CLOSED, closed_);
}

void SelfAdWrapper::ChangeParent(engine::GameObject* go) {
  canvasGo_ = go;
  goParent = go;
}

void SelfAdWrapper::Init(engine::GameObject* go, AdConfig* conf, bool gdprState, EventCallback callback) {
  // Init may run again; a second listener would report each close twice.
  if (!listening_) {
    closed_ = PubSub::AddListener(SdkEventDefine::SELFAD_CLOSED, [this] { SafeCallback(AdEvent::ad_closed); });
    listening_ = true;
  }
  // Cleared first, so a config that lacks a key does not keep the address from an earlier Init.
  confUrl_.clear();
  iconUrl_.clear();
  picUrl_.clear();
  if (conf) {
    AdBase::Init(go, conf, gdprState, std::move(callback));
    for (const auto& [key, value] : conf->GetOwnOpts()) {
      if (key == "conf") confUrl_ = value;
      if (key == "icon_url") iconUrl_ = value;
      if (key == "pic_url") picUrl_ = value;
    }
  }
  canvasGo_ = go;
  ZenkorUtils::Log("AdSdk selfad wrapper Init confUrl: " + confUrl_);
  ZenkorUtils::Log("AdSdk selfad wrapper Init iconUrl: " + iconUrl_);
  ZenkorUtils::Log("AdSdk selfad wrapper Init picUrl: " + picUrl_);
  SelfAd* catalogue = SelfAd::Instance();
  selfAd_ = catalogue;
  if (catalogue) catalogue->Init(confUrl_, iconUrl_, picUrl_);
}

void SelfAdWrapper::ShowInterstitial() {
  ZenkorUtils::Log("SelfAdWrapper ShowInterstitial");
  SelfAd* catalogue = selfAd_.get();
  ShowInterstitial(catalogue ? catalogue->GetAvaiableAd("interstitial", false) : std::nullopt);
}

bool SelfAdWrapper::IsInterstitalLoaded() {
  SelfAd* catalogue = selfAd_.get();
  return catalogue && catalogue->IsShowAd();
}

SelfAdInterstitial* SelfAdWrapper::uiInterstitial() const { return uiInterstitial_.get(); }

void SelfAdWrapper::ShowInterstitial(const std::optional<SelfAdUnit>& unit) {
  // The window destroys its object after a close, so the next show builds a new one here; one that
  // is still alive is reused.
  if (!uiInterstitial_) {
    engine::GameObject* canvas = canvasGo_.get();
    uiInterstitial_ =
        UIDialog::Create<SelfAdInterstitial>(canvas ? canvas->transform() : nullptr, SelfAdInterstitial::kLayout);
  }
  SelfAdInterstitial* window = uiInterstitial_.get();
  if (!unit || !window) return;
  window->SetAd(*unit);
  // Reported before the show routine starts, so it precedes the loading of the picture.
  SafeCallback(AdEvent::ad_will_open);
  window->ShowAdInterstitial();
}

}  // namespace ZenkorSDK
