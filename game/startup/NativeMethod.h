#pragma once
// The game's calls out to the device: the support mail draft, a full restart and moving to the back. The mail
// body carries what support needs to find the player; the ids come from services above this layer, which plug
// them in (unset: the device's own id, and no social-login id).
//
//   NativeMethod::GotoEmail();    // the settings panel's support button
//   NativeMethod::RestartApp();   // after a cloud restore: quits, and the app starts itself again
#include <functional>
#include <string>

class NativeMethod {
 public:
  NativeMethod() = delete;

  struct Hooks {
    std::function<std::string()> deviceId;        // the analytics device id, else its distinct id
    std::function<std::string()> socialLoginId;   // empty when the player has none
    std::string supportAddress = "support@example.com";
    std::string subject = "Support";
  };
  // The run's hooks.
  static Hooks& hooks();

  static std::string MailBody();
  static void GotoEmail();
  static void RestartApp();
  static void MoveToBack();
};
