#pragma once
// Runs one interstitial request from start to end: counts it for the facade's pacing, asks the facade, records
// the shown ad against the daily cap and cooldown, covers the loading time with a small dialog, asks for the
// show, then waits for the close, a cancel, a 5 s time-out or the return to the foreground. Only then does the
// caller's continuation run, exactly once. The placement policy lets one request run at a time.
#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/Singleton.h"
#include "game/services/ads/AdBase.h"

class InterstitalController : public Singleton<InterstitalController> {
 public:
  // The loading dialog; the dialogs layer makes it (see makeLoadingDialog). Empty slots: no dialog.
  struct LoadingDialog {
    std::function<void()> show{};
    std::function<void()> close{};
  };
  // Filled by a layer that knows the dialogs; called once, by the first Init.
  using DialogMaker = std::function<LoadingDialog(engine::Transform* parent)>;
  static void SetDialogMaker(DialogMaker maker);

  static constexpr const char* kCancelTag = "cancel_ads";

  ~InterstitalController() override;

  // The first call only.
  void Init(engine::Transform* parent, bool hasLoading);
  // Runs one request, then `cb`.
  engine::Routine WaitForInterstitial(std::string insertType, std::function<void()> cb);
  engine::Routine ShowInterstitial();
  engine::Routine DoWaitFor(float time, std::function<void()> cb);

  int times = 0;  // requests this run, refused ones included
  bool isWaitingForAd = false;
  bool isInited = false;
  bool isFinished = false;
  bool isShowAdloading = false;
  std::string insertType;

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  void OnAdEvent(ZenkorSDK::AdBase* ad, ZenkorSDK::AdEvent e);
  void EndWait();
  void CloseDialog();

  LoadingDialog uiLoadingAds_;
  bool hasDialog_ = false;
  PubSub::Token eventToken_;
  PubSub::Token cancelToken_;
};
