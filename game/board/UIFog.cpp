#include "game/board/UIFog.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/foundation/RandomUtils.h"

UIFog* UIFog::Create(engine::Transform* parent, engine::Vector3 position, MapTile* tile) {
  auto original = engine::Resources::Load<engine::GameObjectTemplate>("Prefabs/UI/UIFog");
  if (!original) {
    engine::Log::Error("No template at 'Prefabs/UI/UIFog' for the fog");
    return nullptr;
  }
  engine::GameObject* go = original->Instantiate(parent);
  go->transform()->SetPosition(position);
  auto* fog = go->AddComponent<UIFog>();
  fog->tile = tile;
  return fog;
}

void UIFog::Show(bool unlocked) {
  unlocked_ = unlocked;
  engine::Transform* veil = transform()->Find("Veil");
  engine::Transform* clouds = transform()->Find("Clouds");
  if (veil) veil->gameObject()->SetActive(unlocked);
  if (!clouds) return;
  clouds->gameObject()->SetActive(!unlocked);
  const int n = clouds->childCount();
  if (n == 0) return;
  const int pick = RandomUtils::Range(0, n - 1);  // both ends included
  for (int i = 0; i < n; ++i) clouds->GetChild(i)->gameObject()->SetActive(i == pick);
}
