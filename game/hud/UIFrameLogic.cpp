/*
 * Runs the main screen's life: creation, event subscriptions, the first game start, the side inset
 * for a screen cut-out and the countdown labels. OnStart records the live screen in an engine
 * module, where instance() finds it, and subscribes to the bus. GAME_START then leads to
 * OnGameStart, which sets the starting layout, reads the pending state from the records and ports
 * and picks how the tutorial goes on. After that a one-second loop timer drives UpdateTime, while
 * Update starts an orientation check about once a second. The MainScreen port at the end lets
 * other libraries reach the same screen through Hud, and does nothing while there is no screen.
 */
#include "game/hud/UIFrameLogic.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/json/OrderedMap.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/board/DataMap.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/TimeLeft.h"
#include "game/foundation/Utils.h"
#include "game/hud/UIAccount.h"
#include "game/panels/ClickEventListener.h"
#include "game/panels/LayerManager.h"
#include "game/panels/SceneObjectPool.h"
#include "game/panels/UIManager.h"
#include "game/services/ads/WatchDog.h"
#include "game/services/analytics/TAEvent.h"
#include "game/services/remoteconfig/FirebaseManager.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Hud.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Tutorial.h"
#include "game/startup/GameManager.h"
#include "game/hud/FrameParts.h"

namespace {

// Holds the one current screen for instance(). The reference can read null, so callers test the
// result before each use.
struct MainScreenState final : engine::Module {
  engine::Ref<UIFrameLogic> frame;
};

using frame_parts::kOpenChestQuest;
constexpr const char* kShopModule = "Shop";  // the tutorial's name for the shop's button area

using frame_parts::Show;

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// SceneObjectPool; the unique_ptr member needs the complete type to delete it.
UIFrameLogic::UIFrameLogic() = default;
UIFrameLogic::~UIFrameLogic() = default;

// The sorting layers are registered before the template is created, so they exist by the time
// anything on the screen is moved to them.
UIFrameLogic* UIFrameLogic::Create() {
  // The lifted counters draw above every panel layer, which all sit on "UI2".
  engine::SortingLayer::AddLayer(kRaisedLayer);
  engine::SortingLayer::AddLayer(kHighlightLayer);
  return CreateUI<UIFrameLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
}

UIFrameLogic* UIFrameLogic::instance() { return engine::Use<MainScreenState>().frame.get(); }

// Looks the component up on each call instead of caching it; null when the template has no "Top"
// child or that child has no UIAccount.
UIAccount* UIFrameLogic::account() const {
  engine::Transform* top = transform()->Find("Top");
  return top ? top->gameObject()->GetComponent<UIAccount>() : nullptr;
}

// The main screen has no opening animation.
void UIFrameLogic::OnStart() {
  engine::Use<MainScreenState>().frame = engine::Ref<UIFrameLogic>(this);
  if (engine::Image* list = m_TaskList.get()) {
    taskContent = engine::Ref<engine::Transform>(list->transform()->Find("Viewport/Content"));
    engine::Transform* item = list->transform()->Find("Viewport/Content/TaskItem");
    if (item) {
      taskItem = engine::Ref<engine::GameObject>(item->gameObject());
      // The pool is built from the item before the item is switched off, and it is given this
      // panel's transform, not the list's content.
      taskItemPool = std::make_unique<SceneObjectPool>(item->gameObject(), transform(), kTaskPoolSize);
      item->gameObject()->SetActive(false);
    }
  }
  // The flag keeps a second start from registering the handlers twice, which would run each of
  // them twice per event.
  if (!listening_) Listen(true);
  if (engine::Button* shovelButton = m_RemoveBtn.get()) {
    ClickEventListener* drags = ClickEventListener::Get(shovelButton->gameObject());
    drags->SetBeginDragHandler([this](engine::PointerEventData& e) { ShovelBegin(e); });
    drags->SetDragHandler([this](engine::PointerEventData& e) { ShovelDrag(e); });
    drags->SetEndDragHandler([this](engine::PointerEventData& e) { ShovelEnd(e); });
  }
  // Both conditions are needed: a release build hides the button even for a developer.
  Show(m_GMBtn, !GameManager::Instance()->releaseBuild && GameManager::developer());
  delayObjects.clear();
}

// The listener table, in its order. "Update_Plant_Order" is the order book's own: it fills its free slots itself.
void UIFrameLogic::Listen(bool on) {
  // The flag is set in both directions before the work, and OnStart and OnDestroy test it, so
  // adding and removing stay paired.
  listening_ = on;
  if (!on) {
    // Removal needs the token AddListener returned for each name. The name is kept as a
    // string_view, so its characters must outlive the entry.
    for (const auto& [name, token] : listeners_) PubSub::RemoveListener(name, token);
    listeners_.clear();
    return;
  }
  // A generic lambda, because the handlers take different arguments; it records the token in the
  // same step, so a listener added through it is also removed by Listen(false).
  auto add = [this](const auto& event, auto handler) { listeners_.emplace_back(event, event.AddListener(this, handler)); };
  add(GameEvent::GAME_START, &UIFrameLogic::OnGameStart);
  add(GameEvent::UPDATE_TASK, &UIFrameLogic::UpdateTaskList);
  add(GameEvent::UPDATE_TASK_STATE, &UIFrameLogic::UpdateTaskState);
  add(GameEvent::UPDATE_USER_LEVEL_EFFECT, &UIFrameLogic::UpdateUserLevel);
  add(GameEvent::NEW_TASK_ANIMATE, &UIFrameLogic::NewTaskAnimate);
  add(GameEvent::SHOW_MODULE_GUIDE, &UIFrameLogic::ShowModuleGuide);
  add(GameEvent::QUEST_NEW, &UIFrameLogic::NewQuest);
  add(GameEvent::QUEST_REWARD, &UIFrameLogic::RewardQuest);
  add(GameEvent::QUEST_DAILY_REDPOINT, &UIFrameLogic::ProcessDailyQuestRedPoint);
  add(GameEvent::ORDER_REDPOINT, &UIFrameLogic::ProcessOrderRedPoint);
  add(GameEvent::COLLECTION_REDPOINT, &UIFrameLogic::ProcessCollectionRedPoint);
  add(GameEvent::SHOP_REDPOINT, &UIFrameLogic::ProcessShopRedPoint);
  // A focus change evaluates the shop marker again through the same handler as the marker's own
  // event.
  add(GameEvent::APPLICATION_FOCUS, &UIFrameLogic::ProcessShopRedPoint);
  add(GameEvent::GUIDE_FINISHED, &UIFrameLogic::GuideFinished);
  add(GameEvent::TOKEN_ICON_UPDATED, &UIFrameLogic::UpdateToken);
  add(GameEvent::FESTIVAL_LIMIT_STATE_UPDATE, &UIFrameLogic::FestivalLimitUpdate);
  add(GameEvent::TRAVEL_REDPOINT, &UIFrameLogic::ProcessTravelRedPoint);
  add(GameEvent::FIRST_SHOW_ENERGY, &UIFrameLogic::ShowBubbleDelay);
  add(GameEvent::GUIDE_HIDE_ENERGY_TIP, &UIFrameLogic::HideEnergyTips);
  add(GameEvent::UPDATE_PACKAGE_LIST, &UIFrameLogic::ProcessPurchasePackageBtnList);
  add(GameEvent::UPDATE_SPECIAL_PACKAGE, &UIFrameLogic::UpdateSpecialOfferList);
  add(GameEvent::UPDATE_SPECIAL_ICON_TIPS, &UIFrameLogic::UpdateSpecialIconTips);
  add(GameEvent::UPDATE_SPECIAL_PACKAGE_ITEM, &UIFrameLogic::UpdateSpecialOfferItem);
  add(GameEvent::LAND_FOG_CLEARED, &UIFrameLogic::UpdateEventProgress);
  add(GameEvent::REFRESH_EVENT_PROGRESS, &UIFrameLogic::UpdateEventProgress);
  add(GameEvent::REFRESH_EVENT_CHANGE_PROGRESS, &UIFrameLogic::UpdateChangeProgress);
}

void UIFrameLogic::OnDestroy() {
  // The listeners hold this object's address, so they go before the base class tears the panel
  // down.
  if (listening_) Listen(false);
  UIFrame::OnDestroy();
}

void UIFrameLogic::OnCreate() {
  ApplySafeArea(static_cast<float>(engine::Screen::width()), engine::Screen::safeArea().width);
  // The empty list means no quest counts as new, so no item waits invisible for a flight.
  UpdateTaskList({});
  TAEvent::SendEvent("fake_app_start", {});
}

void UIFrameLogic::ApplySafeArea(float screenWidth, float safeWidth) {
  const float inset = std::abs(screenWidth - safeWidth);
  // For example, a 2400 pixel screen with a 2200 pixel safe part differs by 200, which gives an
  // inset of 140. Without a cut-out it stays 0, and that also switches ReverseScreen off.
  safeAreaX = inset == 0 ? 0 : inset * kInsetShare;
  if (safeAreaX == 0) return;
  curOrientation = engine::DeviceOrientation::LandscapeLeft;
  // The panel is first laid out as for LandscapeLeft, whatever way the device is held; the next
  // orientation check corrects it.
  MoveInset(safeAreaX, 0);
}

void UIFrameLogic::Update() {
  timer += engine::Time::deltaTime();
  if (timer <= kOrientationCheck) return;
  // Reset to 0 instead of reduced by the interval, so a long frame leads to one check and not
  // several in a row.
  timer = 0;
  StartCoroutine(ReverseScreen());
}

engine::Routine UIFrameLogic::ReverseScreen() {
  co_await engine::NextFrame{};
  if (safeAreaX == 0) co_return;
  using O = engine::DeviceOrientation;
  const O device = engine::Screen::deviceOrientation();
  // Comparing with curOrientation starts the move only on a real turn. Portrait, flat or unknown
  // readings match neither branch and leave the inset where it is.
  if (device == O::LandscapeLeft && curOrientation != O::LandscapeLeft) {
    curOrientation = O::LandscapeLeft;
    MoveInset(safeAreaX, 0);
  } else if (device == O::LandscapeRight && curOrientation != O::LandscapeRight) {
    curOrientation = O::LandscapeRight;
    // The right offset is negative because offsetMax counts from the right anchor: -140 pulls the
    // right edge 140 units inward while the left edge returns to 0.
    MoveInset(0, -safeAreaX);
  }
}

void UIFrameLogic::MoveInset(float left, float right) {
  auto* rect = gameObject()->transformAs<engine::RectTransform>();
  if (!rect) return;
  // The tweens run on after this method returns, so they hold a reference and test it on each step
  // instead of keeping the raw pointer.
  engine::Ref<engine::RectTransform> ref(rect);
  // The vertical offsets are read once and written back with each step, so only the horizontal
  // edges move.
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

void UIFrameLogic::OnGameStart() {
  // A repeated GAME_START skips the whole setup, so the loop timer is not added a second time and
  // lost workers are not returned twice; it only announces GUIDE_FINISHED again.
  if (inited) {
    GameEvent::GUIDE_FINISHED.Broadcast();
    return;
  }
  // The main island's layout, with no event token and no festival until the events report theirs.
  SwapEventMainLand();
  HideOrShowActivityToken(false);
  HideOrShowEventToken(false);
  HideOrActivityBuildingPower(false);
  HideOrActivityEnergeticTime(false);
  HideOrActivityEnergyFirefly(false);
  HideOrActivityGoldAccelerator(false);
  HideOrActivityGrowWildly(false);
  HideOrActivityLuckyShopper(false);
  HideOrActivityMasterChef(false);
  AddLoopTimer(0, 1, [this](int id) { return UpdateTime(id); });
  if (engine::GameObject* ads = engine::GameObject::Find("AdsCanvas")) {
    if (auto* canvas = ads->GetComponent<engine::Canvas>()) canvas->SetWorldCamera(LayerManager::Instance()->GetUICamera());
  }
  // No rush schedule is read before this: the schedule comes from the remote value, else the constant.
  std::string config = FirebaseManager::Instance()->OnGetRemoteConfigBySign("fa_event_config");
  if (config.empty()) config = ConstantsManager::Instance()->GetConstantsData("rushEventTime");
  GameEvent::EVENT_CONFIG.Broadcast(config);
  FirebaseManager::Instance()->RequestActivityOn();
  ProcessPurchasePackageBtnList();
  ShowAddWorkerBtn();
  CloudSave& cloud = ports::Use<CloudSave>();
  // The button shows while either a download to resume or an upload is still waiting.
  HideOrStorageNormalBtn(cloud.WaitingResumeStorage() != 0 || cloud.WaitingUploadStorage() != 0);
  // Workers lost by a run that ended mid-job come back as free ones.
  DataUser* user = DataUser::Instance();
  const DataUserSave& save = user->GetDataUser();
  // Workers owned, less those on a job and those free. With 5 owned, 2 working and 1 free, 2 are
  // missing and are given back; zero or a negative result changes nothing.
  const int missing = save.worker - (GameManager::Instance()->GetWorkerWithWorking() + save.curWorker);
  if (missing > 0) user->UpdateWorker(missing, false);
  // The board's build has put the game camera where the player left it.
  Tutorial& guide = ports::Use<Tutorial>();
  if (guide.IsGuideFinished()) {
    guide.DestoryGuideMask();
    GameEvent::GUIDE_FINISHED.Broadcast();
  } else if (guide.SavedStep() >= guide.MaxGuideStep()) {
    // The saved step has reached the last one but the tutorial was not marked finished, so it is
    // finished here before the event is announced.
    guide.DoGuideFinish();
    guide.DestoryGuideMask();
    GameEvent::GUIDE_FINISHED.Broadcast();
  } else {
    // A save waiting to be wiped, and the compensation of a wiped one, are the cloud save's notices; a wipe's
    // notice holds the tutorial (and its recovery prompt) until the restart.
    Init();
    if (!ports::Use<CloudSave>().ShowResetNotices()) StartTutorialAfterConsent();
  }
  // The shop is the tutorial's to reveal (a step lists it); a finished tutorial has revealed it, and a chest quest
  // given in play reveals it too.
  const std::vector<std::string> revealed = guide.ShownModules();
  const bool shopRevealed = guide.IsGuideFinished() ||
                            std::find(revealed.begin(), revealed.end(), kShopModule) != revealed.end() ||
                            ports::Use<Quests>().QuestIsExist(kOpenChestQuest);
  if (shopRevealed)
    ShowShop();
  else
    HideShop();
  const std::vector<int>& crashed = user->GetCrashVideoRewards();
  if (!crashed.empty()) {
    engine::OrderedMap<std::string, int> rewards;
    // Each lost video pays kCompensationEnergy, so 3 of them queue a single panel with 150 energy.
    rewards["energy"] = static_cast<int>(crashed.size()) * kCompensationEnergy;
    engine::Log::Info("UIFrameLogic: compensation queued for " + std::to_string(crashed.size()) + " lost videos");
    UIManager::Instance()->PushUI(ModuleEnum::UISurveySuccessLogic, UIArgs::Value(false, 1, 1.0f), {rewards, 1});
  }
  // Set last, so the early return above applies only once the setup has run to its end.
  inited = true;
}

void UIFrameLogic::StartTutorial() {
  Tutorial& guide = ports::Use<Tutorial>();
  const int saved = guide.SavedStep();
  guide.StartGuide(saved);
  ShowModuleGuide();
  // Before its own step the banner would stand over the welcome and the first steps' texts.
  if (saved >= kRecoveryOwnStep && saved <= kRecoveryOfferStep && DataUser::Instance()->GetFacebookUserId().empty())
    UIManager::Instance()->OpenUI(ModuleEnum::UIRecoveryDataLogic);
}

namespace {
// The reference is taken by value and lives in the coroutine, so the wait can outlast the screen.
engine::Routine TutorialAfterConsent(engine::Ref<UIFrameLogic> frame) {
  engine::WaitUntil answered{[] { return !ZenkorSDK::AdLogicManager::Instance()->ConsentPending(); }};
  co_await answered;
  // The queue is released before the screen is tested; otherwise a screen destroyed during the
  // wait would leave it held.
  UIManager::Instance()->HoldQueue(false);
  if (UIFrameLogic* f = frame.get()) f->StartTutorial();
}
}  // namespace

// The consent is asked first and alone: the welcome drawn over it would hide its question.
void UIFrameLogic::StartTutorialAfterConsent() {
  // With no question pending the tutorial starts within this call and the panel queue is never
  // held.
  if (!ZenkorSDK::AdLogicManager::Instance()->ConsentPending()) {
    StartTutorial();
    return;
  }
  engine::Log::Info("UIFrameLogic: the tutorial starts when the consent is answered");
  UIManager::Instance()->HoldQueue(true);  // the first quest's story too
  // Not the panel's own routine: the tutorial's panels hide the main screen, which would stop it.
  engine::Routines::Start(TutorialAfterConsent(engine::Ref<UIFrameLogic>(this)), {.name = "UIFrameLogic.TutorialAfterConsent"});
}

bool UIFrameLogic::UpdateTime(int) {
  const int now = Utils::GetTimeStamp();
  for (const DelayObject& d : delayObjects) {
    engine::Text* label = d.label.get();
    if (!label) {
      remove.push_back(d);
      continue;
    }
    // Anything below one second reads "00:00", so a countdown that has run out never shows a
    // negative time.
    const int remaining = time_left::Left(d.startTime, d.duration, now);
    label->SetText(remaining < 1 ? std::string("00:00") : Utils::GetDayTimeText(remaining));
  }
  // Entries whose label is gone are erased after the loop, because erasing inside it would
  // invalidate the iteration.
  std::erase_if(delayObjects, [](const DelayObject& d) { return !d.label.get(); });
  remove.clear();
  return true;
}

void UIFrameLogic::HideOrShowBottom(bool isShow) { Show(m_Bottom, isShow); }
void UIFrameLogic::HideOrShowCeneter(bool isShow) { Show(m_Center, isShow); }
void UIFrameLogic::HideOrShowAll(bool isShow) { gameObject()->SetActive(isShow); }

// Measures laid-out rectangles without asking whether they are active. With a 1080 pixel high
// screen, the lowest counter edge at 960 and the bottom bar's top at 150, the result starts at y
// 150 and is 810 high.
std::optional<engine::Rect> UIFrameLogic::BoardArea() const {
  engine::Transform* top = transform()->Find("Top");
  auto* bottom = m_Bottom.get();
  auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  if (!top || !bottom || !canvas) return std::nullopt;
  engine::Camera* camera = canvas->eventCamera();
  // The lowest and highest screen y of a laid-out rectangle.
  auto span = [camera](engine::RectTransform* rt) {
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    float lo = 1e9f, hi = -1e9f;
    for (const engine::Vector3& w : c) {
      // Without an event camera the world corners are used as screen pixels directly, as on an
      // overlay canvas.
      const float y = camera ? camera->WorldToScreenPoint(w).y : w.y;
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
    return std::pair{lo, hi};
  };
  // Starts at the top of the screen, so a bar without any counters leaves the full height above
  // the bottom bar.
  float below = static_cast<float>(engine::Screen::height());
  for (engine::Transform* counter : top->children())
    if (auto* rt = dynamic_cast<engine::RectTransform*>(counter)) below = std::min(below, span(rt).first);
  const float above = span(bottom).second;
  // An empty or inverted span is reported as no area, so a caller never gets a zero or negative
  // height.
  if (below <= above) return std::nullopt;
  return engine::Rect(0, above, static_cast<float>(engine::Screen::width()), below - above);
}

namespace {
// The main screen's bars, as the panel manager shows and hides them around its panels.
class MainScreen final : public Hud {
 public:
  void ShowMainBars(bool show) override {
    // The screen is looked up on each call and not stored, so the port can be installed before the
    // screen exists and outlive it.
    if (UIFrameLogic* hud = UIFrameLogic::instance()) {
      hud->HideOrShowBottom(show);
      hud->HideOrShowCeneter(show);
    }
  }
  void ShowLandTips(const std::string& text) override {
    if (UIFrameLogic* hud = UIFrameLogic::instance()) hud->OnShowLandTips(text);
  }
  std::optional<engine::Vector3> TravelButtonPosition() override {
    UIFrameLogic* hud = UIFrameLogic::instance();
    engine::Button* button = hud ? hud->m_TravelBtn.get() : nullptr;
    // No value, instead of a zero position, tells the caller that there is no button to aim at.
    if (!button) return std::nullopt;
    return button->transform()->position();
  }
  void PressTravelButton() override {
    UIFrameLogic* hud = UIFrameLogic::instance();
    engine::Button* button = hud ? hud->m_TravelBtn.get() : nullptr;
    // Plays only the button's press animation; OnClick is not called from here.
    if (auto* animator = button ? button->gameObject()->GetComponent<engine::Animator>() : nullptr)
      animator->Play("Pressed");
  }
  void ShowAddWorkerBtn() override {
    if (UIFrameLogic* hud = UIFrameLogic::instance()) hud->ShowAddWorkerBtn();
  }
  bool ShopIsActive() override {
    const UIFrameLogic* hud = UIFrameLogic::instance();
    return hud && hud->ShopIsActive();
  }
  std::optional<engine::Rect> BoardArea() override {
    const UIFrameLogic* hud = UIFrameLogic::instance();
    // Without a screen the answer is the same as before layout: no area.
    return hud ? hud->BoardArea() : std::nullopt;
  }
  bool WorkersLeaveTheBoard() override {
    const UIFrameLogic* hud = UIFrameLogic::instance();
    return hud && hud->isRemoveWorkers;
  }
};
}  // namespace

void hud::InstallPorts() { ports::Install<Hud>(std::make_unique<MainScreen>()); }
