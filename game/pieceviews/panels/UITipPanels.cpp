#include "game/pieceviews/panels/UITipPanels.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/panels/LayerManager.h"
#include "game/startup/TimerManager.h"

UIScaleTipsLogic* UIScaleTipsLogic::Create() {
  return CreateUI<UIScaleTipsLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
}

void UIScaleTipsLogic::OnCreate() {
  // Not the panel's own timers: the zoom happens even when something closes the tip first.
  TimerManager::Add(kZoomDelay, [](int) {
    DataUser::Instance()->SetScaledScene();
    if (UIMap* map = BoardScene::Get().map.get()) map->StartGuideScale();
  });
  engine::Ref<UIScaleTipsLogic> self(this);
  TimerManager::Add(kCloseDelay, [self](int) {
    if (UIScaleTipsLogic* tip = self.get()) tip->OnClose();
  });
}

UITipsLogic* UITipsLogic::Create() {
  // The floating tips' pool copies the same template, and the panel framework cannot name this class, so the
  // behaviour joins the copy here.
  LayerManager* layers = LayerManager::Instance();
  engine::Transform* guide = layers ? layers->GetTransformLayer(CoreUILayer::Guide) : nullptr;
  engine::GameObject* copy = nullptr;
  try {
    copy = CopyTemplate(kTemplate, guide);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("plain tip: ") + e.what());
    return nullptr;
  }
  copy->SetActive(true);
  return copy->AddComponent<UITipsLogic>();
}
