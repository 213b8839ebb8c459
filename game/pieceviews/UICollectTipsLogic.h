#pragma once
// The growth bubble over a growing plant: the produce's name, the time left counting down once a second, and a
// bar of the harvests left. At 0 it calls back (the plant's ripening) and closes; a press on it offers the
// speed-up panel with the seconds left and the same callback, and closes. The time shown is a copy: the plant's
// own timer comes from its model, and both end in the plant's ripening, which acts once.
//
//   bubble = UICollectTipsLogic::Create(left, above, plant->curLimit, row->Limit, ripen, view);
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UIGreenBar;
class UIPiece;

class UICollectTips : public UIViewBase {
 public:
  engine::Ref<engine::Text> m_Title;
  engine::Ref<engine::Text> m_Time;
  engine::Ref<engine::Button> m_CollectBtn;
  engine::Ref<engine::Button> m_Border;

 protected:
  void BindUI() override {
    Bind(m_Title, 0);
    Bind(m_Time, 1);
    Bind(m_CollectBtn, 2, "CollectBtn");
    Bind(m_Border, 3, "Border");
  }
};

class UICollectTipsLogic : public UICollectTips {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UICollectTips";
  static constexpr const char* kBar = "Border/Bar";

  engine::Ref<UIPiece> uIPiece;
  std::function<void()> cb;
  int32_t delay = 0;
  int32_t curLimit = 0;
  int32_t maxLimit = 0;

  // On the board canvas at a world point of the board.
  static UICollectTipsLogic* Create(int32_t delay, engine::Vector3 position, int32_t curLimit, int32_t maxLimit,
                                    std::function<void()> cb, UIPiece* uIPiece);

  UIGreenBar* uIGreenBar();

  void OnStart() override;
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  void SyncSystemTime() override { delay -= delayTime; }

 private:
  void Tick();
  int countdown_ = -1;
  bool called_ = false;
};
