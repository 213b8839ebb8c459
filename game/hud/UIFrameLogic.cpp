#include "game/hud/UIFrameLogic.h"

#include <memory>
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Module.h"
#include "engine/json/OrderedMap.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/board/DataMap.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Hud.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/ports/Rush.h"
#include "game/hud/UIAccount.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIManager.h"
#include "game/services/analytics/TAEvent.h"
#include "game/services/remoteconfig/FirebaseManager.h"
#include "game/startup/GameManager.h"

namespace {

struct MainScreenState final : engine::Module {
  engine::Ref<UIFrameLogic> frame;
};

constexpr int kFreeBigPackLevel = 5;      // above it the free big energy pack is over
constexpr int kFreeScratchPackLevel = 6;  // above it the free scratch pack is over
constexpr int kPaidExtraWorkerShop = 701000;

void Show(const auto& control, bool show) {
  if (auto* c = control.get()) c->gameObject()->SetActive(show);
}

// A panel of a later subsystem is queued only once its class is in the game.
bool HasPanel(ModuleEnum module) { return UIManager::Instance()->moduleTypeList.count(module) > 0; }

}  // namespace

UIFrameLogic* UIFrameLogic::Create() {
  // The lifted counters draw above every panel layer, which all sit on "UI2".
  engine::SortingLayer::AddLayer(kRaisedLayer);
  return CreateUI<UIFrameLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
}

UIFrameLogic* UIFrameLogic::instance() { return engine::Use<MainScreenState>().frame.get(); }

UIAccount* UIFrameLogic::account() const {
  engine::Transform* top = transform()->Find("Top");
  return top ? top->gameObject()->GetComponent<UIAccount>() : nullptr;
}

// The main screen has no opening animation.
void UIFrameLogic::OnStart() {
  engine::Use<MainScreenState>().frame = engine::Ref<UIFrameLogic>(this);
  if (!listening_) {
    listening_ = true;
    GameEvent::GAME_START.AddListener(this, &UIFrameLogic::OnGameStart);
    GameEvent::UPDATE_USER_LEVEL_EFFECT.AddListener(this, &UIFrameLogic::UpdateUserLevel);
  }
  delayObjects.clear();
}

void UIFrameLogic::OnDestroy() {
  if (listening_) {
    GameEvent::GAME_START.RemoveListener(this, &UIFrameLogic::OnGameStart);
    GameEvent::UPDATE_USER_LEVEL_EFFECT.RemoveListener(this, &UIFrameLogic::UpdateUserLevel);
    listening_ = false;
  }
  UIFrame::OnDestroy();
}

void UIFrameLogic::OnCreate() {
  ApplySafeArea(static_cast<float>(engine::Screen::width()), engine::Screen::safeArea().width);
  TAEvent::SendEvent("fake_app_start", {});
}

void UIFrameLogic::ApplySafeArea(float screenWidth, float safeWidth) {
  const float inset = std::abs(screenWidth - safeWidth);
  safeAreaX = inset == 0 ? 0 : inset * kInsetShare;
  if (safeAreaX != 0) MoveInset(safeAreaX, 0);
}

void UIFrameLogic::MoveInset(float left, float right) {
  auto* rect = gameObject()->transformAs<engine::RectTransform>();
  if (!rect) return;
  engine::Ref<engine::RectTransform> ref(rect);
  const float bottom = rect->offsetMin().y, top = rect->offsetMax().y;
  engine::Tweens::Float([ref, bottom](float x) { if (auto* r = ref.get()) r->SetOffsetMin({x, bottom}); },
                        rect->offsetMin().x, left, kInsetTime)
      .SetTarget(gameObject())
      .OnComplete([ref, left] { if (auto* r = ref.get()) r->SetOffsetMin({left, r->offsetMin().y}); });
  engine::Tweens::Float([ref, top](float x) { if (auto* r = ref.get()) r->SetOffsetMax({x, top}); },
                        rect->offsetMax().x, right, kInsetTime)
      .SetTarget(gameObject())
      .OnComplete([ref, right] { if (auto* r = ref.get()) r->SetOffsetMax({right, r->offsetMax().y}); });
}

namespace {
// Pieces a running event kept for the main board come back, on the main island, as a reward ship presented by
// the reward panel.
void ShipEventLooks() {
  GameManager* game = GameManager::Instance();
  if (game && game->currentLandName != "Main") return;
  LootTable loots;
  for (const auto& [obid, count] : ports::Use<Rush>().TakeEventLooks()) loots[obid] += count;
  if (loots.empty()) return;
  const int32_t index = DataShip::Instance()->UpdateShip(loots);
  UIManager::Instance()->PushUI(ModuleEnum::UIShipRewardLogic, UIArgs::Value(false, -10, 0.8f), {index});
}
}  // namespace

void UIFrameLogic::OnGameStart() {
  if (inited) {
    GameEvent::GUIDE_FINISHED.Broadcast();
    ShipEventLooks();
    return;
  }
  // The main island's layout: no event tokens and no running activities.
  for (const auto* button : {&m_ActivityToKen, &m_EventToKen, &m_EventActivityToKen, &m_ActivityBuildingPower,
                             &m_ActivityEnergeticTime, &m_ActivityEnergyFirefly, &m_ActivityGoldAccelerator,
                             &m_ActivityGrowWildly, &m_ActivityLuckyShopper, &m_ActivityMasterChef})
    Show(*button, false);
  Show(m_EventEnergy, false);
  AddLoopTimer(0, 1, [this](int id) { return UpdateTime(id); });
  if (engine::GameObject* ads = engine::GameObject::Find("AdsCanvas")) {
    if (auto* canvas = ads->GetComponent<engine::Canvas>()) canvas->SetWorldCamera(LayerManager::Instance()->GetUICamera());
  }
  FirebaseManager::Instance()->RequestActivityOn();
  ShowAddWorkerBtn();
  // Workers lost by a run that ended mid-job come back as free ones.
  DataUser* user = DataUser::Instance();
  const DataUserSave& save = user->GetDataUser();
  const int missing = save.worker - (GameManager::Instance()->GetWorkerWithWorking() + save.curWorker);
  if (missing > 0) user->UpdateWorker(missing, false);
  // The tutorial is not in the game: it counts as finished.
  GameEvent::GUIDE_FINISHED.Broadcast();
  ShipEventLooks();
  // The shop opens with the quest that unlocks it; without quests it stays shut.
  Show(m_Shop, false);
  const std::vector<int>& crashed = user->GetCrashVideoRewards();
  if (!crashed.empty()) {
    engine::OrderedMap<std::string, int> rewards;
    rewards["energy"] = static_cast<int>(crashed.size()) * kCompensationEnergy;
    UIManager::Instance()->PushUI(ModuleEnum::UISurveySuccessLogic, UIArgs::Value(false, 1, 1.0f), {rewards, 1});
  }
  inited = true;
}

bool UIFrameLogic::UpdateTime(int) {
  const int now = Utils::GetTimeStamp();
  for (const DelayObject& d : delayObjects) {
    engine::Text* label = d.label.get();
    if (!label) {
      remove.push_back(d);
      continue;
    }
    const int remaining = d.startTime + d.duration - now;
    label->SetText(remaining < 1 ? std::string("00:00") : Utils::GetDayTimeText(remaining));
  }
  std::erase_if(delayObjects, [](const DelayObject& d) { return !d.label.get(); });
  remove.clear();
  return true;
}

void UIFrameLogic::HideOrShowBottom(bool isShow) { Show(m_Bottom, isShow); }
void UIFrameLogic::HideOrShowCeneter(bool isShow) { Show(m_Center, isShow); }
void UIFrameLogic::HideOrShowAll(bool isShow) { gameObject()->SetActive(isShow); }

void UIFrameLogic::UpdateUserLevel(int userLevel) {
  UIManager* manager = UIManager::Instance();
  manager->PushUI(ModuleEnum::UILevelUpLogic, UIArgs::Value(true, -2, 0.1f));
  LevelManager* levels = LevelManager::Instance();
  if (levels->GetOrderNewUnlock() && HasPanel(ModuleEnum::UINewRecipeUnlockedLogic))
    manager->PushUI(ModuleEnum::UINewRecipeUnlockedLogic, UIArgs::Value(true, -1, 1.3f));
  if (levels->IsMaxLevelTip() && HasPanel(ModuleEnum::UIMaxLevelTipLogic))
    manager->PushUI(ModuleEnum::UIMaxLevelTipLogic, UIArgs::Value(true, 1, 1.3f));
  if (userLevel > 2) {
    // The starting worker pieces go to the worker counter once the player is past the first levels.
    if (UIMap* map = BoardScene::Get().map.get()) map->WorkerAnimate();
  }
  if (userLevel == 4) GameManager::SendSdkEvent("fa_level_4", "af_level_4");
  DataUser* user = DataUser::Instance();
  if (!user->FreebigEnergyPack() || !user->FreeScratchEnergyPack()) Show(m_AddEnergy, true);
  if (userLevel > kFreeBigPackLevel) {
    user->UpdateFreebigEnergyPack();
    Show(m_AddEnergy, true);
    if (userLevel > kFreeScratchPackLevel) user->UpdateFreeScratchEnergyPack();
  }
  if (userLevel == 6 && user->IsFirstDay()) GameManager::SendSdkEvent("fa_level_6_first_day", "af_level_6_first_day");
}

void UIFrameLogic::ShowAddWorkerBtn() {
  const bool show = ports::Use<Rewards>().AddWorkerBtnActive();
  Show(m_AddWorker, show);
  Show(m_AddWorkerBtn, show);
}

void UIFrameLogic::OnClick(const std::string& name) {
  if (name == "AddWorkerBtn") {
    Rewards& extraWorker = ports::Use<Rewards>();
    UIManager* manager = UIManager::Instance();
    if (!extraWorker.ExtraWorkerFreeUsed())
      manager->OpenUI(ModuleEnum::UIExtraWorkerBuyLogic, {-1});
    else if (extraWorker.ExtraWorkerStartTime() < 1)
      manager->OpenUI(ModuleEnum::UIExtraWorkerBuyLogic, {kPaidExtraWorkerShop});
    else
      manager->OpenUI(ModuleEnum::UIExtraWorkerTimeLogic);
    manager->CloseUI(ModuleEnum::UIExtraWorkerBuyGuideLogic);
  }
}

void UIFrameLogic::SetCounterOrder(const engine::Ref<engine::RectTransform>& counter, int order) {
  engine::RectTransform* c = counter.get();
  auto* canvas = c ? c->gameObject()->GetComponent<engine::Canvas>() : nullptr;
  if (!canvas) return;
  canvas->SetSortingLayerName(order == kRaisedOrder ? kRaisedLayer : std::string(kDefaultSortingLayer));
  canvas->SetSortingOrder(order);
}

void UIFrameLogic::UpdateWorkerOrder(int order) { SetCounterOrder(m_Worker, order); }
void UIFrameLogic::UpdateCoinOrder(int order) { SetCounterOrder(m_Coins, order); }
void UIFrameLogic::UpdateEnergyOrder(int order) { SetCounterOrder(m_Energy, order); }
void UIFrameLogic::UpdateEventEnergyOrder(int order) { SetCounterOrder(m_EventEnergy, order); }
void UIFrameLogic::UpdateManaOrder(int order) { SetCounterOrder(m_Mana, order); }
void UIFrameLogic::UpdateCrystalsOrder(int order) { SetCounterOrder(m_Crystals, order); }
void UIFrameLogic::UpdateExpOrder(int) {}

namespace {
// The main screen's bars, as the panel manager shows and hides them around its panels.
class MainScreen final : public Hud {
 public:
  void ShowMainBars(bool show) override {
    if (UIFrameLogic* hud = UIFrameLogic::instance()) {
      hud->HideOrShowBottom(show);
      hud->HideOrShowCeneter(show);
    }
  }
  // The travel button comes with the event islands; until then its tip has nowhere to show.
  void ShowLandTips(const std::string&) override {}
  std::optional<engine::Vector3> TravelButtonPosition() override {
    UIFrameLogic* hud = UIFrameLogic::instance();
    engine::Button* button = hud ? hud->m_TravelBtn.get() : nullptr;
    if (!button) return std::nullopt;
    return button->transform()->position();
  }
  void PressTravelButton() override {
    UIFrameLogic* hud = UIFrameLogic::instance();
    engine::Button* button = hud ? hud->m_TravelBtn.get() : nullptr;
    if (auto* animator = button ? button->gameObject()->GetComponent<engine::Animator>() : nullptr)
      animator->Play("Pressed");
  }
  void ShowAddWorkerBtn() override {
    if (UIFrameLogic* hud = UIFrameLogic::instance()) hud->ShowAddWorkerBtn();
  }
};
}  // namespace

void hud::InstallPorts() { ports::Install<Hud>(std::make_unique<MainScreen>()); }
