#pragma once
// The cross-promotion's picture windows: the full-screen window the "own" ad network shows as an interstitial
// ("UIAdsWindow") and the quit dialog with a promoted app's picture ("UIAdQuit"). Each shows one unit: it loads
// the unit's local picture a frame at a time, shows itself whether or not the picture came, and opens the store
// page only when the player clicks the picture.
//
//   auto* window = UIDialog::Create<SelfAdInterstitial>(canvas, SelfAdInterstitial::kLayout);
//   window->SetAd(*unit);
//   window->ShowAdInterstitial();
#include <optional>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/foundation/SdkEventDefine.h"
#include "game/services/dialogs/UIDialog.h"
#include "game/services/promo/SelfAd.h"

namespace engine {
class Button;
class Image;
class RawImage;
}  // namespace engine

namespace ZenkorSDK {

class SelfAdPictureWindow : public UIDialog {
 public:
  void SetAd(const SelfAdUnit& unit);
  const std::optional<SelfAdUnit>& adUnit() const { return adUnit_; }
  // The click-through, bound to the picture.
  virtual void OnAdClick() = 0;

 protected:
  void Awake() override;
  // Starts the show routine; a hidden window is woken first, since its routines run only while it is active.
  void StartShow();
  virtual void ShowStarts() = 0;
  virtual void PictureLoaded() = 0;
  virtual void LogAd(const std::string& line) = 0;

  engine::Ref<engine::RawImage> uiAdImage;
  engine::Ref<engine::Button> uiCloseBtn;
  std::optional<SelfAdUnit> adUnit_;

 private:
  engine::Routine ShowRoutine();
};

class SelfAdInterstitial : public SelfAdPictureWindow {
 public:
  static constexpr const char* kLayout = "UIAdsWindow";
  static constexpr const char* EVENT_ICON_CLICK = SdkEventDefine::EVENT_ICON_CLICK;

  void ShowAdInterstitial() { StartShow(); }
  void OnAdClick() override;

 protected:
  void Awake() override;
  // Escape (the device's back key) closes the window unless it is already closing.
  void Update() override;
  void AfterClose() override;
  void ShowStarts() override;
  void PictureLoaded() override;
  void LogAd(const std::string& line) override;

 private:
  engine::Ref<engine::Image> uiAdTag;
};

class SelfAdQuitDialog : public SelfAdPictureWindow {
 public:
  static constexpr const char* kLayout = "UIAdQuit";

  void ShowQuitDialog() { StartShow(); }
  void OnAdClick() override;

 protected:
  void Awake() override;
  void ShowStarts() override;
  void PictureLoaded() override;
  void LogAd(const std::string& line) override;

 private:
  engine::Ref<engine::GameObject> uiChild;
};

}  // namespace ZenkorSDK
