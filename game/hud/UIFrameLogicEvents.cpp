// The main screen on the main island and on an event island: the layout switch, the token buttons of the two
// event slots with their countdowns and step progress, the island's unlock progress and next-item guide, the
// exchange button with its arrow, and the travel button's tips and arrows. What the events and the islands know
// is read through the `Rush` and `EventIsland` ports; while they are absent no slot is shown.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/ObstacleManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/TextParse.h"
#include "game/foundation/Utils.h"
#include "game/hud/UIFrameLogic.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/PiecePool.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIManager.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"
#include "game/hud/FrameParts.h"

namespace {

using frame_parts::kGlow;
constexpr const char* kArrowKey = "effects_UI_Arrowtip";
constexpr const char* kPreviewKey = "window.event.token.preview.countdown";
constexpr float kLandTipTime = 6;

using frame_parts::Show;

// The helpers below all resolve their target through this lookup and do nothing when the control
// or the path is missing, so callers can pass the result of get() unchecked.
engine::Transform* Part(engine::Component* control, std::string_view path) {
  return control ? control->transform()->Find(path) : nullptr;
}
void ShowPart(engine::Component* control, std::string_view path, bool show) {
  if (engine::Transform* t = Part(control, path)) t->gameObject()->SetActive(show);
}
void Write(engine::Component* control, std::string_view path, const std::string& text) {
  engine::Transform* t = Part(control, path);
  if (auto* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}
void Fill(engine::Component* control, std::string_view path, float fill) {
  engine::Transform* t = Part(control, path);
  if (auto* image = t ? t->gameObject()->GetComponent<engine::Image>() : nullptr) image->SetFillAmount(fill);
}
void Icon(engine::Component* control, std::string_view path, std::string_view sprite) {
  engine::Transform* t = Part(control, path);
  if (auto* image = t ? t->gameObject()->GetComponent<engine::Image>() : nullptr) SetImageIcon(image, sprite);
}
// An empty path means the animator on the control itself, as the travel button uses it; any other
// path is looked up below the control.
engine::Animator* AnimatorAt(engine::Component* control, std::string_view path) {
  engine::Transform* t = path.empty() ? (control ? control->transform() : nullptr) : Part(control, path);
  return t ? t->gameObject()->GetComponent<engine::Animator>() : nullptr;
}
// Plays the state unless the animator is in it already, so a running state is not restarted every second.
void PlayOnce(engine::Animator* animator, std::string_view state) {
  // HasState also guards against a controller that lacks the state, in which case the animator
  // simply keeps what it was playing.
  if (animator && !animator->IsInState(state) && animator->HasState(state)) animator->Play(state);
}

using frame_parts::OnMainIsland;

// The current island's activity row; none on the main island or for a land the activity table does not list.
const ActivityModel* IslandRow() {
  // The row is looked up only after the table confirms the name. The pointer refers to
  // GameManager's own row, so callers read it and do not own it.
  const GameManager* game = GameManager::Instance();
  return game->IsExistActivityNotMain(game->currentLandName) ? &game->GetActivityModel(game->currentLandName) : nullptr;
}

void WriteProgress(engine::Component* button, const UIFrameLogic::StepProgress& progress) {
  Write(button, "progress/Text", progress.text);
  Fill(button, "progress/Image", progress.fill);
}
// The look of a finished slot: zero time, no step text and a full bar.
void WriteEnded(engine::Component* button) {
  Write(button, "Image/Text (1)", "00:00");
  WriteProgress(button, {"", 1});
}

}  // namespace

// ---- Layout ------------------------------------------------------------------------------------------------

void UIFrameLogic::SwapEventMainLand() { SetIslandLayout(false); }
void UIFrameLogic::SwapEventLand() { SetIslandLayout(true); }

// One flag drives both layouts: island parts get it as is and main island parts get its opposite,
// so a part added here should be placed on one of the two sides.
void UIFrameLogic::SetIslandLayout(bool island) {
  Show(m_EventActivityToKen, island);
  Show(m_EventEnergy, island);
  for (const auto* bar : {&m_UserLevel, &m_Energy, &m_Mana, &m_Worker}) Show(*bar, !island);
  ShowPart(m_Bottom.get(), "Left", !island);
  ShowPart(m_Bottom.get(), "EventLeft", island);
  Show(m_Order, !island);
  Show(m_Left, !island);
  Show(m_Remove, !island);
  // Everything below depends on the event slot's rush and applies to the island layout only.
  if (!island) return;
  const std::string& rush = ports::Use<Rush>().EventSlot().currentRush;
  GameManager* game = GameManager::Instance();
  // The rush name must be non-empty and listed before its row is fetched. Without a row, both the
  // exchange button and the unlock progress are hidden.
  const bool known = !rush.empty() && game->IsExistActivityNotMain(rush);
  const ActivityModel* row = known ? &game->GetActivityModel(rush) : nullptr;
  // The exchange button needs a character icon and the progress needs a target reward; an activity
  // may have either one without the other.
  Show(m_EventExchange, row && !textparse::IsBlank(row->NPCIcon));
  Show(m_UnlockedProgress, row && !row->TargetReward.empty());
}

// ---- Token buttons ----------------------------------------------------------------------------------------

void UIFrameLogic::HideOrShowActivityToken(bool isShow) {
  Show(m_ActivityToKen, isShow);
  if (!isShow) return;
  const std::string rush = ports::Use<Rush>().ActivitySlot().currentRush;
  // A rush other than these three leaves icon null, and the button keeps the picture it already
  // has.
  const char* icon = rush == "Chest" ? "img_vault_hunter_small" : rush == "Order" ? "img_order"
                     : rush == "Gnome" ? "img_architecture" : nullptr;
  if (icon) Icon(m_ActivityToKen.get(), "ActivityToKenBtn/effects_ActivityToKen/centent/Image", icon);
}

void UIFrameLogic::HideOrShowEventToken(bool isShow) {
  Show(m_EventToKen, isShow);
  if (!isShow) {
    // The travel button goes with the token only on the main island; on an event island it is left
    // as it was.
    if (OnMainIsland()) Show(m_Travel, false);
    return;
  }
  const Rush::Slot slot = ports::Use<Rush>().EventSlot();
  GameManager* game = GameManager::Instance();
  // The button is already shown by now, so an unlisted rush only skips the icon update and the
  // travel button.
  if (slot.currentRush.empty() || !game->IsExistActivityNotMain(slot.currentRush)) return;
  const std::string& token = game->GetActivityModel(slot.currentRush).TokenImage;
  // Both layouts have their own token button for this slot, so both get the icon here and a later
  // layout switch needs no refresh.
  Icon(m_EventToKen.get(), "EventToKenBtn/effects_ActivityToKen/centent/Image", token);
  Icon(m_EventActivityToKen.get(), "EventActivityToKenBtn/effects_ActivityToKen/centent/Image", token);
  // A slot that is only preparing, with end time 0, does not bring up the travel button.
  if (slot.delayActivityEndTime != 0) Show(m_Travel, true);
}

// The name is pasted twice, so FESTIVAL_BUTTON(MasterChef) defines HideOrActivityMasterChef, which
// switches m_ActivityMasterChef. Member and method must therefore share the suffix exactly.
#define FESTIVAL_BUTTON(Name) \
  void UIFrameLogic::HideOrActivity##Name(bool isShow) { Show(m_Activity##Name, isShow); }
FESTIVAL_BUTTON(BuildingPower)
FESTIVAL_BUTTON(EnergeticTime)
FESTIVAL_BUTTON(EnergyFirefly)
FESTIVAL_BUTTON(GoldAccelerator)
FESTIVAL_BUTTON(GrowWildly)
FESTIVAL_BUTTON(LuckyShopper)
FESTIVAL_BUTTON(MasterChef)
#undef FESTIVAL_BUTTON

void UIFrameLogic::UpdateToken() {
  UpdateActivityToken();
  UpdateEventToken();
}
void UIFrameLogic::UpdateActivityToken() { UpdateSlotToken(false); }
void UIFrameLogic::UpdateEventToken() { UpdateSlotToken(true); }

// Token is a running total, while step costs are per step, so the costs of passed steps are
// subtracted. With costs {10, 20} and 15 tokens, the first step is passed (15/10), before becomes
// 10, and the second gives "5/20" with a fill of 0.25. With 30 or more no step is current and the
// bar is full without text.
UIFrameLogic::StepProgress UIFrameLogic::TokenProgress(int token, const std::vector<int>& stepCosts, int stepRecords) {
  // Without a step list there is nothing to measure against.
  if (stepCosts.empty()) return {"", 0};
  // Once as many steps are recorded as there are costs, the bar is full whatever the token count
  // says.
  if (stepRecords >= static_cast<int>(stepCosts.size())) return {"", 1};
  int before = 0, have = 0, need = 0;
  bool current = false;
  for (int cost : stepCosts) {
    need = cost;
    have = token - before;
    // A step that costs nothing is passed on the way; it never divides.
    if (need > 0 && static_cast<float>(have) / static_cast<float>(need) < 1) {
      current = true;
      break;
    }
    before += cost;
  }
  if (!current) return {"", 1};
  return {engine::Format("{0}/{1}", have, need), static_cast<float>(have) / static_cast<float>(need)};
}

// Rebuilds one slot's buttons from a fresh read of its record and starts a one-second countdown
// for it. It has three outcomes: preparing, ended, or running.
void UIFrameLogic::UpdateSlotToken(bool eventSlot) {
  // A reference, so the delete, the reset and the new id below all act on the right slot's member.
  // Dropping the old timer first keeps two countdowns from writing the same label in turn.
  int& timerId = eventSlot ? eventTokenTimerId : activityTokenTimerId;
  TimerManager::Delete(timerId);
  timerId = 0;
  Rush& rush = ports::Use<Rush>();
  const Rush::Slot slot = eventSlot ? rush.EventSlot() : rush.ActivitySlot();
  const engine::Ref<engine::RectTransform> main = eventSlot ? m_EventToKen : m_ActivityToKen;
  // The activity slot has no island button, so the Ref stays empty and the helpers skip it.
  const engine::Ref<engine::RectTransform> island = eventSlot ? m_EventActivityToKen : engine::Ref<engine::RectTransform>();
  const std::string animatorPath = eventSlot ? "EventToKenBtn/effects_ActivityToKen" : "ActivityToKenBtn/effects_ActivityToKen";
  const int now = Utils::GetTimeStamp();
  if (slot.delayPrepareTime >= 1) {
    ShowPart(main.get(), kGlow, false);
    Write(main.get(), "progress/Text", GameManager::GetTranslation(kPreviewKey));
    Fill(main.get(), "progress/Image", 0);
    PlayOnce(AnimatorAt(main.get(), animatorPath), "Normal");
    // The record holds a point in time; subtracting the current time stamp gives the seconds left.
    // The same is done for the end time further down.
    int remaining = static_cast<int>(slot.delayPrepareTime - now);
    // The preview only counts down; the scheduler opens the slot on its own clock.
    timerId = AddLoopTimer(0, 1, [main, remaining](int) mutable {
      Write(main.get(), "Image/Text (1)", Utils::GetDayTimeText(remaining));
      return --remaining > 0;
    });
    return;
  }
  if (slot.delayActivityEndTime < 1) {
    WriteEnded(main.get());
    if (eventSlot) WriteEnded(island.get());
    return;
  }
  // Progress is computed once per call, not in the timer, so a change in tokens shows only after
  // UpdateToken or one of its two parts runs again.
  const StepProgress progress = TokenProgress(slot.token, slot.stepCosts, slot.stepRewards);
  WriteProgress(main.get(), progress);
  if (eventSlot) WriteProgress(island.get(), progress);
  const std::string type = eventSlot ? slot.eventType : "Main";
  int remaining = static_cast<int>(slot.delayActivityEndTime - now);
  // The lambda is mutable because it counts down its own copy of remaining, one per tick, without
  // reading the clock again. The Refs are resolved on each tick, and a null control is skipped.
  timerId = AddLoopTimer(0, 1, [main, island, animatorPath, type, eventSlot, remaining](int) mutable {
    const std::string text = Utils::GetDayTimeText(remaining);
    Write(main.get(), "Image/Text (1)", text);
    if (eventSlot) Write(island.get(), "Image/Text (1)", text);
    // Asked on every tick, so the glow follows a reward that becomes ready or is claimed while the
    // countdown runs.
    const bool waiting = ports::Use<Rush>().CheckStepRewardState(type);
    // Only the button of the current layout glows and animates, though both texts are kept up to
    // date. The activity slot does neither while the player is on an event island.
    if (OnMainIsland()) {
      ShowPart(main.get(), kGlow, waiting);
      PlayOnce(AnimatorAt(main.get(), animatorPath), waiting ? "Avtivity" : "Normal");
    } else if (eventSlot) {
      ShowPart(island.get(), kGlow, waiting);
      PlayOnce(AnimatorAt(island.get(), "EventActivityToKenBtn/effects_ActivityToKen"), waiting ? "Avtivity" : "Normal");
    }
    // The last tick hands over to DataProcess and ends the loop. With 2 seconds left, the first
    // tick leaves 1 and goes on; the second leaves 0, calls DataProcess and stops.
    if (--remaining > 0) return true;
    ports::Use<Rush>().DataProcess();
    return false;
  });
}

// ---- Island progress, exchange and guide ---------------------------------------------------------------------

float UIFrameLogic::IslandProgress(int areas, int cleared, int chests, int chestsCompleted, bool superChest) {
  // Without a special chest table (no chests) neither chest share counts.
  const float a = chests > 0 ? 0.05f * static_cast<float>(chests - 1) : 0.0f;
  // Each completed chest is worth 0.05, while the share set aside for chests leaves one of them
  // out. With 10 areas, 5 cleared, 3 chests and 1 completed: a is 0.1, b is 0.05, the area share
  // is 0.8 * 5 / 10 = 0.4, and the result is 0.45.
  const float b = 0.05f * static_cast<float>(chestsCompleted);
  // An island without fog areas has no area share to show.
  const float areaShare = areas > 0 ? (0.9f - a) * static_cast<float>(cleared) / static_cast<float>(areas) : 0;
  const float value = b + areaShare + (superChest ? 1.0f : 0.0f);
  // Anything above 0.9 is shown as complete, so 0.95 becomes 1. The super chest's added 1 normally
  // passes that mark by itself and also keeps the result from exceeding 1.
  return value > 0.9f ? 1.0f : value;
}

void UIFrameLogic::UpdateEventProgress(const std::string&) {
  EventIsland& land = ports::Use<EventIsland>();
  const Rush::Slot slot = ports::Use<Rush>().EventSlot();
  const EventIsland::Land counts = land.CurrentLand();
  const ActivityModel* row = IslandRow();
  int chests = 0, completed = 0;
  // On the main island, or for a row without a chest table, both counts stay 0 and IslandProgress
  // works from the areas alone.
  if (const std::optional<std::vector<std::string>> table = row ? land.SpecialChests(row->Name) : std::nullopt) {
    chests = static_cast<int>(table->size());
    for (const std::string& id : *table)
      if (std::find(slot.specialChestsCompleted.begin(), slot.specialChestsCompleted.end(), id) !=
          slot.specialChestsCompleted.end())
        ++completed;
  }
  const float value = IslandProgress(counts.areaCount, counts.clearedAreaCount, chests, completed, slot.superChestRewardCompleted);
  Fill(m_UnlockedProgress.get(), "progress/Image", value);
  // The fraction is scaled for the label only: 0.45 fills the bar to 0.45 and reads "45.00 %".
  Write(m_UnlockedProgress.get(), "progress/Text", engine::Format("{0:F2} %", value * 100));
  // Cleared first, so that a finished guide list leaves it empty and hides the guide. Otherwise
  // the first item in list order that is not yet in the island collection is kept, and the guide
  // button passes it to its panel.
  EventGuideItem.clear();
  for (const std::string& obid : land.ExchangeGuide()) {
    if (land.HasIslandCollection(obid)) continue;
    EventGuideItem = obid;
    break;
  }
  Show(m_EventGuide, !EventGuideItem.empty());
  if (EventGuideItem.empty()) return;
  engine::Transform* icon = Part(m_EventGuideBtn.get(), "Bg/IconBox/Icon");
  if (auto* image = icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr) SetLandImageIcon(image, EventGuideItem);
}

void UIFrameLogic::UpdateChangeProgress() {
  const ActivityModel* found = IslandRow();
  if (!found || textparse::IsBlank(found->NPCIcon)) return;
  const ActivityModel& row = *found;
  engine::RectTransform* exchange = m_EventExchange.get();
  engine::Transform* portrait = Part(exchange, "ActivityExchangeBtn/Mask/CharImage");
  if (auto* image = portrait ? portrait->gameObject()->GetComponent<engine::Image>() : nullptr)
    image->SetSprite(SpritesManager::Instance()->GetSpriteById(row.NPCIcon + "_Icon"));
  EventIsland& land = ports::Use<EventIsland>();
  int count = 0;
  // Counts listed entries that stand on the island: two of three present reads "2/3".
  for (const std::string& obid : row.NPCList) count += land.StandsOnIsland(obid) ? 1 : 0;
  Write(exchange, "Image/Number", engine::Format("{0}/{1}", count, static_cast<int>(row.NPCList.size())));
  // With none of the characters present there is nobody to trade with, so the button and its red
  // point go, and the arrow and panel steps are skipped.
  if (count == 0) {
    Show(m_EventExchange, false);
    ShowPart(exchange, "RedPoint", false);
    return;
  }
  Show(m_EventExchange, true);
  // Tab 1 is asked only when tab 0 has nothing to trade, so RefreshRedPoint(1) does not run on
  // every call.
  const bool tradeable = RefreshRedPoint(0) || RefreshRedPoint(1);
  ShowPart(exchange, "RedPoint", tradeable);
  if (!tradeable) return;
  ShowEventGuideArrow(0, 0, 0, exchange ? exchange->transform() : nullptr, 0);
  // index works as a latch: the exchange panel is pushed by itself once, and later refreshes only
  // renew the red point and arrow. A slot that records the arrow as already shown skips the push
  // too.
  if (ports::Use<Rush>().EventSlot().showedChangeArrow || index == 1) return;
  index = 1;
  UIManager::Instance()->PushUI(ModuleEnum::UIChangePanelLogic, UIArgs::Value(0.5f), {0});
}

void UIFrameLogic::ShowEventGuideArrow(float x, float y, float z, engine::Transform* parent, int angle) {
  (void)z;  // the arrow always stands at depth 0
  if (!parent) parent = GetLayer(static_cast<int>(CoreUILayer::Guide));
  HideGuideArrow();
  // An arrow that is already up is neither moved nor given a new parent; to place it elsewhere,
  // call HideEventGuideArrow first. The wait time is cleared in both cases.
  if (!mIsShowEventGuideArrow) {
    engine::GameObject* arrow = PiecePool::Instance()->GeneratePiece(kArrowKey, {}, parent, "UI");
    if (auto* rect = arrow->transformAs<engine::RectTransform>()) rect->SetAnchoredPosition3D({x, y, 0});
    // Rotation and scale are set on every use because the arrow comes from a pool and may carry
    // values from its last use.
    arrow->transform()->SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
    arrow->transform()->SetLocalScale({1, 1, 1});
    guideEventArrowGo = engine::Ref<engine::GameObject>(arrow);
    mIsShowEventGuideArrow = true;
  }
  ObstacleManager::Instance()->ClearWaitTime();
}

// Can be called repeatedly, as the flag ends a second call at once. The arrow returns to the pool
// under the key it was taken with, and the reference is dropped so the pooled object is not
// touched from here again.
void UIFrameLogic::HideEventGuideArrow() {
  if (!mIsShowEventGuideArrow) return;
  if (engine::GameObject* arrow = guideEventArrowGo.get()) PiecePool::Instance()->PushPiece(kArrowKey, arrow);
  guideEventArrowGo = {};
  mIsShowEventGuideArrow = false;
}

// ---- Shop and travel pointers ----------------------------------------------------------------------------------

void UIFrameLogic::MarketShowArrow(bool) {
  HideGuideArrow();
  engine::RectTransform* shop = m_Shop.get();
  engine::RectTransform* canvas = LayerManager::Instance()->GetMainCanvasTransform();
  if (!shop || !shop->gameObject()->activeSelf() || !canvas) return;
  engine::Vector3 corners[4];
  shop->GetWorldCorners(corners);
  const engine::Vector3 centre = canvas->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
  // The arrow stands off the shop's middle by 20 on each axis and is turned to match: a centre of
  // (100, 50) puts it at (80, 70) with an angle of 45.
  ShowGuideArrow({centre.x - 20, centre.y + 20, centre.z}, LayerManager::Instance()->GetTransformLayer(CoreUILayer::Notice), 45);
}

void UIFrameLogic::ShowTravelArrow() {
  // The travel button is the parent here, so a zero position is enough and no conversion to canvas
  // space is needed.
  if (engine::RectTransform* travel = m_Travel.get()) ShowGuideArrow({}, travel->transform(), 0);
}

void UIFrameLogic::TravelShowArrow() {
  if (isShowTravel) return;
  // Set before the push, so further calls do not queue the guide again while this flag stays set.
  isShowTravel = true;
  // No quest: the walk starts at its travel-button step.
  UIManager::Instance()->PushUI(ModuleEnum::UIGuideTaskTipLogic, UIArgs::defaultValue(),
                                {std::string(), std::function<void()>([] {}), 5});
}

void UIFrameLogic::OnShowLandTips(const std::string& text) {
  engine::RectTransform* travel = m_Travel.get();
  if (!travel) return;
  Write(travel, "StateTips/Text2", text);
  ShowPart(travel, "StateTips", true);
  ShowPart(travel, "RedPoint", true);
  PlayOnce(AnimatorAt(travel, {}), "travelTipsShow");
  const engine::Ref<engine::RectTransform> ref = m_Travel;
  // After six seconds only the text bubble is put away; the red point stays on. The timer holds a
  // Ref and resolves it when it fires, and the helpers do nothing if it yields null.
  AddTimer(kLandTipTime, [ref](int) {
    PlayOnce(AnimatorAt(ref.get(), {}), "travelTipsClose");
    ShowPart(ref.get(), "StateTips", false);
  });
}
