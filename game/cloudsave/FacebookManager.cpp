/*
 * Takes a social login from the service's start to a user id in the player record. Login goes
 * straight to the service when it is initialised; otherwise the login waits as a continuation that
 * OnInitComplete runs. AuthCallback then stores the id, or logs out again when the id is not
 * usable.
 */
#include "game/cloudsave/FacebookManager.h"

#include "engine/core/Log.h"
#include "game/cloudsave/DataStorage.h"
#include "game/economy/DataUser.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"

bool FacebookManager::IsUsableUserId(std::string_view id) {
  if (id.empty() || id.size() > 128) return false;
  // For example "ab_12-c" passes and "a/b" fails at the slash. The cast matters: isalnum is
  // undefined for a negative char, which a byte above 127 can be.
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

void FacebookManager::Init() { InitSdk({}); }

void FacebookManager::InitSdk(std::function<void()> onLoginEvent) {
  onLoginEvent_ = std::move(onLoginEvent);
  if (engine::LoginService::IsInitialized()) return;
  engine::LoginService::Init([] {
    // Looks the manager up when the answer arrives instead of capturing `this`, which may be gone
    // by then.
    if (FacebookManager* self = Instance()) self->OnInitComplete();
  }, [](bool) {});
}

void FacebookManager::OnInitComplete() {
  engine::Log::Info("FacebookManager InitComplete");
  if (!onLoginEvent_) return;
  // Moved out and cleared before the call, so it runs once and may itself set a new continuation.
  auto login = std::move(onLoginEvent_);
  onLoginEvent_ = {};
  login();
}

void FacebookManager::Login(int source) {
  loginSource = source;
  // Tested here because InitSdk returns without running the continuation when the service is
  // already initialised.
  if (engine::LoginService::IsInitialized()) return LoginToFacebook();
  InitSdk([] {
    if (FacebookManager* self = Instance()) self->LoginToFacebook();
  });
}

void FacebookManager::LoginToFacebook() {
  engine::LoginService::LogInWithReadPermissions({"public_profile"}, [](const engine::LoginResult& result) {
    if (FacebookManager* self = Instance()) self->AuthCallback(result);
  });
}

void FacebookManager::AuthCallback(const engine::LoginResult& result) {
  // The service's own state decides, not `result`, whose error text is only logged.
  if (engine::LoginService::IsLoggedIn()) {
    const std::string id = engine::LoginService::CurrentUserId();
    engine::Log::Info("FacebookManager userId " + id);
    if (id.empty()) return;
    if (!IsUsableUserId(id)) {
      // Never stored, so no path is ever built from it.
      engine::Log::Warning("FacebookManager refused a login whose user id is not 1 to 128 letters, digits, - or _");
      // Ends the service's session too, so it does not go on reporting a login the game has
      // refused.
      engine::LoginService::LogOut();
      GameManager::ShowTipByKey(kConnectFailTip);
      return;
    }
    // Its listeners (the cloud save, an open settings panel) run before the lines below.
    DataUser::Instance()->SetFacebookUserId(id);
    TAEvent::SendUserProps(TAEventType::ONCE, kUserIdProperty, id);
    DataStorage::Instance()->SetResumeSource(loginSource);
    return;
  }
  engine::Log::Info("FacebookManager User cancelled login " + result.error);
  GameManager::ShowTipByKey(kConnectFailTip);
}

void FacebookManager::Logout(std::function<void()> onComplete) {
  engine::LoginService::LogOut();
  if (engine::LoginService::IsLoggedIn()) {
    engine::Log::Info("FacebookManager Logout Failed");
    GameManager::ShowTipByKey(kConnectFailTip);
    return;
  }
  engine::Log::Info("FacebookManager Logout Successfully");
  if (onComplete) onComplete();
}
