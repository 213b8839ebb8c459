/*
 * Fills in the hooks that UIBuilding leaves to its kinds and adds the season's own rules. Finished
 * builds, jumps and merges lead to token sprites through the Season and Rush ports, while the sun
 * effect is borrowed from EffectPool and handed back. A tap on an active special may open a trade
 * tip, whose callback runs Sold and removes the piece. The flag uiTradeTipsLogic records that open
 * tip, and dragging, closing and destroying all clear it through CloseTradeTip.
 */
#include "game/pieceviews/UISeasonPiece.h"

#include <any>
#include <string>
#include <vector>

#include "engine/core/Contain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/board/MergeObject.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/foundation/EnumNames.h"
#include "game/panels/EffectPool.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/UIBuildingTimeLogic.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/ports/Season.h"
#include "game/startup/TimerManager.h"

UISpecial* UISpecial::Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position) {
  return CreateKind<UISpecial>(parent, data, position, kTemplateKey, false);
}

bool UISpecial::ActiveAtOnce(CreatePieceSource source) const {
  // A firefly's special waits for its build, unlike a building.
  return source == CreatePieceSource::OpenChest || source == CreatePieceSource::OpenShip;
}

// The ended build is passed on by its object index, and the season port keeps account of it from
// there.
void UISpecial::HandOverEndedBuild() { ports::Use<Season>().AddBuildingIndex(data->objectIndex); }

void UISpecial::GiveFinishTokens() {
  CreateTokenSprite();
  CreateCrowTokenSprite();
}

void UISpecial::CreateTokenSprite() {
  const engine::Vector3 at = transform()->position();
  ports::Use<Season>().CreateSeasonActivitySprite(obid, {at.x, at.y + kSeasonTokenRaise, 0});
}

void UISpecial::CreateCrowTokenSprite() {
  const engine::Vector3 at = transform()->position();
  ports::Use<Rush>().CreateGnomeActivitySprite(obid, {at.x, at.y, 0});
}

void UISpecial::ShowStarEffect() {
  const std::optional<PieceCell> cell = AttachGrass();
  // A sun already held is not played twice. A piece without a cell passes this test; one in fog or
  // on an unavailable cell does not.
  if ((cell && (cell->fogStatus >= 1 || !cell->isAvailable)) || effectsMergeContestCrown) return;
  if (!ports::Use<Season>().IsActiveSeason()) return;
  effectsMergeContestCrown = engine::ContainedOr<engine::GameObject*>(
      nullptr, "the season sun", [&] { return EffectPool::Instance()->PlayLoopEffect(kSunKey, {}, transform()); });
}

void UISpecial::HideStarEffect() {
  // The effect goes back under the same key it was played with, and the ref is cleared so that
  // ShowStarEffect can play it again.
  if (engine::GameObject* sun = effectsMergeContestCrown.get()) EffectPool::Instance()->PushLoopEffect(kSunKey, sun);
  effectsMergeContestCrown = nullptr;
}

void UISpecial::AfterWithJumpTo() {
  UIBuilding::AfterWithJumpTo();
  if (IsActive()) CreateTokenSprite();
}

void UISpecial::MergeOperation() {
  UIBuilding::MergeOperation();
  const auto* special = dynamic_cast<const Special*>(data);
  // A merge gives a token just for a special that is active and marked as a new generation.
  if (IsActive() && special && special->isNewGeneration) CreateTokenSprite();
}

void UISpecial::ActualUnlockPiece() {
  // An inactive special stops here, before the base unlock, so neither the story nor the unlock
  // happens until it is active.
  if (!IsActive()) return;
  // The collection is asked before the base unlock runs. The story comes up for level 2 and above,
  // and only while this id is not yet collected.
  if (data && data->level > 1 && !ports::Use<Codex>().HasCollection(obid)) {
    ports::Use<Season>().SetQuestId(kStoryQuest);
    UIManager::Instance()->PushUI(ModuleEnum::UIStoryLogic,
                                  {std::any(std::vector<std::string>{}), std::any(std::string(kStoryQuest))});
  }
  UIPiece::ActualUnlockPiece();
}

void UISpecial::OnActiveTap() {
  const auto* special = dynamic_cast<const Special*>(data);
  if (!special) return;
  const std::string type(EnumNames::Name(special->objType));
  // This is a substring search: a type whose name occurs anywhere in the current season's name is
  // at home and gets no trade tip. A tip already open also blocks a second one.
  if (ports::Use<Season>().CurrentSeason().find(type) != std::string::npos || uiTradeTipsLogic) return;
  engine::Vector3 at = transform()->position();
  at.y += kTradeTipRaise;
  engine::Ref<UISpecial> self(this);
  uiTradeTipsLogic = ports::Use<Season>().ShowTradeTip(obid, at, [self] {
    if (UISpecial* v = self.get()) {
      // Cleared before Sold, so a later CloseTradeTip does not ask the port to close a tip that
      // has already been answered.
      v->uiTradeTipsLogic = false;
      v->Sold();
    }
  });
}

void UISpecial::Sold() {
  UIGrass* grass = Tile();
  // The lock holds the tile while the effect plays and the removal waits.
  if (grass) grass->SetLocked(true);
  // Contained, so that a failing effect cannot stop the removal being scheduled below.
  engine::Contained("the sold special's effect", [&] {
    EffectPool::Instance()->PlayEffect(kSoldEffectKey, transform()->position(), nullptr, false, 3.0f);
  });
  RemoveClickAnimate();
  engine::Ref<UISpecial> self(this);
  // The tile is looked up when the timer fires, not now, and a view gone by then is skipped.
  TimerManager::Add(kEatRemoveDelay, [self](int) {
    if (UISpecial* v = self.get())
      if (UIGrass* g = v->Tile()) g->RemovePiece(true, 0);
  });
  Save();
}

void UISpecial::CloseTradeTip() {
  if (uiTradeTipsLogic) ports::Use<Season>().CloseTradeTip();
  uiTradeTipsLogic = false;
}

void UISpecial::BeginDrag() {
  UIBuilding::BeginDrag();
  CloseTradeTip();
}

void UISpecial::CloseOperation() {
  UIBuilding::CloseOperation();
  CloseTradeTip();
}

void UISpecial::EndDrag() {
  // A build timer, if there is one, is shown again and moved to where the piece now stands.
  // UIBuilding::EndDrag is not called from here.
  if (UIBuildingTimeLogic* timer = uIBuildingTimeLogic.get()) {
    timer->Show();
    timer->UpdatePosition(transform()->position());
  }
  ShowHarvest();
}

void UISpecial::Destory() {
  // The tip belongs to the season port, not to this view, so it is closed before the view is taken
  // down.
  CloseTradeTip();
  UIBuilding::Destory();
}
