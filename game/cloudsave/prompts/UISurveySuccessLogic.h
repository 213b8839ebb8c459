#pragma once
// The survey's reward panel (module 81, Popup layer): type 0 thanks the player for a survey followed, type 1 makes
// good the energy of rewarded videos that never came back ("window.advertisement.crash.desc", each "50" in it
// replaced by the energy owed). Its first three rewards show with their pictures, a row with more shows the first
// three and pays them all.
//
// Every close pays, once, through `rewards::PayOnMainIsland` with `COMPENSATION`: the credit and its mark (the
// lost-video list cleared, or the survey's reward taken) reach the disk in one flush, before any flight shows them,
// so a kill cannot pay twice or lose a paid reward. A panel whose reward was taken meanwhile (another copy of it
// paid, or the list is empty) pays nothing. The survey's "datauser_init_done" follows its payout.
//
//   UISurveySuccessLogic::Create({{"energy", 100}}, UISurveySuccessLogic::kVideoCompensation);
#include <string>

#include "engine/json/OrderedMap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UISurveySuccess : public UIViewBase {
 public:
  engine::Ref<engine::Text> m_Text;
  engine::Ref<engine::RectTransform> m_RewardItem1;
  engine::Ref<engine::RectTransform> m_RewardItem2;
  engine::Ref<engine::RectTransform> m_RewardItem3;
  engine::Ref<engine::Button> m_OkBtn;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Text, 0);
    Bind(m_RewardItem1, 1);
    Bind(m_RewardItem2, 2);
    Bind(m_RewardItem3, 3);
    Bind(m_OkBtn, 4, "OkBtn");
    Bind(m_CloseBtn, 5, "CloseBtn");
  }
};

class UISurveySuccessLogic : public UISurveySuccess {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UISurveySuccess";
  static constexpr const char* kTitleKey = "window.surveysuccess.title";
  static constexpr const char* kSurveyKey = "window.surveysuccess.desc";
  static constexpr const char* kVideoKey = "window.advertisement.crash.desc";
  static constexpr const char* kButtonKey = "window.surveysuccess.btn";
  static constexpr int kSurveyReward = 0;
  static constexpr int kVideoCompensation = 1;
  static constexpr int kSlots = 3;

  engine::OrderedMap<std::string, int> loots;
  int type = kSurveyReward;

  static UISurveySuccessLogic* Create(engine::OrderedMap<std::string, int> rewards, int type);
  // The panel's text for its type: the survey's thanks, or the lost videos' text with each "50" as the energy owed
  // (0 when none is).
  static std::string DescriptionFor(int type, const engine::OrderedMap<std::string, int>& loots);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  // Pays what is still owed and marks it taken; false when nothing was owed any more.
  bool GetRewarded();

 private:
  bool closed_ = false;
};
