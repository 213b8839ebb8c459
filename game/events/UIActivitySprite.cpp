#include "game/events/UIActivitySprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/panels/EffectPool.h"
#include "game/pieceviews/BoardReads.h"

UIActivitySprite* UIActivitySprite::Create(const std::string& obid, int spriteIndex, engine::Vector3 pos,
                                           Collect collect, const std::string& effect) {
  engine::Transform* canvas = pieceviews::GameCanvas();
  if (!canvas) {
    engine::Log::Warning("token sprite " + std::to_string(spriteIndex) + ": no board to stand on");
    return nullptr;
  }
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(kName, canvas);
  auto* rt = go->transformAs<engine::RectTransform>();
  rt->SetSizeDelta({kSide, kSide});
  rt->SetLocalScale({1, 1, 1});
  rt->SetPosition(pos);
  // Its own raycaster, as the reward ship's: a press over the board reaches the sprite before the board's drag.
  go->AddComponent<engine::Canvas>();
  go->AddComponent<engine::GraphicRaycaster>();
  // A clear plate takes the press; the crown is drawn over it.
  auto* plate = go->AddComponent<engine::Image>();
  plate->SetColor({1, 1, 1, 0});
  auto* button = go->AddComponent<engine::Button>();
  auto* sprite = go->AddComponent<UIActivitySprite>();
  sprite->obid_ = obid;
  sprite->spriteIndex_ = spriteIndex;
  sprite->collect_ = std::move(collect);
  engine::Ref<UIActivitySprite> self(sprite);
  button->onClick().AddListener([self] {
    if (UIActivitySprite* s = self.get()) s->OnTap();
  }, sprite);
  try {
    if (engine::GameObject* crown = EffectPool::Instance()->PlayLoopEffect(effect, {}, rt)) {
      if (auto* crt = crown->transformAs<engine::RectTransform>()) crt->SetAnchoredPosition3D({0, 0, 0});
    }
  } catch (const std::exception& ex) {
    engine::Log::Warning("token sprite " + std::to_string(spriteIndex) + " without its crown: " + ex.what());
  }
  return sprite;
}

void UIActivitySprite::OnTap() {
  if (collected_) return;
  collected_ = true;
  const engine::Vector3 at = transform()->position();
  Collect collect = std::move(collect_);
  engine::Object::Destroy(gameObject());
  if (collect) collect(obid_, spriteIndex_, at);
}
