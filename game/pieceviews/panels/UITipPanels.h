#pragma once
// Two small tips on the Guide layer. The zoom tip (module 77) shows once that the board can be zoomed: 3.9 s
// after it opens the player's zoom flag is saved and the board camera zooms by itself, and at 6 s the tip
// closes. The plain tip is a text panel with no behaviour of its own; it shares its template with the floating
// tips of the panel framework.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIScaleTipsLogic, {});
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UIScaleTips : public UIViewBase {};

class UIScaleTipsLogic : public UIScaleTips {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIScaleTips";
  static constexpr float kZoomDelay = 3.9f, kCloseDelay = 6.0f;

  static UIScaleTipsLogic* Create();
  void OnCreate() override;
};

// The older view form: clicks routed without the closing guard, and closing runs the close animation and then
// the clean-up itself.
class UITips : public UIViewBase {
 public:
  engine::Ref<engine::Text> m_Content;

  void OnClose() override {
    AfterClose();
    BeforeClose();
  }

 protected:
  void BindUI() override { Bind(m_Content, 0); }
};

class UITipsLogic : public UITips {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UITips";

  static UITipsLogic* Create();
};
