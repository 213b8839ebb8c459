#pragma once
// The clear bubble over a withered plant: the clearing's time and energy price. A press on it (the frame counts
// too) pays the energy and calls back to start the clearing; with no idle worker it shows tip 1, short of energy
// tip 2 and offers the energy pack (or the shop when the pack may not open), and changes nothing else. The plant
// view makes, owns and closes it.
//
//   bubble = UIRemoveTipsLogic::Create(view, plant->objectIndex, above, startClearing);
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UIPlant;

class UIRemoveTips : public UIViewBase {
 public:
  engine::Ref<engine::Text> m_Title;
  engine::Ref<engine::Image> m_Bar;
  engine::Ref<engine::Text> m_Time;
  engine::Ref<engine::Image> m_Icon;
  engine::Ref<engine::Text> m_Num;
  engine::Ref<engine::Button> m_CleartBtn;
  engine::Ref<engine::Button> m_Border;

 protected:
  void BindUI() override {
    Bind(m_Title, 0);
    Bind(m_Bar, 1);
    Bind(m_Time, 2);
    Bind(m_Icon, 3);
    Bind(m_Num, 4);
    Bind(m_CleartBtn, 5, "CleartBtn");
    Bind(m_Border, 6, "Border");
  }
};

class UIRemoveTipsLogic : public UIRemoveTips {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIRemoveTips";
  static constexpr int kNoWorkerTip = 1;
  static constexpr int kNoEnergyTip = 2;

  engine::Ref<UIPlant> plant;
  std::function<void()> cb;
  int32_t energyCost = 0;
  std::string obid;

  // On the board canvas at a world point of the board.
  static UIRemoveTipsLogic* Create(UIPlant* plant, int32_t objectIndex, engine::Vector3 position,
                                   std::function<void()> cb);

  void OnStart() override;
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  void RemoveFromScene(float time) override;

 private:
  void Clear();
  engine::Tween fade_;
};

// The notice panel (module 8): a fixed notice and an OK button that closes it.
class UIRemoveTile : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::Button> m_OKBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_CloseBtn, 1, "CloseBtn");
    Bind(m_OKBtn, 2, "OKBtn");
  }
};

class UIRemoveTileLogic : public UIRemoveTile {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIRemoveTile";

  static UIRemoveTileLogic* Create();

  void OnClick(const std::string& name) override {
    if (name == "OKBtn") OnClose();
  }
};
