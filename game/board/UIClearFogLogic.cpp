/*
 * Builds the small price panel on the board canvas and runs the stored callback at most once.
 * Create refuses to build without a canvas, then places the panel and fills in its price, callback
 * and icon name. OnCreate turns those into text, an endlessly bobbing arrow and an optional
 * sprite. A press moves the callback out, runs it and ends in OnClose, which an owner may also
 * call directly.
 */
#include "game/board/UIClearFogLogic.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/board/UIControl.h"
#include "game/panels/SpritesManager.h"

void UIClearFogLogic::RegisterTemplateType() {
  if (!engine::Templates::IsRegistered("UIClearFogLogic"))
    engine::Templates::RegisterComponent<UIClearFogLogic>("UIClearFogLogic");
}

UIClearFogLogic* UIClearFogLogic::Create(int manaCount, std::function<void()> cb, engine::Vector3 pos,
                                         std::string icon) {
  RegisterTemplateType();
  UIControl* control = BoardScene::Get().control.get();
  engine::Transform* canvas = control ? control->uiGameCanvas.get() : nullptr;
  if (!canvas) {
    engine::Log::Error("No board canvas for the clear-fog panel");
    return nullptr;
  }
  UIClearFogLogic* ui = CreateUI<UIClearFogLogic>(kTemplate, canvas);
  if (!ui) {
    engine::Log::Error(std::string("No clear-fog panel at '") + kTemplate + "'");
    return nullptr;
  }
  ui->transform()->SetLocalPosition(pos);
  ui->transform()->SetLocalScale({1, 1, 1});
  ui->needManaCount = manaCount;
  ui->cb = std::move(cb);
  ui->icon = std::move(icon);
  return ui;
}

void UIClearFogLogic::OnCreate() {
  if (m_ManaCount) m_ManaCount->SetText(std::to_string(needManaCount));
  if (m_Box) ForceRefreshContentSizeFitter(m_Box.get());
  if (engine::RectTransform* arrow = m_Arrow.get()) {
    arrow->gameObject()->SetActive(true);
    const engine::Vector3 at = arrow->localPosition();
    // The target is relative to the arrow's own height: from y 30 it rises to 40 and returns, 0.8
    // seconds each way. The loop has no end of its own, so OnClose must kill it.
    arrowTw = engine::Tweens::LocalMoveY(arrow, at.y + 10, 0.8f)
                  .SetEase(engine::Ease::InSine)
                  .SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (!icon.empty() && m_ClearFogBtn)
    if (engine::Transform* image = m_ClearFogBtn->transform()->Find("Box/Icon"))
      if (auto* img = image->gameObject()->GetComponent<engine::Image>())
        if (auto sprite = SpritesManager::Instance()->GetLandSpriteByName(icon)) img->SetSprite(sprite);
}

void UIClearFogLogic::OnClick(const std::string& name) {
  // The border counts as the button; a press on anything else neither pays nor closes.
  if (name != "ClearFogBtn" && name != "Border") return;
  // Taken first: the confirmation runs once, however the panel goes on to close.
  std::function<void()> confirm = std::move(cb);
  cb = nullptr;
  if (confirm) confirm();
  OnClose();
}

void UIClearFogLogic::OnClose() {
  if (m_Arrow) m_Arrow->gameObject()->SetActive(false);
  arrowTw.Kill();
  AfterClose();
}
