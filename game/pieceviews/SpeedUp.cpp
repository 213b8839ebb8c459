/*
 * Settles a tap on a running worker task in one place: `OnTap` decides from the seconds left
 * whether `finish` runs here or travels to the speed-up panel.
 */
#include "game/pieceviews/SpeedUp.h"

#include <any>
#include <utility>

#include "engine/core/Log.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/logic/WorkerTask.h"

namespace pieceviews {

bool FinishOrOfferSpeedUp(int remaining, UIPiece* opener, const std::string& what, std::function<void()> finish) {
  if (worker_task::OnTap(remaining) == worker_task::Tap::FinishFree) {
    if (finish) finish();
    return false;
  }
  UIManager* panels = UIManager::Instance();
  // `OpenUI` can return null while the panel is already up, hence the second check.
  if (!panels->OpenUI(ModuleEnum::UICompleteNowLogic,
                      {std::any(remaining), std::any(std::move(finish)), std::any(false), std::any(opener)}) &&
      !panels->IsExistAndOpenedUI(ModuleEnum::UICompleteNowLogic))
    engine::Log::Warning(what + ": no speed-up panel for " + std::to_string(remaining) +
                         " s left module = UICompleteNowLogic");
  // Still true after the warning.
  return true;
}

}  // namespace pieceviews
