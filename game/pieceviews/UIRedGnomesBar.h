#pragma once
// The red worker's time bars (a large one with the time left, a small one with the share only) and the panel
// that tells the player a red worker has used up its time. Views in template order, then their behaviours.
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UIBoostWR;

class UIRedGnomesBar : public UIViewBase {
 public:
  engine::Ref<engine::Image> m_RedBar;
  engine::Ref<engine::Text> m_Time;

 protected:
  void BindUI() override {
    Bind(m_RedBar, 0);
    Bind(m_Time, 1);
  }
};

class UIRedGnomesMiniBar : public UIViewBase {
 public:
  engine::Ref<engine::Image> m_RedBar;

 protected:
  void BindUI() override { Bind(m_RedBar, 0); }
};

class UITimeOutPopUp : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;

 protected:
  void BindUI() override { Bind(m_Mask, 0, "Mask"); }
};

// Over a red worker: its bank of work seconds against the full work time, with the time text.
class UIRedGnomesBarLogic : public UIRedGnomesBar {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIRedGnomesBar";
  engine::Ref<UIBoostWR> uIBoostWR;
  static UIRedGnomesBarLogic* Create(UIBoostWR* owner);
  void OnCreate() override;
};

// The small bar keeps the share it had when it was made.
class UIRedGnomesMiniBarLogic : public UIRedGnomesMiniBar {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIRedGnomesMiniBar";
  engine::Ref<UIBoostWR> uIBoostWR;
  static UIRedGnomesMiniBarLogic* Create(UIBoostWR* owner);
  void OnCreate() override { UpdateBar(); }
  void UpdateBar();
};

// Module 76 on the normal layer: a tap anywhere closes it.
class UITimeOutPopUpLogic : public UITimeOutPopUp {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UITimeOutPopUp";
  static constexpr float kCloseSeconds = 0.5f;
  static UITimeOutPopUpLogic* Create();
  void CloseAnimator(int m) override;
};
