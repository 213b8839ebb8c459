/*
 * Runs the panels around orders and progress: celebrations for a new character and new dishes, the
 * purchase of ingredients an order lacks, and the max level tip. Create stores the opener's
 * arguments on the new panel, OnCreate fills the view from them, and OnClick carries out the one
 * action. Both celebrations keep isClick false until a timer raises it and drop it at the first
 * accepted press, so the out animation, whose end finishes the panel, starts only once. The
 * purchase panel instead hands its result to the opener's callback after paying.
 * RegisterOrderPanels makes the panels known to the template and module registries.
 */
#include "game/pieceviews/panels/UIOrderPanels.h"

#include <any>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/assets/Template.h"
#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/templates/EngineTemplates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "game/board/DataMap.h"
#include "game/board/PieceConfigs.h"
#include "game/board/PieceManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/scene/Extension.h"
#include "game/panels/EffectPool.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/pieceviews/panels/PiecePanels.h"
#include "game/pieceviews/UICharacter.h"
#include "game/ports/Board.h"
#include "game/ports/Codex.h"
#include "game/ports/Orders.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/services/ads/ADManager.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"
#include "game/pieceviews/ViewParts.h"

namespace {

using view_parts::kFireworks;
// Particles and lifted parts share this layer, so their sorting orders can be compared with each
// other.
constexpr const char* kCelebrationLayer = "UI2";

using view_parts::StartFireworks;

// Returns null when the root, the path or the component is absent, so callers test the result and
// leave that part of the view alone.
template <class T>
T* ChildAs(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

void ShowPart(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

// Celebrations draw their particles over the panel and lift named parts above them, by the panel's place among
// its siblings.
void SortCelebration(engine::Transform* panel, const std::vector<std::pair<const char*, int>>& lifted) {
  // The order follows the sibling index, so a later sibling draws over an earlier one: at index 3
  // the particles get 4004 and a part lifted by 1 gets 4005. A part listed with 0 shares the
  // particles' order.
  const int base = panel->GetSiblingIndex() + 4001;
  // The argument true takes in inactive children too, so effects that are switched on later are
  // already sorted.
  for (engine::ParticleSystem* particles : panel->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles->sortingLayerName = kCelebrationLayer;
    particles->sortingOrder = base;
  }
  for (const auto& [path, above] : lifted) {
    engine::Transform* part = panel->Find(path);
    if (!part) continue;
    auto* canvas = part->gameObject()->GetOrAddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(kCelebrationLayer);
    canvas->SetSortingOrder(base + above);
  }
}

// Guarantees that done is run even when the child or its animator is absent: it then runs at once.
// Panels close from this callback, so dropping that branch could leave one open for good.
void PlayOn(engine::Transform* panel, const char* child, const char* state, std::function<void()> done = nullptr) {
  engine::Transform* t = panel->Find(child);
  auto* animator = t ? t->gameObject()->GetComponent<engine::Animator>() : nullptr;
  if (animator) Extension::Play(animator, state, std::move(done));
  else if (done) done();
}

// Gives 0 while there is no LevelManager.
int PlayerLevel() {
  LevelManager* levels = LevelManager::Instance();
  return levels ? levels->GetUserLevel() : 0;
}

void SetSprite(engine::Image* image, const std::string& obid) {
  if (image) image->SetSprite(SpritesManager::Instance()->GetSpriteById(obid));
}

}  // namespace

// ---- character unlocked -----------------------------------------------------------------------------------------

UICharacterUnlockedLogic* UICharacterUnlockedLogic::Create(std::string obid) {
  auto* ui = CreateUI<UICharacterUnlockedLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
  if (!ui) return nullptr;
  // The id is assigned after CreateUI has returned, so code that reads it belongs in OnCreate or
  // later, not in a constructor or anything else CreateUI runs.
  ui->obid = std::move(obid);
  return ui;
}

void UICharacterUnlockedLogic::OnStart() {
  OpenAnimation();
  completeQuestId = UICharacter::CharacterQuest(obid);
  // All rows start hidden and the loop below shows those that are paid. A quest that is not at
  // GoalReached, such as one already claimed, therefore shows no reward at all.
  for (engine::RectTransform* row : {m_CoinGo.get(), m_ExpGo.get(), m_DiamondGo.get()}) ShowPart(row, false);
  // Only a quest this panel can still claim shows what it pays.
  Quests& quests = ports::Use<Quests>();
  if (quests.StateOf(completeQuestId) == QuestState::GoalReached) {
    // Each entry writes its row's text afresh, so two entries of one currency would show the last
    // amount, not their sum. Currencies without a row are passed over.
    for (const auto& [currency, amount] : quests.QuestRewards(completeQuestId)) {
      const std::string figure = std::to_string(amount);
      switch (currency) {
        case Define::Currency::CRYSTAL:
          ShowPart(m_DiamondGo.get(), true);
          if (m_DiamondNum) m_DiamondNum->SetText(figure);
          break;
        case Define::Currency::EXP:
          ShowPart(m_ExpGo.get(), true);
          if (m_ExpNum) m_ExpNum->SetText(figure);
          break;
        case Define::Currency::COIN:
          ShowPart(m_CoinGo.get(), true);
          if (m_CoinNum) m_CoinNum->SetText(figure);
          break;
        default: break;
      }
    }
  }
  // Rows have just been switched on or off, so the box is laid out again now and not with the old
  // row sizes.
  if (m_Box) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(m_Box.get());
}

void UICharacterUnlockedLogic::OnCreate() {
  StartFireworks(transform());
  SortCelebration(transform(), {{"effects_UIcharunlocked/center/jiangpin", 1},
                                {"effects_UIcharunlocked/under/Taptocontinue/zt", 1},
                                {"effects_UIcharunlocked/under/Taptocontinue/glow", 0}});
  if (engine::Image* portrait = m_image1.get()) portrait->SetSprite(SpritesManager::Instance()->GetPortraitById(obid));
  if (m_Text) m_Text->SetText(GameManager::GetTranslation("piece.name." + obid));
  // Presses are ignored until the timer fires after kClickGuard, so a tap meant for the screen
  // before cannot dismiss the celebration unseen.
  isClick = false;
  // The timer can outlive the panel, so the callback holds a Ref and tests it instead of capturing
  // this. The animation callbacks follow the same rule.
  engine::Ref<UICharacterUnlockedLogic> self(this);
  AddTimer(kClickGuard, [self](int) {
    if (UICharacterUnlockedLogic* v = self.get()) v->isClick = true;
  });
  ADManager::Instance()->ShowInsertAD("UnlockCharacter", [] {});
}

void UICharacterUnlockedLogic::OnClick(const std::string& name) {
  if (name != "ContinueBtn" || !isClick) return;
  isClick = false;  // the first press claims; the out animation runs until the panel closes
  // Worked out again from obid, so the claim does not depend on what OnStart stored earlier.
  completeQuestId = UICharacter::CharacterQuest(obid);
  // The result is not looked at: a quest with nothing to claim still lets the panel play out and
  // close.
  CompleteTask();
  engine::Ref<UICharacterUnlockedLogic> self(this);
  PlayOn(transform(), "effects_UIcharunlocked", "effects_UIcharunlocked_out", [self] {
    if (UICharacterUnlockedLogic* v = self.get()) v->CompleteAction();
  });
  // Runs beside the main animation without a callback, so only the main one decides when the panel
  // completes.
  PlayOn(transform(), "UIBgDecoration", "UIbgDecoration_out");
  if (auto* group = ChildAs<engine::CanvasGroup>(transform(), "effects_UIcharunlocked/under/reward"))
    group->SetAlpha(0.2f);
}

// Claims first and then animates what the claim returned, so the amounts flown are those of the
// claim and not the figures read for the rows in OnStart. Returns false, with no animation, when
// the quest has nothing to claim.
bool UICharacterUnlockedLogic::CompleteTask() {
  const std::optional<Quests::QuestRewardList> paid = ports::Use<Quests>().ClaimQuest(completeQuestId);
  if (!paid) {
    engine::Log::Info("UICharacterUnlocked: " + completeQuestId + " is not waiting for its reward; nothing is paid");
    return false;
  }
  for (const auto& [currency, amount] : *paid) {
    switch (currency) {
      case Define::Currency::CRYSTAL:
      case Define::Currency::COIN:
        GameManager::PlayCurrencyAnimate(currency, amount, {}, Define::CurrencyChangeType::QUEST);
        break;
      case Define::Currency::EXP: GameManager::PlayExpAnimate({}, amount, true); break;
      default: break;
    }
  }
  return true;
}

// ---- buy ingredients --------------------------------------------------------------------------------------------

UIBuyIngredientsLogic* UIBuyIngredientsLogic::Create(std::string orderId, Missing needPlantCount,
                                                     std::function<void()> callback) {
  auto* ui = CreateUI<UIBuyIngredientsLogic>(kTemplate, static_cast<int>(CoreUILayer::Effect));
  if (!ui) return nullptr;
  ui->orderId = std::move(orderId);
  ui->needPlantCount = std::move(needPlantCount);
  ui->callback = std::move(callback);
  return ui;
}

// Sums count times unit price: 2 of a piece at 3 and 1 of a piece at 5 make 11. A single unknown
// or unpriced piece makes the whole result empty, so an order is never offered at a partial price.
// An empty list gives 0, which is a valid price.
std::optional<int> UIBuyIngredientsLogic::PriceOf(const Missing& needPlantCount) {
  int total = 0;
  for (const auto& [id, count] : needPlantCount) {
    const PieceConfig* piece = PieceManager::Instance()->GetPieceById(id);
    if (!piece || piece->exchangePrice.empty()) return std::nullopt;
    // Only the first entry of exchangePrice counts, and its key is not checked.
    total += count * piece->exchangePrice.begin()->second;
  }
  return total;
}

void UIBuyIngredientsLogic::OnCreate() {
  slots_.clear();
  engine::Transform* box = m_Box ? m_Box->transform() : nullptr;
  // The template's own slots are hidden and collected in order; the loop below switches on as many
  // as it needs.
  for (engine::Button* slot : {m_IngredientItem1.get(), m_IngredientItem2.get(), m_IngredientItem3.get()})
    if (slot) {
      slot->gameObject()->SetActive(false);
      slots_.emplace_back(slot->gameObject());
    }
  size_t used = 0;
  for (const auto& [id, count] : needPlantCount) {
    // Past the template's slots, a copy of the first one.
    if (used == slots_.size()) {
      // Without a slot to copy or a box to put it in, the remaining ingredients are not drawn. The
      // price further down still covers them, as it is taken from needPlantCount.
      if (slots_.empty() || !box) break;
      engine::GameObject* first = slots_.front().get();
      if (!first) break;
      // With three template slots, the fourth ingredient gets a copy named "IngredientItem4". The
      // first slot is already filled by then, so the copy starts with its picture and count, and
      // the lines below replace them.
      engine::GameObject* copy = engine::GameObject::Instantiate(first, box);
      copy->SetName("IngredientItem" + std::to_string(used + 1));
      slots_.emplace_back(copy);
    }
    engine::GameObject* slot = slots_[used++].get();
    if (!slot) continue;
    slot->SetActive(true);
    if (auto* image = ChildAs<engine::Image>(slot->transform(), "Image")) {
      SetSprite(image, id);
      // The row holds the offset and scale that fit this icon into its slot; without one the image
      // keeps the placement it has.
      if (const IconObject* row = IconsManager::Instance()->GetIconObject(id)) {
        image->transform()->SetLocalPosition({row->X, row->Y, 0});
        image->transform()->SetLocalScale({row->Scale, row->Scale, 1});
      }
    }
    if (auto* text = ChildAs<engine::Text>(slot->transform(), "name/Text")) text->SetText(std::to_string(count));
  }
  // Keeps just the slots in use. The template's spare ones stay in the scene, hidden.
  slots_.resize(used);
  const std::optional<int> price = PriceOf(needPlantCount);
  // Kept apart from totalPrice because 0 can be a real price, while an unpriced order also stores
  // 0 and must not be sold for it.
  priced = price.has_value();
  totalPrice = price.value_or(0);
  if (!priced) engine::Log::Error("UIBuyIngredients: an ingredient of " + orderId + " has no exchange price");
  if (m_NeedDiamond) m_NeedDiamond->SetText(priced ? std::to_string(totalPrice) : std::string("-"));
  if (auto* rect = gameObject()->transformAs<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// The press ends in one of three ways: nothing is bought because there is no price, the crystal
// shop opens if it is registered, or the purchase goes through. The panel closes after each, so
// the callback runs only for a completed purchase.
void UIBuyIngredientsLogic::OnClick(const std::string& name) {
  if (name != "BuyBtn") return;
  DataUser* user = DataUser::Instance();
  if (!priced) {
    engine::Log::Warning("UIBuyIngredients: " + orderId + " cannot be priced; nothing is bought");
  } else if (user->GetUserCrystal() < totalPrice) {
    if (UIManager::Instance()->moduleTypeList.count(ModuleEnum::UIGemShopLogic))
      UIManager::Instance()->OpenUI(ModuleEnum::UIGemShopLogic, {std::any(kGemShopEntry)});
    else
      engine::Log::Info("UIBuyIngredients: the crystal shop is not in the game yet");
  } else {
    const DataUserSave& s = user->GetDataUser();
    GameManager* game = GameManager::Instance();
    const int busy = game->GetWorkerWithWorking();
    // Broadcast before the crystals are taken, so listeners get the state at the moment of buying.
    // Workers are split into idle and busy: with 4 in all and 1 busy, it sends 3 and 1.
    GameEvent::WORKER_RUBY_TIMING_EVENT.Broadcast(WorkerRubyTiming{
        "main", s.curEnergy, s.worker - busy, busy, static_cast<int>(game->GetRemainTimeWithWorking()),
        ports::Use<Codex>().RedWorkerEntries(), static_cast<int>(ports::Use<Board>().RedWorkersRemainTime())});
    for (const auto& [id, count] : needPlantCount) user->UpdateOrderPrices(id, count, false);
    user->UpdateCrystal(-totalPrice, false, Define::CurrencyChangeType::EXCHANGE, orderId, "");
    // Moved out and cleared before it is called, so a press or close triggered from inside the
    // callback finds nothing left to run. The explicit nullptr is needed because a moved-from
    // std::function is left in an unspecified state.
    std::function<void()> done = std::move(callback);
    callback = nullptr;
    if (done) done();
  }
  OnClose();
}

// ---- new recipe ---------------------------------------------------------------------------------------------------

UINewRecipeUnlockedLogic* UINewRecipeUnlockedLogic::Create() {
  return CreateUI<UINewRecipeUnlockedLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
}

// Returns the dishes that first get a weight above 0 in the newly unlocked level, in that row's
// order. If level 5 weighs X 10, Y 5 and Z 0, and level 3 already weighs X, the result is Y alone.
// No row gives an empty list.
std::vector<std::string> UINewRecipeUnlockedLogic::NewDishes() {
  std::vector<std::string> dishes;
  LevelManager* levels = LevelManager::Instance();
  const LevelConfig* row = levels ? levels->GetOrderNewUnlock() : nullptr;
  if (!row) return dishes;
  // A level row also weighs the dishes of the levels before it, which are no news.
  auto weighedBefore = [&](const std::string& dish) {
    for (const LevelConfig& earlier : levels->levelConfig()) {
      // Skips the row itself as well as later ones; comparing with the row itself would make every
      // dish look old.
      if (earlier.level >= row->level) continue;
      for (const auto& [id, weight] : earlier.orderWeight)
        if (id == dish && weight > 0) return true;
    }
    return false;
  };
  for (const auto& [dish, weight] : row->orderWeight)
    if (weight > 0 && !weighedBefore(dish)) dishes.push_back(dish);
  return dishes;
}

// Joins the ingredients, with a figure only above one unit: two of one and one of another read "2
// x First + Second". Without ingredients it logs an error and returns an empty label.
std::string UINewRecipeUnlockedLogic::DishLabel(const std::string& dish) {
  // A dish has no name of its own: its card says what it is cooked from.
  std::string label;
  for (const auto& [produce, units] : ports::Use<Orders>().DishIngredients(dish)) {
    if (!label.empty()) label += " + ";
    if (units > 1) label += std::to_string(units) + " x ";
    label += PieceManager::Instance()->GetPieceNameById(produce);
  }
  if (label.empty()) engine::Log::Error("UINewRecipeUnlocked: dish \"" + dish + "\" has no ingredients to name it by");
  return label;
}

void UINewRecipeUnlockedLogic::OnCreate() {
  StartFireworks(transform());
  SortCelebration(transform(), {{"effects_UInewrecipe/center/newrecipe", 1},
                                {"effects_UInewrecipe/under/Taptocontinue/zt", 1},
                                {"effects_UInewrecipe/under/Taptocontinue/glow", 0}});
  isClick = false;
  engine::Ref<UINewRecipeUnlockedLogic> self(this);
  AddTimer(kClickGuard, [self](int) {
    if (UINewRecipeUnlockedLogic* v = self.get()) v->isClick = true;
  });
  ADManager::Instance()->ShowInsertAD("UnlockOrder", [] {});
  const std::vector<std::string> dishes = NewDishes();
  // Sent before the list is checked, so the event goes out even when the panel then closes for
  // want of new dishes.
  TAEvent::SendEvent("insert_ad", {{"user_level", AnalyticsValue(PlayerLevel())},
                                   {"user_island", AnalyticsValue(DataMap::Instance()->GetClearedAreaCount())},
                                   {"show", AnalyticsValue(1)},
                                   {"insert_type", AnalyticsValue(std::string("UnlockOrder"))}});
  // The return matters as much as the close: the code below reads dishes[0].
  if (dishes.empty()) {
    OnClose();
    return;
  }
  ShowPart(m_1.get(), false);
  ShowPart(m_2.get(), false);
  auto fill = [](engine::RectTransform* slot, const char* image, const std::string& dish) {
    if (!slot) return;
    ShowPart(slot, true);
    SetSprite(ChildAs<engine::Image>(slot->transform(), image), dish);
    if (auto* name = ChildAs<engine::Text>(slot->transform(), "name/Text"))
      name->SetText(DishLabel(dish));
  };
  // The panel has two slots, so a third new dish and those after it are not shown.
  fill(m_1.get(), "jiangpin1/image", dishes[0]);
  if (dishes.size() == 1) {
    // Only x is reset; the height set in the template is kept. The second slot stays hidden from
    // above.
    if (m_1) m_1->SetAnchoredPosition({0, m_1->anchoredPosition().y});  // one dish stands in the middle
  } else {
    fill(m_2.get(), "jiangpin2/image", dishes[1]);
  }
}

void UINewRecipeUnlockedLogic::OnClick(const std::string& name) {
  // Nothing is claimed here, unlike the character panel: the press just plays the out animation,
  // and its end closes the panel.
  if (name != "ContinueBtn" || !isClick) return;
  isClick = false;
  PlayOn(transform(), "UIBgDecoration", "UIbgDecoration_out");
  engine::Ref<UINewRecipeUnlockedLogic> self(this);
  PlayOn(transform(), "effects_UInewrecipe", "effects_UInewrecipe_out", [self] {
    if (UINewRecipeUnlockedLogic* v = self.get()) v->OnClose();
  });
}

// ---- max level tip ------------------------------------------------------------------------------------------------

UIMaxLevelTipLogic* UIMaxLevelTipLogic::Create() {
  return CreateUI<UIMaxLevelTipLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
}

namespace pieceview_panels {

// Each panel is registered twice under its class name: the component for templates and Create for
// the module system. A panel added to this group needs both calls.
void RegisterOrderPanels() {
  engine::Templates::RegisterComponent<UICharacterUnlockedLogic>("UICharacterUnlockedLogic");
  UIModules::Register("UICharacterUnlockedLogic", &UICharacterUnlockedLogic::Create);
  engine::Templates::RegisterComponent<UIBuyIngredientsLogic>("UIBuyIngredientsLogic");
  UIModules::Register("UIBuyIngredientsLogic", &UIBuyIngredientsLogic::Create);
  engine::Templates::RegisterComponent<UINewRecipeUnlockedLogic>("UINewRecipeUnlockedLogic");
  UIModules::Register("UINewRecipeUnlockedLogic", &UINewRecipeUnlockedLogic::Create);
  engine::Templates::RegisterComponent<UIMaxLevelTipLogic>("UIMaxLevelTipLogic");
  UIModules::Register("UIMaxLevelTipLogic", &UIMaxLevelTipLogic::Create);
}

}  // namespace pieceview_panels
