// The main screen's markers: a green point where a reward waits, a red point where something can be done now and
// a glow behind the button. Each evaluation hides its markers first and reads the records as they are, so it may
// run any number of times; only the shop's evaluation keeps timers, one of each kind.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/board/MapManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/FreeEnergySlots.h"
#include "game/foundation/TextParse.h"
#include "game/foundation/Utils.h"
#include "game/hud/UIFrameLogic.h"
#include "game/ports/Codex.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Orders.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Rush.h"
#include "game/ports/Shop.h"
#include "game/ports/Tutorial.h"
#include "game/services/ads/ADManager.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"
#include "game/hud/FrameParts.h"

namespace {

// Switches named child objects of the main screen's buttons on and off from what the ports and the
// player's record report. The shop's evaluation tries its sources in order, free energy slots,
// free market items, then ad rewards, and stops at the first that lights the shop button. Its
// timers broadcast `SHOP_REDPOINT` when a slot or an ad is due to change. The order's red point
// also passes a tutorial gate, and the energy bubble is shared between the shop's evaluation,
// `ShowBubbleDelay` and `HideEnergyTips`.
constexpr const char* kRed = "RedPoint";
constexpr const char* kGreen = "GreenPoint";
using frame_parts::kGlow;
constexpr const char* kBubble = "EnergyBubbleTip";
constexpr float kScratchBubbleTime = 30;

void Mark(const auto& control, std::string_view child, bool show) {
  // A missing control or child is passed over silently, so a wrong marker name shows nothing and
  // reports nothing.
  auto* c = control.get();
  if (engine::Transform* t = c ? c->transform()->Find(child) : nullptr) t->gameObject()->SetActive(show);
}

using frame_parts::Show;

using frame_parts::OnMainIsland;

// A constant that is not a whole number counts as 0.
int ConstantInt(std::string_view key) {
  return textparse::TryParseInt32(ConstantsManager::Instance()->GetConstantsData(key)).value_or(0);
}

}  // namespace

// One condition is enough. At step 13 a PR_C5 piece on the board closes only that route; the area
// can still open the gate, for example with `unlockCharacter` 0, `unlockLevel` 5 and level 5.
bool UIFrameLogic::OrderTipGate::Open() const {
  if (guideFinished) return true;
  if (guideStep == 13 && !boardHasPrC5) return true;
  if (guideStep == 18) return true;
  return fog41 && fog41->unlockCharacter == 0 && level >= fog41->unlockLevel;
}

bool UIFrameLogic::CanShowTips() {
  OrderTipGate gate;
  Tutorial& guide = ports::Use<Tutorial>();
  gate.guideFinished = guide.IsGuideFinished();
  // Without a current step, a board or the named area, the gate's own defaults stand for that
  // part.
  if (const std::optional<Tutorial::Step> step = guide.CurrentStep()) gate.guideStep = step->id;
  if (UIMap* map = BoardScene::Get().map.get()) gate.boardHasPrC5 = !map->GetAllPiecesByObid("PR_C5").empty();
  for (const auto& area : MapManager::Instance()->areas())
    if (area->areaId == "Fog 4_1")
      gate.fog41 = OrderTipGate::Fog{area->unlockLevel, static_cast<int>(area->unlockCharacter)};
  gate.level = LevelManager::Instance()->GetUserLevel();
  return gate.Open();
}

void UIFrameLogic::ProcessDailyQuestRedPoint() {
  for (const char* marker : {kGreen, kRed, kGlow}) Mark(m_Daily, marker, false);
  if (!ports::Use<Quests>().HasCompletedDailyQuest()) return;
  Mark(m_Daily, kGreen, true);
  Mark(m_Daily, kGlow, true);
}

void UIFrameLogic::ProcessOrderRedPoint() {
  for (const char* marker : {kGreen, kRed, kGlow}) Mark(m_Order, marker, false);
  Orders& orders = ports::Use<Orders>();
  // A waiting reward wins: returning here keeps the green and red points from showing together.
  if (orders.OrderWithNoReward()) {
    Mark(m_Order, kGreen, true);
    Mark(m_Order, kGlow, true);
    return;
  }
  // An order waiting to be cooked whose ingredients are all in stock.
  if (orders.OrderCanMake()) Mark(m_Order, kRed, CanShowTips());
}

void UIFrameLogic::ProcessCollectionRedPoint() {
  Mark(m_Collection, kRed, false);
  Mark(m_Collection, kGlow, false);
  const bool waiting = OnMainIsland() ? ports::Use<Codex>().CollectionNotReward()
                                      : ports::Use<EventIsland>().CollectionNotReward();
  if (waiting) Mark(m_Collection, kRed, true);
}

void UIFrameLogic::ProcessTravelRedPoint() { Mark(m_Travel, kRed, ports::Use<Rush>().EventSlot().eventLooks > 0); }

void UIFrameLogic::RestartShopTimer(int& timerId, int seconds) {
  // `timerId` refers to the caller's member, so the old timer of this kind is removed and the new
  // id takes its place. Without the delete, repeated evaluations would pile up broadcasts.
  TimerManager::Delete(timerId);
  timerId = AddTimer(static_cast<float>(seconds), [](int) { GameEvent::SHOP_REDPOINT.Broadcast(); });
}

void UIFrameLogic::ProcessShopRedPoint() {
  Mark(m_Shop, kRed, false);
  Mark(m_Shop, kGlow, false);
  Mark(m_Energy, kRed, false);
  DataUser* user = DataUser::Instance();
  if (!ports::Use<Tutorial>().IsGuideFinished() || user->FreebigEnergyPack() || user->FreeScratchEnergyPack() ||
      !OnMainIsland())
    return;
  Shop& shop = ports::Use<Shop>();
  if (const std::optional<std::vector<int>> slots = shop.FreeEnergySlots()) {
    const FreeEnergyTimes times =
        FreeEnergySlotTimes(Utils::GetTimeStamp(), *slots, [&shop](int i) { return shop.IsSlotTaken(i); });
    // An open window settles the evaluation, and the market and ad checks are not reached. The
    // timer lasts as long as the window, so the broadcast comes when it closes.
    if (times.claimWindow >= 1) {
      Mark(m_Energy, kRed, true);
      Mark(m_Shop, kRed, true);
      const int limit = ConstantInt("FreeEnergyPopupCount");
      const int delay = ConstantInt("FreeEnergyPopupDelay");
      // A limit constant that cannot be read counts as 0, and then even a stored count of 0 fails
      // the test and no bubble appears.
      if (user->GetFreeEnergyPopupCount() < limit) {
        user->SetFreeEnergyPopupCount();
        Mark(m_Energy, kBubble, true);
        AddTimer(static_cast<float>(delay), [this](int) { Mark(m_Energy, kBubble, false); });
      }
      RestartShopTimer(shopDelayRewardTimerId, times.claimWindow);
      return;
    }
    // A slot that opens later lights nothing, so the evaluation goes on to the other sources.
    if (times.nextOpening >= 1) RestartShopTimer(shopDelayTimerId, times.nextOpening);
  }
  for (const Shop::MarketItem& item : shop.MainSpecial()) {
    // With capacity 3 and 2 bought, 1 is left and the mark lights; with 3 bought it does not.
    if ((item.weightUid == "CH_Free" || item.weightUid == "SN_CH_A_Free") && item.capacity - item.bought >= 1) {
      Mark(m_Shop, kRed, true);
      return;
    }
  }
  ADManager* ads = ADManager::Instance();
  // The pairs hold pointers to the timer members, so the loop clears and restarts the members
  // themselves. The coin placement comes first; if it is ready, the gem placement is not looked
  // at.
  for (auto [placement, timerId] : {std::pair{"ShopFreeCoin", &shopFreeCoinDelayTimerId},
                                    std::pair{"ShopFreeGem", &shopFreeGemDelayTimerId}}) {
    TimerManager::Delete(*timerId);
    *timerId = 0;
    if (ads->IsShowAD(placement)) {
      Mark(m_Shop, kRed, true);
      return;
    }
    if (const int wait = ads->GetVideoDelay(placement, nullptr); wait >= 1) RestartShopTimer(*timerId, wait);
  }
}

void UIFrameLogic::ShowBubbleDelay() {
  Show(m_AddEnergy, true);
  Show(m_AddEnergyBtn, true);
  DataUser* user = DataUser::Instance();
  // The big pack comes first: while its flag is set, the scratch pack's bubble is not shown.
  if (user->FreebigEnergyPack()) {
    EnergyArrow(false);
    return;
  }
  if (!user->FreeScratchEnergyPack()) return;
  Mark(m_Energy, kBubble, true);
  AddTimer(kScratchBubbleTime, [this](int) { Mark(m_Energy, kBubble, false); });
}

void UIFrameLogic::HideEnergyTips() {
  // Must run first: it shows the energy buttons but may also raise the bubble, which the next line
  // takes down again.
  ShowBubbleDelay();
  Mark(m_Energy, kBubble, false);
  HideGuideArrow();
}

bool UIFrameLogic::RefreshRedPoint(int tab) {
  EventIsland& island = ports::Use<EventIsland>();
  const std::optional<std::vector<EventIsland::Need>> needs = island.ExchangeNeeds(tab);
  // A rule without needs is not in the exchange tables; it is not offered as tradeable.
  if (!needs || needs->empty()) return false;
  auto held = [&island](const EventIsland::Need& need) { return island.PieceNumByObid(need.uid) >= need.amount; };
  // With two needs both must be covered: holding 3 of 3 and 1 of 2 gives false. The method only
  // answers and sets no marker itself.
  if (needs->size() == 2) return held((*needs)[0]) && held((*needs)[1]);
  return held(needs->front());
}
