/*
 * Fills the start bubble once and turns its clicks into the owner's callbacks. Create must set
 * needTime and redWorkercb before OnCreate runs, as OnCreate decides from both whether the
 * red-worker button shows, and that choice is not made again. The idle count, by contrast, is read
 * afresh at each start click, so a bubble can refuse now and accept later.
 */
#include "game/pieceviews/UIBuildingTipsLogic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "game/board/MergeObject.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/foundation/Utils.h"
#include "game/panels/SpritesManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/pieceviews/UIBoostWR.h"
#include "game/startup/GameManager.h"

namespace {

// Without user data the count is 0, so a start is refused.
int IdleWorkers() {
  DataUser* user = DataUser::Instance();
  return user ? user->GetDataUser().curWorker : 0;
}

void SetBorder(engine::Button* border, const char* sprite) {
  engine::Image* image = border ? border->gameObject()->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  // The template's frame stays when the art has no such sprite.
  if (SpritesManager::SpritePtr s = SpritesManager::Instance()->GetSpriteById(sprite)) {
    image->SetSprite(s);
    image->SetType(engine::Image::Type::Simple);
  }
}

}  // namespace

UIBuildingTipsLogic* UIBuildingTipsLogic::Create(engine::Vector3 pos, int32_t needTime, std::function<void()> cb,
                                                 std::function<void()> redWorkercb) {
  UIBuildingTipsLogic* ui = CreateUI<UIBuildingTipsLogic>(kTemplate, pieceviews::GameCanvas());
  if (!ui) return nullptr;
  ui->transform()->SetPosition(pos);
  ui->transform()->SetLocalScale({1, 1, 1});
  ui->needTime = needTime;
  ui->cb = std::move(cb);
  ui->redWorkercb = std::move(redWorkercb);
  return ui;
}

void UIBuildingTipsLogic::OnStart() {
  if (engine::Text* text = m_Time.get()) text->SetText(Utils::GetTimeText(needTime));
}

void UIBuildingTipsLogic::OnCreate() {
  pieceviews::MakeRoomForPanel(*transform());
  engine::Button* red = m_BuidlingFinishedBtn.get();
  engine::Transform* redParent = red ? red->transform()->parent() : nullptr;
  // The button's parent is switched, not the button itself, and stays hidden unless the loop below
  // finds a worker.
  if (redParent) SetActive(redParent->gameObject(), false);
  SetBorder(m_Border.get(), kSprite);
  if (redWorkercb) {
    UIMap* map = BoardScene::Get().map.get();
    for (BoardPiece* worker : map ? map->GetAllBoostWR5Pieces() : std::vector<BoardPiece*>()) {
      const MergeObject* w = BoardPiece::DataOf(worker);
      // For a needTime of 60, a worker with a delay of 59 is passed over and one with 60 will do.
      if (!w || !UIBoostWR::IsFree(worker) || w->delay < needTime) continue;
      if (IdleWorkers() == 0) {
        showsRedWorker_ = true;
        if (redParent) SetActive(redParent->gameObject(), true);
        engine::Vector3 p = transform()->localPosition();
        p.y += kRedWorkerRaise;
        transform()->SetLocalPosition(p);
        SetBorder(m_Border.get(), kRedWorkerSprite);
      }
      // One fitting worker settles it, even when idle workers keep the button hidden; going on
      // could raise the bubble by another 30.
      break;
    }
  }
  // Comes last, since showing the button changes what the layout has to fit.
  ForceRefreshContentSizeFitter(transform());
}

void UIBuildingTipsLogic::OnClick(const std::string& name) {
  if (name == "BuidlingBtn" || name == "Border") {
    if (IdleWorkers() < 1) {
      GameManager::ShowTip(kNoIdleWorkerTip);
      Utils::DebugLog(EventDefine::DebugType::DATA_INFO, "no idle worker for a build");
      return;
    }
    if (cb) cb();
    return;
  }
  // No idle count is asked here: OnCreate shows this button just when there are none.
  if (name == "BuidlingFinishedBtn" && redWorkercb) redWorkercb();
}
