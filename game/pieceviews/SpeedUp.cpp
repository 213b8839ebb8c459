#include "game/pieceviews/SpeedUp.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/UICompleteNowLogic.h"
#include "game/pieceviews/WorkerTask.h"

namespace pieceviews {

void FinishOrOfferSpeedUp(int remaining, UIPiece* opener, const std::string& what, std::function<void()> finish) {
  if (worker_task::OnTap(remaining) == worker_task::Tap::FinishFree) {
    if (finish) finish();
    return;
  }
  UIManager* panels = UIManager::Instance();
  if (!panels->Open<UICompleteNowLogic>(remaining, std::move(finish), false, opener) &&
      !panels->IsExistAndOpenedUI(ModuleEnum::UICompleteNowLogic))
    engine::Log::Warning(what + ": no speed-up panel for " + std::to_string(remaining) +
                         " s left module = UICompleteNowLogic");
}

}  // namespace pieceviews
