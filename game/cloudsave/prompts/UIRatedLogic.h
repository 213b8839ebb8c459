#pragma once
// The rate prompt (module 59, Guide layer): five stars. A tap on the N-th shows stars 1 to N; four or five open
// the app's page in the store, one to three show the low-rating tip; then the prompt closes. Every close, by a
// star or by the mask, marks the prompt answered in the rate record, so a dismissed prompt is not asked again.
//
//   UIManager::Instance()->PushUI(ModuleEnum::UIRatedLogic);   // the main board, once "Fog 7_1" is unlocked
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/panels/UIViewBase.h"

class UIRated : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_star1;
  engine::Ref<engine::Button> m_star2;
  engine::Ref<engine::Button> m_star3;
  engine::Ref<engine::Button> m_star4;
  engine::Ref<engine::Button> m_star5;
  engine::Ref<engine::RectTransform> m_Box;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_star1, 1, "star1");
    Bind(m_star2, 2, "star2");
    Bind(m_star3, 3, "star3");
    Bind(m_star4, 4, "star4");
    Bind(m_star5, 5, "star5");
    Bind(m_Box, 6);
  }
};

class UIRatedLogic : public UIRated {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIRated";
  static constexpr const char* kTitleKey = "window.rated.title";
  static constexpr const char* kDescKey = "window.rated.desc";
  static constexpr const char* kLowStarKey = "common.tips.rate.low.star";
  static constexpr int kStars = 5;
  // Ratings from this many stars go to the store.
  static constexpr int kStoreStars = 4;

  static UIRatedLogic* Create();

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;

  // Shows stars 1 to `starCount` filled and acts on the rating, then closes.
  void UpdateStar(int starCount);
  // How many filled stars show.
  int FilledStars() const;
};
