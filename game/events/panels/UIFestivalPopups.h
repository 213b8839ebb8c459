#pragma once
// The festival popups: a festive scene with an animated character and the time left until the running festival
// ends (the record's midnight). Every button closes it, and so does the countdown when it runs out. The seven
// share one behaviour and differ in module, template and the text controls their template carries; the texts
// are the template's own (translated by key when it opens).
//
//   UIManager::Instance()->PushUI(ModuleEnum::UIBuildingPowerLogic);   // the festival record, when "FastWorker" starts
#include <string>

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIViewBase.h"

// The family's view: Mask, ExpireTime, BoxTime, then Desc and Text where the template has them, then OpenBtn and
// CloseBtn.
class UIFestivalPopup : public UIViewBase {
 public:
  static constexpr const char* kCharacter = "Content/effects_UIcharacter";
  static constexpr const char* kIn = "effects_UIcharacter_in";
  static constexpr const char* kLoop = "effects_UIcharacter_loop";
  static constexpr const char* kOut = "effects_UIcharacter_out";
  static constexpr float kLoopAfter = 0.4f;

  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_ExpireTime;
  engine::Ref<engine::Image> m_BoxTime;
  engine::Ref<engine::Text> m_Desc;
  engine::Ref<engine::Text> m_Text;
  engine::Ref<engine::Button> m_OpenBtn;
  engine::Ref<engine::Button> m_CloseBtn;

  engine::Ref<engine::Animator> effects_UIcharacter_Animator;
  int delay = 0;  // seconds left on the countdown

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;

 protected:
  // How many of Desc and Text the template carries (0, 1 or 2).
  virtual int TextControls() const = 0;
  void BindUI() override;

 private:
  void Countdown();
  void PlayCharacter(const char* state);
};

#define FESTIVAL_POPUP(Name, Texts)                                                  \
  class Name : public UIFestivalPopup {                                              \
   protected:                                                                        \
    int TextControls() const override { return Texts; }                              \
  };                                                                                 \
  class Name##Logic final : public Name {                                            \
   public:                                                                           \
    static constexpr const char* kTemplate = "Prefabs/UI/" #Name;                    \
    static Name##Logic* Create() {                                                   \
      return CreateUI<Name##Logic>(kTemplate, static_cast<int>(CoreUILayer::Popup)); \
    }                                                                                \
  };

FESTIVAL_POPUP(UIBuildingPower, 0)    // 12, "FastWorker"
FESTIVAL_POPUP(UIEnergeticTime, 1)    // 13, "FastEnergy"
FESTIVAL_POPUP(UIEnergyFirefly, 1)    // 14, "EnergyFirefly"
FESTIVAL_POPUP(UIGoldAccelerator, 2)  // 15, "CoinSpeedUp"
FESTIVAL_POPUP(UIGrowWildly, 2)       // 16, "FastGrow"
FESTIVAL_POPUP(UILuckyShopper, 2)     // 17, "EnergyShopping"
FESTIVAL_POPUP(UIMasterChef, 1)       // 18, "FastOrder"

#undef FESTIVAL_POPUP

namespace event_panels {
// The seven classes and their modules; part of the library's RegisterPanels.
void RegisterFestivalPopups();
}  // namespace event_panels
