/*
 * Binds named layout buttons to dialog methods and carries the player's answers to the rate,
 * consent and ad singletons. The hooks around a close do the follow-up work, so a handler stores
 * its answer before it calls Close. The ad layer reaches the quit and consent dialogs through a
 * port object that forwards to the static functions at the end, and Install registers the template
 * types before it hands over that port.
 */
#include "game/services/dialogs/SdkDialogs.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/ports/CrossPromotion.h"
#include "game/ports/Port.h"
#include "game/services/ads/AdRecords.h"
#include "game/services/ads/AdSdk.h"
#include "game/services/ads/WatchDog.h"
#include "game/services/dialogs/SelfAdInterstitial.h"
#include "game/services/dialogs/SelfAdWrapper.h"
#include "game/services/promo/CrossPromotion.h"
#include "game/services/promo/SelfAd.h"

namespace ZenkorSDK {

namespace {

// T is deduced from the member pointer, so &UIDialog::Close binds with T = UIDialog. The cast is
// unchecked: `dialog` must really be a T, which holds because callers pass their own `this`. A
// missing node or one without a Button is skipped silently.
template <class T>
void OnClick(UIDialog* dialog, engine::Transform* root, std::string_view name, void (T::*fn)()) {
  engine::Transform* found = root->FindBreadthFirst(name);
  auto* button = found ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
  if (button) button->onClick().AddListener(static_cast<T*>(dialog), fn);
}

// The check lets registration run again, as when Install follows an earlier RegisterTemplateTypes.
template <class T>
void Register(const char* name) {
  if (!engine::Templates::IsRegistered(name)) engine::Templates::RegisterComponent<T>(name);
}

// The facade's view of the cross-promotion: the "own" adapter and the quit dialog are ours, the readiness tests
// the promotion's.
struct DialogsCrossPromotion final : ::CrossPromotion {
  void MakeOwnAdapter(std::unique_ptr<AdBase>& adapter) override { adapter = std::make_unique<SelfAdWrapper>(); }
  bool SelfAdShowable() override { return ZenkorSDK::CrossPromotion::SelfAdShowable(); }
  bool SelfAdInitialised() override { return ZenkorSDK::CrossPromotion::SelfAdInitialised(); }
  bool RewardBoardReady() override { return ZenkorSDK::CrossPromotion::RewardBoardReady(); }
  bool OpenQuitDialog(engine::GameObject* canvas, bool withCrossPromotion) override {
    return SdkDialogs::OpenQuitDialog(canvas, withCrossPromotion);
  }
  // Does nothing when the adapter is not a SelfAdWrapper or no unit is available for the icon.
  void ShowSelfAd(AdBase& ownAdapter, const SelfAdIconData& icon) override {
    auto* own = dynamic_cast<SelfAdWrapper*>(&ownAdapter);
    if (!own) return;
    if (auto unit = SelfAd::Instance()->GetAvaiableAd(icon, false)) own->ShowInterstitial(unit);
  }
  bool OpenConsentDialog(engine::Transform* canvas) override { return SdkDialogs::OpenConsentDialog(canvas); }
};

}  // namespace

// ---- quit window

void UIQuitWindow::Awake() {
  OnClick(this, transform(), "ExitBtn", &UIQuitWindow::Exit);
  OnClick(this, transform(), "CloseBtn", &UIDialog::Close);
}

void UIQuitWindow::Exit() {
  Close();
  AdSdk::Instance()->SentToBack();
}

// ---- rate dialog

void UITipRate::Awake() { OnClick(this, transform(), "CloseBtn", &UITipRate::OnCloseClick); }

// Collects into a local list first, so with four toggles, say, mStars stays empty, init_ stays
// false and the next BeforeShow tries again.
void UITipRate::Init() {
  engine::Transform* stars = transform()->FindBreadthFirst("mStars");
  if (!stars) return;
  std::vector<engine::Ref<engine::Toggle>> found;
  for (int i = 0; i < stars->childCount(); ++i)
    if (auto* toggle = stars->GetChild(i)->gameObject()->GetComponent<engine::Toggle>()) found.emplace_back(toggle);
  if (found.size() != 5) return;
  mStars = std::move(found);
  for (int i = 0; i < 5; ++i)
    mStars[i]->onValueChanged().AddListener([this, i](bool on) {
      // Reacts to switching on alone, so the reset in BeforeShow rates nothing. Child 0 gives one
      // star, child 4 gives five.
      if (on) StarMark(i + 1);
    }, this);
  init_ = true;
}

void UITipRate::BeforeShow() {
  if (!init_) Init();
  for (const auto& star : mStars)
    if (star) star->SetIsOn(false);
}

void UITipRate::StarMark(int num) { StartCoroutine(RateAfterDelay(num)); }

engine::Routine UITipRate::RateAfterDelay(int num) {
  co_await engine::WaitForSeconds{kStarDelay};
  // Rate comes before Close, whose BeforeClose hook then marks the app as rated.
  RateController::Instance()->Rate(num);
  Close();
}

void UITipRate::BeforeClose() { RateController::Instance()->SetIsRated(true); }

// ---- consent dialog

void UIGDPRConfirmDialog::Awake() {
  OnClick(this, transform(), "mDisagreeBtn", &UIGDPRConfirmDialog::ClickDisagree);
  OnClick(this, transform(), "mAgreeBtn", &UIGDPRConfirmDialog::ClickAgree);
}

void UIGDPRConfirmDialog::AfterShow() { DataGDPRConfirm::Instance()->SetGDPRFirstShow(false); }

void UIGDPRConfirmDialog::ClickAgree() {
  DataGDPRConfirm::Instance()->SetGDPRAgreeState(true);
  Close();
}

void UIGDPRConfirmDialog::ClickDisagree() {
  DataGDPRConfirm::Instance()->SetGDPRAgreeState(false);
  Close();
}

void UIGDPRConfirmDialog::AfterClose() {
  // Runs after the click handler has stored the answer, and before the object goes.
  AdLogicManager::Instance()->ConsentAnswered();
  engine::Object::Destroy(gameObject());
}

// ---- installation

void SdkDialogs::RegisterTemplateTypes() {
  Register<SelfAdInterstitial>("SelfAdInterstitial");
  Register<SelfAdQuitDialog>("SelfAdQuitDialog");
  Register<UIQuitWindow>("UIQuitWindow");
  Register<UITipRate>("UITipRate");
  Register<UIGDPRConfirmDialog>("UIGDPRConfirmDialog");
}

bool SdkDialogs::OpenQuitDialog(engine::GameObject* canvas, bool withCrossPromotion) {
  engine::Transform* parent = canvas ? canvas->transform() : nullptr;
  if (withCrossPromotion) {
    // Without a "quit" unit, or when its layout cannot be made, control falls through to the plain
    // window.
    if (auto unit = SelfAd::Instance()->GetAvaiableAd("quit", false)) {
      if (auto* quit = UIDialog::Create<SelfAdQuitDialog>(parent, SelfAdQuitDialog::kLayout)) {
        quit->SetAd(*unit);
        quit->ShowQuitDialog();
        return true;
      }
    }
  }
  auto* plain = UIDialog::Create<UIQuitWindow>(parent, UIQuitWindow::kLayout);
  if (!plain) return false;
  plain->Show();
  return true;
}

bool SdkDialogs::OpenConsentDialog(engine::Transform* canvas) {
  auto* dialog = UIDialog::Create<UIGDPRConfirmDialog>(canvas, UIGDPRConfirmDialog::kLayout);
  if (!dialog) return false;
  dialog->Show();
  return true;
}

void SdkDialogs::Install() {
  RegisterTemplateTypes();
  // The leading :: names the global port interface; the unqualified CrossPromotion below is the
  // ZenkorSDK class.
  ports::Install<::CrossPromotion>(std::make_unique<DialogsCrossPromotion>());
  CrossPromotion::Init();
}

}  // namespace ZenkorSDK
