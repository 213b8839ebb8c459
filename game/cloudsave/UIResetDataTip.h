#pragma once
// The data reset's two notices, on layer 5000 without a module: `Reset` explains the reset (its gift group
// hidden, the text lower), `Reward` the make-good gift (the gift group shown). "OKBtn" runs the callback, then every
// click closes the notice; the mask and the close button close it without the callback, so it shows again at the
// next game start. While one stands the panel queue is held: nothing opens behind it.
//
//   UIResetDataTipLogic::Create(text, UIResetDataTipLogic::MessageType::Reward, [] { cloudsave::PayResetGift(); });
#include <functional>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UIResetDataTip : public UIViewBase {
 public:
  engine::Ref<engine::Text> m_Content;
  engine::Ref<engine::Button> m_OKBtn;
  engine::Ref<engine::Image> m_Exp;
  engine::Ref<engine::Text> m_ExpNum;
  engine::Ref<engine::RectTransform> m_EnergyGo;
  engine::Ref<engine::Image> m_Diamond;
  engine::Ref<engine::Text> m_DiamondNum;
  engine::Ref<engine::RectTransform> m_DiamondGo;
  engine::Ref<engine::RectTransform> m_TaskReward;

 protected:
  void BindUI() override {
    Bind(m_Content, 0);
    Bind(m_OKBtn, 1, "OKBtn");
    Bind(m_Exp, 2);
    Bind(m_ExpNum, 3);
    Bind(m_EnergyGo, 4);
    Bind(m_Diamond, 5);
    Bind(m_DiamondNum, 6);
    Bind(m_DiamondGo, 7);
    Bind(m_TaskReward, 8);
  }
};

class UIResetDataTipLogic : public UIResetDataTip {
 public:
  enum class MessageType { Reset = 0, Reward = 1 };
  static constexpr const char* kTemplate = "Prefabs/UI/UIResetDataTip";
  static constexpr float kRewardTextY = 124;
  static constexpr float kResetTextY = 95;

  static UIResetDataTipLogic* Create(std::string content, MessageType messageType, std::function<void()> ok);
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;

  std::function<void()> ok;
  std::string content;
  MessageType messageType = MessageType::Reset;

 private:
  bool holdsQueue_ = false;  // this notice holds the panel queue, and lets it go when it closes
};
