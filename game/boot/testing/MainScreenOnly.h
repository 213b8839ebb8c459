#pragma once
// Tests: puts away every panel but the main screen (what the start put up over it, and anything queued to follow),
// so a panel opened next stands alone.
#include <vector>

#include "engine/core/App.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"

namespace boot_testing {

inline void CloseAllButTheMainScreen(engine::App& app) {
  UIManager* manager = UIManager::Instance();
  manager->executeQueue.clear();
  std::vector<ModuleEnum> open;
  for (const UIObject& o : manager->uiList)
    if (o.moduleEnum != ModuleEnum::UIFrameLogic) open.push_back(o.moduleEnum);
  for (ModuleEnum m : open) manager->CloseUI(m);
  app.RunFor(1.2);
}

}  // namespace boot_testing
