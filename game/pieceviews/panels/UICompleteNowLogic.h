#pragma once
// The speed-up panel (module 20, Popup layer): finishes a running wait at once. It counts the wait down itself,
// prices what is left each second (diamonds by the hour or by the day; coins for a building or mine while the
// coin speed-up festival runs), offers a building or season special a rewarded video that takes a fixed time off
// its build, and a button that stops the piece's task. It never finishes anything itself: the opener's callback
// does, exactly once, when the wait is paid for, cut to nothing by a video or counted down to zero; a stop, a
// close or a trip to the diamond shop never runs it.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UICompleteNowLogic,
//                                 {secondsLeft, std::function<void()>(finish), isDay, static_cast<UIPiece*>(view)});
//   UIManager::Instance()->OpenUI(ModuleEnum::UICompleteNowLogic, {secondsLeft, std::function<void()>(finish), false});
//
// Without a piece (an order's cooldown) there is no video and no stop button, and the diamonds are spent as
// "order".
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/UIViewBase.h"
#include "game/pieceviews/UIPiece.h"
#include "game/services/ads/ADManager.h"

class UICompleteNow : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_Time;
  engine::Ref<engine::Text> m_NeedDiamond;
  engine::Ref<engine::RectTransform> m_go;
  engine::Ref<engine::Button> m_BuyBtn;
  engine::Ref<engine::Image> m_TimeIcon;
  engine::Ref<engine::Text> m_ADTime;
  engine::Ref<engine::Image> m_TimeBox;
  engine::Ref<engine::Text> m_AdText;
  engine::Ref<engine::Button> m_ADBtn;
  engine::Ref<engine::RectTransform> m_ADBox;
  engine::Ref<engine::Text> m_Text;
  engine::Ref<engine::Button> m_StopBtn;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Time, 1);
    Bind(m_NeedDiamond, 2);
    Bind(m_go, 3);
    Bind(m_BuyBtn, 4, "BuyBtn");
    Bind(m_TimeIcon, 5);
    Bind(m_ADTime, 6);
    Bind(m_TimeBox, 7);
    Bind(m_AdText, 8);
    Bind(m_ADBtn, 9, "ADBtn");
    Bind(m_ADBox, 10);
    Bind(m_Text, 11);
    Bind(m_StopBtn, 12, "StopBtn");
    Bind(m_CloseBtn, 13, "CloseBtn");
  }
};

class UICompleteNowLogic : public UICompleteNow {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UICompleteNow";
  static constexpr const char* kVideoPlacement = "BuildSpeedUp";
  static constexpr int kNoCoinsTip = 5, kNoDiamondsTip = 3, kNoVideoTip = 11;
  static constexpr int kShopCoinsTab = 1, kGemShopArgument = 2;

  int32_t delay = 0;  // seconds left, counted down by the panel
  std::function<void()> cb;
  bool isDay = false;
  engine::Ref<UIPiece> uIPiece;  // none for an order's cooldown
  int32_t AdBuildingMinTime = 0;
  int32_t AdBuildingSkipTime = 0;
  int32_t needDiamond = 0;
  float timersPriceModifier = 0;  // above 0: the price is in coins
  VideoAdNextTimeObject nextTimeObject;
  engine::Ref<UIMaterialEffect> uIADBtnMaterialEffect;
  bool isClickAd = false;

  static UICompleteNowLogic* Create(int32_t delay, std::function<void()> cb, bool isDay, UIPiece* uIPiece = nullptr);

  // The price of a wait: diamonds by the hour or the day rate (nothing below 31 s), in coins (floored) when the
  // festival's modifier is above 0.
  struct Price {
    int amount = 0;
    bool coins = false;
  };
  static Price PriceOf(int32_t delay, bool isDay, float timersPriceModifier);
  // The ad's next-availability text as the ad policy wrote it, on one line: its clock time is never rewritten.
  static std::string AvailabilityText(const std::string& nextTime);
  // What the price is spent as, by the piece view's kind.
  static std::string SpendKind(const UIPiece* piece);

  void CalDiamond();
  void UpdateButtonState();
  void UpdateADTime();

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  void SyncSystemTime() override { delay -= delayTime; }

 private:
  engine::Routine Countdown();
  void Pay();
  void WatchVideo();
  void OnVideoReward();
  void Stop();
  // Runs the opener's callback once, then closes.
  void Finish();
  void SendVideoEvent(const char* key, int value);
  engine::RoutineHandle countdown_;
  bool finished_ = false;
};
