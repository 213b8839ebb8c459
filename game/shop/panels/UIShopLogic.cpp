/*
 * Runs the shop panel from opening to closing. OnCreate prepares the cell pools and listeners and
 * opens the requested tab one frame later; from then on a toggle change shows a tab's content and
 * has RunFiller fill it with pooled cells. Events and the countdown refresh what is shown by
 * calling the same filler with false and then true. A paid refresh goes from OnClick through a
 * confirmation box to PayRefresh, which checks time and balance again. OnClose undoes all this in
 * a fixed order and hands over a ship if one is on show.
 */
#include "game/shop/panels/UIShopLogic.h"

#include <any>
#include <cmath>
#include <utility>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/FreeEnergySlots.h"
#include "game/foundation/Utils.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/ports/Codex.h"
#include "game/ports/Festival.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/services/ads/ADManager.h"
#include "game/services/analytics/TAEvent.h"
#include "game/shop/DataShop.h"
#include "game/shop/MarketManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/panels/ShopFrame.h"
#include "game/shop/panels/UISpendBoxes.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"
#include "game/startup/TimerManager.h"

namespace {

// The popup layer, not the guide layer above it: the crystal shop the refresh opens on a shortage stands on the
// popup layer too and must be drawn over the shop, not under it. The boxes and the delivery ship stay above.
constexpr int kShopLayer = static_cast<int>(CoreUILayer::Popup);
constexpr int kGemShopForShortage = 2;
constexpr const char* kChestQuest = "21_OpenChest";
constexpr float kArrowDrop = 50;
// The distance SnapTo moves the content for each index: index 2 gives x = -670.
constexpr float kSnapPitch = 335;
// How far short of the goal the first part of the snap stops before the second part slides the
// rest.
constexpr float kSnapOvershoot = 50;

// Accepts null, so a panel without one of its optional parts needs no test at each call. ShopChild
// and the helpers built on it do the same.
void ShowPart(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

engine::Transform* ShopChild(engine::Component* c, std::string_view path) {
  return c ? c->transform()->Find(path) : nullptr;
}

template <class T>
T* ShopControl(engine::Component* c, std::string_view path) {
  engine::Transform* t = ShopChild(c, path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

void SetShopText(engine::Component* c, std::string_view path, const std::string& text) {
  if (auto* t = ShopControl<engine::Text>(c, path)) t->SetText(text);
}

void ShowRedPoint(engine::Toggle* toggle, bool on) {
  if (engine::Transform* p = ShopChild(toggle, "RedPoint")) p->gameObject()->SetActive(on);
}

// The first text under a toggle: its label.
engine::Text* LabelOf(engine::Toggle* toggle) {
  if (!toggle) return nullptr;
  // The true also takes in texts on inactive objects, so a label is found while its part of the
  // toggle is hidden.
  std::vector<engine::Text*> texts = toggle->gameObject()->GetComponentsInChildren<engine::Text>(true);
  return texts.empty() ? nullptr : texts.front();
}

// Broadcasts a snapshot of energy and workers; with 5 workers and 2 busy it sends 3 and 2.
// PayRefresh calls it before the payment, so the values are those the player had when paying.
void SendWorkerRubyTiming() {
  const DataUserSave& s = DataUser::Instance()->GetDataUser();
  const int busy = GameManager::Instance()->GetWorkerWithWorking();
  GameEvent::WORKER_RUBY_TIMING_EVENT.Broadcast(WorkerRubyTiming{
      "main", s.curEnergy, s.worker - busy, busy, static_cast<int>(GameManager::Instance()->GetRemainTimeWithWorking()),
      ports::Use<Codex>().RedWorkerEntries(), static_cast<int>(GamingData::Instance()->GetAllRedWorkersRemainTime())});
}

}  // namespace

UIShopLogic* UIShopLogic::Create(int tabIndex, int freeEnergyType) {
  auto* ui = CreateUI<UIShopLogic>(kTemplate, kShopLayer);
  if (ui) {
    // Setting these after CreateUI is in time, because OnCreate waits a frame before OpenTab reads
    // tabIndex.
    ui->tabIndex = tabIndex;
    ui->freeEnergyType = static_cast<FreeEnergyType>(freeEnergyType);
  }
  return ui;
}

// The land's name decides which tabs are shown, which energy filler runs and which ship record
// takes the deliveries.
bool UIShopLogic::OnMainIsland() const { return GameManager::Instance()->currentLandName == "Main"; }

// Gives null for an unknown index as well as for a toggle the panel lacks, so callers must test
// the result. ContentOf follows the same rule.
engine::Toggle* UIShopLogic::ToggleOf(int tab) const {
  switch (tab) {
    case shop_frame::kCoins: return m_CoinToggle.get();
    case shop_frame::kMaterials: return m_MaterialToggle.get();
    case shop_frame::kBuildings: return m_BuildingToggle.get();
    case shop_frame::kEnergy: return m_EnergyToggle.get();
    case shop_frame::kGems: return m_GemsToggle.get();
    case shop_frame::kSpecial: return m_SpecialToggle.get();
    case shop_frame::kEventLand: return m_EventLandToggle.get();
    default: return nullptr;
  }
}

engine::RectTransform* UIShopLogic::ContentOf(int tab) const {
  switch (tab) {
    case shop_frame::kCoins: return m_Coins.get();
    case shop_frame::kMaterials: return m_Materials.get();
    case shop_frame::kBuildings: return m_Buildings.get();
    case shop_frame::kEnergy: return m_Energy.get();
    case shop_frame::kGems: return m_Gems.get();
    case shop_frame::kSpecial: return m_Special.get();
    case shop_frame::kEventLand: return m_EventLand.get();
    default: return nullptr;
  }
}

void UIShopLogic::OnCreate() {
  point = ShopChild(this, "point");
  const bool main = OnMainIsland();
  // Done before the layout's first pass, so the row is laid out with only the toggles this island
  // shows.
  for (const shop_frame::TabRow& row : shop_frame::Tabs()) ShowPart(ToggleOf(row.index), shop_frame::Shown(row, main));
  engine::GameObject* self = gameObject();
  // The pools copy a hidden original of each cell kept under the panel.
  for (auto [pool, path] : {std::pair{&shopItemPool, kItemTemplate}, std::pair{&shopResItemPool, kResItemTemplate}}) {
    engine::GameObject* original = CopyTemplate(path, transform());
    original->SetActive(false);
    // The pools are optionals filled here, which is why OnClose tests each of them before clearing
    // it.
    pool->emplace(original, self, kPoolCap);
  }
  Listen(true);
  // The event reports only later changes, so the dots are worked out once at opening.
  if (main) ProcessShopRedPoint();
  // The row keeps the places of its first layout: a toggle drawn last (the selected one) must not move.
  engine::Ref<UIShopLogic> ref(this);
  StartCoroutine(
      [](engine::Ref<UIShopLogic> shop) -> engine::Routine {
        // The layout group needs this frame to put the toggles in place; switched off at once, it
        // would leave them unplaced.
        engine::NextFrame frame;
        co_await frame;
        UIShopLogic* s = shop.get();
        // The player may have closed the panel during that frame, or it may have been destroyed.
        if (!s || s->UIIsClose()) co_return;
        if (s->m_TabGroup)
          if (auto* layout = s->m_TabGroup->gameObject()->GetComponent<engine::HorizontalLayoutGroup>())
            layout->SetEnabled(false);
        s->OpenTab();
        // From here one tab stays on: a tap on the tab that is on does nothing.
        if (s->m_TabGroup)
          if (auto* group = s->m_TabGroup->gameObject()->GetComponent<engine::ToggleGroup>())
            group->SetAllowSwitchOff(false);
      }(ref),
      {.name = "UIShop.OpenTab"});
}

// Every handler captures this, so the tokens must be removed before the panel dies. Switching off
// twice does nothing the second time, which lets both OnClose and OnDestroy call it.
void UIShopLogic::Listen(bool on) {
  if (!on) {
    for (auto& [name, token] : listeners_) PubSub::RemoveListener(name, token);
    listeners_.clear();
    return;
  }
  // A second call with true would otherwise register each handler again and run every refresh
  // twice.
  if (!listeners_.empty()) return;
  listeners_.emplace_back(EventDefine::SHOP_CAPACITY_TIME_UPDATE,
                          GameEvent::SHOP_CAPACITY_TIME_UPDATE.AddListener([this](int s) { UpdateRefreshTime(s); }));
  listeners_.emplace_back(EventDefine::SHOP_UPDATE_ENERGY_ACTIVITY,
                          GameEvent::SHOP_UPDATE_ENERGY_ACTIVITY.AddListener([this] { EnergyActivity(); }));
  listeners_.emplace_back(EventDefine::SHOP_REDPOINT,
                          GameEvent::SHOP_REDPOINT.AddListener([this] { ProcessShopRedPoint(); }));
  listeners_.emplace_back(EventDefine::SHOP_NEXT_ENERGY_ACTIVITY_TIP,
                          GameEvent::SHOP_NEXT_ENERGY_ACTIVITY_TIP.AddListener([this] { ShopNextEnergyActivityTip(); }));
  listeners_.emplace_back(EventDefine::FESTIVAL_LIMIT_STATE_UPDATE,
                          GameEvent::FESTIVAL_LIMIT_STATE_UPDATE.AddListener([this] { FestivaLimitStateUpdate(); }));
}

void UIShopLogic::OpenTab() {
  const shop_frame::TabRow* row = shop_frame::TabByIndex(tabIndex);
  // An unknown index or the gems tab switches no toggle on. OnClose still looks at tabIndex to
  // report a panel opened for gems.
  if (!row || row->index == shop_frame::kGems) return;
  // A tab this island does not show opens nothing.
  if (engine::Toggle* toggle = ToggleOf(row->index); toggle && toggle->gameObject()->activeSelf()) toggle->SetIsOn(true);
}

// Shows one of two bars, the plain description or the one with the refresh button. A tab without a
// text key leaves both as they were.
void UIShopLogic::ShowBar(int tab) {
  const shop_frame::TabRow* row = shop_frame::TabByIndex(tab);
  if (!row || row->textKey.empty()) return;
  ShowPart(m_DescGO.get(), !row->refreshBar);
  ShowPart(m_RefreshGO.get(), row->refreshBar);
  engine::Component* bar = row->refreshBar ? static_cast<engine::Component*>(m_RefreshGO.get()) : m_DescGO.get();
  SetShopText(bar, "Desc", GameManager::GetTranslation(row->textKey));
}

// The one place that maps a tab to its filler. Refreshing code calls it with false and then true,
// so a filler must bear being run again on an open tab. Tabs without a case, such as gems, have
// nothing to fill here.
void UIShopLogic::RunFiller(int tab, bool isOpen) {
  switch (tab) {
    case shop_frame::kCoins: InitCoins(isOpen); break;
    case shop_frame::kMaterials: InitMaterials(isOpen); break;
    case shop_frame::kBuildings: InitBuildings(isOpen); break;
    case shop_frame::kEnergy:
      if (OnMainIsland()) InitEnergys(isOpen);
      else InitEventEnergys(isOpen);
      break;
    case shop_frame::kSpecial: InitSpecial(isOpen); break;
    case shop_frame::kEventLand: InitEventLand(isOpen); break;
    default: break;
  }
}

void UIShopLogic::OnToggleChanged(const std::string& name, bool isOn) {
  // A repeated "on" for the toggle handled last would fill the same tab again. An "off" still
  // passes, since its content has to be hidden.
  if (name == curToggleName && isOn) return;
  curToggleName = name;
  const shop_frame::TabRow* row = shop_frame::TabByToggle(name);
  if (!row) return;
  engine::Toggle* toggle = ToggleOf(row->index);
  if (auto* background = ShopControl<engine::Image>(toggle, "Background")) background->SetEnabled(!isOn);
  // The last sibling is drawn on top, so the selected toggle overlaps its neighbours. This moves
  // nothing only because OnCreate has switched the layout group off.
  if (toggle) toggle->transform()->SetAsLastSibling();
  ShowPart(ContentOf(row->index), isOn);
  if (isOn) ShowBar(row->index);
  if (row->index == shop_frame::kEnergy && isOn && OnMainIsland() && freeEnergyType == FreeEnergyType::None &&
      DataUser::Instance()->FreebigEnergyPack()) {
    // The free big pack is handed out by its own guide; the tab stays empty until then.
    GameManager::ShowTipByKey("tips.guide.not.active");
  } else {
    RunFiller(row->index, isOn);
  }
  if (engine::Text* label = LabelOf(toggle)) label->SetColor(isOn ? Selected : unSelected);
  if (!row->word.empty())
    TAEvent::SendEvent("shop_process",
                       {{"change_type", AnalyticsValue("click_module")}, {"change_detail", AnalyticsValue(row->word)}});
}

// Rebuilds the first of these tabs that is on and stops there. Used when the offers may have
// changed while the player is looking at them.
void UIShopLogic::UpdateCurrentTab() {
  for (int tab : {shop_frame::kCoins, shop_frame::kMaterials, shop_frame::kBuildings, shop_frame::kEnergy,
                  shop_frame::kSpecial}) {
    engine::Toggle* toggle = ToggleOf(tab);
    if (!toggle || !toggle->isOn()) continue;
    RunFiller(tab, false);
    RunFiller(tab, true);
    return;
  }
}

// Rebuilds the open tab after the capacity record was cleared or its period ended. Coins and
// energy are not in the list, so they are left as they are.
void UIShopLogic::UpdateCapacity() {
  for (int tab : {shop_frame::kMaterials, shop_frame::kBuildings, shop_frame::kSpecial, shop_frame::kEventLand}) {
    engine::Toggle* toggle = ToggleOf(tab);
    if (!toggle || !toggle->isOn()) continue;
    // A toggle can still be on while its object is hidden, as on an island without that tab; such
    // a tab is not filled.
    if ((tab == shop_frame::kSpecial || tab == shop_frame::kEventLand) && !toggle->gameObject()->activeSelf()) continue;
    RunFiller(tab, false);
    RunFiller(tab, true);
  }
}

// Called by the capacity event with the time left. Price and clock are updated together, and a
// value below 1 means the period is over, so the cells are rebuilt with fresh capacity.
void UIShopLogic::UpdateRefreshTime(int delay) {
  if (m_Time) m_Time->SetText(Utils::GetTimeText(delay));
  SetShopText(m_RefreshBtn.get(), "Amount", std::to_string(ConstantsManager::Instance()->CalShopRefreshDiamond(delay)));
  if (delay < 1) UpdateCapacity();
}

// The price at this moment, or 0 once the period has ended and the refresh costs nothing.
int UIShopLogic::RefreshPrice() {
  const int delay = ConstantsManager::Instance()->CalShopDelay();
  return delay < 1 ? 0 : ConstantsManager::Instance()->CalShopRefreshDiamond(delay);
}

void UIShopLogic::OnClick(const std::string& name) {
  if (name != "RefreshBtn") return;
  const int delay = ConstantsManager::Instance()->CalShopDelay();
  if (delay < 1) return;  // the ticker refreshes at once
  const int price = ConstantsManager::Instance()->CalShopRefreshDiamond(delay);
  UIManager* panels = UIManager::Instance();
  // A balance equal to the price is enough: with 20 crystals and a price of 20 the confirmation
  // opens, with 19 the shortage box does.
  if (DataUser::Instance()->GetUserCrystal() < price) {
    panels->OpenUI(ModuleEnum::UISpendNotDiamondBoxLogic, {std::any(std::function<void()>([] {
                     UIManager* m = UIManager::Instance();
                     m->OpenUI(ModuleEnum::UIGemShopLogic, {std::any(kGemShopForShortage)});
                     m->CloseUI(ModuleEnum::UISpendNotDiamondBoxLogic);
                   }))});
    return;
  }
  engine::Ref<UIShopLogic> self(this);
  // std::any keeps the exact type, so the lambda is wrapped in std::function<void()> first; a bare
  // lambda could not be read back as one. The box may outlive the shop, hence the Ref.
  panels->OpenUI(ModuleEnum::UISpendDiamondBoxLogic, {std::any(std::function<void()>([self, price] {
                                                         if (UIShopLogic* shop = self.get()) shop->PayRefresh(price);
                                                       })),
                                                       std::any(price)});
}

// The confirmation comes later than the price it showed: the period may have ended meanwhile (then the refresh is
// free) or the crystals been spent elsewhere (then nothing is bought).
void UIShopLogic::PayRefresh(int shownPrice) {
  if (UIIsClose()) return;
  const int delay = ConstantsManager::Instance()->CalShopDelay();
  // The period ended while the box was open: the capacity is renewed without touching the
  // crystals.
  if (delay < 1) {
    DataShop::Instance()->ClearCapacity();
    UpdateCapacity();
    GameEvent::SHOP_REDPOINT.Broadcast();
    return;
  }
  // The player never pays more than the box showed. Shown 30 and now 24 takes 24; shown 30 and now
  // 35 still takes 30.
  const int price = std::min(shownPrice, ConstantsManager::Instance()->CalShopRefreshDiamond(delay));
  DataUser* user = DataUser::Instance();
  if (user->GetUserCrystal() < price) {
    GameManager::ShowTip(kCrystalsShortTip);
    return;
  }
  SendWorkerRubyTiming();
  DataShop::Instance()->ClearCapacity();
  // The change is a signed amount, so spending is negative. A price of 0 makes no entry.
  if (price > 0) user->UpdateCrystal(-price, false, Define::CurrencyChangeType::SPEEDUP, std::string("shopLeft"), "");
  UpdateCapacity();
  // Comes back to this panel through Listen and runs ProcessShopRedPoint, since renewed capacity
  // can make a free chest available again.
  GameEvent::SHOP_REDPOINT.Broadcast();
}

// Clears the three dots and then sets those that are due, so a dot whose reason has passed does
// not linger.
void UIShopLogic::ProcessShopRedPoint() {
  ShowRedPoint(m_EnergyToggle.get(), false);
  ShowRedPoint(m_SpecialToggle.get(), false);
  ShowRedPoint(m_CoinToggle.get(), false);
  DataUser* user = DataUser::Instance();
  // The timed free energy counts only when neither of the two free packs is pending.
  if (!user->FreebigEnergyPack() && !user->FreeScratchEnergyPack()) {
    const std::vector<ShopItem> energy = ShopManager::Instance()->GetShopEnergy();
    if (!energy.empty()) {
      DataShop* record = DataShop::Instance();
      // The slots come from the first energy item's delays, and the record tells which have been
      // claimed. The dot shows only while a claim window is open.
      const FreeEnergyTimes times = FreeEnergySlotTimes(Utils::GetTimeStamp(), energy.front().delays,
                                                        [record](int i) { return record->IsExist(i); });
      ShowRedPoint(m_EnergyToggle.get(), times.claimWindow > 0);
    }
  }
  for (const MarketObject& row : MarketManager::Instance()->GetMainSpecial()) {
    if (row.Weight.Uid != "CH_Free" && row.Weight.Uid != "SN_CH_A_Free") continue;
    // Capacity less the recorded use: 1 - 0 leaves one and shows the dot, 1 - 1 leaves none. One
    // free chest is enough, so the loop stops there.
    if (row.Capacity - DataShop::Instance()->GetCapacity(row.Uid) > 0) {
      ShowRedPoint(m_SpecialToggle.get(), true);
      break;
    }
  }
  ShowRedPoint(m_CoinToggle.get(), ADManager::Instance()->IsShowAD("ShopFreeCoin"));
}

void UIShopLogic::FestivaLimitStateUpdate() {
  if (ports::Use<Festival>().ShoppingEnergyReward()) UpdateCurrentTab();
}

// Points at the special tab only while the chest quest is present and unfinished, and only if that
// toggle is visible.
void UIShopLogic::ShowArrow() {
  Quests& quests = ports::Use<Quests>();
  if (!quests.QuestIsExist(kChestQuest) || quests.IsQuestFinished(kChestQuest)) return;
  engine::Toggle* special = m_SpecialToggle.get();
  if (!special || !special->gameObject()->activeInHierarchy()) return;
  engine::Vector3 at = transform()->InverseTransformPoint(special->transform()->position());
  if (auto* rect = dynamic_cast<engine::RectTransform*>(special->transform())) {
    const engine::Rect r = rect->rect();
    // The rect's x and y are its lower left corner relative to the pivot, so adding half the size
    // gives the centre for any pivot. At width 100, a centred pivot gives -50 + 50 = 0 and a left
    // pivot 0 + 50 = 50.
    at = transform()->InverseTransformPoint(
        special->transform()->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0}));
  }
  ShowGuideArrow({at.x, at.y - kArrowDrop, at.z}, transform(), 0);
}

// ---- cells ---------------------------------------------------------------------------------------------------

std::string UIShopLogic::AppearanceTag() const { return "UIShop.Animation." + std::to_string(GetInstanceID()); }

// The tag contains the instance id, so this stops the pending cells of this panel and not those of
// another.
void UIShopLogic::StopAppearance() { engine::Routines::StopTag(AppearanceTag()); }

void UIShopLogic::ReturnCells(int tab, SceneObjectPool& pool) {
  engine::Transform* content = ShopChild(ContentOf(tab), kCellContent);
  if (!content) return;
  // Runs from the last child to the first, so a cell that leaves the content on its return to the
  // pool does not shift the ones still to be visited.
  for (int i = content->childCount() - 1; i >= 0; --i) pool.PushObject(content->GetChild(i)->gameObject());
}

engine::GameObject* UIShopLogic::TakeCell(int tab, SceneObjectPool& pool, int i) {
  engine::Transform* content = ShopChild(ContentOf(tab), kCellContent);
  // The pool is asked only when there is a content to put the cell in; otherwise a cell would be
  // taken out and belong nowhere.
  engine::GameObject* cell = content ? pool.GetObject() : nullptr;
  if (!cell) return nullptr;
  cell->transform()->SetParent(content, false);
  // A pooled cell may come back with the scale of its last use, and the new parent must not alter
  // it either.
  cell->transform()->SetLocalScale({1, 1, 1});
  cell->SetActive(false);
  // The wait grows with the position, so the cells appear one after another: cell 0 without delay,
  // cell 3 after three staggers. The shared tag lets StopAppearance cancel them all.
  StartCoroutine(Appear(static_cast<float>(i) * kCellStagger, engine::Ref<engine::GameObject>(cell)),
                 {.tag = AppearanceTag(), .name = "UIShop.Animation"});
  return cell;
}

engine::Routine UIShopLogic::Appear(float dt, engine::Ref<engine::GameObject> cell) {
  if (engine::GameObject* c = cell.get()) c->SetActive(false);
  engine::WaitForSeconds wait{dt};
  co_await wait;
  // The cell may have been destroyed during the wait, so it is looked up again through the Ref.
  if (engine::GameObject* c = cell.get()) {
    c->SetActive(true);
    // Refreshed after activation, because an inactive object takes no part in layout and its
    // fitted size would be out of date.
    ForceRefreshContentSizeFitter(c->transform());
  }
}

void UIShopLogic::TimeUpdate(int delay, engine::Text* time) {
  // Only one countdown may run. Two would both decrement energyDelay, and the clock would go twice
  // as fast.
  StopCoroutine(countdown);
  energyDelay = delay;
  countdown = StartCoroutine(Countdown(engine::Ref<UIShopLogic>(this), engine::Ref<engine::Text>(time)),
                             {.name = "UIShop.TimeUpdate"});
}

// Takes Refs because the panel or the text can vanish during a wait. Without the text it goes on
// counting; without the panel it ends. A delay of 3 shows 3, 2 and 1, then rebuilds the energy tab
// after the third second.
engine::Routine UIShopLogic::Countdown(engine::Ref<UIShopLogic> self, engine::Ref<engine::Text> time) {
  for (;;) {
    UIShopLogic* shop = self.get();
    if (!shop) co_return;
    if (engine::Text* t = time.get()) t->SetText(Utils::GetTimeText(shop->energyDelay));
    engine::WaitForSeconds second{1.0f};
    co_await second;
    shop = self.get();
    if (!shop) co_return;
    // Tests for zero or less, not for zero, because SyncSystemTime can take the value past it
    // between two ticks.
    if (--shop->energyDelay <= 0) {
      shop->UpdateEnergys();
      co_return;
    }
  }
}

void UIShopLogic::SyncSystemTime() {
  // Takes off the time the countdown missed. With 10 left and a delayTime of 30 it becomes -20,
  // and the next tick ends the count.
  if (energyDelay > 0) energyDelay -= delayTime;
}

void UIShopLogic::UpdateEnergys() {
  InitEnergys(false);
  InitEnergys(true);
}

void UIShopLogic::SnapTo(int targetIndex, engine::RectTransform* contentPanel, engine::ScrollRect* scrollRect) {
  if (UIIsClose() || !contentPanel || !scrollRect) return;
  // Cells may have been added in this same frame; without this the widths read below could be
  // those of the old layout.
  engine::Canvas::ForceUpdateCanvases();
  auto* view = dynamic_cast<engine::RectTransform*>(scrollRect->transform());
  const float viewWidth = view ? view->rect().width : 0;
  const float contentWidth = contentPanel->rect().width;
  float x = -kSnapPitch * static_cast<float>(targetIndex);
  // Stops at the end of the content. With a content of 1500 and a view of 1000, index 2 asks for
  // -670 but gets -500.
  if (std::abs(x) >= contentWidth - viewWidth) x = -(contentWidth - viewWidth);
  engine::Ref<engine::RectTransform> content(contentPanel);
  engine::Ref<engine::ScrollRect> scroll(scrollRect);
  auto moveX = [content](float to, float seconds) {
    engine::RectTransform* c = content.get();
    // The start is read when the sequence is built, so the slide begins from wherever the player
    // has scrolled to.
    const float from = c ? c->anchoredPosition().x : to;
    return engine::Tweens::Float(
        [content](float v) {
          if (engine::RectTransform* r = content.get()) r->SetAnchoredPosition({v, r->anchoredPosition().y});
        },
        from, to, seconds);
  };
  // A snap still running would move the same content against the new one.
  snapSequence.Kill();
  snapSequence = engine::Tweens::NewSequence();
  // Goes to 50 units short of the goal, then slides on to it: for x = -500 first to -450, then to
  // -500.
  snapSequence.Append(moveX(x + kSnapOvershoot, 0.3f))
      .AppendCallback([scroll] {
        // Ends the scroll view's own inertia, which would otherwise pull against the second slide.
        if (engine::ScrollRect* s = scroll.get()) s->StopMovement();
      })
      .Append(engine::Tweens::Float(
          [content](float v) {
            if (engine::RectTransform* r = content.get()) r->SetAnchoredPosition({v, r->anchoredPosition().y});
          },
          x + kSnapOvershoot, x, 0.4f))
      .AppendCallback([content, scroll, x] {
        // Sets the exact end position and brings y back to 0, which the slides leave as it was.
        if (engine::RectTransform* r = content.get()) r->SetAnchoredPosition({x, 0});
        if (engine::ScrollRect* s = scroll.get()) s->StopMovement();
      });
}

// ---- closing -------------------------------------------------------------------------------------------------

void UIShopLogic::OnClose() {
  // Closing can be asked for more than once, by the player and by FirstChestLoot; closed_ lets the
  // steps below run a single time, so no second ship is handed over.
  if (closed_ || UIIsClose()) return;
  if (Flying()) return;  // the event island's icon lands within 0.5 s; the player closes again then
  closed_ = true;
  // Removed before the teardown, so no event can refill a tab whose pools are being cleared.
  Listen(false);
  if (shipObject) HandShipOver();
  HideGuideArrow();
  if (shopItemPool) shopItemPool->Clear();
  if (shopResItemPool) shopResItemPool->Clear();
  // The countdown, the ad timer, the waiting cells and the snap would each go on working on a
  // closed panel.
  StopCoroutine(countdown);
  TimerManager::Delete(adEnergyTimerId);
  StopAppearance();
  snapSequence.Kill();
  GameEvent::GUIDE_TASK_TIP_STEP.Broadcast(4);
  GameEvent::GUIDE_HIDE_ENERGY_TIP.Broadcast();
  if (tabIndex == shop_frame::kGems)
    TAEvent::SendEvent("offer_progress_event", {{"offer_name", AnalyticsValue("shop")},
                                                {"offer_enter", AnalyticsValue("click_shop_tab")},
                                                {"btn_click", AnalyticsValue("close")}});
  // The base close comes last, because the steps above still need the panel's objects.
  UIShop::OnClose();
}

void UIShopLogic::OnDestroy() {
  // Covers a panel destroyed without OnClose, whose handlers would still point at it. After a
  // normal close the list is empty and this does nothing.
  Listen(false);
  UIShop::OnDestroy();
}

namespace shop_panels {

// Must run before the shop is first opened: it ties the component name used in templates to the
// class, and the module name to Create.
void RegisterShop() {
  engine::Templates::RegisterComponent<UIShopLogic>("UIShopLogic");
  UIModules::Register("UIShopLogic", &UIShopLogic::Create, 0);
}

}  // namespace shop_panels
