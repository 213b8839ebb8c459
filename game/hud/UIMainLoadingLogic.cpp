/*
 * Runs the loading cover from creation until it closes. Create stores the screen in a module slot,
 * through which the static SetProgress and ShowError reach it; with an empty slot both do nothing.
 * The bar has two sources, a timed growth and the progress reported by callers, and shows
 * whichever is larger. The game start events speed up the growth and close the screen after a
 * delay, while the close event closes it directly; both routes end in OnClose.
 */
#include "game/hud/UIMainLoadingLogic.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/hud/UIAccount.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/hud/UIFrameLogic.h"
#include "game/panels/UIModules.h"
#include "game/panels/EffectPool.h"
#include "game/panels/LayerManager.h"
#include "game/panels/PiecePool.h"
#include "game/panels/UIView.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/AudioManager.h"
#include "game/startup/GameManager.h"

namespace {
struct LoadingScreenState final : engine::Module {
  engine::Ref<UIMainLoadingLogic> current;
};

const engine::Color kErrorColor{1.0f, 0.55f, 0.5f, 1};
}  // namespace

UIMainLoadingLogic* UIMainLoadingLogic::Create() {
  UIMainLoadingLogic* ui = CreateUI<UIMainLoadingLogic>(kTemplate, static_cast<int>(CoreUILayer::Notice));
  // A failed creation leaves the slot as it was; a later success replaces the screen held there.
  if (ui) engine::Use<LoadingScreenState>().current = engine::Ref<UIMainLoadingLogic>(ui);
  return ui;
}

UIMainLoadingLogic* UIMainLoadingLogic::Current() { return engine::Use<LoadingScreenState>().current.get(); }

void UIMainLoadingLogic::SetProgress(float fraction, std::string_view text) {
  UIMainLoadingLogic* screen = Current();
  if (!screen || screen->failed_) return;
  // Reports are clamped to 0..1 and a lower one is ignored: 0.6 followed by 0.4 stays at 0.6 of
  // maxWidth, and 1.7 counts as 1.
  screen->reported_ = std::max(screen->reported_, std::clamp(fraction, 0.0f, 1.0f) * maxWidth);
  screen->ApplyWidth();
  // An empty text keeps the message already shown.
  if (!text.empty() && screen->m_Text) screen->m_Text->SetText(std::string(text));
}

void UIMainLoadingLogic::ShowError(std::string_view text, std::string_view reason) {
  UIMainLoadingLogic* screen = Current();
  if (!screen) return;
  // From here SetProgress returns early and a growth still waiting on its delay won't start, so
  // the error text and the bar stay put.
  screen->failed_ = true;
  if (screen->tw) screen->tw.Kill();
  if (!screen->m_Text) return;
  std::string shown(text);
  // The line break goes in only when both parts exist: "A" and "B" give two lines, while a reason
  // alone starts on the first.
  if (!reason.empty()) shown += (shown.empty() ? "" : "\n") + std::string(reason);
  screen->m_Text->SetText(std::move(shown));
  screen->m_Text->SetColor(kErrorColor);
}

float UIMainLoadingLogic::barWidth() const { return m_Loading ? m_Loading->rectTransform()->sizeDelta().x : 0; }

std::string UIMainLoadingLogic::text() const { return m_Text ? m_Text->text() : std::string(); }

void UIMainLoadingLogic::ApplyWidth() {
  // With grown_ at 300 and reported_ at 200 the bar is 300 wide; reports move it only once they
  // pass the timed growth.
  if (m_Loading) m_Loading->rectTransform()->SetSizeDelta({std::max(grown_, reported_), kBarHeight});
}

void UIMainLoadingLogic::OnStart() {
  OpenAnimation();
  engine::Resources::UnloadUnusedAssets();
  if (GameManager* manager = GameManager::Instance()) manager->CanUnlockCollection = false;
  const std::string now = Utils::GetCurrentTime("yyyy-MM-dd HH:mm:ss");
  TAEvent::SendUserProps(TAEventType::ONCE, "first_game_start_time", AnalyticsValue(now));
  TAEvent::SendUserProps(TAEventType::SET, "last_game_start_time", AnalyticsValue(now));
  // The flag keeps a repeated OnStart from adding the same listeners twice.
  if (!listening_) {
    GameEvent::GAME_START.AddListener(this, &UIMainLoadingLogic::GameStart);
    GameEvent::LAND_GAME_START.AddListener(this, &UIMainLoadingLogic::GameStart);
    GameEvent::ON_CLOSE_MAINLOADING.AddListener(this, &UIMainLoadingLogic::OnClose);
    listening_ = true;
  }
  AudioManager::StopMusic();
  AudioManager::SetLoadingSound(true);
}

void UIMainLoadingLogic::OnCreate() {
  grown_ = 0;
  ApplyWidth();
  engine::Ref<UIMainLoadingLogic> self(this);
  // The conditions are tested when the delay ends, since an error or a close may have come in the
  // meantime.
  engine::Tweens::DelayedCall(kGrowDelay, [self] {
    UIMainLoadingLogic* screen = self.get();
    if (!screen || screen->failed_ || screen->UIIsClose()) return;
    screen->grown_ = kGrowStart;
    screen->ApplyWidth();
    // The handle is kept so that ShowError can kill the growth and GameStart can speed it up.
    screen->tw = engine::Tweens::Float(
                     [self](float width) {
                       if (UIMainLoadingLogic* s = self.get()) {
                         s->grown_ = width;
                         s->ApplyWidth();
                       }
                     },
                     kGrowStart, maxWidth, kGrowTime)
                     .SetTarget(screen);
  }).SetTarget(this);
  if (PiecePool* pieces = PiecePool::Instance()) pieces->ResetCacheNow(true);
  if (EffectPool* effects = EffectPool::Instance()) effects->ResetCacheNow(true);
}

void UIMainLoadingLogic::GameStart() {
  // Before the growth delay has passed there is no tween to speed up, and only the closing timer
  // is set.
  if (tw) tw.SetTimeScale(kSpeedUp);
  AddTimer(kCloseDelay, [this](int) {
    OnClose();
    NoticeMainEventEnding();
  });
}

// Away from the main island, a main event that ends within the next day is announced once the cover is gone.
void UIMainLoadingLogic::NoticeMainEventEnding() {
  if (engine::SceneManager::GetActiveScene().name() == "MainScene") return;
  // The rush record's end time; 0 without a running event (or without the record) is long past.
  const int64_t left = ports::Use<Rush>().MainEventEndTime() - Utils::GetTimeStamp();
  if (left >= 1 && left <= kEndingSoonSeconds) GameEvent::EVENTREMAINDATE.Broadcast(std::string("Coins"));
}

void UIMainLoadingLogic::OnClose() {
  // The close event and the GameStart timer can both arrive; the check stops a second pass from
  // repeating the steps below.
  if (UIIsClose()) return;
  AudioManager::SetLoadingSound(false);
  AfterClose();
  // A standard exception while choosing or starting the music is only logged, so the broadcast,
  // the listener removal and the unlock still happen.
  try {
    if (GameManager* manager = GameManager::Instance())
      AudioManager::PlayMusic(manager->GetCurrentActivityModel().Bgm);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("No land music: ") + e.what());
  }
  GameEvent::REMOVE_LOADING_PAGE.Broadcast();
  StopListening();
  if (GameManager* manager = GameManager::Instance()) manager->CanUnlockCollection = true;
}

// The cover goes at once: the next scene must not show through a fading screen.
void UIMainLoadingLogic::RemoveFromScene(float /*time*/) { UIMainLoading::RemoveFromScene(0); }

void UIMainLoadingLogic::StopListening() {
  // OnClose and OnDestroy both call this, so the second call must do nothing.
  if (!listening_) return;
  GameEvent::GAME_START.RemoveListener(this, &UIMainLoadingLogic::GameStart);
  GameEvent::LAND_GAME_START.RemoveListener(this, &UIMainLoadingLogic::GameStart);
  GameEvent::ON_CLOSE_MAINLOADING.RemoveListener(this, &UIMainLoadingLogic::OnClose);
  listening_ = false;
}

void UIMainLoadingLogic::OnDestroy() {
  // Covers a screen destroyed without passing through OnClose, whose listeners would otherwise
  // still point at it.
  StopListening();
  UIMainLoading::OnDestroy();
}

void RegisterHudPanels() {
  UIView::RegisterTemplateTypes();
  // The same name is used for the template component and for the factory in UIModules.
  engine::Templates::RegisterComponent<UIMainLoadingLogic>("UIMainLoadingLogic");
  UIModules::Register("UIMainLoadingLogic", &UIMainLoadingLogic::Create);
  UIAccount::RegisterTemplateType();
  engine::Templates::RegisterComponent<UIFrameLogic>("UIFrameLogic");
  UIModules::Register("UIFrameLogic", &UIFrameLogic::Create);
}
