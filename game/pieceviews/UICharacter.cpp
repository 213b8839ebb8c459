/*
 * Turns the order book's state into a character's look and behaviour on the board. Init and the
 * order events lead to UpdateMakeTime, which writes the order's dish into data->loots and picks
 * the bubble; the bubble takes its icon from those loots, so they must be filled before it opens.
 * A tap on a cooked order runs CreateFoodOrder, which drops the dish, stores the rest and removes
 * the order; ProcessCDTime then times the rest and CreateOrder ends it. Views borrow their figures
 * from one shared CharacterFigures module by reparenting. Timers, event tokens and the borrowed
 * figure are given up in OnViewDisabled.
 */
#include "game/pieceviews/UICharacter.h"

#include <any>
#include <array>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/DataMap.h"
#include "game/board/LootDrop.h"
#include "game/board/MapManager.h"
#include "game/board/MapTile.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/TimeLeft.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/foundation/scene/Extension.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/ports/Orders.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Tutorial.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"
#include "game/pieceviews/ViewParts.h"

namespace {

// The quests that ask the player to make each story character, in the order the characters come.
constexpr std::array<const char*, 14> kCharacterQuests = {
    "71_CreatePiece_NPC_B",  "76_CreatePiece_NPC_C",  "81_CreatePiece_NPC_D",  "84_CreatePiece_NPC_E",
    "130_CreatePiece_NPC_F", "139_CreatePiece_NPC_G", "191_CreatePiece_NPC_H", "198_CreatePiece_NPC_I",
    "226_CreatePiece_NPC_J", "246_CreatePiece_NPC_K", "303_CreatePiece_NPC_L", "329_CreatePiece_NPC_M",
    "398_CreatePiece_NPC_N", "409_CreatePiece_NPC_O"};

// With no current step this gives 0, which matches neither 13 nor 18, the two steps the arrow
// logic compares with.
int TutorialStep() {
  const std::optional<Tutorial::Step> step = ports::Use<Tutorial>().CurrentStep();
  return step ? step->id : 0;
}

// An open, available "PR_C5" stands on the board (the tutorial's step 13 waits for it).
bool BoardHasOpenPlant(std::string_view obid) {
  UIMap* map = BoardScene::Get().map.get();
  // Without a board the plant counts as missing, so at step 13 the arrow is still wanted.
  if (!map) return false;
  for (const auto& g : map->grassList) {
    const MergeObject* m = g ? BoardPiece::DataOf(map->GetPieceByGrass(g.get())) : nullptr;
    // All the conditions must hold on the same cell: a matching plant that is still fogged or not
    // available does not end the search.
    if (m && m->obid == obid && m->IsAvailable && g->data && g->data->fogStatus() == 0) return true;
  }
  return false;
}

// A panel of a later subsystem opens only once its class is in the game; until then the request is logged.
bool PanelInGame(ModuleEnum module, std::string_view what) {
  // Callers put this check last in their conditions, so the log line appears only when the panel
  // would otherwise have opened.
  if (UIManager::Instance()->moduleTypeList.count(module)) return true;
  engine::Log::Info("UICharacter: " + std::string(what) + " is not in the game yet");
  return false;
}

}  // namespace

// ---- bubble -----------------------------------------------------------------------------------------------------

UICharacterLootTips* UICharacterLootTips::Create(UIPiece* piece, bool isWait, bool isRed, bool isGreen) {
  auto templ = engine::Resources::Load<engine::GameObjectTemplate>(kTemplate);
  if (!templ) {
    engine::Log::Error(std::string("UICharacterLootTips: no template ") + kTemplate);
    return nullptr;
  }
  engine::Transform* canvas = pieceviews::GameCanvas();
  engine::GameObject* go = templ->Instantiate(canvas);
  go->transform()->SetParent(canvas, false);
  // During the tutorial the bubble draws below the other bubbles.
  if (canvas && !ports::Use<Tutorial>().IsGuideFinished()) go->transform()->SetSiblingIndex(0);
  go->transform()->SetLocalPosition({});
  go->transform()->SetLocalScale({1, 1, 1});
  auto* tips = go->GetOrAddComponent<UICharacterLootTips>();
  // Must be set before Show, which reaches the marks and icons through it.
  tips->uILootTipsBase = go->GetComponent<UILootTipsBase>();
  // A piece with no loots makes Show hide the bubble, yet the bubble is still returned: a non-null
  // result does not mean something is visible.
  if (piece) tips->Show(piece, isWait, isRed, isGreen);
  return tips;
}

// Stores the three marks before anything else, because the view later compares them to tell
// whether the wanted look is already up. Each template part is optional and is skipped when it is
// absent.
void UICharacterLootTips::Show(UIPiece* piece, bool isWait, bool isRed, bool isGreen) {
  mIsWait = isWait;
  mIsRed = isRed;
  mIsGreen = isGreen;
  uIpiece = piece;
  UILootTipsBase* parts = uILootTipsBase.get();
  if (parts) {
    if (auto* mark = parts->uiWait.get()) mark->SetActive(isWait);
    if (auto* mark = parts->uiRedPoint.get()) mark->SetActive(isRed);
    if (auto* mark = parts->uiGreenPoint.get()) mark->SetActive(isGreen);
    if (auto* icon = parts->uiIcon.get()) icon->gameObject()->SetActive(true);
  }
  if (!piece || !piece->data || piece->data->loots.empty()) {
    Hide();
    return;
  }
  // Takes the first loot entry. For a character's order the view keeps a single entry, the order's
  // uid with count 1, so this is the ordered dish.
  const std::string dish = piece->data->loots.begin()->first;
  if (parts) {
    // The icon keeps its template place: the marks sit beside it.
    if (auto* icon = parts->uiIcon.get()) SetImageIcon(icon, dish);
    if (auto* red = parts->uiRedIcon.get()) SetImageIcon(red, dish);
  }
  gameObject()->SetActive(true);
  // A full board switches the bubble to its full look; otherwise the red part is turned off and
  // the normal part on, so exactly one branch sets the background.
  if (pieceviews::GrassIsFull()) {
    ShowFull();
  } else if (parts) {
    if (auto* red = parts->uiRed.get()) red->SetActive(false);
    if (auto* normal = parts->uiNormal.get()) normal->SetActive(true);
  }
  SetPosition(piece);
}

// The offsets are tuned per character: C gets 130, D 160, E and G 120, and each other type 150.
float UICharacterLootTips::Height(int objType) {
  using C = Define::Character;
  switch (static_cast<C>(objType)) {
    case C::C: return 130;
    case C::D: return 160;
    case C::E:
    case C::G: return 120;
    default: return 150;
  }
}

void UICharacterLootTips::SetPosition(UIPiece* piece) {
  const auto* model = piece ? dynamic_cast<const Character*>(piece->data) : nullptr;
  engine::Vector3 p = piece->transform()->localPosition();
  // For example, a character of type C at local y 200 gets its bubble at y 330. Data that is not a
  // Character is looked up with type 0.
  p.y += Height(model ? static_cast<int>(model->objType) : 0);
  transform()->SetPosition(p);
}

// ---- figures ----------------------------------------------------------------------------------------------------

void CharacterFigures::Preload() {
  // The holder is made once and survives scene loads, so a later Preload reuses it along with the
  // figures parked under it.
  if (!holder) {
    engine::GameObject* h = engine::GameObject::Create("CharacterFigures");
    engine::GameObject::DontDestroyOnLoad(h);
    h->SetActive(false);
    holder = h;
  }
  using C = Define::Character;
  // Walks the enum by integer value, so A to M must stay contiguous and in this order.
  for (int v = static_cast<int>(C::A); v <= static_cast<int>(C::M); ++v) {
    const std::string obid = Character::GetObid(static_cast<C>(v));
    // A live figure is kept, even while a view is borrowing it, so Preload can be repeated without
    // making duplicates.
    if (Find(obid)) continue;
    // Keeps what follows the first underscore: "NPC_C" gives "C", and the template path ends in
    // "Char_NPC_C". An id without an underscore would be used whole, since npos + 1 wraps to 0.
    const std::string name = obid.substr(obid.find('_') + 1);
    auto templ = engine::Resources::Load<engine::GameObjectTemplate>(kFolder + name);
    if (!templ) continue;  // that character shows its picture instead
    engine::GameObject* figure = templ->Instantiate(holder->transform());
    // The sprite is filled in only when the template brings none, so a template's own art is not
    // overwritten.
    if (auto* image = figure->GetComponent<engine::Image>(); image && !image->sprite())
      image->SetSprite(SpritesManager::Instance()->GetSpriteById(obid));
    figures[obid] = figure;
  }
}

// Gives null both for an id that was never made and for a figure that no longer exists, so callers
// need one check. The map's transparent comparator allows the lookup without building a string.
engine::GameObject* CharacterFigures::Find(std::string_view obid) const {
  const auto it = figures.find(obid);
  return it == figures.end() ? nullptr : it->second.get();
}

// Does not check who is showing the figure; the caller must first make sure it is its own to
// return.
void CharacterFigures::GiveBack(engine::GameObject* figure) {
  if (figure && holder) figure->transform()->SetParent(holder->transform(), false);
}

// ---- view -------------------------------------------------------------------------------------------------------

UICharacter* UICharacter::Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position) {
  UICharacter* view = CreateKind<UICharacter>(parent, data, position, kTemplateKey, true, false);
  if (data) {
    // The loots are replaced by the order's dish before PIECE_CREATED goes out, so listeners
    // already see the dish in the data.
    if (const auto order = ports::Use<Orders>().OrderOfCharacter(data->obid)) {
      data->loots.clear();
      data->loots[order->uid] = 1;
    }
  }
  GameEvent::PIECE_CREATED.Broadcast(data);
  return view;
}

// Matches by substring: "NPC_C" finds "76_CreatePiece_NPC_C". "NPC_A" is in no entry, so it falls
// back to the first, "71_CreatePiece_NPC_B", as does an empty id.
std::string UICharacter::CharacterQuest(std::string_view obid) {
  for (const char* quest : kCharacterQuests)
    if (!obid.empty() && std::string_view(quest).find(obid) != std::string_view::npos) return quest;
  return kCharacterQuests[0];
}

Character* UICharacter::character() const { return dynamic_cast<Character*>(data); }

// Null when no bubble is open, and also when the open one is not a character bubble.
UICharacterLootTips* UICharacter::tips() const { return dynamic_cast<UICharacterLootTips*>(uiLootTips.get()); }

void UICharacter::Start() {
  UIPiece::Start();
  Listen();
}

void UICharacter::Listen() {
  // A second subscription would overwrite the tokens, and the first listeners could then no longer
  // be removed.
  if (listening_) return;
  listening_ = true;
  // The callbacks hold a Ref and test it on each call, so an event that comes after the view is
  // gone does nothing.
  engine::Ref<UICharacter> self(this);
  // Every listening character gets this event; CreateFoodOrder drops ids other than its own.
  foodToken_ = GameEvent::CREATE_FOOD_ORDER.AddListener([self](const std::string& id) {
    if (UICharacter* v = self.get()) v->CreateFoodOrder(id);
  });
  redPointToken_ = GameEvent::ORDER_REDPOINT.AddListener([self] {
    if (UICharacter* v = self.get()) v->ProcessOrderRedPoint();
  });
  focusToken_ = GameEvent::APPLICATION_FOCUS.AddListener([self] {
    // After a return to the app both waits are worked out again from the order book and the clock,
    // rather than trusting timers armed earlier.
    if (UICharacter* v = self.get()) {
      v->FocusUpdate();
      v->ProcessCDTime();
    }
  });
  arrowToken_ = GameEvent::HIDE_CHARACTER_ARROW.AddListener([self] {
    if (UICharacter* v = self.get()) v->HideArrowDelay();
  });
}

void UICharacter::StopListening() {
  if (!listening_) return;
  listening_ = false;
  GameEvent::CREATE_FOOD_ORDER.RemoveListener(foodToken_);
  GameEvent::ORDER_REDPOINT.RemoveListener(redPointToken_);
  GameEvent::APPLICATION_FOCUS.RemoveListener(focusToken_);
  GameEvent::HIDE_CHARACTER_ARROW.RemoveListener(arrowToken_);
}

void UICharacter::OnViewDisabled() {
  UIPiece::OnViewDisabled();
  // Both timers go before the view is pooled; otherwise one could fire later on an object that has
  // become another piece.
  TimerManager::Delete(makeOrderTimerId);
  TimerManager::Delete(cdTimerId);
  makeOrderTimerId = cdTimerId = -1;
  StopListening();
  CloseLootsTips();
  // The figure goes back to its holder, so the pooled object carries it into no other piece.
  CharacterFigures& figures = engine::Use<CharacterFigures>();
  // The parent check matters because another view of the same character may have borrowed the
  // figure since; in that case it stays there.
  if (engine::GameObject* figure = figures.Find(obid); figure && ImageParent() &&
                                                        figure->transform()->parent() == ImageParent())
    figures.GiveBack(figure);
}

// ---- hooks ------------------------------------------------------------------------------------------------------

void UICharacter::Init() {
  // The order of steps counts: the look is set first, then the bubble, and ProcessCDTime comes
  // last because it may at once ask the order book for a new order.
  UIPiece::Init();
  UpdateView();
  UpdateMakeTime(false);
  ProcessCDTime();
}

void UICharacter::UpdateView() {
  const Character* c = character();
  // The worker is ruled out by type, so it uses its picture even if a figure were stored under its
  // id.
  engine::GameObject* figure = c && c->objType != Define::Character::WORKER_1
                                   ? engine::Use<CharacterFigures>().Find(obid)
                                   : nullptr;
  engine::Image* image = uiPieceBase ? uiPieceBase->uiImage.get() : nullptr;
  if (!figure) {
    // The worker, and a story character whose figure is not made, show the character's picture.
    UIPiece::UpdateView();
    if (image) image->gameObject()->SetActive(true);
    return;
  }
  // The flat picture is hidden so that it does not draw together with the figure.
  if (image) image->gameObject()->SetActive(false);
  engine::Transform* parent = ImageParent();
  if (!parent) return;
  engine::Transform* t = figure->transform();
  // There is one figure per character, so this takes it away from any view that was showing it.
  // The transform is then reset, as the last parent may have left other values.
  t->SetParent(parent, false);
  t->SetLocalPosition({});
  t->SetLocalRotation(engine::Quaternion::identity());
  t->SetLocalScale({1, 1, 1});
  if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) rt->SetAnchoredPosition3D({});
}

void UICharacter::SetPurple(bool isPurple) {
  // This changes game state as well as colour: ActualUnlockPiece does nothing while IsAvailable is
  // false.
  if (data) data->IsAvailable = !isPurple;
  if (engine::Image* image = uiPieceBase ? uiPieceBase->uiImage.get() : nullptr)
    image->gameObject()->GetOrAddComponent<UIMaterialEffect>()->SetGray(isPurple);
}

void UICharacter::ActualUnlockPiece() {
  if (!data || !data->IsAvailable) return;
  // The flag guards only the celebration; the base unlock below still runs on each call with
  // available data.
  if (!celebrated_) {
    celebrated_ = true;
    // A newly made character gets the unlocked panel, with "NPC_A" and the worker left out. One
    // that was already there instead checks whether its quest has reached its goal and offers the
    // completed panel.
    if (data->newCreatePiece) {
      if (obid != "NPC_A" && obid != kWorker) {
        UIManager::Instance()->PushUI(ModuleEnum::UICharacterUnlockedLogic, UIArgs{}, {std::any(obid)});
        ports::Use<Quests>().SetNewUnlockCharacter(obid);
        if (obid == "NPC_B") GameManager::SendSdkEvent("fa_character_2", "af_character_2");
      }
    } else if (obid != kWorker) {
      const std::string quest = CharacterQuest(obid);
      if (ports::Use<Quests>().StateOf(quest) == QuestState::GoalReached &&
          PanelInGame(ModuleEnum::UITaskCompletedLogic, "the quest-completed panel for " + quest))
        UIManager::Instance()->OpenUI(ModuleEnum::UITaskCompletedLogic, {std::any(quest), std::any(std::string())});
    }
  }
  UIPiece::ActualUnlockPiece();  // the codex and "character_created", last
}

void UICharacter::NewAnimate(bool /*isFly*/, Callback cb) {
  // Without an animator the callback runs at once, so whatever waits for the animation still goes
  // on.
  if (!uiPieceBase || !uiPieceBase->animate) {
    if (cb) cb();
    return;
  }
  PlayState("effects_building_upgrade_char", std::move(cb));
}

void UICharacter::AfterWithJumpTo() {
  if (obid != kWorker) ports::Use<Orders>().CreateOrder();
}

void UICharacter::OpenUI() {
  UIPiece::OpenUI();
  // Until the tutorial opens the orders, a tap only shows the plant the first order's ingredient grows on.
  if (!ports::Use<Tutorial>().IsOpenOrder()) {
    PieceManager::Instance()->CameraQuickGo(kOrderLessonPlant);
    return;
  }
  const std::optional<Orders::CharacterOrder> order = ports::Use<Orders>().OrderOfCharacter(obid);
  if (!order) return;
  // The broadcast follows whether or not the dish found room. If it did not, the order is still
  // cooked, and the refresh puts its dish back into the loots and keeps the green bubble.
  if (order->cooking == Orders::Cooking::Cooked) {
    CreateFoodOrder(obid);
    GameEvent::ORDER_REDPOINT.Broadcast();
    return;
  }
  TAEvent::SendEvent("order_process",
                     {{"change_type", AnalyticsValue(std::string("click_resource"))},
                      {"change_detail", AnalyticsValue(std::string("npc"))}});
  if (PanelInGame(ModuleEnum::UIOrderLogic, "the order panel for " + obid + "'s order " + order->uid))
    UIManager::Instance()->OpenUI(ModuleEnum::UIOrderLogic, {std::any(obid)});
}

// ---- order ------------------------------------------------------------------------------------------------------

void UICharacter::UpdateMakeTime(bool isFocus) {
  // The old timer is dropped first, so repeated calls from focus, drag and order events leave at
  // most one running.
  TimerManager::Delete(makeOrderTimerId);
  makeOrderTimerId = -1;
  const std::optional<Orders::CharacterOrder> order = ports::Use<Orders>().OrderOfCharacter(obid);
  if (!order || !data) {
    CloseLootsTips();
    return;
  }
  // Rebuilt on each call, because the bubble takes its icon from here and an empty table would
  // keep it from opening.
  data->loots.clear();
  data->loots[order->uid] = 1;
  switch (order->cooking) {
    case Orders::Cooking::Waiting:
      if (order->canMake) RedPointLootsTips(isFocus);
      else NormalLooksTips();
      return;
    case Orders::Cooking::Cooked:
      FinishedLooksTips();
      return;
    case Orders::Cooking::Cooking: {
      engine::Ref<UICharacter> self(this);
      // With 40 seconds left, the bubble turns green after 40 seconds. The timer changes only the
      // look; collecting still asks the order book.
      makeOrderTimerId = TimerManager::Add(static_cast<float>(order->secondsLeft), [self](int) {
        if (UICharacter* v = self.get()) v->FinishedLooksTips();
      });
      WaitLooksTips();
      return;
    }
  }
}

void UICharacter::ProcessCDTime() {
  TimerManager::Delete(cdTimerId);
  cdTimerId = -1;
  // A startTime of 0 means no rest is running. If 9 seconds are left a 9 second timer is armed; at
  // zero or below the rest ends right away.
  if (data && data->startTime > 0) {
    const int left = time_left::Left(data->startTime, data->castTime, Utils::GetTimeStamp());
    if (left > 0) {
      engine::Ref<UICharacter> self(this);
      cdTimerId = TimerManager::Add(static_cast<float>(left), [self](int) {
        if (UICharacter* v = self.get()) v->CreateOrder();
      });
      return;
    }
  }
  CreateOrder();
}

void UICharacter::CreateOrder() {
  if (!data) return;
  // Read before the fields are cleared, so a save happens only if there was a rest to end. Init
  // and focus also come through here with nothing to store.
  const bool resting = data->startTime != 0 || data->castTime != 0;
  data->castTime = 0;
  data->startTime = 0;
  if (resting) Save();
  if (obid != kWorker) ports::Use<Orders>().CreateOrder();
}

void UICharacter::CreateFoodOrder(const std::string& characterId) {
  if (characterId != obid || !data) return;
  Orders& book = ports::Use<Orders>();
  const std::optional<Orders::CharacterOrder> order = book.OrderOfCharacter(obid);
  if (!order) return;
  // The order book decides "cooked", by the rule the order panel's claim uses, so the two never disagree.
  if (order->cooking != Orders::Cooking::Cooked) {
    engine::Log::Warning("UICharacter: " + obid + "'s " + order->uid + " is not cooked yet; nothing is collected");
    return;
  }
  // The order is about to be served, so a leftover cooking timer must not bring up a green bubble
  // afterwards.
  TimerManager::Delete(makeOrderTimerId);
  makeOrderTimerId = -1;
  LootTable dish;
  dish[order->uid] = 1;
  // What LooksDrop returns is the part that found no room; an empty table means the dish is on the
  // board.
  data->loots = LootDrop::LooksDrop(Tile(), dish, CreatePieceSource::Character, 0);
  if (!data->loots.empty()) return;  // the board is full: the order and its bubble wait for the next tap
  // The rest is stored and saved before the order is removed, and ProcessCDTime below reads these
  // two fields to arm the 15 second timer.
  data->startTime = Utils::GetTimeStamp();
  data->castTime = kRestSeconds;
  Save();
  book.RemoveOrder(order->uid);
  GameEvent::COMPLETE_ORDER_REWARDED.Broadcast();
  data->loots.clear();
  CloseLootsTips();
  // The tutorial's arrow pointed at this order; it is served.
  HideArrowDelay();
  ProcessCDTime();
  book.CreateOrder();
}

// ---- looks ------------------------------------------------------------------------------------------------------

void UICharacter::OpenTips(bool isWait, bool isRed, bool isGreen) {
  // Overwrites the handle to the previous bubble, so callers run CloseLootsTips first; otherwise
  // the old bubble would stay on the canvas with nothing pointing to it.
  uiLootTips = UICharacterLootTips::Create(this, isWait, isRed, isGreen);
}

void UICharacter::WaitLooksTips() {
  // Keeps a bubble that already has this look, so repeated events do not close and remake it.
  if (const UICharacterLootTips* t = tips(); t && t->mIsWait) return;
  CloseLootsTips();
  if (data && !data->loots.empty()) OpenTips(true, false, false);
}

void UICharacter::FinishedLooksTips() {
  if (const UICharacterLootTips* t = tips(); t && t->mIsGreen) return;
  CloseLootsTips();
  // Like the wait look, and unlike the red and plain ones, this does not ask CanShowTips, so a
  // cooked dish is shown at any tutorial step.
  if (data && !data->loots.empty()) OpenTips(false, false, true);
}

void UICharacter::RedPointLootsTips(bool isFocus) {
  if (const UICharacterLootTips* t = tips(); t && t->mIsRed) return;
  CloseLootsTips();
  // Checked after the old bubble is closed, so a look that is no longer allowed leaves no bubble
  // at all.
  if (!data || data->loots.empty() || !CanShowTips()) return;
  OpenTips(false, true, false);
  // A refresh caused by regaining focus brings up the bubble but neither moves the camera nor
  // raises the arrow.
  if (!isFocus && TutorialStepWantsArrow()) ShowArrowDelayWithRight();
}

void UICharacter::NormalLooksTips() {
  // The plain look has no flag of its own: it is a bubble with all three marks off.
  if (const UICharacterLootTips* t = tips(); t && !t->mIsWait && !t->mIsRed && !t->mIsGreen) return;
  CloseLootsTips();
  if (data && !data->loots.empty() && CanShowTips()) OpenTips(false, false, false);
}

bool UICharacter::TutorialStepWantsArrow() const {
  if (ports::Use<Tutorial>().IsGuideFinished()) return false;
  const int step = TutorialStep();
  // Step 18 wants the arrow without further conditions; step 13 wants it only until an open
  // "PR_C5" stands on the board.
  return step == 18 || (step == 13 && !BoardHasOpenPlant("PR_C5"));
}

// During the tutorial, outside the arrow steps, ready and plain bubbles wait for area "Fog 4_1":
// it must name no unlocking character and the player must have its level. With unlockLevel 4,
// level 3 hides them and level 4 shows them. A missing map, area or level manager also hides them.
bool UICharacter::CanShowTips() const {
  if (ports::Use<Tutorial>().IsGuideFinished() || TutorialStepWantsArrow()) return true;
  MapManager* map = MapManager::Instance();
  const Area* area = map ? map->GetAreaById("Fog 4_1") : nullptr;
  LevelManager* levels = LevelManager::Instance();
  return area && area->unlockCharacter == Define::Character::UNKNOW && levels &&
         levels->GetUserLevel() >= area->unlockLevel;
}

void UICharacter::ShowArrowDelayWithRight() {
  const std::optional<PieceCell> cell = AttachGrass();
  // A character still under fog gets no arrow. When no cell is found, the fog test is passed over.
  if ((cell && cell->fogStatus != 0) || ports::Use<Tutorial>().IsGuideFinished()) return;
  // At step 18 an arrow that is already up ends the call before the camera moves. At step 13 the
  // camera move and the order hold are repeated, but the arrow is not raised twice.
  if (TutorialStep() == 18 && isShowArrow) return;
  if (!isShowArrow) ForceShowArrowDelay(-1);
  pieceviews::CameraMoveToPiece(*this);
  // The player is sent to this character's order: no other character takes one until the tutorial says so.
  ports::Use<Tutorial>().SetCanMackOrder(false);
}

void UICharacter::LootsTipsAnimation() {
  pieceviews::CameraMoveToPiece(*this);
  UICharacterLootTips* t = tips();
  engine::Animator* animator = t ? t->animator.get() : nullptr;
  // Without a bubble or its animator the call ends after the camera move, and no arrow follows.
  if (!animator) return;
  engine::Ref<UICharacter> self(this);
  engine::Ref<UICharacterLootTips> bubble(t);
  // The bubble and the view are held separately because either may be gone when the clip ends. The
  // tutorial is asked again at that point, since its step may have changed during the animation.
  Extension::Play(animator, "in", [self, bubble] {
    if (UICharacterLootTips* b = bubble.get()) b->transform()->SetLocalScale({1, 1, 1});
    if (UICharacter* v = self.get(); v && v->TutorialStepWantsArrow()) v->ShowArrowDelayWithRight();
  });
}
