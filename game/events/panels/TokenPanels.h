#pragma once
// The small panels around a rush. The prepare panel (module 9) announces a rush on its start day and counts down
// to its start; the token info panel (38) says which pieces carry tokens (an event island shows its own page); the
// level-up panel (29) celebrates a reached step and pays its step rewards once, on "ContinueBtn" after its first
// second, then opens the rush panel for the last reached step; the tips panel (84) shows its help text.
//
//   UIManager::Instance()->PushUI(ModuleEnum::UIActivityLevelUpLogic, UIArgs::defaultValue(), {step, type});
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/RushManager.h"
#include "game/panels/UIViewBase.h"

class UIActivityTokenPrepare : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_Tile;
  engine::Ref<engine::Text> m_Desc;
  engine::Ref<engine::Image> m_ActivityBg;
  engine::Ref<engine::Button> m_OpenBtn;
  engine::Ref<engine::Text> m_DayExpireTime;
  engine::Ref<engine::Text> m_ExpireTime;
  engine::Ref<engine::Image> m_BoxTime;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Tile, 1);
    Bind(m_Desc, 2);
    Bind(m_ActivityBg, 3);
    Bind(m_OpenBtn, 4, "OpenBtn");
    Bind(m_DayExpireTime, 5);
    Bind(m_ExpireTime, 6);
    Bind(m_BoxTime, 7);
    Bind(m_CloseBtn, 8, "CloseBtn");
  }
};

class UIActivityTokenPrepareLogic : public UIActivityTokenPrepare {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIActivityTokenPrepare";
  static constexpr int kLayer = 4000;

  std::string type;
  int delay = 0;  // seconds left of the prepare phase

  static UIActivityTokenPrepareLogic* Create(std::string type);
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void SyncSystemTime() override;
  // One second of the countdown; false once the panel closes.
  bool Tick();
};

class UIActivityTokenInfo : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_OpenBtn;
  engine::Ref<engine::RectTransform> m_ContentChest;
  engine::Ref<engine::RectTransform> m_ContentBuilding;
  engine::Ref<engine::RectTransform> m_ContentOrder;
  engine::Ref<engine::Button> m_CloseBtn;
  // A tap on the explanation or on the title continues as "OpenBtn" does.
  engine::Ref<engine::Button> m_ContentsOpenBtn;
  engine::Ref<engine::Button> m_TitleOpenBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_OpenBtn, 1, "OpenBtn");
    Bind(m_ContentChest, 2);
    Bind(m_ContentBuilding, 3);
    Bind(m_ContentOrder, 4);
    Bind(m_CloseBtn, 5, "CloseBtn");
    Bind(m_ContentsOpenBtn, 6, "OpenBtn");
    Bind(m_TitleOpenBtn, 7, "OpenBtn");
  }
};

class UIActivityTokenInfoLogic : public UIActivityTokenInfo {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIActivityTokenInfo";
  static constexpr const char* kIslandPages = "Prefabs/Lands/Event/TokenInfo/";
  static constexpr int kLayer = 4000;

  std::function<void()> cb;

  static UIActivityTokenInfoLogic* Create(std::function<void()> cb);
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  // The island's own page, when one was loaded.
  engine::GameObject* islandPage() const { return page_.get(); }

 private:
  engine::Ref<engine::GameObject> page_;
  bool closed_ = false;
};

class UIActivityLevelUp : public UIViewBase {
 public:
  engine::Ref<engine::Image> m_Mask;
  engine::Ref<engine::Button> m_ContinueBtn;
  engine::Ref<engine::Text> m_ActivityStep;
  engine::Ref<engine::RectTransform> m_Box;
  engine::Ref<engine::Image> m_RewardPrize0;
  engine::Ref<engine::Text> m_RewardAmout0;
  engine::Ref<engine::Image> m_RewardPrize1;
  engine::Ref<engine::Text> m_RewardAmout1;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0);
    Bind(m_ContinueBtn, 1, "ContinueBtn");
    Bind(m_ActivityStep, 2);
    Bind(m_Box, 3);
    Bind(m_RewardPrize0, 4);
    Bind(m_RewardAmout0, 5);
    Bind(m_RewardPrize1, 6);
    Bind(m_RewardAmout1, 7);
  }
  bool RoutesCloseControls() const override { return false; }
};

class UIActivityLevelUpLogic : public UIActivityLevelUp {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIActivityLevelUp";
  static constexpr int kLayer = 4000;
  static constexpr float kClickDelay = 1.0f;

  int step = 0;
  std::string type;
  std::optional<RushObject> stepRushData;
  bool isClick = false;  // "ContinueBtn" answers from a second after opening

  static constexpr const char* kEffects = "effects_UILevelComplete";
  static constexpr const char* kDecoration = "UIBgDecoration";
  static constexpr float kCloseSeconds = 0.6f;

  static UIActivityLevelUpLogic* Create(int step, std::string type);
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void CloseAnimator(int m) override;
  bool paid() const { return paid_; }

 private:
  void Continue();
  // Plays the state on the named child's animator; its length, or none when the child or state is missing.
  std::optional<float> PlayOn(const char* child, const char* state);
  void SortEffects();
  bool paid_ = false;
};

class UIActivityTips : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_Close;
  engine::Ref<engine::Text> m_Text;
  engine::Ref<engine::Button> m_NextBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Close, 1, "Close");
    Bind(m_Text, 2);
    Bind(m_NextBtn, 3, "NextBtn");
  }
};

class UIActivityTipsLogic : public UIActivityTips {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIActivityTips";
  static constexpr int kLayer = 4000;

  static UIActivityTipsLogic* Create();
  void OnCreate() override;
  void OnClick(const std::string& name) override;
};

namespace event_panels {
// The rush's panels (these four, the golden key and the almost-done offer), the festival popups and the firefly
// ad panel; once per run, from the boot's hooks.
void RegisterPanels();
}  // namespace event_panels
