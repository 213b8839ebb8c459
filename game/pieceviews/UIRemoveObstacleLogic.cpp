/*
 * Shows what the next cut of an obstacle costs and starts it when the player taps the bubble.
 * Create ties the bubble to an obstacle's view, SetObstacle fills the controls and remembers the
 * price and duration, and RemoveObstacle uses those remembered values to check, announce, save and
 * pay. The start of a cut is order-sensitive: listeners are told first, then the model is saved,
 * and only then does the energy fall.
 */
#include "game/pieceviews/UIRemoveObstacleLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "game/board/MergeObject.h"
#include "game/board/UIGreenBar.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/panels/SpritesManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/EnergyOffer.h"
#include "game/pieceviews/ObstacleCut.h"
#include "game/pieceviews/UIMiniPopup.h"
#include "game/pieceviews/UIObstacle.h"
#include "game/ports/Hud.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"

UIRemoveObstacleLogic* UIRemoveObstacleLogic::Create(UIPiece* piece) {
  auto* view = dynamic_cast<UIObstacle*>(piece);
  if (!view || !dynamic_cast<const Obstacle*>(view->data)) return nullptr;
  UIRemoveObstacleLogic* ui = CreateUI<UIRemoveObstacleLogic>(kTemplate, pieceviews::GameCanvas());
  if (!ui) return nullptr;
  ui->transform()->SetLocalScale({1, 1, 1});
  ui->curObstacle = view;
  return ui;
}

// The template has only a plain rectangle here; the bar component is added on the first call and
// found again on later ones.
UIGreenBar* UIRemoveObstacleLogic::Bar() {
  engine::RectTransform* life = m_Life.get();
  return life ? life->gameObject()->GetOrAddComponent<UIGreenBar>() : nullptr;
}

void UIRemoveObstacleLogic::OnCreate() {
  SetObstacle(curObstacle.get());
  ForceRefreshContentSizeFitter(transform());
  pieceviews::MakeRoomForPanel(*transform());
}

void UIRemoveObstacleLogic::SetObstacle(UIObstacle* view) {
  const auto* o = view ? dynamic_cast<const Obstacle*>(view->data) : nullptr;
  if (!o) return;
  // Steps count from one, so with no cut made yet this asks for step 1. A step without a config
  // shows a duration of zero.
  const ObstacleConfig* step = o->GetObstacleConfig(o->cutTimes + 1);
  delay = step ? step->delay : 0;
  energyCost = o->GetObstacleEnergyCost();
  if (engine::Text* time = m_Time.get()) time->SetText(Utils::GetTimeText(delay));
  if (engine::Text* num = m_Num.get()) {
    const bool short_ = DataUser::Instance()->GetDataUser().curEnergy < energyCost;
    num->SetColor(short_ ? kShortColor : engine::Color{1, 1, 1, 1});
    num->SetText(engine::Format(short_ ? kShort : kAffordable, energyCost));
  }
  // The duration appears only for the last cut of a non-tutorial obstacle. At level 3, cutTimes 0
  // and 1 are below 2 and hide it, while cutTimes 2 shows it and leaves a life of 1.
  showsDuration_ = !(o->cutTimes < o->level - 1 || obstacle_cut::IsTutorial(o->obid));
  lifeValue_ = showsDuration_ ? std::max(0, o->level - o->cutTimes) : o->level - o->cutTimes;
  frameSprite_ = showsDuration_ ? kLongSprite : kMediumSprite;
  if (engine::Image* row = m_TimerParent.get()) SetActive(row->gameObject(), showsDuration_);
  if (UIGreenBar* bar = Bar()) {
    bar->maxValue = o->level;
    bar->curValue = lifeValue_;
    bar->ForceUpdate();
  }
  if (engine::Button* border = m_Border.get()) {
    if (auto* frame = border->gameObject()->GetComponent<engine::Image>()) {
      // The template's frame stays when the art has no such sprite.
      if (SpritesManager::SpritePtr s = SpritesManager::Instance()->GetSpriteById(frameSprite_)) frame->SetSprite(s);
      frame->SetType(engine::Image::Type::Simple);
    }
    if (auto* rt = border->gameObject()->transformAs<engine::RectTransform>())
      rt->SetSizeDelta({kWidth, showsDuration_ ? kHeightWithTime : kHeightWithoutTime});
  }
  ForceRefreshContentSizeFitter(transform());
}

void UIRemoveObstacleLogic::OnClick(const std::string& name) {
  if (name == "ClickBtn" || name == "Border") RemoveObstacle();
}

void UIRemoveObstacleLogic::RemoveObstacle() {
  UIObstacle* view = curObstacle.get();
  auto* o = view ? dynamic_cast<Obstacle*>(view->data) : nullptr;
  // A second tap while the cut is running ends here, so it cannot pay twice.
  if (!o || obstacle_cut::IsRunning(*o)) return;
  DataUser* user = DataUser::Instance();
  const int energy = user->GetDataUser().curEnergy;
  // Energy is checked before workers, so a player short of both sees only the energy tip.
  if (energy < energyCost) {
    GameManager::ShowTip(kNoEnergyTip);
    // A player whose shop is still locked, or who holds a free energy pack, is sent nowhere.
    if (ports::Use<Hud>().ShopIsActive() && !user->FreebigEnergyPack() && !user->FreeScratchEnergyPack())
      pieceviews::OfferEnergy(kNoFreeEnergy);
    return;
  }
  if (user->GetDataUser().curWorker < 1) {
    GameManager::ShowTip(kNoWorkerTip);
    return;
  }
  // Sent before the payment, so cur_energy is the amount the player had when tapping.
  GameEvent::WORKER_WORKING_EVENT.Broadcast(
      WorkerWorking{.id = o->obid, .lv = o->level, .require_energy = energyCost, .cur_energy = energy, .time = delay});
  // The cut is saved (and counted busy) before the energy and the worker go.
  obstacle_cut::Start(*o, Utils::GetTimeStamp());
  view->Save();
  user->UpdateEnergy(-energyCost, false, Define::CurrencyChangeType::OBSTACLE);
  view->ProcessObstacleTime(false);
  UIMiniPopup::Instance()->HideDialog();
}
