/*
 * Runs the order panel with its tabs for orders, recipes and ingredients. The orders live in
 * DataGameOrder; the panel keeps only the selected index, that order's table row and its item on
 * the strip. Cooking state is worked out from the start time and the clock, so a one-second timer
 * moves the display on. Player actions change the stored orders first and redraw afterwards. Late
 * callbacks hold a Ref to the panel and check Alive, because it may close before they run.
 */
#include "game/orders/panels/UIOrderLogic.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "game/board/DataMap.h"
#include "game/board/PieceManager.h"
#include "game/board/PiecesReproductionManager.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/TimeLeft.h"
#include "game/foundation/Utils.h"
#include "game/foundation/scene/Extension.h"
#include "game/orders/GameOrderManager.h"
#include "game/panels/EffectPool.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/pieceviews/panels/UICompleteNowLogic.h"
#include "game/pieceviews/panels/UIOrderPanels.h"
#include "game/pieceviews/UIPiece.h"
#include "game/ports/Festival.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"

namespace {

using State = Orders::Cooking;

// Items are named from 1, so list index 0 is "UIOrderItem1". UpdateOrderListState finds them again
// by this name, so both places must number alike.
constexpr const char* kItemPrefix = "UIOrderItem";
constexpr const char* kSlotPrefix = "ListRecipes/UIOrderItemRecipes";
// Ingredient slots in the layout. Ready, SetDetail and PlayFlights look at no more than this many
// prices.
constexpr int kSlots = 3;
constexpr int kRewardIcons = 4;
const engine::Color kDimWhite{1, 1, 1, 0.7f};
const engine::Color kWhite{1, 1, 1, 1};

// A null root or a missing child gives null, and the helpers built on this then do nothing, so a
// layout may lack a part.
engine::Transform* Child(engine::Transform* root, std::string_view path) { return root ? root->Find(path) : nullptr; }

// An empty path means the root itself. The result is null when the object or the component is
// missing.
template <class T>
T* At(engine::Transform* root, std::string_view path) {
  engine::Transform* t = path.empty() ? root : Child(root, path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

void Show(engine::Transform* root, std::string_view path, bool on) {
  if (engine::Transform* t = Child(root, path)) t->gameObject()->SetActive(on);
}
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
// Reads the object's own flag; a hidden parent does not make this false.
bool Shown(engine::Transform* root, std::string_view path) {
  engine::Transform* t = Child(root, path);
  return t && t->gameObject()->activeSelf();
}

void SetTextAt(engine::Transform* root, std::string_view path, const std::string& text) {
  if (auto* t = At<engine::Text>(root, path)) t->SetText(text);
}

// Icons: greyed, or back to their own picture.
void Grey(engine::Graphic* graphic, bool on) {
  if (graphic) graphic->gameObject()->GetOrAddComponent<UIMaterialEffect>()->SetHSV(on);
}
// The claim button's face keeps its colour when it is not greyed.
void GreyFace(engine::Graphic* graphic, bool on) {
  if (graphic) graphic->gameObject()->GetOrAddComponent<UIMaterialEffect>()->SetGray(on);
}

// Plays an animator state and calls back when its clip ends; without an animator the change is at once.
void PlayOn(engine::GameObject* go, const char* state, std::function<void()> done = nullptr) {
  auto* animator = go ? go->GetComponent<engine::Animator>() : nullptr;
  // The callback goes along with the animation, so the button to come in waits until the old one's
  // "out" clip has ended.
  if (animator) Extension::Play(animator, state, std::move(done));
  else if (done) done();
}

// Lays out at once instead of later in the frame, so that sizes and positions read right after it
// are current. Snap and MoveHorn depend on that.
void RefreshLayout(engine::Transform* t) {
  if (auto* rect = t ? t->gameObject()->transformAs<engine::RectTransform>() : nullptr)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// The centre of a control's rectangle in the panel's local space.
engine::Vector3 CentreIn(engine::Transform* panel, engine::Transform* control) {
  auto* rect = control ? control->gameObject()->transformAs<engine::RectTransform>() : nullptr;
  if (!rect || !panel) return {};
  engine::Vector3 c[4];
  rect->GetWorldCorners(c);
  // Corners 0 and 2 are opposite each other, so their mean is the centre.
  return panel->InverseTransformPoint((c[0] + c[2]) * 0.5f);
}

// An id the stock does not list counts as 0 held.
int Held(const std::string& id) {
  const auto& stock = DataUser::Instance()->GetOrderPricesList();
  const auto it = stock.find(id);
  return it == stock.end() ? 0 : it->second;
}

// Every one of the order's first three prices is in stock.
bool Ready(const GameOrder& row) {
  // Counts the prices seen. With 2 of A and 1 of B needed and 2 and 0 held, A passes and B returns
  // false. An order without prices is ready.
  int d = 0;
  for (const auto& [id, amount] : row.prices) {
    if (++d > kSlots) break;
    if (Held(id) < amount) return false;
  }
  return true;
}

void SendModuleClick(const std::string& detail) {
  TAEvent::SendEvent("order_process", {{"change_type", AnalyticsValue(std::string("click_module"))},
                                       {"change_detail", AnalyticsValue(detail)}});
}

int Now() { return Utils::GetTimeStamp(); }

}  // namespace

// Null when the panel cannot be created. The character id stays in openObid until InitOrderList
// has used it to choose the selected order and clears it.
UIOrderLogic* UIOrderLogic::Create(std::string obid) {
  auto* ui = CreateUI<UIOrderLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
  if (!ui) return nullptr;
  ui->openObid = std::move(obid);
  return ui;
}

engine::Transform* UIOrderLogic::Body() const { return Child(m_ContentOrders ? m_ContentOrders->transform() : nullptr, "ContentOrder"); }

// Null when the index is outside the list or past the number of orders shown. The pointer leads
// into the list itself, so it must not be kept across a change to the orders.
GameOrderData* UIOrderLogic::SelectedOrder() const {
  auto& list = DataGameOrder::Instance()->GetOrderList();
  if (curIndex < 0 || curIndex >= static_cast<int>(list.size()) || curIndex >= maxOrderCount) return nullptr;
  return &list[static_cast<size_t>(curIndex)];
}

// Nothing stores this state; it is computed on each call, so the same order can give a different
// answer a second later.
Orders::Cooking UIOrderLogic::StateOf(const GameOrderData& order) const {
  const GameOrder* row = GameOrderManager::Instance()->GetGameOrder(order.uid);
  return order_cooking::StateOf(order, order_cooking::CookTime(order, row), Now());
}

std::vector<engine::GameObject*> UIOrderLogic::Items() const {
  std::vector<engine::GameObject*> items;
  if (engine::Transform* strip = m_ListRecipes ? m_ListRecipes->transform() : nullptr)
    for (engine::Transform* c : strip->children()) items.push_back(c->gameObject());
  return items;
}

// Turns a character id into a child index of the portrait holder. With 14 portraits "NPC_C" gives
// 2, while a longer name or a letter after M gives the fallback 13. With 3 portraits "NPC_M" would
// be 12 and is held to 2. Without portraits the result is -1, which matches no child.
int UIOrderLogic::PortraitIndex(const std::string& characterId, int portraits) {
  if (portraits < 1) return -1;
  const int fallback = portraits - 1;  // the last child stands for a character the list does not cover
  std::string_view name = characterId;
  if (name.starts_with("NPC_")) name.remove_prefix(4);
  if (name.size() != 1 || name[0] < 'A' || name[0] > 'M') return fallback;
  const int index = name[0] - 'A';
  return index < fallback ? index : fallback;
}

// ---- the panel ----------------------------------------------------------------------------------------------------

void UIOrderLogic::OnCreate() {
  // All three tabs start hidden; OnToggleChanged shows the one that is chosen.
  for (engine::RectTransform* content : {m_ContentOrders.get(), m_ContentRecipes.get(), m_ContentIngredient.get()})
    if (content) content->gameObject()->SetActive(false);
  engine::Transform* body = Body();
  auto objectAt = [body](const char* path) {
    engine::Transform* t = Child(body, path);
    return engine::Ref<engine::GameObject>(t ? t->gameObject() : nullptr);
  };
  mMakeTime = objectAt("MakeTime");
  mBtnDiamond = objectAt("BtnDiamond");
  mBtnMake = objectAt("BtnMake");
  // Only a starting arrangement: ItemState changes these buttons to suit the selected order.
  Show(mMakeTime.get(), true);
  Show(mBtnDiamond.get(), true);
  Show(mBtnMake.get(), false);
  if (m_BtnReward) {
    m_BtnReward->gameObject()->SetActive(false);
    m_BtnReward->SetInteractable(false);
    GreyFace(At<engine::Image>(m_BtnReward->transform(), "Button"), true);
    if (auto* label = At<engine::Text>(m_BtnReward->transform(), "Text")) {
      label->SetText(GameManager::GetTranslation("common.button.claim"));
      label->SetColor(kDimWhite);
    }
  }
  SetTextAt(body, "BtnMake/Click/Text", GameManager::GetTranslation("window.order.cook"));
  SetTextAt(body, "RewardTitle", GameManager::GetTranslation("window.order.rewards"));
  SetTextAt(m_ContentOrders ? m_ContentOrders->transform() : nullptr, "TipContent/Text",
            GameManager::GetTranslation("window.order.empty"));
  if (m_Text) m_Text->SetText(GameManager::GetTranslation("window.order.title"));
  for (auto [toggle, key] : {std::pair{m_OrdersToggle.get(), "window.order.tab.orders"},
                             std::pair{m_RecipesToggle.get(), "window.order.tab.recipes"},
                             std::pair{m_IngredientToggle.get(), "window.order.tab.ingredients"}})
    if (toggle) SetTextAt(toggle->transform(), "Label", GameManager::GetTranslation(key));
  // The portraits show the characters' own pictures; the fallback keeps the template's.
  parent = m_CharacterIcon ? engine::Ref<engine::GameObject>(m_CharacterIcon->transform()->parent()->gameObject())
                           : engine::Ref<engine::GameObject>();
  if (engine::GameObject* holder = parent.get())
    for (engine::Transform* portrait : holder->transform()->children())
      if (portrait->gameObject()->name().starts_with("NPC_"))
        if (auto* image = portrait->gameObject()->GetComponent<engine::Image>())
          image->SetSprite(SpritesManager::Instance()->GetPortraitById(portrait->gameObject()->name()));

  engine::Ref<UIOrderLogic> self(this);
  // Both act on the order selected at the press, then show the list as it now stands.
  auto bindAction = [this, body, self](const char* path, void (*act)(UIOrderLogic&)) {
    auto* button = At<engine::Button>(body, path);
    if (!button) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(
        [self, act] {
          UIOrderLogic* v = self.get();
          if (!v || !v->Alive()) return;
          // The action may close the panel, as MakeOrder and ClearCD both can, so Alive is asked
          // again before the redraw.
          act(*v);
          if (v->Alive()) v->Rebuild();
        },
        this);
  };
  bindAction("BtnMake/Click", [](UIOrderLogic& v) { v.MakeOrder(v.curGameOrder); });
  bindAction("BtnDiamond/Click", [](UIOrderLogic& v) { v.ClearCD(v.curGameOrder); });

  // Replacing and creating orders comes before the tab is opened, so the first drawing already
  // shows the settled list.
  ProcessRecoverOrder();
  GameOrderManager::Instance()->CreateOrder();
  // Switching on a toggle that is off raises its change event, which leads to OnToggleChanged. One
  // that is already on raises none, so the handler is called directly.
  if (m_OrdersToggle && !m_OrdersToggle->isOn()) m_OrdersToggle->SetIsOn(true);
  else OnToggleChanged("OrdersToggle", true);
  UpdateOrderListState();
  // Once a second the countdown, the speed-up price and the marks follow the clock. Returning
  // false ends the loop when the panel is gone.
  AddLoopTimer(1, 1, [self](int) {
    UIOrderLogic* v = self.get();
    if (!v || !v->Alive()) return false;
    v->UpdateOrderListState();
    return true;
  });
  GameEvent::ORDER_REDPOINT.Broadcast();
  // The token is needed to remove this listener again in OnClose.
  rewardUpdateToken_ = PubSub::AddListener(EventDefine::ORDER_REWARD_UPDATE_ITEM, [self] {
    if (UIOrderLogic* v = self.get(); v && v->Alive()) v->Rebuild();
  });
  // Tells OnClose that there is a listener to remove; a panel closed before this point has none.
  listening_ = true;
  // The tutorial waits for the player to see a character's order here.
  const GameOrderData* shown = curGameOrder ? DataGameOrder::Instance()->GetOrder(curGameOrder->id) : nullptr;
  // The event goes out even when no order is shown, with an empty character id.
  GameEvent::ORDER_PANEL_OPENED.Broadcast(shown ? shown->characterId : std::string());
}

void UIOrderLogic::Opened() {
  engine::Transform* tip = Child(m_ContentOrders ? m_ContentOrders->transform() : nullptr, "TipContent");
  // A visible tip means there are no orders, and so nothing to claim.
  if (tip && !tip->gameObject()->activeSelf()) ShowGuideArrowOnClaim();
  GameEvent::HIDE_CHARACTER_ARROW.Broadcast();
}

void UIOrderLogic::OnClick(const std::string& name) {
  // Only the claim button is handled here. Cooking and speeding up have listeners of their own
  // from OnCreate.
  if (name != "BtnReward") return;
  ReceiveReward();
  OnClose();
  GameEvent::ORDER_REDPOINT.Broadcast();
}

void UIOrderLogic::OnToggleChanged(const std::string& name, bool isOn) {
  // A repeated "on" for the open tab is dropped, or the tab would be built twice. "Off" events
  // pass, as they must empty the tab.
  if (isOn && name == curToggleName) return;
  // Stored for "off" events too, so the old tab's "off" has to arrive before the new tab's "on".
  // In the other order the old name would stay here and the next tap on that tab would be ignored.
  curToggleName = name;
  engine::Toggle* toggle = name == "OrdersToggle"       ? m_OrdersToggle.get()
                           : name == "RecipesToggle"    ? m_RecipesToggle.get()
                           : name == "IngredientToggle" ? m_IngredientToggle.get()
                                                        : nullptr;
  if (!toggle) return;
  if (auto* background = At<engine::Image>(toggle->transform(), "Background")) background->SetEnabled(!isOn);
  // The last sibling is drawn on top, so the tab handled last overlaps its neighbours.
  toggle->transform()->SetAsLastSibling();
  if (auto* label = At<engine::Text>(toggle->transform(), "Label")) label->SetColor(isOn ? Selected : unSelected);
  if (name == "OrdersToggle") {
    if (m_ContentOrders) m_ContentOrders->gameObject()->SetActive(isOn);
    if (isOn) {
      Rebuild();
    } else {
      // Leaving the tab forgets the selection and returns the items to the pool; coming back
      // starts at the first order.
      curIndex = 0;
      InitOrderList(false);
    }
    SendModuleClick("order");
  } else if (name == "RecipesToggle") {
    if (m_ContentRecipes) m_ContentRecipes->gameObject()->SetActive(isOn);
    // With false this only empties the tab.
    InitRecipes(isOn);
    SendModuleClick("recipes");
  } else {
    if (m_ContentIngredient) m_ContentIngredient->gameObject()->SetActive(isOn);
    InitIngredient(isOn);
    SendModuleClick("ingredient");
  }
}

void UIOrderLogic::OnClose() {
  if (closing_) return;  // the claim and the mask may both ask
  closing_ = true;
  // The pools go before the base class closes the panel, since their models and spare items hang
  // under it.
  orderPool.reset();
  orderRecipesPool.reset();
  orderIngredientPool.reset();
  HideGuideArrow();
  GameEvent::ORDER_REDPOINT.Broadcast();
  // Without this an order update could still call into the closed panel's handler.
  if (listening_) PubSub::RemoveListener(EventDefine::ORDER_REWARD_UPDATE_ITEM, rewardUpdateToken_);
  listening_ = false;
  UIOrder::OnClose();
}

// ---- the orders tab -----------------------------------------------------------------------------------------------

void UIOrderLogic::ClampSelection() {
  const int shown = std::min(maxOrderCount, static_cast<int>(DataGameOrder::Instance()->GetOrderList().size()));
  // The list shrinks while the panel is open (a dish served, an order replaced): keep the selection on the strip.
  if (curIndex >= shown) curIndex = std::max(0, shown - 1);
  if (curIndex < 0) curIndex = 0;
}

// With false it returns the strip's items to the pool and creates that pool the first time; with
// true it fills the strip. Opening needs the pool, so a call with false has to come before the
// first call with true. The selected item also draws the detail pane through FillItem.
void UIOrderLogic::InitOrderList(bool isOpen) {
  engine::Transform* strip = m_ListRecipes ? m_ListRecipes->transform() : nullptr;
  engine::Transform* tab = m_ContentOrders ? m_ContentOrders->transform() : nullptr;
  if (!isOpen) {
    if (!orderPool) {
      // The copied template is only a model for the pool, so it is kept inactive.
      engine::GameObject* model = CopyTemplate(kItemTemplate, transform());
      if (model) {
        model->SetActive(false);
        orderPool = std::make_unique<SceneObjectPool>(model, transform(), SceneObjectPool::kDefaultCount);
      }
    }
    if (strip && orderPool)
      for (int i = strip->childCount() - 1; i >= 0; --i) orderPool->PushObject(strip->GetChild(i));
    return;
  }
  auto& list = DataGameOrder::Instance()->GetOrderList();
  // With no orders the selection is cleared as well, so MakeOrder and ClearCD receive null and
  // return.
  if (list.empty()) {
    Show(tab, "ContentOrder", false);
    Show(tab, "TipContent", true);
    curGameOrder = nullptr;
    target_ = nullptr;
    return;
  }
  Show(tab, "ContentOrder", true);
  Show(tab, "TipContent", false);
  // A panel opened for a character selects that character's order. If there is none, or it lies
  // past the shown orders, the earlier selection stays.
  if (!openObid.empty()) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [this](const GameOrderData& o) { return o.characterId == openObid; });
    if (it != list.end() && it - list.begin() < maxOrderCount) curIndex = static_cast<int>(it - list.begin());
  }
  // Before the index is used, since the list may have shrunk since the last drawing.
  ClampSelection();
  curGameOrder = nullptr;
  target_ = nullptr;
  if (!strip || !orderPool) return;
  const int shown = std::min(maxOrderCount, static_cast<int>(list.size()));
  for (int index = 0; index < shown; ++index) {
    engine::GameObject* item = orderPool->GetObject();
    if (!item) break;
    item->transform()->SetParent(strip, false);
    item->SetName(kItemPrefix + std::to_string(index + 1));
    // Set before FillItem, which draws the detail pane only for the row that equals curGameOrder.
    if (index == curIndex) {
      curGameOrder = GameOrderManager::Instance()->GetGameOrder(list[static_cast<size_t>(index)].uid);
      target_ = item->transform();
    }
    FillItem(item, list[static_cast<size_t>(index)], index);
  }
  auto* scroll = At<engine::ScrollRect>(tab, "ContentRecipes");
  engine::Transform* target = target_.get();
  if (openObid.empty()) {
    // The strip is laid out first so the selected item has its final position when the horn is
    // moved to it.
    RefreshLayout(strip);
    if (scroll) scroll->StopMovement();
    MoveHorn(target);
  } else {
    // The item is brought into view only past a certain index; the earlier ones need no scrolling.
    if (target && curIndex > kSnapFromIndex) Snap(target);
    // Used once: later redraws must keep the player's own selection.
    openObid.clear();
    engine::Ref<UIOrderLogic> self(this);
    engine::Ref<engine::Transform> aim(target);
    // The horn follows after a delay here. The item is held by a ref, and MoveHorn does nothing if
    // it is gone by then.
    AddTimer(kHornDelay, [self, aim](int) {
      if (UIOrderLogic* v = self.get()) v->MoveHorn(aim.get());
    });
  }
}

// Scrolls the strip to the target. The first item gives offset 0 and the last lines the strip's
// end up with the view's: a view 500 wide and a strip 900 wide give -400. An item between them is
// moved by the widths before it, so the second after one 210 wide gives -210.
void UIOrderLogic::Snap(engine::Transform* target) {
  if (!Alive() || !target || !m_ListRecipes) return;
  engine::Transform* strip = m_ListRecipes->transform();
  auto* view = At<engine::RectTransform>(m_ContentOrders ? m_ContentOrders->transform() : nullptr, "ContentRecipes");
  if (!view) return;
  // Both widths below depend on a finished layout.
  RefreshLayout(strip);
  const int w = static_cast<int>(view->rect().width);
  const int c = static_cast<int>(m_ListRecipes->rect().width);
  const auto& children = strip->children();
  int offset = 0;
  if (!children.empty() && children.front() == target) {
    offset = 0;
  } else if (!children.empty() && children.back() == target) {
    offset = w - c;
  } else {
    for (engine::Transform* child : children) {
      if (child == target) break;
      if (auto* rect = child->gameObject()->transformAs<engine::RectTransform>())
        offset -= static_cast<int>(rect->rect().width);
    }
  }
  if (offset == 0) return;
  m_ListRecipes->SetAnchoredPosition({static_cast<float>(offset), 0});
  // Leftover scrolling speed would carry the strip away from the new position.
  if (auto* scroll = view->gameObject()->GetComponent<engine::ScrollRect>()) scroll->StopMovement();
}

void UIOrderLogic::MoveHorn(engine::Transform* target) {
  engine::Transform* horn = Child(Body(), "Bg/Horn");
  if (!horn || !target) return;
  const engine::Vector3 at = horn->position();
  // Only x changes, so the horn keeps its height and depth.
  horn->SetPosition({target->position().x, at.y, at.z});
}

void UIOrderLogic::FillItem(engine::GameObject* item, const GameOrderData& order, int index) {
  item->SetActive(true);
  const GameOrder* row = GameOrderManager::Instance()->GetGameOrder(order.uid);
  // Has to run before ItemState below. SetDetail draws the ingredients as if still waiting, in
  // white and with counts or ticks, and ItemState then dims them when cooking has begun.
  if (row && row == curGameOrder) SetDetail();
  engine::Transform* t = item->transform();
  SetImageIcon(*this, t, order.uid, "Img/Icon");
  if (row) ShowRewards(Child(t, "FrameReward"), *row, "Image");
  Show(t, "Bg1", index == curIndex);
  Show(t, "Bg2", index != curIndex);
  ItemState(item, order, index == curIndex);
  // ItemState has just switched the red point off; a waiting order gets it back when its
  // ingredients are in stock.
  if (row && StateOf(order) == State::Waiting) {
    Show(t, "Wait", false);
    Show(t, "RedPoint", Ready(*row));
  }
  if (auto* button = item->GetComponent<engine::Button>()) {
    button->onClick().RemoveAllListeners();
    engine::Ref<UIOrderLogic> self(this);
    // The handler keeps the index, not the order, because the list may change before the tap. That
    // is why the range is checked again inside.
    button->onClick().AddListener(
        [self, index] {
          UIOrderLogic* v = self.get();
          // A tap on the item already selected would only redraw the same view.
          if (!v || !v->Alive() || index == v->curIndex) return;
          auto& list = DataGameOrder::Instance()->GetOrderList();
          if (index >= static_cast<int>(list.size())) return;
          v->curIndex = index;
          v->curGameOrder = GameOrderManager::Instance()->GetGameOrder(list[static_cast<size_t>(index)].uid);
          v->Rebuild();
        },
        this);
  }
}

// Shows one icon per unit instead of a count. Rewards of 2 A and 1 B fill slots 1 to 3 with A, A,
// B and switch slot 4 off. Units past the fourth are not drawn.
void UIOrderLogic::ShowRewards(engine::Transform* holder, const GameOrder& row, const char* prefix) {
  std::vector<std::string> icons;
  for (const auto& [id, count] : row.rewards)
    for (int n = 0; n < count; ++n) icons.push_back(id);
  for (int i = 0; i < kRewardIcons; ++i) {
    engine::Transform* slot = Child(holder, prefix + std::to_string(i + 1));
    if (!slot) continue;
    const bool used = i < static_cast<int>(icons.size());
    slot->gameObject()->SetActive(used);
    if (!used) continue;
    // The reward pieces' own pictures: the content has no separate order art for them.
    if (auto* icon = At<engine::Image>(slot, "Icon"))
      icon->SetSprite(SpritesManager::Instance()->GetSpriteById(icons[static_cast<size_t>(i)]));
  }
}

// Sets an item's marks and, for the selected one, also swaps the cook, speed-up and claim buttons
// and dims the ingredients. The red point is always switched off here, so a caller that wants it
// must show it afterwards, as FillItem does.
void UIOrderLogic::ItemState(engine::GameObject* item, const GameOrderData& order, bool selected) {
  engine::Transform* t = item->transform();
  const State state = StateOf(order);
  Show(t, "ImgFinish", state == State::Cooked);
  Show(t, "Wait", state == State::Cooking);
  Show(t, "RedPoint", false);
  if (!selected) return;
  engine::Transform* body = Body();
  engine::GameObject* claim = m_BtnReward ? m_BtnReward->gameObject() : nullptr;
  // Copied into the callbacks below as refs, since these objects may be destroyed before a clip
  // ends.
  engine::Ref<engine::GameObject> claimRef(claim), make(mBtnMake), diamond(mBtnDiamond), timer(mMakeTime);
  switch (state) {
    case State::Waiting:
      Show(timer.get(), false);
      Show(diamond.get(), false);
      // The claim button leaves first and the cook button enters when its clip has ended, so the
      // two do not overlap.
      PlayOn(claim, "out", [claimRef, make] {
        Show(claimRef.get(), false);
        Show(make.get(), true);
        PlayOn(make.get(), "in");
      });
      // Returns instead of breaking, as the step after the switch is only for orders that have
      // been started.
      return;
    case State::Cooked:
      SetTextAt(body, "MakeTime/Box/Text", "00:00");
      Show(make.get(), false);
      Show(timer.get(), false);
      // The speed-up gives way to the claim button in the same manner, one clip after the other.
      PlayOn(diamond.get(), "out", [claimRef, diamond] {
        Show(diamond.get(), false);
        Show(claimRef.get(), true);
        PlayOn(claimRef.get(), "in");
      });
      RefreshLayout(Child(body, "MakeTime/Box"));
      break;
    case State::Cooking: {
      const GameOrder* row = GameOrderManager::Instance()->GetGameOrder(order.uid);
      const int left = order_cooking::SecondsLeft(order, order_cooking::CookTime(order, row), Now());
      SetTextAt(body, "MakeTime/Box/Text", Utils::FormatTime(left));
      Show(timer.get(), true);
      // A cooked order selected before leaves the claim button up; it would cover the speed-up.
      Show(claimRef.get(), false);
      PlayOn(make.get(), "out", [make, diamond] {
        Show(make.get(), false);
        Show(diamond.get(), true);
        PlayOn(diamond.get(), "in");
      });
      RefreshLayout(Child(body, "MakeTime/Box"));
      ShowSpeedUpPrice(left, true);
      break;
    }
  }
  // Started: the ingredients are in the pot, so their counts and ticks go and their icons dim.
  for (int d = 1; d <= kSlots; ++d) {
    engine::Transform* slot = Child(body, kSlotPrefix + std::to_string(d));
    // SetDetail has hidden the picture in slots without an ingredient; those are left alone.
    if (!slot || !Shown(slot, "Img")) continue;
    Show(slot, "Image", false);
    Show(slot, "Text", false);
    if (auto* icon = At<engine::Image>(slot, "Img/Icon")) icon->SetColor(color);
    if (engine::Transform* img = Child(slot, "Img")) img->SetLocalPosition({0, 5, 0});
  }
}

// Shows what finishing now costs for the seconds left, or the word for free when the price is
// below 1. ClearCD works out its price with the same function, so the two must stay alike.
void UIOrderLogic::ShowSpeedUpPrice(int left, bool leadingBlank) {
  engine::Transform* go = Child(Body(), "BtnDiamond/Click/go");
  const int price = ConstantsManager::Instance()->CalBaseHourKillCdNeedDiamond(left);
  if (price < 1) {
    Show(go, "Icon", false);
    SetTextAt(go, "Text", GameManager::GetTranslation("common.button.free"));
  } else {
    Show(go, "Icon", true);
    SetTextAt(go, "Text", (leadingBlank ? " " : "") + std::to_string(price));
  }
  // The text's width changes with the number, so the icon and text are laid out again.
  RefreshLayout(go);
}

// Draws the pane of the selected order: portrait, rewards, ingredients, dish, marks and the claim
// button's look. It needs both the stored order and its table row and does nothing without either.
// The ingredients are drawn as for a waiting order, so for a started one ItemState should follow.
void UIOrderLogic::SetDetail() {
  GameOrderData* order = SelectedOrder();
  const GameOrder* row = curGameOrder;
  if (!order || !row) return;
  engine::Transform* body = Body();
  if (engine::GameObject* holder = parent.get()) {
    // One index is compared with each child, so at most one portrait is visible.
    const int shown = PortraitIndex(order->characterId, holder->transform()->childCount());
    for (int i = 0; i < holder->transform()->childCount(); ++i)
      holder->transform()->GetChild(i)->gameObject()->SetActive(i == shown);
  }
  ShowRewards(m_ListReward ? m_ListReward->transform() : nullptr, *row, "Image");
  bool ready = true;
  int d = 0;
  // Copied to a vector so a slot can reach its price by number: slot d shows entry d - 1.
  std::vector<std::pair<std::string, int>> prices(row->prices.begin(), row->prices.end());
  for (d = 1; d <= kSlots; ++d) {
    engine::Transform* slot = Child(body, kSlotPrefix + std::to_string(d));
    if (!slot) continue;
    if (d > static_cast<int>(prices.size())) {
      Show(slot, "Img", false);
      Show(slot, "Image", false);
      Show(slot, "Text", false);
      slot->gameObject()->SetActive(false);  // an empty frame would read as an ingredient still to find
      continue;
    }
    // The slot may have been switched off for an earlier order with fewer ingredients.
    slot->gameObject()->SetActive(true);
    const auto& [id, need] = prices[static_cast<size_t>(d - 1)];
    if (auto* icon = At<engine::Image>(slot, "Img/Icon")) {
      SetImageIcon(icon, id);
      icon->SetColor(kWhite);
    }
    Show(slot, "Img", true);
    const int held = Held(id);
    // Holding 1 of 3 shows "1/3" with the 1 in its own colour; holding 3 of 3 shows the tick
    // instead. One short ingredient makes the whole order not ready.
    if (held < need) {
      Show(slot, "Image", false);
      Show(slot, "Text", true);
      SetTextAt(slot, "Text",
                "<color=#db3124>" + std::to_string(held) + "</color><color=#672520>/" + std::to_string(need) +
                    "</color>");
      ready = false;
    } else {
      Show(slot, "Image", true);
      Show(slot, "Text", false);
    }
    if (engine::Transform* img = Child(slot, "Img")) img->SetLocalPosition({0, 23.41f, 0});
  }
  SetImageIcon(*this, body, row->id, "Foods/Img/Icon");
  const State state = StateOf(*order);
  const bool cooked = state == State::Cooked;
  if (m_BtnReward) {
    // Only a cooked order can be claimed, so the button is pressable and coloured for that state
    // alone.
    m_BtnReward->SetInteractable(cooked);
    GreyFace(At<engine::Image>(m_BtnReward->transform(), "Button"), !cooked);
    if (auto* label = At<engine::Text>(m_BtnReward->transform(), "Text")) {
      label->SetText(GameManager::GetTranslation("common.button.claim"));
      label->SetColor(cooked ? kWhite : kDimWhite);
    }
  }
  const bool waiting = state == State::Waiting;
  Show(body, "Foods/States/ImgFinish", cooked);
  Show(body, "Foods/States/Wait", state == State::Cooking);
  Show(body, "Foods/States/RedPoint", waiting && ready);
  // The first arrow is for a waiting order that still lacks something; a ready or started order
  // shows the second. Exactly one of them is on.
  Show(body, "Arrow/State1", waiting && !ready);
  Show(body, "Arrow/State2", !waiting || ready);
  if (cooked) ShowGuideArrowOnClaim();
}

// Follows the clock for orders already started, once a second and right after cooking begins or is
// sped up. For the selected order it refreshes the time and price and makes the change to cooked;
// for the others it corrects only their marks.
void UIOrderLogic::UpdateOrderListState() {
  if (!m_ListRecipes) return;
  auto& list = DataGameOrder::Instance()->GetOrderList();
  for (int i = 0; i < maxOrderCount && i < static_cast<int>(list.size()); ++i) {
    engine::Transform* itemT = Child(m_ListRecipes->transform(), kItemPrefix + std::to_string(i + 1));
    GameOrderData& order = list[static_cast<size_t>(i)];
    // An order that is not started has no clock to follow.
    if (!itemT || order.startTime <= 0) continue;
    const State state = StateOf(order);
    if (i != curIndex) {
      // The other items' marks follow the clock too, so a dish that is done never still shows as waiting.
      if (Shown(itemT, "Wait") != (state == State::Cooking)) ItemState(itemT->gameObject(), order, false);
      continue;
    }
    engine::Transform* body = Body();
    if (state == State::Cooking) {
      const GameOrder* row = GameOrderManager::Instance()->GetGameOrder(order.uid);
      const int left = order_cooking::SecondsLeft(order, order_cooking::CookTime(order, row), Now());
      SetTextAt(body, "MakeTime/Box/Text", Utils::FormatTime(left));
      RefreshLayout(Child(body, "MakeTime/Box"));
      ShowSpeedUpPrice(left, false);
    } else {
      SetTextAt(body, "MakeTime/Box/Text", "00:00");
      RefreshLayout(Child(body, "MakeTime/Box"));
      // Makes the change to cooked happen once. Without the flag each later tick would redraw the
      // pane and play the button clips again. It is saved, so a reopened panel does not repeat the
      // step.
      if (!order.makeFinished) {
        SetDetail();
        ItemState(itemT->gameObject(), order, true);
        order.makeFinished = true;
        DataGameOrder::Instance()->Save();
        GameEvent::ORDER_REDPOINT.Broadcast();
      }
    }
  }
}

// Points at the claim button until the lesson quest has been rewarded; after that the call does
// nothing.
void UIOrderLogic::ShowGuideArrowOnClaim() {
  if (!Alive() || ports::Use<Quests>().IsQuestRewarded(kLessonQuest)) return;
  const engine::Vector3 centre = CentreIn(transform(), m_BtnReward ? m_BtnReward->transform() : nullptr);
  // An arrow from an earlier call is removed first, so repeated calls do not pile them up.
  HideGuideArrow();
  ShowGuideArrow({centre.x, centre.y + 60, 0}, transform(), 180);
}

// ---- the recipes and ingredients tabs -----------------------------------------------------------------------------

void UIOrderLogic::InitRecipes(bool isOpen) {
  engine::Transform* content = Child(m_ContentRecipes ? m_ContentRecipes->transform() : nullptr, "ContentOrder/Content");
  if (!content) return;
  // Built when the tab is first used and kept until the panel closes.
  if (!orderRecipesPool) {
    if (engine::GameObject* model = CopyTemplate(kRecipeTemplate, transform())) {
      model->SetActive(false);
      orderRecipesPool = std::make_unique<SceneObjectPool>(model, transform(), 10);
    }
  }
  if (!orderRecipesPool) return;
  // Emptied for opening too, so a second opening does not list the recipes twice.
  for (int i = content->childCount() - 1; i >= 0; --i) orderRecipesPool->PushObject(content->GetChild(i));
  if (!isOpen) return;
  const int cap = LevelManager::Instance()->GetCurrentMaxLevel();
  for (const GameOrder& recipe : GameOrderManager::Instance()->GetOrderList()) {
    // Stops at the first recipe above the level cap, which relies on the list being in rising
    // order of unLockLevel.
    if (recipe.unLockLevel > cap) break;
    engine::GameObject* item = orderRecipesPool->GetObject();
    if (!item) break;
    item->SetActive(true);
    item->SetName(recipe.id);
    item->transform()->SetParent(content, false);
    item->transform()->SetLocalScale(engine::Vector3::one());
    if (auto* rect = item->transformAs<engine::RectTransform>()) rect->SetSizeDelta({200, 200});
    SetImageIcon(*this, item->transform(), recipe.id, "Image");
    // Going by its use here, isLock true marks an available recipe: its text is empty and its
    // picture in colour. With false the needed level is shown and the picture is grey.
    SetTextAt(item->transform(), "Text", recipe.isLock ? std::string() : "Level" + std::to_string(recipe.unLockLevel));
    Grey(At<engine::Image>(item->transform(), "Image"), !recipe.isLock);
  }
  if (auto* scroll = At<engine::ScrollRect>(m_ContentRecipes->transform(), "ContentOrder")) {
    RefreshLayout(content);
    // 1 is the top of the list; the layout comes first so the content has its full height.
    scroll->SetVerticalNormalizedPosition(1);
  }
}

void UIOrderLogic::InitIngredient(bool isOpen) {
  engine::Transform* content =
      Child(m_ContentIngredient ? m_ContentIngredient->transform() : nullptr, "ContentOrder/ListRecipes1");
  if (!content) return;
  if (!orderIngredientPool) {
    if (engine::GameObject* model = CopyTemplate(kIngredientTemplate, transform())) {
      model->SetActive(false);
      orderIngredientPool = std::make_unique<SceneObjectPool>(model, transform(), 10);
    }
  }
  if (!orderIngredientPool) return;
  // The old items go back in both cases; with false nothing more happens.
  for (int i = content->childCount() - 1; i >= 0; --i) orderIngredientPool->PushObject(content->GetChild(i));
  if (!isOpen) return;
  const std::vector<std::string> recover = PiecesReproductionManager::Instance()->GetOrderPriceRecover();
  // A copy: selling changes the stock while the items are being tapped.
  const std::vector<std::pair<std::string, int>> stock(DataUser::Instance()->GetOrderPricesList().begin(),
                                                       DataUser::Instance()->GetOrderPricesList().end());
  for (const auto& [id, units] : stock) {
    // An ingredient used up may still be listed with 0 units and gets no item.
    if (units < 1) continue;
    engine::GameObject* item = orderIngredientPool->GetObject();
    if (!item) break;
    item->SetActive(true);
    item->SetName(id);
    item->transform()->SetParent(content, false);
    item->transform()->SetLocalScale(engine::Vector3::one());
    if (auto* rect = item->transformAs<engine::RectTransform>()) rect->SetSizeDelta({200, 200});
    auto* image = At<engine::Image>(item->transform(), "Image");
    SetImageIcon(*this, item->transform(), id, "Image");
    // A pooled item may still be grey from another ingredient.
    Grey(image, false);
    SetTextAt(item->transform(), "name/Text", std::to_string(units));
    Show(item->transform(), "RedPoint", false);
    auto* button = item->GetComponent<engine::Button>();
    // A reused button could still hold the listener of its former ingredient and sell that one
    // instead.
    if (button) button->onClick().RemoveAllListeners();
    // Ingredients outside this list stay in colour and without a listener, so tapping them sells
    // nothing.
    if (std::find(recover.begin(), recover.end(), id) == recover.end()) continue;
    Grey(image, true);
    Show(item->transform(), "RedPoint", true);
    if (!button) continue;
    engine::Ref<UIOrderLogic> self(this);
    engine::Ref<engine::Transform> tapped(item->transform());
    button->onClick().AddListener(
        [self, tapped, id = id] {
          UIOrderLogic* v = self.get();
          if (!v || !v->Alive()) return;
          v->SellIngredient(id, CentreIn(v->transform(), tapped.get()));
        },
        this);
  }
  // Dividing as double keeps the remainder for ceil. If a row had 4 columns, 13 ingredients would
  // give 3.25 and so 4 rows, from which point the content is resized.
  const int rows = static_cast<int>(std::ceil(static_cast<double>(stock.size()) / kIngredientColumns));
  if (rows >= 4) {
    if (auto* rect = content->gameObject()->transformAs<engine::RectTransform>()) {
      const float height = static_cast<float>(rows) * kIngredientRowHeight;
      rect->SetSizeDelta({rect->sizeDelta().x, height});
      rect->SetLocalPosition({0, -height / 2, 0});
    }
  }
}

// Sells all units of one ingredient and redraws the tab. Returns false, with nothing changed, when
// it is not held or not on the list for sale.
bool UIOrderLogic::SellIngredient(const std::string& id, engine::Vector3 from) {
  const std::vector<std::string> recover = PiecesReproductionManager::Instance()->GetOrderPriceRecover();
  const int units = Held(id);
  // Checked again at the tap, because stock and list may have changed since the item was drawn.
  if (units < 1 || std::find(recover.begin(), recover.end(), id) == recover.end()) {
    engine::Log::Warning("UIOrder: " + id + " is in season or not held; it is not sold here");
    return false;
  }
  // The number held is also the coin amount, so 3 units give 3. It was read above, before the
  // ingredient is removed.
  GameManager::PlayCurrencyAnimate(Define::Currency::COIN, units, from, Define::CurrencyChangeType::ORDER, id);
  DataUser::Instance()->RemoveOrderPrice(id);
  InitIngredient(false);
  InitIngredient(true);
  return true;
}

void UIOrderLogic::ProcessRecoverOrder() {
  const std::vector<std::string> recover = PiecesReproductionManager::Instance()->GetOrderPriceRecover();
  if (recover.empty()) return;
  DataGameOrder* book = DataGameOrder::Instance();
  // Collected first and replaced after the loop, since replacing orders changes the list being
  // walked. Orders already started are left alone.
  std::vector<std::string> characters;
  for (const GameOrderData& o : book->GetOrderList())
    if (o.startTime <= 0 && book->IsExistCharacterUselessById(o.characterId)) characters.push_back(o.characterId);
  if (!characters.empty()) GameOrderManager::Instance()->ForceUpdateOrderList(std::move(characters));
}

// ---- cook, speed up, claim ------------------------------------------------------------------------------------------

bool UIOrderLogic::MakeOrder(const GameOrder* g) {
  // There is no current order when the list is empty.
  if (!g) return false;
  DataGameOrder* book = DataGameOrder::Instance();
  GameOrderData* o = book->GetOrder(g->id);
  if (!o) {
    engine::Log::Warning("UIOrder: " + g->id + " is not an open order; nothing is cooked");
    return false;
  }
  // A copy, because the calls below may change the list and leave o pointing at nothing valid.
  const std::string character = o->characterId;
  // One character cooks one dish at a time. The order itself is in this list too, so pressing
  // again on a started one also ends here.
  for (const GameOrderData& other : book->GetOrderList())
    if (other.characterId == character && other.startTime > 0) {
      engine::Log::Info("character " + character + " is cooking an order and cannot start another");
      return false;
    }
  // All prices are checked before anything is taken, so a refused order leaves the stock whole.
  // Needing 5 with 3 held records 2 as missing.
  engine::OrderedMap<std::string, int> missing;
  for (const auto& [id, amount] : g->prices) {
    const int held = Held(id);
    if (amount > held) {
      missing[id] = amount - held;
      engine::Log::Info("not enough to cook the order: " + id + " cur:" + std::to_string(held) + " need:" + std::to_string(amount));
    }
  }
  if (!missing.empty()) {
    if (ports::Use<Quests>().IsQuestRewarded(kLessonQuest)) {
      engine::Ref<UIOrderLogic> self(this);
      // Buying only refreshes the panel; cooking starts with another press of the button.
      std::function<void()> bought = [self] {
        UIOrderLogic* v = self.get();
        if (!v || !v->Alive()) return;
        v->Rebuild();
        GameEvent::ORDER_REDPOINT.Broadcast();
      };
      UIManager::Instance()->Open<UIBuyIngredientsLogic>(g->id, missing, std::move(bought));
    } else {
      // Until the lesson quest is rewarded the player is led to the plant on the board instead of
      // being offered a purchase.
      PieceManager::Instance()->CameraQuickGo(kLessonPlant);
      OnClose();
    }
    return false;
  }
  // The flights copy the slot pictures, so they start while the pane still shows the order as
  // waiting.
  PlayFlights(*g);
  const int cookTime = order_cooking::StartCookTime(g->delay, ports::Use<Festival>().OrderDelayModifier());
  // The order is started before the stock goes down, so whoever reacts to the stock change already
  // finds it cooking.
  book->MakeOrder(g->id, cookTime, Now());
  for (const auto& [id, amount] : g->prices) DataUser::Instance()->UpdateOrderPrices(id, -amount, false);
  GameEvent::ORDER_COOKING_STARTED.Broadcast(character);
  if (!Alive()) return true;  // a listener of the stock change closed the panel
  Rebuild();
  UpdateOrderListState();
  const std::vector<DataGameOrder::FoodItem> short_ = book->GetOrderCantMake();
  if (!short_.empty() && short_.front().count > 0) {
    engine::Log::Info("order started, event sent");
    GameEvent::ORDER_OFFER_CONDITION.Broadcast();
  }
  GameEvent::ORDER_REDPOINT.Broadcast();
  LevelManager* levels = LevelManager::Instance();
  TAEvent::SendEvent("order_make", {{"piece_id", AnalyticsValue(g->id)},
                                    {"user_level", AnalyticsValue(levels ? levels->GetUserLevel() : 0)},
                                    {"user_island", AnalyticsValue(DataMap::Instance()->GetClearedAreaCount())}});
  SetDetail();
  return true;
}

// Only for show: copies of the ingredient pictures fly from their slots to the dish, and a cooking
// effect plays there. It changes neither stock nor order.
void UIOrderLogic::PlayFlights(const GameOrder& row) {
  engine::Transform* root = transform();
  engine::Transform* body = Body();
  engine::Transform* dish = Child(body, "Foods/Img/Icon");
  if (!root || !dish) return;
  // Kept in the panel's own space, 33 units below the dish icon, and turned into a world position
  // where it is used.
  const engine::Vector3 target = root->InverseTransformPoint(dish->position()) + engine::Vector3{0, -33, 0};
  engine::Transform* layer = GetLayer(static_cast<int>(CoreUILayer::Effect));
  const int count = std::min(kSlots, static_cast<int>(row.prices.size()));
  for (int d = 1; d <= count; ++d) {
    engine::Transform* img = Child(body, kSlotPrefix + std::to_string(d) + "/Img");
    if (!img || !layer) continue;
    // A copy on the effect layer flies, so the slot's own picture stays free for redrawing.
    engine::GameObject* clone = engine::GameObject::Instantiate(img->gameObject(), layer);
    clone->SetName(kFlightName);
    engine::Transform* t = clone->transform();
    // The flight is drawn in the panel's space, from the slot to the dish.
    const engine::Vector3 start = root->InverseTransformPoint(img->position());
    t->SetPosition(root->TransformPoint(start));
    t->SetLocalScale(engine::Vector3::one());
    // Growing for 0.7 s and shrinking for 0.3 s adds up to the 1 s of the path.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(t, 2.5f, 0.7f).SetEase(engine::Ease::InOutSine))
        .Append(engine::Tweens::Scale(t, 1.0f, 0.3f).SetEase(engine::Ease::InOutSine));
    // Halfway between the two and 100 higher, which bends the path into an arc: from (0, 0) to
    // (200, 100) it passes through (100, 150).
    const engine::Vector3 middle = start + (target - start) * 0.5f + engine::Vector3{0, 100, 0};
    engine::Ref<engine::GameObject> flying(clone);
    engine::Tweens::Path(t, {root->TransformPoint(middle), root->TransformPoint(target)}, 1.0f,
                         engine::PathType::CatmullRom, engine::PathMode::TopDown2D, 10)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([flying] {
          // The copy has no other owner, so it is destroyed at the end of its flight.
          if (engine::GameObject* g = flying.get()) engine::Object::Destroy(g);
        });
  }
  engine::Ref<UIOrderLogic> self(this);
  // Timed after the flights begin. The target becomes a world position only when the effect plays,
  // so it suits wherever the panel is then.
  AddTimer(kCookEffectDelay, [self, target](int) {
    UIOrderLogic* v = self.get();
    if (!v || !v->Alive()) return;
    engine::Transform* effects = v->GetLayer(static_cast<int>(CoreUILayer::Effect));
    engine::Contained("the cooking effect", [&] {
      EffectPool::Instance()->PlayEffect("effects_makefoodgx", v->transform()->TransformPoint(target), effects,
                                         false, 3);
    });
  });
}

// Finishes the cooking early. With no time left it goes straight to the arrow; a price below 1
// completes at once; otherwise a confirmation panel decides and calls back. Too few crystals lead
// to the shop.
void UIOrderLogic::ClearCD(const GameOrder* g) {
  if (!g) return;
  DataGameOrder* book = DataGameOrder::Instance();
  GameOrderData* o = book->GetOrder(g->id);
  const int now = Now();
  // An order that is not open or not started counts as 0 seconds left.
  const int left = o && o->startTime > 0 ? time_left::Left(o->startTime, order_cooking::CookTime(*o, g), now) : 0;
  if (left > 0) {
    const int price = ConstantsManager::Instance()->CalBaseHourKillCdNeedDiamond(left);
    // Copied because the callback may run long after this call has returned.
    const std::string id = g->id;
    if (DataUser::Instance()->GetUserCrystal() < price) {
      UIManager* panels = UIManager::Instance();
      engine::Log::Info("not enough diamonds to finish the cooking, needs " + std::to_string(price));
      // The shop takes over the screen; while it is not in the game the player stays with the order.
      if (panels->OpenUI(ModuleEnum::UIGemShopLogic, {std::any(kGemShopEntry)}) ||
          panels->IsExistAndOpenedUI(ModuleEnum::UIGemShopLogic))
        OnClose();
      return;
    }
    // The order book holds the result: a speed-up paid for completes the order even when this panel has gone
    // meanwhile; only the panel's own refresh depends on it being open.
    auto finish = [id, left](UIOrderLogic* v) {
      DataGameOrder::Instance()->ClearMakeTime(id, left);
      if (v && v->Alive()) {
        v->SetDetail();
        v->UpdateOrderListState();
      }
      GameEvent::ORDER_REDPOINT.Broadcast();
    };
    if (price < 1) {
      // Nothing to pay, so no confirmation is asked.
      finish(this);
    } else {
      engine::Ref<UIOrderLogic> self(this);
      // The ref may give null by then; finish still completes the order and skips only the redraw.
      std::function<void()> done = [self, finish] { finish(self.get()); };
      UIPiece* opener = nullptr;
      UIManager* panels = UIManager::Instance();
      // As with the shop, a panel that is already open is not an error.
      if (!panels->Open<UICompleteNowLogic>(left, std::move(done), false, opener) &&
          !panels->IsExistAndOpenedUI(ModuleEnum::UICompleteNowLogic))
        engine::Log::Error("UIOrder: no speed-up panel for " + id + " with " + std::to_string(left) +
                           " s left; nothing is paid");
    }
  }
  if (Alive()) ShowGuideArrowOnClaim();
}

// Announces that the selected dish is served; the event's listeners do the rest. The order is
// looked up afresh and must be started and cooked, since the button's look alone does not prove
// that.
bool UIOrderLogic::ReceiveReward() {
  if (!curGameOrder) return false;
  GameOrderData* o = DataGameOrder::Instance()->GetOrder(curGameOrder->id);
  if (!o || o->startTime <= 0) return false;
  if (StateOf(*o) != State::Cooked) return false;
  // Copied before the event, because a listener may remove the order from the list.
  const std::string character = o->characterId;
  GameEvent::CREATE_FOOD_ORDER.Broadcast(character);
  return true;
}

// ---- registration ---------------------------------------------------------------------------------------------------

void order_panels::RegisterPanels() {
  // The template needs the component type and the UI manager needs the factory, so both are
  // registered before the panel can be opened by name.
  engine::Templates::RegisterComponent<UIOrderLogic>("UIOrderLogic");
  UIModules::Register("UIOrderLogic", &UIOrderLogic::Create, std::string());
}
