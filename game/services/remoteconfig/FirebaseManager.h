#pragma once
// The game's link to its backend: the dependency check, anonymous sign-in, and the remote configuration, whose
// fifteen "fa_" keys are read at every broadcast and handed to the features that own them as bus events. A
// remote value only ever overrides: every listener keeps its built-in table for an empty or unusable value.
//
// Boot calls Init once, right after the network clock starts. The main screen's game start, a level-up above 6
// and every return to the foreground once the game is entered call RequestActivityOn; each call that gets
// through ends in one whole broadcast, even when nothing changed.
#include <functional>
#include <string>
#include <string_view>

#include "game/foundation/PubSub.h"
#include "game/foundation/Singleton.h"

class FirebaseManager : public Singleton<FirebaseManager> {
 public:
  // The remote start-up (defaults, then the first fetch and activation) has ended, whatever its outcome.
  bool firebaseInitialized = false;

  void Init();
  void RequestActivityOn();
  void FetchDataAsync();
  // The active value of one key, or the empty text while the backend is not ready.
  std::string OnGetRemoteConfigBySign(std::string_view key) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void InitializeFirebaseComponents();
  void InitializeRemoteConfig();
  void SignInAnonymously();
  void FetchComplete(bool ok, const std::string& error);
  void RemoteConfigABTest(bool success);
  void ApplicationFocus();

  bool started_ = false;
  PubSub::Token focusToken_;
};
