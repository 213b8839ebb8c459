/*
 * Runs the bubbles that stand over fogged areas and sell their clearing, one kind for mana and one
 * for season tokens. Events lead to a refresh, the refresh passes the held amount and the price to
 * OfferPrice in the shared base, and that opens or closes a UIClearFogLogic panel. The panel's
 * callback returns to OnClick, which checks the price again, stops listening, pays, has UIMap
 * clear the fog and destroys the bubble. FogBubbles holds references to the bubbles so that others
 * can look them up by area.
 */
#include "game/board/UIFogUnlock.h"

#include <algorithm>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/board/MapManager.h"
#include "game/board/MergeObject.h"
#include "game/board/UIBar.h"
#include "game/board/UIClearFogLogic.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/board/BoardParts.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/EffectPool.h"
#include "game/panels/PiecePool.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIManager.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/ports/Season.h"
#include "game/ports/Tutorial.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace {

constexpr const char* kArrowKey = "effects_UI_Arrowtip";
using board_parts::kCloudUnlocking;
using board_parts::kFogCleared;
constexpr int kTipShortOfPrice = 9;

using board_parts::Part;
engine::Ref<engine::GameObject> Child(engine::Transform* root, std::string_view path) {
  engine::Transform* t = root->Find(path);
  return engine::Ref<engine::GameObject>(t ? t->gameObject() : nullptr);
}
// Returns the component already on the child, or adds one when the template lacks it. A missing
// child gives an empty reference, which is why users of these fields test them first.
template <class T>
engine::Ref<T> AddPart(engine::Transform* root, std::string_view path) {
  engine::Transform* t = root->Find(path);
  if (!t) return {};
  T* c = t->gameObject()->template GetComponent<T>();
  return engine::Ref<T>(c ? c : t->gameObject()->template AddComponent<T>());
}
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}
bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

void GlideTo(engine::Vector3 pos) {
  if (UIGame* game = BoardScene::Get().game.get()) game->CameraMoveToPos(pos);
}

// Gives -1 when no tutorial step is current, which matches none of the step numbers compared
// below.
int GuideStep() {
  const std::optional<Tutorial::Step> step = ports::Use<Tutorial>().CurrentStep();
  return step ? step->id : -1;
}
int Mana() { return DataUser::Instance()->GetDataUser().mana; }
int Level() { return LevelManager::Instance()->GetUserLevel(); }

// A bubble made from its template on the board's bubble layer, at local zero and scale one.
template <class T>
T* MakeBubble(const char* path) {
  UIGame* game = BoardScene::Get().game.get();
  auto original = engine::Resources::Load<engine::GameObjectTemplate>(path);
  if (!original) {
    engine::Log::Error(std::string("No template at '") + path + "' for a fog bubble");
    return nullptr;
  }
  engine::GameObject* go = original->Instantiate(game ? game->uiFogUnlockParent.get() : nullptr);
  go->transform()->SetLocalPosition({});
  go->transform()->SetLocalScale({1, 1, 1});
  return go->AddComponent<T>();
}

// Tries the preferred tile, then the fallback. When neither has a view the result is a zero vector
// and found is false, so callers must test found before moving anything.
engine::Vector3 CellPosition(const MapTile* preferred, const MapTile* fallback, bool* found) {
  UIMap* map = BoardScene::Get().map.get();
  UIGrass* g = map ? map->GetGrassByTile(preferred) : nullptr;
  if (!g && map) g = map->GetGrassByTile(fallback);
  *found = g != nullptr;
  return g ? g->transform()->position() : engine::Vector3{};
}

using board_parts::PlayCloudUnlocking;

}  // namespace

// ---- Requirement line ------------------------------------------------------------------------------------------

void UIFogUnlockItem::Awake() {
  uiLock = Child(transform(), "Lock");
  uiUnlock = Child(transform(), "Unlock");
  uiIcon = Child(transform(), "Icon");
}

// The lock mark and the pair of unlock mark and icon are exclusive: one side is always switched
// off as the other goes on.
void UIFogUnlockItem::ShowLockStatus(bool isLock) {
  SetShown(uiLock, isLock);
  SetShown(uiUnlock, !isLock);
  SetShown(uiIcon, !isLock);
}

void UIFogUnlockItem::ShowOrHide(bool isShow) { gameObject()->SetActive(isShow); }

// ---- Arrow and panel, both bubbles ---------------------------------------------------------------------------

void UIFogBubbleBase::ShowArrow(float delay) {
  if (isShowArrow || uIClearFogLogic) return;
  UIControl* control = BoardScene::Get().control.get();
  engine::GameObject* a = PiecePool::Instance()->GeneratePiece(
      kArrowKey, {}, control ? control->uiGameCanvas.get() : nullptr, "UI");
  const engine::Vector3 world = transform()->position();
  if (auto* rt = a->transformAs<engine::RectTransform>()) {
    rt->SetAnchoredPosition3D({});
    rt->SetAnchoredPosition({world.x, world.y});
  } else {
    a->transform()->SetLocalPosition({world.x, world.y, 0});
  }
  a->transform()->SetLocalEulerAngles({});
  a->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
  arrow = engine::Ref<engine::GameObject>(a);
  isShowArrow = true;
  if (delay > 0) {
    engine::Ref<UIFogBubbleBase> self(this);
    arrowTimer_ = TimerManager::Add(delay, [self](int) {
      if (UIFogBubbleBase* b = self.get()) b->HideArrow();
    });
  }
}

void UIFogBubbleBase::HideArrow() {
  if (!isShowArrow) return;
  // A pending timer is dropped with the arrow; left running, it would hide a later arrow too
  // early.
  TimerManager::Delete(arrowTimer_);
  arrowTimer_ = -1;
  // The arrow template has no "out" clip, so it goes back to the pool at once.
  if (engine::GameObject* a = arrow.get()) PiecePool::Instance()->PushPiece(kArrowKey, a);
  arrow = nullptr;
  isShowArrow = false;
}

// Updates the bar and brings the panel in line with the held amount. Returns true only on the call
// that sets out to open a panel. With price 50: holding 40 closes any panel and gives false,
// reaching 50 opens one and gives true, and going on to 60 keeps it and gives false. While a panel
// is open, the new confirm callback is dropped unused.
bool UIFogBubbleBase::OfferPrice(UIBar* bar, int held, int price, const std::string& icon,
                                 std::function<void()> confirm) {
  if (bar) {
    bar->totalPoint = static_cast<float>(price);
    bar->SetProcess(static_cast<float>(held), false);
  }
  if (held < price) {
    ClosePanel();
    return false;
  }
  const bool opening = !uIClearFogLogic;
  if (opening) {
    const engine::Vector3 at = transform()->position();
    uIClearFogLogic = engine::Ref<UIClearFogLogic>(
        UIClearFogLogic::Create(price, std::move(confirm), at - engine::Vector3{10, 0, 0}, icon));
    const int step = GuideStep();
    // Step 20 leaves the camera alone and step 14 aims 220 units left of the bubble; otherwise the
    // camera centres on the bubble.
    if (step != 20) GlideTo(step == 14 ? at - engine::Vector3{220, 0, 0} : at);
  }
  HideArrow();
  return opening;
}

void UIFogBubbleBase::ClosePanel() {
  UIClearFogLogic* panel = uIClearFogLogic.get();
  // The reference is emptied before the panel closes, so anything that comes back here during the
  // close finds no panel and does not close it twice.
  uIClearFogLogic = nullptr;
  if (panel) panel->OnClose();
}

// The derived bubbles override this and have to call it, or their arrow would not return to the
// pool and their panel would stay on the canvas.
void UIFogBubbleBase::OnDestroy() {
  HideArrow();
  ClosePanel();
}

// ---- Mana-area bubble ----------------------------------------------------------------------------------------

UIFogUnlock* UIFogUnlock::Create(const std::string& id) {
  if (!MapManager::Instance()->GetAreaById(id)) return nullptr;
  UIFogUnlock* bubble = MakeBubble<UIFogUnlock>(kTemplate);
  if (!bubble) return nullptr;
  // The id has to be set before UpdateView, because area(), and through it the position, lock
  // state and price, is looked up by it.
  bubble->areaId = id;
  FogBubbles::Get().bubbles.emplace_back(bubble);
  bubble->Listen();
  bubble->UpdateView();
  return bubble;
}

void UIFogUnlock::Awake() {
  engine::Transform* root = transform();
  uiLock = Child(root, "Lock");
  uiMana = Child(root, "Mana");
  uiLevelLock = AddPart<UIFogUnlockItem>(root, "Lock/LevelLock");
  uiCharacterLock = AddPart<UIFogUnlockItem>(root, "Lock/CharacterLock");
  uiCharacter = Part<engine::Image>(root, "Lock/Character");
  uiLevel = Part<engine::Text>(root, "Lock/Level");
  uiBar = AddPart<UIBar>(root, "Mana/Bar");
  btnClick = engine::Ref<engine::Button>(gameObject()->GetComponent<engine::Button>());
}

void UIFogUnlock::Listen() {
  GameEvent::LEVEL_UP.AddListener(this, &UIFogUnlock::OnLevelUp);
  GameEvent::NEW_CHARACTER_UNLOCKED.AddListener(this, &UIFogUnlock::OnCharacter);
  GameEvent::MANA_UPDATED.AddListener(this, &UIFogUnlock::OnManaUpdated);
  // HideArrow belongs to the base class, so the listener is registered with a base pointer.
  // StopListening has to pass the same pair for the removal to match.
  GameEvent::CLICK_LOCK_MAP.AddListener(static_cast<UIFogBubbleBase*>(this), &UIFogBubbleBase::HideArrow);
  GameEvent::CLICK_LOCK_MAP_ARROW.AddListener(this, &UIFogUnlock::ShowArrowToUnlock);
}

// With all false, only the three events that re-evaluate the bubble are dropped and the two arrow
// events stay. OnDestroy passes true to remove the whole set.
void UIFogUnlock::StopListening(bool all) {
  GameEvent::LEVEL_UP.RemoveListener(this, &UIFogUnlock::OnLevelUp);
  GameEvent::NEW_CHARACTER_UNLOCKED.RemoveListener(this, &UIFogUnlock::OnCharacter);
  GameEvent::MANA_UPDATED.RemoveListener(this, &UIFogUnlock::OnManaUpdated);
  if (!all) return;
  GameEvent::CLICK_LOCK_MAP.RemoveListener(static_cast<UIFogBubbleBase*>(this), &UIFogBubbleBase::HideArrow);
  GameEvent::CLICK_LOCK_MAP_ARROW.RemoveListener(this, &UIFogUnlock::ShowArrowToUnlock);
}

void UIFogUnlock::OnDestroy() {
  UIFogBubbleBase::OnDestroy();
  StopListening(true);
}

const Area* UIFogUnlock::area() const { return MapManager::Instance()->GetAreaById(areaId); }
int UIFogUnlock::GetLevel() const { return area() ? area()->unlockLevel : 0; }

// The position comes first because the refresh may open the panel and glide the camera, and both
// take their target from this transform.
void UIFogUnlock::UpdateView() {
  SetPosition();
  RefreshState();
  UpdateMana(0);
}

void UIFogUnlock::SetPosition() {
  const Area* a = area();
  if (!a) return;
  bool found = false;
  const engine::Vector3 at =
      CellPosition(a->centerTile, a->grassList.empty() ? nullptr : a->grassList.front(), &found);
  if (found) transform()->SetPosition(at);
}

// Chooses between the locked and the priced look. An area with a character needs that character in
// the codex as well as the level; others need the level alone. At level 5 with unlockLevel 5, a
// plain area opens, while a character area with its character still missing stays locked.
void UIFogUnlock::RefreshState() {
  const Area* a = area();
  if (!a) return;
  const int lv = Level();
  UIMap* map = BoardScene::Get().map.get();
  auto open = [&] {
    SetShown(uiLock, false);
    // The mana part must be shown before UpdateMana, which returns at once while it is hidden.
    SetShown(uiMana, true);
    UpdateMana(0);
    if (map) map->UnlockArea(areaId);
  };
  auto showLock = [&] {
    SetShown(uiLock, true);
    // Hiding the mana part also keeps later mana events from offering a price for a locked area.
    SetShown(uiMana, false);
    if (uiLevel) uiLevel->SetText(std::to_string(a->unlockLevel));
    if (uiLevelLock) uiLevelLock->ShowLockStatus(lv < a->unlockLevel);
  };
  if (a->unlockCharacter != Define::Character::UNKNOW) {
    const std::string obid = Character::GetObid(a->unlockCharacter);
    const std::vector<std::string> codex = ports::Use<Codex>().Characters();
    const bool found = std::find(codex.begin(), codex.end(), obid) != codex.end();
    if (found && lv >= a->unlockLevel) {
      open();
      return;
    }
    showLock();
    if (uiCharacter)
      if (auto sprite = SpritesManager::Instance()->GetLandSpriteByName(obid + "_Icon")) uiCharacter->SetSprite(sprite);
    if (uiCharacterLock) {
      uiCharacterLock->ShowOrHide(true);
      // The character and level lines are marked separately, so the player can see which of the
      // two is still missing.
      uiCharacterLock->ShowLockStatus(!found);
    }
    return;
  }
  if (lv < a->unlockLevel) {
    showLock();
    if (uiCharacterLock) uiCharacterLock->ShowOrHide(false);
    return;
  }
  open();
  if (!isShowArrow) GameEvent::ORDER_REDPOINT.Broadcast();
  // This runs after open(), so at step 17 its offset target is requested after any glide that
  // opening the panel began.
  if (GuideStep() == 17) GlideTo(transform()->position() - engine::Vector3{220, 0, 0});
}

// The event's argument is ignored and the balance read afresh, so the same method serves both as
// listener and as a direct call with 0.
void UIFogUnlock::UpdateMana(int /*param*/) {
  const Area* a = area();
  if (!a || !Shown(uiMana)) return;
  engine::Ref<UIFogUnlock> self(this);
  // The callback is kept by the panel, so it reaches the bubble through a Ref and does nothing if
  // the bubble has gone.
  const bool opened = OfferPrice(uiBar.get(), Mana(), a->unlockMana, "", [self] {
    if (UIFogUnlock* b = self.get()) b->OnClick();
  });
  // The veil animation is requested only when a panel is being opened, not on each mana change
  // while it stays open.
  if (opened)
    if (UIMap* map = BoardScene::Get().map.get()) map->PlayFogFade(areaId, true);
}

void UIFogUnlock::OnClick() {
  // The panel is forgotten, not closed: it is the caller here and closes itself once this returns.
  // Keeping the reference would let OnDestroy close it a second time.
  uIClearFogLogic = nullptr;
  const Area* a = area();
  if (!a) return;
  if (Mana() < a->unlockMana) {
    GameManager::ShowTip(kTipShortOfPrice);
    return;
  }
  // Listening stops before the payment. Otherwise a mana event raised by the debit could come back
  // into UpdateMana and, with the reference now empty, open a new panel: 100 mana less a price of
  // 30 still covers 30.
  StopListening(false);
  DataUser::Instance()->UpdateMana(-a->unlockMana, false);
  const std::string id = areaId;  // the clearing may reach listeners that replace this bubble
  if (UIMap* map = BoardScene::Get().map.get()) map->ClearFog(id);
  PlayCloudUnlocking(transform()->position());
  GameEvent::STORE_USER_DATA.Broadcast(kFogCleared);
  if (id == "Fog 7_1") UIManager::Instance()->PushUI(ModuleEnum::UIRatedLogic);
  engine::Object::Destroy(gameObject());
}

void UIFogUnlock::OnLevelUp(int /*lv*/) { RefreshState(); }
void UIFogUnlock::OnCharacter() { RefreshState(); }

void UIFogUnlock::ShowArrowToUnlock() {
  const Area* a = area();
  // The arrow is for areas whose level is reached and whose price is not; once the price is
  // covered the panel takes over. Areas tied to a character get no arrow here, even after that
  // character is found.
  if (a && Level() >= a->unlockLevel && a->unlockCharacter == Define::Character::UNKNOW && Mana() < a->unlockMana)
    ShowArrow(-1);
}

// ---- Mist-area bubble ----------------------------------------------------------------------------------------

UIFogUnlockSingle* UIFogUnlockSingle::Create(const std::string& id) {
  if (!MapManager::Instance()->GetSeaAreaById(id)) return nullptr;
  UIFogUnlockSingle* bubble = MakeBubble<UIFogUnlockSingle>(kTemplate);
  if (!bubble) return nullptr;
  bubble->uid = id;
  // Its own raycaster, as the activity sprite's: the board's canvas has none, so a press on the bubble went
  // through to the fog below it.
  if (!bubble->gameObject()->GetComponent<engine::Canvas>()) bubble->gameObject()->AddComponent<engine::Canvas>();
  bubble->gameObject()->AddComponent<engine::GraphicRaycaster>();
  FogBubbles::Get().mist = engine::Ref<UIFogUnlockSingle>(bubble);
  engine::Ref<UIFogUnlockSingle> self(bubble);
  // The returned token is kept because a lambda cannot be named again for removal; OnClick and
  // OnDestroy remove the listener by it.
  bubble->token_ = GameEvent::SEASON_TOKEN_UPDATED.AddListener([self] {
    if (UIFogUnlockSingle* b = self.get()) b->RefreshState();
  });
  bubble->UpdateView();
  return bubble;
}

void UIFogUnlockSingle::Awake() {
  uiMana = Child(transform(), "Mana");
  uiBar = AddPart<UIBar>(transform(), "Mana/Bar");
}

void UIFogUnlockSingle::OnDestroy() {
  UIFogBubbleBase::OnDestroy();
  GameEvent::SEASON_TOKEN_UPDATED.RemoveListener(token_);
}

void UIFogUnlockSingle::UpdateView() {
  SetPosition();
  RefreshState();
  UpdateSeasonMana(0);
}

void UIFogUnlockSingle::SetPosition() {
  const SeasionArea* mist = MapManager::Instance()->GetSeaAreaById(uid);
  if (!mist) return;
  bool found = false;
  const engine::Vector3 at = CellPosition(mist->positionTile, nullptr, &found);
  if (!found) return;
  transform()->SetPosition(at);
  // The bubble sits 50 local units below its tile. The world position is set anew just before, so
  // repeated calls do not push it further down.
  transform()->SetLocalPosition(transform()->localPosition() - engine::Vector3{0, 50, 0});
}

// Unlike the mana bubble there is no level or character condition, so the price part is always
// shown and the area reported to the map as unlocked.
void UIFogUnlockSingle::RefreshState() {
  SetShown(uiMana, true);
  UpdateSeasonMana(0);
  if (UIMap* map = BoardScene::Get().map.get()) map->UnlockSeasonArea(uid);
}

namespace {
int SeasonTokens() { return ports::Use<Season>().Tokens(); }
}  // namespace

void UIFogUnlockSingle::UpdateSeasonMana(int /*param*/) {
  const SeasionArea* mist = MapManager::Instance()->GetSeaAreaById(uid);
  if (!mist || !Shown(uiMana)) return;
  engine::Ref<UIFogUnlockSingle> self(this);
  OfferPrice(uiBar.get(), SeasonTokens(), mist->unlockMistMana, "icon_season", [self] {
    if (UIFogUnlockSingle* b = self.get()) b->OnClick();
  });
}

void UIFogUnlockSingle::OnClick() {
  uIClearFogLogic = nullptr;
  const SeasionArea* mist = MapManager::Instance()->GetSeaAreaById(uid);
  if (!mist) return;
  if (SeasonTokens() < mist->unlockMistMana) {
    GameManager::ShowTip(kTipShortOfPrice);
    return;
  }
  // Removed before the tokens are spent, so an update raised by the payment cannot reopen the
  // price panel on this bubble.
  GameEvent::SEASON_TOKEN_UPDATED.RemoveListener(token_);
  Season& season = ports::Use<Season>();
  season.UpdateTokens(-mist->unlockMistMana);
  engine::Ref<UIMap> map = BoardScene::Get().map;
  const std::string id = uid;
  // The clearing comes 0.1 seconds later, when this bubble may be gone, so the lambda carries its
  // own copies of the id and the map reference and uses no member.
  TimerManager::Add(0.1f, [map, id](int) {
    if (UIMap* m = map.get()) m->ClearSeasonFog(id, false);
  });
  PlayCloudUnlocking(transform()->position());
  GameEvent::STORE_USER_DATA.Broadcast(kFogCleared);
  engine::Object::Destroy(gameObject());
  if (season.IsFirstOpen()) {
    season.SetFirstOpen(false);
    UIManager::Instance()->PushUI(ModuleEnum::UISeasonInfoLogic);
  }
}

// Only the price matters here; -1 means the arrow has no timer and stays until it is hidden.
void UIFogUnlockSingle::ShowArrowToUnlock() {
  const SeasionArea* mist = MapManager::Instance()->GetSeaAreaById(uid);
  if (mist && SeasonTokens() < mist->unlockMistMana) ShowArrow(-1);
}

// ---- The bubbles of the run ----------------------------------------------------------------------------------

std::vector<UIFogUnlock*> FogBubbles::Bubbles() const {
  std::vector<UIFogUnlock*> out;
  for (const auto& b : bubbles)
    if (b) out.push_back(b.get());
  return out;
}

// If two live bubbles share an area, the one listed first is returned; null means there is none.
UIFogUnlock* FogBubbles::FindBubble(const std::string& areaId) const {
  for (UIFogUnlock* b : Bubbles())
    if (b->areaId == areaId) return b;
  return nullptr;
}

std::vector<std::string> FogBubbles::BubbleAreas() const {
  std::vector<std::string> out;
  for (UIFogUnlock* b : Bubbles()) out.push_back(b->areaId);
  return out;
}
