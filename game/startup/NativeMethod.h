#pragma once
// The game's calls out to the device: the support mail draft, a full restart and moving to the back. The mail
// body carries what support needs to find the player: the analytics device id (none: the device's own id) and the
// social-login id when the player has one, both asked through their ports.
//
//   NativeMethod::GotoEmail();    // the settings panel's support button
//   NativeMethod::RestartApp();   // after a cloud restore: quits, and the app starts itself again
#include <string>

class NativeMethod {
 public:
  NativeMethod() = delete;

  // Where the support mail goes and its subject: settings for the run.
  static void SetSupportMail(std::string address, std::string subject);

  static std::string MailBody();
  static void GotoEmail();
  static void RestartApp();
  static void MoveToBack();
};
