/*
 * Shows a dish that holds rewards and empties it over one or more taps. Create fills the loots
 * from the order when there are none; OpenUI hands them to LootDrop and stores what comes back.
 * When nothing is left, the tile is locked and a timer removes the piece kDropDelay later. The
 * harvest state and the crown depend on fog, and Init skips both on fogged ground. Timers hold a
 * Ref to the view, so their callbacks do nothing once it has gone.
 */
#include "game/pieceviews/UIFood.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/board/DataMap.h"
#include "game/board/LootDrop.h"
#include "game/board/MergeObject.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/EffectPool.h"
#include "game/panels/MaterialLooks.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/ports/Orders.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/ports/Tutorial.h"
#include "game/startup/TimerManager.h"
#include "game/pieceviews/ViewParts.h"

namespace {



}  // namespace

UIFood* UIFood::Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position) {
  UIFood* view = CreateKind<UIFood>(parent, data, position, kTemplateKey, true, false);
  if (data && data->loots.empty()) {
    // A dish restored with rewards left keeps them; only a new dish takes its order's rewards.
    for (const auto& [id, count] : ports::Use<Orders>().DishRewards(data->obid)) data->loots[id] += count;
    if (data->loots.empty()) engine::Log::Warning("UIFood: " + data->obid + " is the dish of no order; it holds nothing");
    // Writes the rewards into the dish's existing record, keeping its tile index, so that a dish
    // restored from it has loots and skips the fill above.
    if (PieceSaveData* saved = DataMap::Instance()->GetPieceByIndex(data->objectIndex))
      DataMap::Instance()->UpdatePieces(data->objectIndex, *data, saved->grassIndex);
  }
  GameEvent::PIECE_CREATED.Broadcast(data);
  return view;
}

bool UIFood::OnOpenLand() const { return !AttachGrass() || UIPiece::OnOpenLand(); }

void UIFood::ShowHarvest() { PlayState("effects_building_harvesttips1"); }

void UIFood::HarvestLater() {
  engine::Ref<UIFood> self(this);
  TimerManager::Add(kHarvestDelay, [self](int) {
    if (UIFood* v = self.get()) v->ShowHarvest();
  });
}

void UIFood::Init() {
  UIPiece::Init();
  UpdateView();
  const std::optional<PieceCell> cell = AttachGrass();
  if (cell && cell->fogStatus != 0) return;
  // A new dish starts its creation animation now and gets the harvest state 1.3 s later; a
  // restored one gets it at once.
  if (data && data->newCreatePiece) {
    NewAnimate(false, nullptr);
    HarvestLater();
  } else {
    ShowHarvest();
  }
  ShowStarEffect();
}

// Stricter than Init: a dish on no cell is left as it is, since a cell without fog is required
// here.
void UIFood::ShowIdle() {
  const std::optional<PieceCell> cell = AttachGrass();
  if (cell && cell->fogStatus == 0) ShowHarvest();
}

void UIFood::FogUnLock(bool actualUnlock, bool isFly) {
  UIPiece::FogUnLock(actualUnlock, isFly);
  HarvestLater();
}

void UIFood::CreateTokenSprite() {
  const engine::Vector3 at = transform()->position();
  ports::Use<Rush>().CreateOrderActivitySprite(obid, {at.x, at.y, 0});
}

void UIFood::SetGray(bool isGray) {
  // Not the base: a grey dish stays available and opens no bubble.
  if (engine::Image* image = uiPieceBase ? uiPieceBase->uiImage.get() : nullptr) {
    image->SetColor(isGray ? GRAY_COLOR : WHITE_COLOR);
    image->gameObject()->GetOrAddComponent<UIMaterialEffect>()->SetGray(isGray);
  }
  if (isGray) EmptyAnimate();
}

void UIFood::OpenUI() {
  if (!data) return;
  UIGrass* grass = Tile();
  // loots becomes the remainder. If it held three of an item and LooksDrop hands back one, that
  // one is saved and the dish stays for another tap; an empty result goes on to the removal.
  data->loots = LootDrop::LooksDrop(grass, data->loots, CreatePieceSource::Normal, kDropDelay);
  if (!data->loots.empty()) {
    Save();
    return;
  }
  // Holds the tile for the 0.13 s until RemovePiece, while the emptied dish still stands on it.
  if (grass) grass->SetLocked(true);
  FastRemoveClickAnimate();
  HideStarEffect();
  engine::Ref<UIFood> self(this);
  TimerManager::Add(kDropDelay, [self](int) {
    UIFood* v = self.get();
    if (!v) return;
    // The token leaves from where the dish stood, before the view goes back to the pool.
    if (v->data && v->data->createPieceSource == CreatePieceSource::Character) v->CreateTokenSprite();
    if (UIGrass* tile = v->Tile()) tile->RemovePiece(true);
  });
}

void UIFood::ShowArrowDelay(float delay) {
  const std::optional<PieceCell> cell = AttachGrass();
  if (cell && cell->fogStatus != 0) return;
  const bool early = !ports::Use<Tutorial>().IsGuideFinished() && !DataMap::Instance()->IsClearArea("Fog 3_1");
  // A delay of 0 or less shows the arrow during the early tutorial alone, until area Fog 3_1 is
  // cleared; the 5 s from AfterWithJumpTo passes at any stage.
  if (!early && delay <= 0) return;
  UIPiece::ShowArrowDelay(delay);
  pieceviews::CameraMoveToPiece(*this);
}

void UIFood::ShowStarEffect() {
  // A crown already in place ends the call, so repeated calls do not stack loop effects.
  if (!OnOpenLand() || effectsMergeContestCrown) return;
  if (!data || data->createPieceSource != CreatePieceSource::Character || !ports::Use<Rush>().IsActiveOrder()) return;
  try {
    effectsMergeContestCrown = EffectPool::Instance()->PlayLoopEffect(kCrownKey, {}, transform());
  } catch (const std::exception& ex) {
    engine::Log::Warning(std::string("Dish without its crown: ") + ex.what());
  }
}

void UIFood::HideStarEffect() {
  if (engine::GameObject* crown = effectsMergeContestCrown.get()) engine::Object::Destroy(crown);
  // Cleared so that a later ShowStarEffect can make a new crown.
  effectsMergeContestCrown = nullptr;
}

void UIFood::OnViewDisabled() {
  HideStarEffect();
  UIPiece::OnViewDisabled();
}
