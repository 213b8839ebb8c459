#pragma once
// The social login as a phone's login service offers it, standing in on the desktop: it logs in against the local
// cloud store's login endpoint (`CloudSettings::LoginUrl`) as the settings' identity (--social-user), or in a
// window as the one the player types into a small local prompt; a headless run without an identity fails the
// login. The token it gets is the run's until logout; it is kept across runs in `<data>/login_token.bin`, sealed
// with the environment's login key (AES-256-GCM), and only when there is such a key. It is never logged.
//
//   LoginService::Init([] { Log::Info("ready"); });
//   LoginService::LogInWithReadPermissions({"public_profile"}, [](const LoginResult& r) {
//     if (LoginService::IsLoggedIn()) Use(LoginService::CurrentUserId()); else Warn(r.error);
//   });
//
// Completions run on the main thread, exactly once, never inside the call that started them.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct LoginResult {
  bool cancelled = false;
  std::string error;  // empty on success
};

class LoginService {
 public:
  LoginService() = delete;

  static bool IsInitialized();
  // Reads the kept token, then calls `onInitComplete`; `onHideUnity` hears the game hidden (false) and shown.
  static void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity = {});
  static void LogInWithReadPermissions(std::vector<std::string> permissions, std::function<void(const LoginResult&)> done);
  static bool IsLoggedIn();
  // The user id of the current token; empty when logged out.
  static std::string CurrentUserId();
  static void LogOut();

  // The bearer token of the cloud store's requests; empty when logged out.
  static std::string AccessToken();

  // The app's own sign-in, without a social login, as the phone's backend signs an app in anonymously: a token
  // for the device's id that reaches only that device's files in the store (its gift file, its forced upload).
  // For the run only: never kept, never logged. A second sign-in for the same device answers at once.
  static void SignInDevice(const std::string& deviceId, std::function<void(const LoginResult&)> done);
  // The device sign-in's token; empty before one succeeded (or after one for another device began).
  static std::string DeviceToken();

  // For tests, as the phone's service can: the next `count` logins end cancelled by the player; the next `count`
  // logouts fail (the service keeps its login).
  static void CancelLogins(int count);
  static void RefuseLogouts(int count);
};

}  // namespace engine
