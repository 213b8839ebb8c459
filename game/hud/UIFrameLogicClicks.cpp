// The main screen's click table and the small button switches other features call. Each button opens its panel
// by module; what a tap decides is read from the records at the moment of the tap.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/hud/UIFrameLogic.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIManager.h"
#include "game/ports/CloudSave.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/ports/Rush.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/foundation/Utils.h"
#include "game/hud/FrameParts.h"

namespace {

constexpr int kPaidExtraWorkerShop = 701000;
// These values go to UIShopLogic as plain ints in its first argument, so renumbering one changes
// which tab the panel is asked for.
enum ShopTab { kCoinsTab = 1, kMaterialsTab = 2, kEnergyTab = 4 };
// Sent as the shop's second argument, and only by the energy button; the other shop taps pass a
// tab alone.
enum class FreeEnergyType { None = 0, FreebigEnergyPack = 1, FreeScratchEnergyPack = 2 };

using frame_parts::Show;

UIBase* Open(ModuleEnum module, const UIArgList& args = {}) { return UIManager::Instance()->OpenUI(module, args); }

void ResourceClick(std::string_view event, std::string_view detail) {
  TAEvent::SendEvent(event, {{"change_type", AnalyticsValue("click_resource")}, {"change_detail", AnalyticsValue(detail)}});
}

void TipStep(int step) { GameEvent::GUIDE_TASK_TIP_STEP.Broadcast(step); }

using frame_parts::OnMainIsland;

// The tip an event island's gate reports, by the tags its board raised: the first that applies.
std::string IslandTip(const std::vector<std::string>& tips) {
  // The order of the checks sets the priority, not the order of the list. Tags {"workerIdle",
  // "energyFull"} give "EnergyFull", because energy is tested before the worker. When no tag
  // matches, the empty result makes the travel tap leave out msg_name.
  auto has = [&tips](std::string_view tag) { return std::find(tips.begin(), tips.end(), tag) != tips.end(); };
  if (has("energyScratch")) return "FreeEnergyReady";
  if (has("energyFull")) return "EnergyFull";
  if (has("workerIdle")) return "WorkerFree";
  return {};
}

// A "+" button is an invisible hit area over its sign; the sign alone says whether it is there.
const engine::Image* PlusSignOf(const UIFrameLogic& frame, std::string_view button) {
  // The names here must match the button names OnClick compares against. A plus button missing
  // from this list would return null and stay tappable while its sign is hidden.
  if (button == "AddEnergyBtn") return frame.m_AddEnergy.get();
  if (button == "AddEventEnergyBtn") return frame.m_AddEventEnergy.get();
  if (button == "AddCoinsBtn") return frame.m_AddCoins.get();
  if (button == "AddCrystalsBtn") return frame.m_AddCrystals.get();
  if (button == "AddWorkerBtn") return frame.m_AddWorker.get();
  return nullptr;
}

}  // namespace

// Dispatches on the button's name through one if-chain, so at most one branch runs and an unknown
// name falls through without effect. Several branches return early, so code added after the chain
// would not run for every tap.
void UIFrameLogic::OnClick(const std::string& name) {
  // Only a sign that exists and is inactive in the hierarchy swallows the tap. A null sign, either
  // because the button is not a plus button or because its image is not bound, lets the tap go on.
  if (const engine::Image* sign = PlusSignOf(*this, name); sign && !sign->gameObject()->activeInHierarchy()) return;
  UIManager* manager = UIManager::Instance();
  DataUser* user = DataUser::Instance();
  if (name == "OrderBtn") {
    HideGuideArrow();
    Open(ModuleEnum::UIOrderLogic);
    TAEvent::SendEvent("order_process", {{"change_type", AnalyticsValue("click_resource")},
                                         {"change_detail", AnalyticsValue("icon")}});
  } else if (name == "TravelBtn") {
    // The guide step goes out before the queue check, so step 6 is broadcast even when the tap
    // then opens nothing.
    TipStep(6);
    // With panels still waiting to open, the tap stops here: no portal panel, no event, and the
    // guide arrow stays.
    if (manager->WaitOpenUICount() > 0) return;
    HideGuideArrow();
    Open(ModuleEnum::UILandPortalLogic);
    // The rest is the notification report for an event island; on the main island the tap is
    // finished once the panel is open.
    if (OnMainIsland()) return;
    AnalyticsProps props;
    if (const std::vector<std::string>& tips = GameManager::Instance()->bubbleTips; !tips.empty()) {
      // The property is added only for a recognised tag, so a list of unknown tags still sends the
      // event, just without msg_name.
      if (std::string tip = IslandTip(tips); !tip.empty()) props.emplace_back("msg_name", AnalyticsValue(tip));
    }
    props.emplace_back("event_level", AnalyticsValue(static_cast<int64_t>(ports::Use<Rush>().EventSlot().lastStep)));
    props.emplace_back("island_name", AnalyticsValue(ports::Use<EventIsland>().CurrentName()));
    props.emplace_back("action_type", AnalyticsValue("GateClick"));
    TAEvent::SendEvent("island_notification", props);
  } else if (name == "CollectionBtn") {
    Open(ModuleEnum::UICollectionLogic);
    HideGuideArrow();
  } else if (name == "RemoveBtn") {
    Open(ModuleEnum::UIRemoveTileLogic);
  } else if (name == "GMBtn") {
    Open(ModuleEnum::UIGMDebugLogic);
  } else if (name == "DailyBtn") {
    Open(ModuleEnum::UITaskDailyLogic);
  } else if (name == "ShopBtn") {
    Open(ModuleEnum::UIShopLogic, {static_cast<int>(OnMainIsland() ? kMaterialsTab : kEnergyTab)});
    ResourceClick("shop_process", "icon");
    HideGuideArrow();
    TipStep(3);
  } else if (name == "AddEnergyBtn") {
    // The big pack wins when both free packs are on offer, since the scratch pack is asked about
    // only after the big one says no.
    const FreeEnergyType kind = user->FreebigEnergyPack()       ? FreeEnergyType::FreebigEnergyPack
                                : user->FreeScratchEnergyPack() ? FreeEnergyType::FreeScratchEnergyPack
                                                                : FreeEnergyType::None;
    if (ShopIsActive()) {
      Open(ModuleEnum::UIShopLogic, {static_cast<int>(kEnergyTab), static_cast<int>(kind)});
      ResourceClick("shop_process", "energy");
    }
    // This stands outside the shop check on purpose of order: the bubble tip and the arrow go away
    // on a tap even when the shop button is off and no panel opens.
    if (engine::RectTransform* energy = m_Energy.get())
      if (engine::Transform* tip = energy->transform()->Find("EnergyBubbleTip")) tip->gameObject()->SetActive(false);
    HideGuideArrow();
  } else if (name == "AddEventEnergyBtn") {
    Open(ModuleEnum::UIShopLogic, {static_cast<int>(kEnergyTab)});
  } else if (name == "AddCoinsBtn") {
    if (!ShopIsActive()) return;
    Open(ModuleEnum::UIShopLogic, {static_cast<int>(kCoinsTab)});
    ResourceClick("shop_process", "coin");
  } else if (name == "AddCrystalsBtn") {
    if (!ShopIsActive()) return;
    Open(ModuleEnum::UIGemShopLogic);
    ResourceClick("shop_process", "ruby");
  } else if (name == "AddWorkerBtn") {
    Rewards& extraWorker = ports::Use<Rewards>();
    // Three states in order: the free worker not yet used opens the buy panel with -1; used but
    // with a start time below 1 opens it with the paid shop id; otherwise a worker period has a
    // start time and the time panel opens. The free check must come first, as it decides
    // regardless of the start time.
    if (!extraWorker.ExtraWorkerFreeUsed())
      Open(ModuleEnum::UIExtraWorkerBuyLogic, {-1});
    else if (extraWorker.ExtraWorkerStartTime() < 1)
      Open(ModuleEnum::UIExtraWorkerBuyLogic, {kPaidExtraWorkerShop});
    else
      Open(ModuleEnum::UIExtraWorkerTimeLogic);
    // Runs after all three outcomes, so the guide panel does not outlive the tap it led to.
    manager->CloseUI(ModuleEnum::UIExtraWorkerBuyGuideLogic);
  } else if (name == "SettingBtn") {
    Open(ModuleEnum::UISettingLogic);
    TAEvent::SendEvent("setting_process", {{"change_type", AnalyticsValue("click_open")}});
  } else if (name == "ActivityToKenBtn") {
    OpenTokenPanel(false);
  } else if (name == "EventToKenBtn" || name == "EventActivityToKenBtn") {
    OpenTokenPanel(true);
  } else if (name == "ActivityBuildingPowerBtn") {
    Open(ModuleEnum::UIBuildingPowerLogic);
  } else if (name == "ActivityEnergeticTimeBtn") {
    Open(ModuleEnum::UIEnergeticTimeLogic);
  } else if (name == "ActivityEnergyFireflyBtn") {
    Open(ModuleEnum::UIEnergyFireflyLogic);
  } else if (name == "ActivityGoldAcceleratorBtn") {
    Open(ModuleEnum::UIGoldAcceleratorLogic);
  } else if (name == "ActivityGrowWildlyBtn") {
    Open(ModuleEnum::UIGrowWildlyLogic);
  } else if (name == "ActivityLuckyShopperBtn") {
    Open(ModuleEnum::UILuckyShopperLogic);
  } else if (name == "ActivityMasterChefBtn") {
    Open(ModuleEnum::UIMasterChefLogic);
  } else if (name == "StorageNormalBtn") {
    // The button hides before the cloud work starts. A pending resume is compared before a pending
    // upload is forced, and the two checks are independent, so one tap can do both.
    HideOrStorageNormalBtn(false);
    CloudSave& cloud = ports::Use<CloudSave>();
    if (cloud.WaitingResumeStorage() != 0) cloud.CompareCloudStorage();
    if (cloud.WaitingUploadStorage() != 0) cloud.ForceStoreUserData();
  } else if (name == "ActivityExchangeBtn") {
    // Tab 0 wins when both tabs have something to trade, tab 1 is picked only when it alone does,
    // and tab 0 is also the fallback when neither does.
    const int tab = RefreshRedPoint(0) ? 0 : RefreshRedPoint(1) ? 1 : 0;
    Open(ModuleEnum::UIChangePanelLogic, {tab});
  } else if (name == "ActivityProgressBtn") {
    Open(GameManager::Instance()->GetCurrentActivityModel().Name == "Halloween_event"
             ? ModuleEnum::UIUnlockHalloweenProgressPanelLogic
             : ModuleEnum::UIUnlockProgressPanelLogic);
  } else if (name == "EventGuideBtn") {
    // EventGuideItem is filled by UpdateEventProgress, which hides the guide when it finds no
    // item, so this passes on the item chosen at the last refresh.
    Open(ModuleEnum::UIEventGuidePanelLogic, {EventGuideItem});
  }
  // "SpecialBtn" and "TaskBtn" do nothing.
}

// A token button of the main land's rush or of the event island's slot: the preparation panel while the rush
// prepares, its own panel while it runs; with no rush the button goes.
void UIFrameLogic::OpenTokenPanel(bool eventSlot) {
  Rush& rush = ports::Use<Rush>();
  const Rush::Slot slot = eventSlot ? rush.EventSlot() : rush.ActivitySlot();
  // An empty rush name means the slot has no rush. The button may still be on screen from an
  // earlier state, so the tap itself removes it.
  if (slot.currentRush.empty()) {
    Show(eventSlot ? m_EventToKen : m_ActivityToKen, false);
    return;
  }
  // Preparation is tested before the end time, so a slot with both times set counts as preparing,
  // the same order UpdateSlotToken uses.
  if (slot.delayPrepareTime >= 1) {
    Open(ModuleEnum::UIActivityTokenPrepareLogic, {slot.eventType});
    return;
  }
  if (slot.delayActivityEndTime < 1) return;
  if (!eventSlot) {
    const std::string& r = slot.currentRush;
    // Both the event type and one of these three rush names must match; any other running rush
    // leaves the tap without a panel.
    if (slot.eventType == "Main" && (r == "Chest" || r == "Order" || r == "Gnome"))
      Open(ModuleEnum::UIRushChestActivityLogic, {false});
  } else if (slot.eventType == "EventIsland" && GameManager::Instance()->IsExistActivityNotMain(slot.currentRush)) {
    Open(ModuleEnum::UIRushEventIslandActivityLogic, {false});
  }
}

// Sign and button are switched together because OnClick ignores AddWorkerBtn while its sign is
// inactive; showing the button alone would leave it dead.
void UIFrameLogic::ShowAddWorkerBtn() {
  const bool show = ports::Use<Rewards>().AddWorkerBtnActive();
  Show(m_AddWorker, show);
  Show(m_AddWorkerBtn, show);
}

void UIFrameLogic::ShowEnergy() { Show(m_AddEnergy, true); }
// Hiding the sign also disables the energy button, since OnClick looks at this same image before
// acting.
void UIFrameLogic::HideEnergy() { Show(m_AddEnergy, false); }

// Reads the shop object's own switch, not its parents', so a shop under a hidden parent still
// counts as active. An unbound shop counts as inactive.
bool UIFrameLogic::ShopIsActive() const {
  const engine::RectTransform* shop = m_Shop.get();
  return shop && shop->gameObject()->activeSelf();
}

bool UIFrameLogic::OrderIsActive() const {
  const engine::RectTransform* order = m_Order.get();
  return order && order->gameObject()->activeSelf();
}

// The old arrow is removed first, so a call that then finds no shop, sign or canvas leaves no
// arrow at all. The bool is ignored.
void UIFrameLogic::EnergyArrow(bool) {
  HideGuideArrow();
  if (!ShopIsActive()) return;
  engine::Image* plus = m_AddEnergy.get();
  engine::RectTransform* canvas = LayerManager::Instance()->GetMainCanvasTransform();
  if (!plus || !canvas) return;
  engine::Vector3 corners[4];
  plus->rectTransform()->GetWorldCorners(corners);
  // Corners 0 and 2 are opposite, so their average is the middle of the sign whatever its pivot.
  // The point is then turned from world space into the main canvas's space for the arrow.
  const engine::Vector3 centre = canvas->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
  ShowGuideArrow(centre, GetLayer(static_cast<int>(CoreUILayer::Guide)), 180);
}

// The shop's buttons: the shop itself and the plus signs that lead to it. The energy sign has its own rules for
// showing (free packs, tips) and only goes with the shop.
void UIFrameLogic::ShowShop() {
  Show(m_Shop, true);
  Show(m_AddCoins, true);
  Show(m_AddCrystals, true);
}

// Turning m_Shop off also makes ShopIsActive false, so coin and crystal taps open nothing and
// EnergyArrow places no arrow.
void UIFrameLogic::HideShop() {
  Show(m_Shop, false);
  Show(m_AddEnergy, false);
  Show(m_AddCoins, false);
  Show(m_AddCrystals, false);
}

void UIFrameLogic::HideOrStorageNormalBtn(bool isShow) { Show(m_StorageNormalBtn, isShow); }
