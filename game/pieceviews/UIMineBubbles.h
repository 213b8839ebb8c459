#pragma once
// The two bubbles over a mine on the board canvas: the level stars (the mine's level and its rebuilds toward the
// next) and the dig bubble (digs left, the energy of one dig; a press digs). The mine view makes, moves and closes
// them; the dig bubble refuses a dig without the energy (tip 2) or an idle worker (tip 1) and pays the energy
// after the mine has started the dig, and only when it did.
//
//   stars = UIMineLevelLogic::Create(pos);  stars->UpdateStar(*mine);
//   dig = UIMineUnearthLogic::Create(pos, mine, [view] { return view->StartMineUnearth(); });
#include <array>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class Mine;
struct MineObject;
class UIGreenBar;

class UIMineLevel : public UIViewBase {
 public:
  engine::Ref<engine::Image> m_Star1;
  engine::Ref<engine::Image> m_Star2;
  engine::Ref<engine::Image> m_Star3;

 protected:
  void BindUI() override {
    Bind(m_Star1, 0);
    Bind(m_Star2, 1);
    Bind(m_Star3, 2);
  }
};

class UIMineLevelLogic : public UIMineLevel {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIMineLevel";
  static constexpr float kScale = 0.8f;

  // At a world position of the board.
  static UIMineLevelLogic* Create(engine::Vector3 pos);
  void UpdateStar(const Mine& mine);
  // The fills the stars show, for the tests' checks.
  const std::array<float, 3>& fills() const { return fills_; }
  void Show();
  void Hide();
  void UpdatePosition(engine::Vector3 pos);

  void OnStart() override {}

 private:
  std::array<float, 3> fills_{};
};

class UIMineUnearth : public UIViewBase {
 public:
  engine::Ref<engine::Text> m_Title;
  engine::Ref<engine::Text> m_Num;
  engine::Ref<engine::Button> m_MineBtn;
  engine::Ref<engine::Button> m_Border;

 protected:
  void BindUI() override {
    Bind(m_Title, 0);
    Bind(m_Num, 1);
    Bind(m_MineBtn, 2, "MineBtn");
    Bind(m_Border, 3, "Border");
  }
};

class UIMineUnearthLogic : public UIMineUnearth {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIMineUnearth";
  static constexpr int kNoWorkerTip = 1;
  static constexpr int kNoEnergyTip = 2;

  std::function<bool()> callback;  // the dig; false: none started
  Mine* data = nullptr;  // the mine view's model; the view closes the bubble before it goes
  const MineObject* mo = nullptr;

  static UIMineUnearthLogic* Create(engine::Vector3 pos, Mine* data, std::function<bool()> callback);
  // The energy of one dig, and the digs left the bar shows.
  int Price() const;
  int BarValue() const;

  void OnStart() override;
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void RemoveFromScene(float time) override;

 private:
  UIGreenBar* Bar();
};
