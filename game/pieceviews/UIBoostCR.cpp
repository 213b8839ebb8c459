/*
 * Shows a level 4 magic ball's glow and use tip, and asks the player before the ball goes into a
 * merge. A tap makes or closes the tip, whose button opens the popup through the panel manager.
 * The confirm panel works in two steps: `Create` stores the result's name and the group size, and
 * `OnCreate` later turns them into text, so both must be set before it runs. Tweens and timers
 * outlive the call that starts them, so their callbacks reach objects through a `Ref` and check it
 * first.
 */
#include "game/pieceviews/UIBoostCR.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/board/UIControl.h"
#include "game/board/MergeObject.h"
#include "game/board/UIMap.h"
#include "engine/text/Format.h"
#include "game/panels/EffectPool.h"
#include "game/panels/LayerManager.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/PieceMotion.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"
#include "game/startup/TimerManager.h"

// --- the magic ball's view ----------------------------------------------------------------------------------

void UIBoostCR::Init() {
  UIPiece::Init();
  UpdateView();
  ShowLightEffect();
}

void UIBoostCR::FogUnLock(bool actualUnlock, bool isFly) {
  UIPiece::FogUnLock(actualUnlock, isFly);
  // While the tile was fogged, the attempt in `Init` returned without a glow, so it is repeated
  // once the fog changes.
  ShowLightEffect();
}

void UIBoostCR::SetPurple(bool isPurple) {
  UIPiece::SetPurple(isPurple);
  // Leaving purple does not relight the ball here; the next `Init` or `FogUnLock` does.
  if (isPurple) HideLightEffect();
}

void UIBoostCR::OpenUI() {
  UIPiece::OpenUI();
  if (!data || data->obid != kMagicBall) return;
  // The held reference is the toggle's whole state: set means the tip is up. If `Create` fails it
  // stays null and the next tap tries again.
  if (mUIMagicUseTipsLogic) CloseMagicTips();
  else mUIMagicUseTipsLogic = UIMagicUseTipsLogic::Create(this);
}

void UIBoostCR::BeginDrag() {
  UIPiece::BeginDrag();
  CloseMagicTips();
}

void UIBoostCR::OnViewDisabled() {
  HideLightEffect();
  UIPiece::OnViewDisabled();
}

void UIBoostCR::ShowLightEffect() {
  const std::optional<PieceCell> cell = AttachGrass();
  // The last test makes repeated calls harmless: a glow that stands is kept, never doubled.
  if (!cell || cell->fogStatus != 0 || !cell->isAvailable || !data || data->level != 4 || lightEffect) return;
  engine::Transform* under = uiPieceBase && uiPieceBase->uiImage ? uiPieceBase->uiImage->transform() : transform();
  // A missing effect costs only the glow. `lightEffect` stays empty, so a later call tries again.
  try {
    lightEffect = EffectPool::Instance()->PlayLoopEffect("eff_" + data->obid + "_light", {}, under);
  } catch (const std::exception& ex) {
    engine::Log::Warning(std::string("Magic ball without its glow: ") + ex.what());
  }
}

void UIBoostCR::HideLightEffect() {
  if (engine::GameObject* glow = lightEffect.get()) engine::Object::Destroy(glow);
  lightEffect = nullptr;
}

void UIBoostCR::CloseMagicTips() {
  // `Hide` takes a moment to shrink the tip, but the reference is dropped at once, so a tap during
  // the shrinking makes a new tip instead of hiding the old one again.
  if (UIMagicUseTipsLogic* tip = mUIMagicUseTipsLogic.get()) tip->Hide();
  mUIMagicUseTipsLogic = nullptr;
}

// --- the use tip --------------------------------------------------------------------------------------------

UIMagicUseTipsLogic* UIMagicUseTipsLogic::Create(UIPiece* piece) {
  engine::Transform* canvas = pieceviews::GameCanvas();
  if (!canvas) return nullptr;
  engine::GameObject* go = nullptr;
  try {
    go = CopyTemplate(kTemplate, canvas);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("magic ball tip: ") + e.what());
    return nullptr;
  }
  go->transform()->SetParent(canvas, false);
  go->transform()->SetLocalPosition({});
  go->transform()->SetLocalScale({1, 1, 1});
  auto* tip = go->GetOrAddComponent<UIMagicUseTipsLogic>();
  // `Show` sets the real place and starts the tweens; without a piece the tip stays at the canvas
  // origin in full size.
  if (piece) tip->Show(piece);
  return tip;
}

void UIMagicUseTipsLogic::Show(UIPiece* piece) {
  gameObject()->SetActive(true);
  SetPosition(piece);
}

void UIMagicUseTipsLogic::SetPosition(UIPiece* piece) {
  // The piece's local position is used as the tip's own, which lines up only while both parents
  // share the same origin and scale.
  engine::Vector3 p = piece->transform()->localPosition();
  p.y += pieceviews::LootTipsHeight(piece->dataType);
  engine::Transform* t = transform();
  t->SetLocalPosition(p);
  // Endless, from the resting height to 20 above it and back, one second each way. It is kept in
  // `moveTween` so that `Hide` can stop it and leave the scaling alone.
  moveTween = engine::Tweens::LocalMoveY(t, p.y + kBob, kBobSeconds)
                  .SetEase(engine::Ease::InOutSine)
                  .SetLoops(-1, engine::LoopType::Yoyo)
                  .SetTarget(this);
  t->SetLocalScale({0, 0, 0});
  engine::Tweens::Scale(t, 1.0f, kPopSeconds).SetTarget(this);
}

void UIMagicUseTipsLogic::Hide() {
  moveTween.Kill();
  engine::Ref<engine::GameObject> self(gameObject());
  // `Hide` can run twice, for example when the button is clicked and a drag follows within 0.1 s,
  // so the second callback must find out whether the object is already going.
  engine::Tweens::Scale(transform(), 0.0f, kPopSeconds).SetTarget(this).OnComplete([self] {
    if (engine::GameObject* go = self.get(); go && !go->IsMarkedForDestroy()) engine::Object::Destroy(go);
  });
}

void UIMagicUseTipsLogic::OnClick(const std::string& name) {
  if (name != "Button") return;
  Hide();
  UIManager::Instance()->Open<UIMagicBallPopUpLogic>();
}

void UIMagicUseTipsLogic::OnDestroy() {
  // The bob never ends by itself; killing by target also stops the pop and the shrinking before
  // the transform is gone.
  engine::Tweens::Kill(this);
  UIMagicUseTips::OnDestroy();
}

// --- the popup ----------------------------------------------------------------------------------------------

UIMagicBallPopUpLogic* UIMagicBallPopUpLogic::Create() {
  return CreateUI<UIMagicBallPopUpLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
}

void UIMagicBallPopUpLogic::CloseAnimator(int module) {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->Play("out");
  if (engine::Transform* figure = transform()->Find("effects_UIcharacter"))
    if (auto* animator = figure->gameObject()->GetComponent<engine::Animator>())
      animator->Play("effects_UIcharacter_out");
  // The popup may be destroyed during the half second. The module is cleared even then, so that it
  // can be opened again, and `Existing` is asked because the manager may be gone too.
  engine::Ref<UIMagicBallPopUpLogic> self(this);
  TimerManager::Add(kOutSeconds, [self, module](int) {
    if (UIManager* panels = UIManager::Existing()) panels->ClearUI(static_cast<ModuleEnum>(module));
    if (UIMagicBallPopUpLogic* popup = self.get()) {
      popup->SetState(UIState::Closed);
      popup->Closed();
    }
  });
}

// --- the confirm panel --------------------------------------------------------------------------------------

UIConfirmPopupLogic* UIConfirmPopupLogic::Create(BoardPiece* piece, int total) {
  auto* ui = CreateUI<UIConfirmPopupLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
  if (!ui) return nullptr;
  ui->id = CreateMergePieces(piece);
  ui->total = total;
  return ui;
}

std::string UIConfirmPopupLogic::CreateMergePieces(const BoardPiece* piece) {
  const MergeObject* m = BoardPiece::DataOf(piece);
  if (!m) return {};
  const int next = m->level + 1;
  std::string obid;
  // Each case builds a model of the same kind one level up just to read its `obid`, so "A1" gives
  // "A2". A type that does not match its class leaves `obid` empty, and the result is empty.
  switch (m->GetDataType()) {
    case Define::PieceType::BUILDING:
      if (auto* b = dynamic_cast<const Building*>(m)) obid = Building(b->objType, next).obid;
      break;
    case Define::PieceType::DECORATION:
      // At its top level a decoration has no next one: the result is the character of the same
      // `objType`.
      if (auto* d = dynamic_cast<const Decoration*>(m))
        obid = d->level >= Decoration::GetMaxLevel(d->objType) ? Character::GetObid(d->objType)
                                                                : Decoration(d->objType, next).obid;
      break;
    case Define::PieceType::PLANT:
      // Plants are capped: with a top level of 5, a level 5 plant asks for 6 and gets 5.
      if (auto* p = dynamic_cast<const Plant*>(m))
        obid = Plant::GetObid(p->objType, std::min(next, Plant::GetMaxLevel(p->objType)));
      break;
    case Define::PieceType::CURRENCY:
      if (auto* c = dynamic_cast<const Currency*>(m)) obid = Currency(c->objType, next).obid;
      break;
    case Define::PieceType::CHEST:
      if (auto* c = dynamic_cast<const Chest*>(m)) obid = Chest(c->prefix, c->templete, next, c->objType, c->free).obid;
      break;
    case Define::PieceType::RESOURCE:
      if (auto* r = dynamic_cast<const Res*>(m)) obid = Res(r->objType, next, true).obid;
      break;
    case Define::PieceType::SK: obid = SKPack(next).obid; break;
    case Define::PieceType::BOOST_CR: obid = BoostCR(next).obid; break;
    case Define::PieceType::BOOST_WR: obid = BoostWR(next).obid; break;
    case Define::PieceType::SN:
      if (auto* s = dynamic_cast<const Special*>(m)) obid = Special(s->objType, next).obid;
      break;
    default: break;
  }
  if (obid.empty()) return {};
  SpritesManager::SpritePtr sprite = SpritesManager::Instance()->GetSpriteById(obid);
  return sprite ? sprite->name() : std::string();
}

int UIConfirmPopupLogic::ResultCount(int total) {
  // Two for every five pieces: 10 makes 4, 15 makes 6. The division is exact for multiples of 5,
  // so the cast cuts nothing off. 5 itself has its own line below, and other sizes make a third,
  // rounded down: 8 makes 2.
  if (total >= 7 && total % 5 == 0) return static_cast<int>(total / 2.5);
  if (total == 5) return 2;
  return total / 3;
}

void UIConfirmPopupLogic::OnCreate() {
  const int count = ResultCount(total);
  // "MN_A1Fake" becomes "MN_A1". This comes before the sprite lookup and the text, as both use the
  // shortened name.
  if (auto at = id.find("Fake"); at != std::string::npos) id.erase(at, 4);
  engine::Text* text = m_Text.get();
  if (!text) return;
  // The text places the two pictures by name: the label gets a sheet of just those two.
  auto sheet = std::make_shared<engine::TextSpriteSheet>();
  SpritesManager* sprites = SpritesManager::Instance();
  if (auto ball = sprites->GetSpriteById(UIBoostCR::kMagicBall)) sheet->Add(UIBoostCR::kMagicBall, ball);
  if (!id.empty())
    if (auto result = sprites->GetSpriteById(id)) sheet->Add(id, result);
  text->SetSpriteSheet(sheet);
  // The translation receives the ball as {0}, the count as {1} and the result as {2}; the two
  // names must match those added to the sheet.
  text->SetText(engine::Format(GameManager::GetTranslation("window.confirmpopup.content"), UIBoostCR::kMagicBall,
                              count, id));
}

void UIConfirmPopupLogic::OnClick(const std::string& name) {
  // The panel stays clickable while it closes; the flag keeps a second click from merging twice or
  // cancelling a merge already made.
  if (answered_) return;
  if (name == "YesBtn") {
    answered_ = true;
    if (UIMap* map = BoardScene::Get().map.get()) map->MergePieceCon();
    ActiveClose();
    OnClose();
    GamingData* gaming = GamingData::Instance();
    // Read after the merge, so that whatever the merge changed in this data is not overwritten by
    // an older copy below.
    UserMapResourceData tally = gaming->GetUserMapResourceData();
    if (tally.map_magic) {
      // `find` rather than `[]`: a tally without the ball gets no new entry.
      if (auto it = tally.map_magic->find(UIBoostCR::kMagicBall); it != tally.map_magic->end()) it->second -= 1;
      for (const auto& [key, val] : *tally.map_magic)
        engine::Log::Info(engine::Format("current magic ball: {0}, val: {1}", key, val));
      gaming->SetMapResourceData(tally);
    }
    return;
  }
  if (name == "Mask" || name == "CloseBtn" || name == "NoBtn") Cancel();
}

void UIConfirmPopupLogic::Cancel() {
  // Set first, as in the yes branch. The tally is left alone, so the ball still counts as owned.
  answered_ = true;
  ActiveClose();
  OnClose();
  if (UIMap* map = BoardScene::Get().map.get()) {
    map->ResetPieceAndCamera();
    map->CloseOperation();
  }
}
