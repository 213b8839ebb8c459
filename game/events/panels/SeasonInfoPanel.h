#pragma once
// The season's information panel (module 86): the season's title and description and the time left, counted down
// once a second; it closes by itself at the end, and on its buttons. Closing it marks the season's story as in
// progress. Queued by the schedule decision (on the season's first run once the first mist was paid for, and at
// the ten- and five-day reminders) and by the mist bubble after the first payment.
//
//   UIManager::Instance()->PushUI(ModuleEnum::UISeasonInfoLogic);
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UISeasonInfo : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_TitleText;
  engine::Ref<engine::Button> m_OpenBtn;
  engine::Ref<engine::Text> m_TimeText;
  engine::Ref<engine::Image> m_TimeBar;
  engine::Ref<engine::Text> m_DescText;
  engine::Ref<engine::RectTransform> m_Content;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_TitleText, 1);
    Bind(m_OpenBtn, 2, "OpenBtn");
    Bind(m_TimeText, 3);
    Bind(m_TimeBar, 4);
    Bind(m_DescText, 5);
    Bind(m_Content, 6);
    Bind(m_CloseBtn, 7, "CloseBtn");
  }
};

class UISeasonInfoLogic : public UISeasonInfo {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UISeasonInfo";
  static constexpr int kLayer = 1000;
  static constexpr const char* kTitle = "window.season.a.title";
  static constexpr const char* kDesc = "window.season.description";

  int delay = 0;  // seconds left of the season

  static UISeasonInfoLogic* Create();
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  void SyncSystemTime() override;
  // One second of the countdown; false once the panel closes.
  bool Tick();

 private:
  void ShowTime();
};

namespace event_panels {
// The season's information panel and the template type of its trade tip, from RegisterPanels.
void RegisterSeasonPanels();
}  // namespace event_panels
