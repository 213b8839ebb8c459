/*
 * Registers the panel's component type for templates and its Create function for UIModules, both
 * under one name.
 */
#include "game/orders/codexpanels/CodexPanels.h"

#include "engine/assets/Template.h"
#include "game/orders/codexpanels/UICollectionLogic.h"
#include "game/panels/UIModules.h"

void codex_panels::RegisterPanels() {
  engine::Templates::RegisterComponent<UICollectionLogic>("UICollectionLogic");
  UIModules::Register("UICollectionLogic", &UICollectionLogic::Create, false, -1);
}
