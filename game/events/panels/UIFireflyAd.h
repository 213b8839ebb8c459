#pragma once
// The firefly ad panel (module 39): the three rewards a tapped ad firefly offers, each with its picture, count
// and name, a button that plays a rewarded "FireflyAd" video and one that explains the reward. A finished video
// hands that reward back to the firefly and closes the panel; any other close answers "not complete", so the
// firefly flies on and offers the same again when tapped.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIFireflyAdLogic, {std::any(offer), std::any(FireflyAdAnswer(...))});
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/FireflyManager.h"
#include "game/panels/UIViewBase.h"

class UIFireflyAd : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_Desc;
  engine::Ref<engine::Image> m_Item1;
  engine::Ref<engine::Image> m_Item2;
  engine::Ref<engine::Image> m_Item3;
  engine::Ref<engine::RectTransform> m_ItemContent;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Desc, 1);
    Bind(m_Item1, 2);
    Bind(m_Item2, 3);
    Bind(m_Item3, 4);
    Bind(m_ItemContent, 5);
    Bind(m_CloseBtn, 6, "CloseBtn");
  }
};

class UIFireflyAdLogic : public UIFireflyAd {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIFireflyAd";
  static constexpr int kLayer = 3000;
  static constexpr int kNoVideoTip = 11;

  static UIFireflyAdLogic* Create(std::vector<FireflyAdRewardObject> rewardObjects, FireflyAdAnswer callback);

  FireflyAdAnswer callback;
  std::vector<FireflyAdRewardObject> rewardObjects;

  void OnCreate() override;
  void OnClose() override;

 private:
  // The video of reward i finished: the reward goes back once and the panel closes.
  void VideoFinished(size_t i);
};

namespace event_panels {
void RegisterFireflyAdPanel();
}  // namespace event_panels
