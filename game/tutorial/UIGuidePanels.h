#pragma once
// The tutorial's seven popup panels (modules 64 to 70), each a view binding its template's controls and a
// behaviour class the panel manager opens. All stand on the Guide layer.
//
//   UIGuide3Logic (65), UIGuide7Logic (68): a text with a button; the button (or "Close") answers the callback;
//   UIGuide4Logic (64): the step's text, updated in place by later steps;
//   UIGuide5Logic (66), UIGuide8Logic (69), UIGuide9Logic (70): a text near a screen point;
//   UIGuide6Logic (67): a button near a screen point; closing it by any route answers the callback.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIGuide6Logic, {screenPos, std::function<void()>(then)});
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/PanelRects.h"
#include "game/panels/UIViewBase.h"
#include "game/tutorial/GuideStepObject.h"

class UIGuide3 : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Close;
  engine::Ref<engine::Button> m_NextBtn;

 protected:
  void BindUI() override {
    Bind(m_Close, 0, "Close");
    Bind(m_NextBtn, 1, "NextBtn");
  }
};
using UIGuide7 = UIGuide3;

class UIGuide4 : public UIViewBase {
 public:
  engine::Ref<engine::Image> m_newtips_2;
  engine::Ref<engine::RectTransform> m_newtips_1;

 protected:
  void BindUI() override {
    Bind(m_newtips_2, 0);
    Bind(m_newtips_1, 1);
  }
};

class UIGuideText : public UIViewBase {
 public:
  engine::Ref<engine::RectTransform> m_Image;

 protected:
  void BindUI() override { Bind(m_Image, 0); }
};

class UIGuide6 : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_NextBtn;

 protected:
  void BindUI() override { BindField(m_NextBtn, 0); }
  void BindUIEvent() override { BindEvent<engine::Button>(0, "NextBtn"); }
};

// Sets the text "content" under `parent` to the translation of `key`.
void SetGuideContent(UIBase& panel, engine::Component* parent, const std::string& key);
// The label of the panel's "Panel/NextBtn", translated.
void SetButtonTexts(UIBase& panel);

class UIGuide3Logic : public UIGuide3 {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIGuide3";
  static UIGuide3Logic* Create(std::function<void()> cb);
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void RemoveFromScene(float time = kRemoveDelay) override;
  std::function<void()> cb;
  std::string content;  // the step's text key, set by the step that opens it
};

class UIGuide4Logic : public UIGuide4 {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIGuide4";
  // The text's two places: above the bottom edge, as laid out, or under the main screen's top bar.
  static constexpr float kBottomRise = 230, kTopDrop = 150;
  enum class Spot { Bottom, Top, Hidden };
  static UIGuide4Logic* Create(GuideStepObject stepObject);
  void OnCreate() override;
  void UpdateUI(const GuideStepObject& row);
  void ActiveClose() override {}
  void RemoveFromScene(float time = kRemoveDelay) override;
  // Every frame, as the camera glides and panels come and go: the first place clear of the step's lit cells and
  // of the panels standing open; hidden while none is.
  void LateUpdate() override;
  Spot spot() const { return spot_; }
  GuideStepObject stepObject;

 private:
  void PutAt(Spot spot);  // moves the text there, shown or not
  Spot spot_ = Spot::Bottom;
};

// Where the first minutes' panels stand, on the screen (panel_rects::ScreenRect, pixels from the bottom left).
namespace guide_layout {
// The current step's lit cells, holes and hand cells on the board.
std::vector<panel_rects::ScreenRect> StepCells(const GuideStepObject& row);
// The panels standing open that hold the queue (a story, a new quest, the level-up...), but `except`.
std::vector<panel_rects::ScreenRect> OpenPanels(ModuleEnum except = ModuleEnum::None);
// The step's text while it is shown.
std::optional<panel_rects::ScreenRect> StepText();
}  // namespace guide_layout

class UIGuide5Logic : public UIGuideText {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIGuide5";
  static UIGuide5Logic* Create(engine::Vector3 pos, std::string content);
  void OnCreate() override;
  engine::Vector3 pos;
  std::string content;
};

class UIGuide6Logic : public UIGuide6 {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIGuide6";
  static UIGuide6Logic* Create(engine::Vector3 pos, std::function<void()> callback);
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  engine::Vector3 pos;
  std::function<void()> callback;
};

class UIGuide7Logic : public UIGuide7 {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIGuide7";
  static UIGuide7Logic* Create(std::function<void()> cb);
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  std::function<void()> cb;
  std::string content;  // the step's text key, set by the step that opens it
};

class UIGuide8Logic : public UIGuideText {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIGuide8";
  static UIGuide8Logic* Create(engine::Vector3 pos, std::string content);
  void OnCreate() override;
  void RemoveFromScene(float time = kRemoveDelay) override;
  engine::Vector3 pos;
  std::string content;
};

class UIGuide9Logic : public UIGuide8Logic {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIGuide9";
  static UIGuide9Logic* Create(engine::Vector3 pos, std::string content);
};
