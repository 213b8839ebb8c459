/*
 * Runs both picture windows through one coroutine: ShowRoutine hides the window's parts through
 * ShowStarts, waits for the unit's texture, reveals them through PictureLoaded and then asks the
 * dialog's state machine for a show. The subclasses decide which parts are hidden, what a click
 * does and where log lines go. SetAd has to come before the start, or the load is skipped and the
 * window shows without a picture. The interstitial also broadcasts its close and destroys its
 * object.
 */
#include "game/services/dialogs/SelfAdInterstitial.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/feed/InputFeed.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/Utils.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/services/ads/AdSdk.h"

namespace ZenkorSDK {

namespace {

// Tolerates a null control, so a layout that lacks one of the parts still shows with the rest.
void SetShown(engine::Component* control, bool shown) {
  if (control) control->gameObject()->SetActive(shown);
}

void OnClick(engine::Button* button, engine::MonoBehaviour* owner, std::function<void()> fn) {
  if (button) button->onClick().AddListener(std::move(fn), owner);
}

}  // namespace

void SelfAdPictureWindow::Awake() {
  uiAdImage = Control<engine::RawImage>("uiAdImage");
  uiCloseBtn = Control<engine::Button>("uiCloseBtn");
  OnClick(Control<engine::Button>("uiAdImage"), this, [this] { OnAdClick(); });
  OnClick(uiCloseBtn.get(), this, [this] { Close(); });
}

void SelfAdPictureWindow::SetAd(const SelfAdUnit& unit) {
  adUnit_ = unit;
  LogAd("SetAd adUnit = " + unit.assetName);
}

void SelfAdPictureWindow::StartShow() {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  StartCoroutine(ShowRoutine());
}

engine::Routine SelfAdPictureWindow::ShowRoutine() {
  ShowStarts();
  if (adUnit_) {
    engine::Routine load = Utils::SetTexture(uiAdImage, adUnit_->texture);
    co_await load;
  }
  PictureLoaded();
  Show();
}

// ---- the interstitial

void SelfAdInterstitial::Awake() {
  SelfAdPictureWindow::Awake();
  uiAdTag = Control<engine::Image>("uiAdTag");
}

void SelfAdInterstitial::Update() {
  // Close() itself ignores only WILL_CLOSE, so HIDDEN has to be ruled out here, or the key would
  // restart a close that is already hiding the window.
  if (engine::InputFeed::GetKeyDown(engine::Key::Escape) && state() != ReadyState::WILL_CLOSE &&
      state() != ReadyState::HIDDEN)
    Close();
  // This override replaces the base's Update, which has to be called on so that pending
  // transitions keep moving.
  UIDialog::Update();
}

void SelfAdInterstitial::ShowStarts() {
  SetShown(uiAdImage.get(), false);
  SetShown(uiAdTag.get(), false);
  SetShown(uiCloseBtn.get(), false);
}

void SelfAdInterstitial::PictureLoaded() {
  SetShown(uiAdImage.get(), true);
  SetShown(uiCloseBtn.get(), true);
}

void SelfAdInterstitial::OnAdClick() {
  if (!adUnit_) return;
  ZenkorUtils::Log("Adsdk adUnitUrl" + adUnit_->url);
  // The copy keeps the unit unchanged while listeners run, since its url is needed after the
  // broadcast. Listeners get a pointer to this local, good only until the method returns.
  SelfAdUnit unit = *adUnit_;
  PubSub::Broadcast(EVENT_ICON_CLICK, &unit);
  ZenkorUtils::Log("adUnit not is null");
  engine::Platform::OpenURL(unit.url);
}

void SelfAdInterstitial::AfterClose() {
  // SelfAdWrapper reports ad_closed from this event. Step still runs afterCloseCallback on this
  // dialog once the method returns.
  PubSub::Broadcast(SdkEventDefine::SELFAD_CLOSED);
  engine::Object::Destroy(gameObject());
}

void SelfAdInterstitial::LogAd(const std::string& line) { ZenkorUtils::Log(line); }

// ---- the quit dialog with a picture

void SelfAdQuitDialog::Awake() {
  SelfAdPictureWindow::Awake();
  if (engine::Transform* child = transform()->FindBreadthFirst("uiChild")) uiChild = child->gameObject();
  OnClick(Control<engine::Button>("uiMoreBtn"), this, [this] { Close(); });
  OnClick(Control<engine::Button>("uiExitBtn"), this, [this] {
    // Close() carries the transition through before it returns, so the window is already hidden
    // when SentToBack is called.
    Close();
    AdSdk::Instance()->SentToBack();
  });
}

// StartShow has already activated the window, so hiding this child is what keeps the content out
// of view during the load.
void SelfAdQuitDialog::ShowStarts() {
  if (uiChild) uiChild->SetActive(false);
}

void SelfAdQuitDialog::PictureLoaded() {
  if (uiChild) uiChild->SetActive(true);
}

void SelfAdQuitDialog::OnAdClick() {
  if (adUnit_) engine::Platform::OpenURL(adUnit_->url);
}

void SelfAdQuitDialog::LogAd(const std::string& line) { engine::Log::Info(line); }

}  // namespace ZenkorSDK
