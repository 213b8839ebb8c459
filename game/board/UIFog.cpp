/*
 * Shows one tile's fog as either a veil or a single random cloud, and hides the veil while it is
 * off screen. Create instantiates the template, Awake collects the veil and the children of
 * "Clouds", and Show picks between the two looks. PlayFade works only after Show(true) has
 * switched the veil on. FixedUpdate then keeps the veil's parent in step with the camera.
 */
#include "game/board/UIFog.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ui/UITweens.h"
#include "engine/ui/Image.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/foundation/RandomUtils.h"
#include "game/panels/ScreenRatio.h"

UIFog* UIFog::Create(engine::Transform* parent, engine::Vector3 position, MapTile* tile) {
  auto original = engine::Resources::Load<engine::GameObjectTemplate>("Prefabs/UI/UIFog");
  if (!original) {
    engine::Log::Error("No template at 'Prefabs/UI/UIFog' for the fog");
    return nullptr;
  }
  engine::GameObject* go = original->Instantiate(parent);
  go->transform()->SetPosition(position);
  go->transform()->SetLocalScale({1, 1, 1});
  auto* fog = go->AddComponent<UIFog>();
  fog->tile = tile;
  return fog;
}

void UIFog::Awake() {
  if (engine::Transform* veil = transform()->Find("Alpha/Veil"))
    uiAlphaImg = engine::Ref<engine::Image>(veil->gameObject()->GetComponent<engine::Image>());
  if (engine::Transform* clouds = transform()->Find("Clouds"))
    for (int i = 0; i < clouds->childCount(); ++i) uiImgs.emplace_back(clouds->GetChild(i)->gameObject());
}

void UIFog::Show(bool unlocked) {
  unlocked_ = unlocked;
  // Every cloud goes off first, so a repeated Show never leaves two of them lit.
  for (const auto& img : uiImgs)
    if (img) img->SetActive(false);
  engine::Image* veil = uiAlphaImg.get();
  if (unlocked) {
    if (veil) veil->gameObject()->SetActive(true);
    UIGame* game = BoardScene::Get().game.get();
    if (game && game->uiFogParent) transform()->SetParent(game->uiFogParent.get(), true);
    return;
  }
  if (veil) veil->gameObject()->SetActive(false);
  if (engine::Transform* clouds = transform()->Find("Clouds")) clouds->gameObject()->SetActive(true);
  if (uiImgs.empty()) return;
  const int pick = RandomUtils::Range(0, static_cast<int>(uiImgs.size()) - 1);  // both ends included
  if (uiImgs[pick]) uiImgs[pick]->SetActive(true);
}

void UIFog::PlayFade() {
  engine::Image* veil = uiAlphaImg.get();
  // isFade is not reset here, so repeated calls cannot stack a second loop on the veil. A call
  // made while the veil is off leaves the flag unset, and a later one can still start it.
  if (!veil || isFade || !veil->gameObject()->activeSelf()) return;
  isFade = true;
  engine::UITweens::Fade(veil, 0.5f, 0.5f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

bool UIFog::CheckVisibility() const {
  UIControl* control = BoardScene::Get().control.get();
  engine::Camera* camera = control ? control->gameCamera.get() : nullptr;
  // With no camera to judge by, the fog counts as visible rather than vanishing.
  if (!camera) return true;
  const engine::Vector3 p = camera->WorldToScreenPoint(transform()->position());
  const float margin = 180 * ScreenRatio::windowRate();
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // The margin keeps fog alive while its centre is just outside: at a window rate of 1, x = -179
  // still counts as visible and x = -180 does not.
  return -margin < p.x && p.x < w + margin && -margin < p.y && p.y < h + margin;
}

void UIFog::FixedUpdate() {
  engine::Image* veil = uiAlphaImg.get();
  engine::Transform* parent = veil ? veil->transform()->parent() : nullptr;
  if (!parent) return;
  const bool visible = CheckVisibility();
  // Only the veil's parent is switched, not this object, so the check goes on running and can
  // bring the veil back. The comparison avoids setting a state that already holds.
  if (parent->gameObject()->activeSelf() != visible) parent->gameObject()->SetActive(visible);
}

void UIFog::OnDestroy() {
  // The fade loops forever and targets the veil, so it has to be stopped along with the view.
  if (engine::Image* veil = uiAlphaImg.get()) engine::Tweens::Kill(veil);
}
