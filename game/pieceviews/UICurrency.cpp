/*
 * Turns a tap on a currency pile into flying rewards and lower map totals, and keeps the pile's
 * glow and arrow in step with fog and tutorial state. OpenUI refuses with a tip, opens the collect
 * panel or calls Collect, which pays out and then removes the pile. CheckGlow runs from Init and
 * again from FogUnLock, because a fogged pile gets no glow. lightEffect and uiCollectPopupLogic
 * hold what the pile has open, and both guard against making a second one.
 */
#include "game/pieceviews/UICurrency.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/foundation/EventDefine.h"
#include "game/board/DataMap.h"
#include "game/panels/EffectPool.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/UICollectPopup.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/pieceviews/ViewParts.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/ports/Tutorial.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"

namespace {
bool GuideFinished() { return ports::Use<Tutorial>().IsGuideFinished(); }
}  // namespace

int UICurrency::GlowLevel(Define::Currency c) {
  switch (c) {
    case Define::Currency::COIN: return 6;
    case Define::Currency::MANA:
    case Define::Currency::CRYSTAL: return 5;
    default: return 0;
  }
}

// Yields UNKNOW when data is null or not a Currency; GlowLevel then gives 0 and OpenUI goes
// straight to Collect.
Define::Currency UICurrency::currency() const {
  const auto* pile = dynamic_cast<const Currency*>(data);
  return pile ? pile->objType : Define::Currency::UNKNOW;
}

void UICurrency::Init() {
  UIPiece::Init();
  UpdateView();
  CheckGlow();
}

void UICurrency::FogUnLock(bool actualUnlock, bool isFly) {
  UIPiece::FogUnLock(actualUnlock, isFly);
  CheckGlow();
  if (!isJump) ShowArrowDelay(-1);
}

void UICurrency::SetPurple(bool isPurple) {
  UIPiece::SetPurple(isPurple);
  if (isPurple) RemoveGlow();
}

void UICurrency::CheckGlow() {
  const std::optional<PieceCell> cell = AttachGrass();
  if (!cell || cell->fogStatus != 0 || !cell->isAvailable || !data) return;
  const int threshold = GlowLevel(currency());
  // The test for 0 is needed beside the level test: a kind that never glows has threshold 0, which
  // a pile of level 1 would pass. A coin pile of level 5 stops here, one of level 6 glows.
  if (lightEffect || threshold == 0 || data->level < threshold) return;
  engine::Transform* under = uiPieceBase && uiPieceBase->uiImage ? uiPieceBase->uiImage->transform() : transform();
  try {
    lightEffect = EffectPool::Instance()->PlayLoopEffect("eff_" + obid + "_light", {}, under);
  } catch (const std::exception& ex) {
    // A failed effect leaves lightEffect null, so the pile goes on without a glow and a later
    // CheckGlow tries again.
    engine::Log::Warning(std::string("Currency pile without its glow: ") + ex.what());
  }
}

void UICurrency::RemoveGlow() {
  if (engine::GameObject* glow = lightEffect.get()) engine::Object::Destroy(glow);
  lightEffect = nullptr;
}

void UICurrency::ClosePopup() {
  view_parts::CloseHeld(uiCollectPopupLogic);
}

void UICurrency::BeginDrag() {
  UIPiece::BeginDrag();
  ClosePopup();
}

void UICurrency::OpenUI() {
  const Define::Currency t = currency();
  const bool coinOrDiamond = t == Define::Currency::COIN || t == Define::Currency::CRYSTAL;
  if (coinOrDiamond && data && data->level <= 1) {
    GameManager::ShowTip(4);
    return;
  }
  // A level 1 mana pile still gets the panel, while a level 1 coin pile has already returned with
  // the tip. Before the tutorial ends, a level 2 coin pile skips the panel and is collected below.
  if ((t == Define::Currency::MANA || coinOrDiamond) && GuideFinished()) {
    if (!uiCollectPopupLogic)
      uiCollectPopupLogic = UICollectPopupLogic::Create(this, transform()->position(), transform()->localPosition());
    return;
  }
  const engine::Vector3 world = transform()->position();
  Collect(pieceviews::GameToUiPosition(world), transform()->localPosition());
}

bool UICurrency::Collect(engine::Vector3 uiStart, engine::Vector3 glowLocal) {
  const PieceConfig* row = PieceManager::Instance()->GetPieceById(obid);
  if (!row) {
    engine::Log::Error("Currency pile '" + obid + "' has no piece row; nothing to collect");
    return false;
  }
  GamingData* facts = GamingData::Instance();
  UserMapResourceData scratch;  // the facts are gone only at shutdown
  UserMapResourceData& tally = facts ? facts->userMapResourceData : scratch;
  for (const auto& [kind, amount] : row->spawnResources) {
    ports::Use<Rewards>().PlayCurrencyAnimate(kind, amount, uiStart, obid);
    // A row yielding 10 COIN lowers map_coins by 10; kinds other than these three play their
    // flight but change no tally.
    if (kind == Define::Currency::COIN) tally.map_coins -= amount;
    else if (kind == Define::Currency::MANA) tally.map_potion -= amount;
    else if (kind == Define::Currency::CRYSTAL) tally.map_crystal -= amount;
  }
  try {
    engine::Transform* layer = pieceviews::EffectLayer();
    engine::GameObject* glow = EffectPool::Instance()->PlayEffect(kHarvestGlowKey, {}, layer, false, 3.0f);
    glow->transform()->SetLocalPosition(glowLocal);
  } catch (const std::exception& ex) {
    engine::Log::Warning(std::string("Collected pile without its glow: ") + ex.what());
  }
  // Listeners receive data while the pile still stands on the board, so the broadcast has to come
  // before RemovePiece.
  GameEvent::CLICK_MAP_PIECE.Broadcast(data);
  pieceviews::RemovePiece(*this);
  return true;
}

void UICurrency::ArrowRule(float delay, bool anyAreaInTutorial) {
  const std::optional<PieceCell> cell = AttachGrass();
  if (cell && cell->fogStatus != 0) return;
  HideArrowDelay();
  if (currency() != Define::Currency::MANA) return;
  const bool finished = GuideFinished();
  const bool areaOpen = anyAreaInTutorial || !DataMap::Instance()->IsClearArea("Fog 4_1");
  // With delay -1, as FogUnLock passes, a finished tutorial shows no arrow, and an unfinished one
  // shows it while area Fog 4_1 is not cleared. ShowArrow passes anyAreaInTutorial as true, which
  // drops the area condition.
  if ((finished && delay > 0) || (!finished && areaOpen)) {
    UIPiece::ShowArrowDelay(delay);
    pieceviews::CameraMoveToPiece(*this);
  }
}

void UICurrency::ShowArrowDelay(float delay) { ArrowRule(delay, false); }
void UICurrency::ShowArrow(float delay) { ArrowRule(delay, true); }

void UICurrency::OnViewDisabled() {
  RemoveGlow();
  UIPiece::OnViewDisabled();
}
