#pragma once
// The game's adapter to the social login, whose user id keys the cloud save file. It initialises the service while
// the game loads, logs the player in with the public-profile permission when the recovery prompt (source 1) or the
// settings panel (source 2) asks, and logs out for the settings panel. A login's id is stored in the player record
// (which announces "facebook_login_success") only when the store can name a path by it: 1 to 128 letters, digits,
// "-" or "_". Anything else is a failed login.
//
//   FacebookManager::Instance()->Init();      // loading step 1, after StorageManager.Init
//   FacebookManager::Instance()->Login(1);     // the recovery prompt's button
#include <functional>
#include <string>
#include <string_view>

#include "engine/services/cloud/LoginService.h"
#include "game/foundation/Singleton.h"

class FacebookManager : public Singleton<FacebookManager> {
 public:
  static constexpr const char* kConnectFailTip = "tips.connect.fail";
  static constexpr const char* kUserIdProperty = "facebook_user_id";
  // The store names paths by the id: nothing else may reach one.
  static bool IsUsableUserId(std::string_view id);

  void Init();
  // Keeps the continuation; starts the service's initialisation unless it is done.
  void InitSdk(std::function<void()> onLoginEvent);
  void OnInitComplete();
  void Login(int source);
  void LoginToFacebook();
  void AuthCallback(const engine::LoginResult& result);
  // `onComplete` runs only when the service no longer reports a login.
  void Logout(std::function<void()> onComplete);

  int loginSource = 0;

 private:
  std::function<void()> onLoginEvent_;
};
