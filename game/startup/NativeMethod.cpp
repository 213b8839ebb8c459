#include "game/startup/NativeMethod.h"

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Contain.h"
#include "engine/core/Module.h"
#include "engine/platform/Platform.h"

namespace {
struct NativeMethodState final : engine::Module {
  NativeMethod::Hooks hooks;
};
}  // namespace

NativeMethod::Hooks& NativeMethod::hooks() { return engine::Use<NativeMethodState>().hooks; }

std::string NativeMethod::MailBody() {
  const Hooks& h = hooks();
  std::string device = h.deviceId ? engine::ContainedOr(std::string(), "the support mail's device id", h.deviceId)
                                  : std::string();
  if (device.empty()) device = engine::Platform::deviceUniqueIdentifier();
  std::string social =
      h.socialLoginId ? engine::ContainedOr(std::string(), "the support mail's login id", h.socialLoginId) : "";
  std::string body = "--------------------------------<br>VERSION: " + engine::Application::version() +
                     "<br> dev:" + device;
  if (!social.empty()) body += " fId:" + social;
  return body + "<br>These information is crucial, DO NOT DELETE THEM.";
}

void NativeMethod::GotoEmail() {
  const Hooks& h = hooks();
  engine::Platform::OpenMailDraft(h.supportAddress, h.subject, MailBody());
}

void NativeMethod::RestartApp() { engine::Platform::RestartApp(); }

void NativeMethod::MoveToBack() { engine::Platform::MoveToBack(); }
