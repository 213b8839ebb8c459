#pragma once
// The server switch: before any ad network starts, the maker's server says whether ads may run for this app at
// all ("is_hit" 1: no) and whether the consent dialog applies ("is_teu" 1). Until a valid answer arrives the
// switch is in the bad state and every banner and show refuses. The answer holds for the run.
//
//   AdLogicManager::Instance()->InitAds(canvasTransform);   // local configuration, switch, then the facade
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "game/foundation/ZenkorSingleton.h"

namespace ZenkorSDK {

class WatchDog : public Singleton<WatchDog> {
 public:
  // Runs `callback` once the switch has answered (at once when it already has). When the request fails or the
  // answer is not {"is_hit": n, "is_teu": n}, `callback` never runs and `failed` hears why (once).
  void CheckDog(const std::string& url, std::function<void()> callback,
                std::function<void(const std::string& error)> failed = {});
  void ForceSetNoDog() { isDog_ = false; }

  bool isInit() const { return isInit_; }
  bool isDog() const { return isDog_; }
  bool isTeu() const { return isTeu_; }
  // A request is under way (no answer and no failure yet).
  bool asking() const { return requesting_; }

  // "<file server>/watch/cat.php?req=<package id>&t=<device seconds>"; empty without a file server address,
  // and then the desktop's own switch gives kLocalAnswer in the next frame step: ads allowed, consent applies.
  static std::string SwitchUrl();
  static constexpr const char* kLocalAnswer = R"({"is_hit": 0, "is_teu": 1})";

 private:
  struct Waiter {
    std::function<void()> callback;
    std::function<void(const std::string&)> failed;
  };
  void Answer(bool ok, const std::string& text);
  static engine::Routine LocalAnswer(engine::Ref<WatchDog> self);

  bool isInit_ = false;
  bool isDog_ = true;
  bool isTeu_ = false;
  bool requesting_ = false;
  std::vector<Waiter> waiters_;
};

class AdLogicManager : public Singleton<AdLogicManager> {
 public:
  // The ad start: prepares the facade under `canvas`, reads the local configuration (an error ends the start),
  // asks the switch, and starts the facade when the answer allows ads. False when the start ended early.
  // Nothing starts when ads are turned off: SetAdsOn, else the environment's MERGE_ISLANDS_ADS ("off" or
  // "0"); on by default.
  bool InitAds(engine::Transform* canvas);
  static void SetAdsOn(bool on);
  static bool adsOn();
  // Opens the consent dialog when the switch has answered, either flag is set and the dialog was never shown.
  // Asked at the game's ad start and again when the switch answers.
  // The dialog belongs to the SDK's dialogs, asked through the `CrossPromotion` port.
  bool ShowGDPRDialog(engine::Transform* canvas);

  // The first start's consent question is still before the player: the switch this run asked has not answered
  // (nor failed), or the dialog it opened has not been answered. What the game shows first waits for it.
  bool ConsentPending() const;
  // The consent dialog has gone, answered (called by the dialog as it closes).
  void ConsentAnswered() { consentOpen_ = false; }

  engine::GameObject* canvasGo() const { return canvasGo_.get(); }

 private:
  void OnCheckDogCompleted();
  engine::Ref<engine::GameObject> canvasGo_;
  bool switchAsked_ = false, consentOpen_ = false;
};

}  // namespace ZenkorSDK
