/*
 * Builds the support mail from settings and player ids, and hands it, like restart and move to
 * back, to engine::Platform. The address and subject live in an engine module, so they return to
 * their defaults with the next run.
 */
#include "game/startup/NativeMethod.h"

#include <utility>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Contain.h"
#include "engine/core/Module.h"
#include "engine/platform/Platform.h"
#include "game/ports/Analytics.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"

namespace {
struct SupportMail final : engine::Module {
  std::string address = "support@example.com";
  std::string subject = "Support";
};
}  // namespace

void NativeMethod::SetSupportMail(std::string address, std::string subject) {
  SupportMail& mail = engine::Use<SupportMail>();
  mail.address = std::move(address);
  mail.subject = std::move(subject);
}

std::string NativeMethod::MailBody() {
  // Each id is fetched with an empty string as its fallback, so the mail can still be written
  // without it.
  std::string device = engine::ContainedOr(std::string(), "the support mail's device id",
                                           [] { return ports::Use<Analytics>().DeviceId(); });
  // Covers both a failed lookup and an analytics port that has no id.
  if (device.empty()) device = engine::Platform::deviceUniqueIdentifier();
  std::string social = engine::ContainedOr(std::string(), "the support mail's login id",
                                           [] { return ports::Use<CloudSave>().SocialLoginId(); });
  std::string body = "--------------------------------<br>VERSION: " + engine::Application::version() +
                     "<br> dev:" + device;
  // The label is left out along with the id, so support never sees an empty "fId:".
  if (!social.empty()) body += " fId:" + social;
  return body + "<br>These information is crucial, DO NOT DELETE THEM.";
}

void NativeMethod::GotoEmail() {
  const SupportMail& mail = engine::Use<SupportMail>();
  engine::Platform::OpenMailDraft(mail.address, mail.subject, MailBody());
}

void NativeMethod::RestartApp() { engine::Platform::RestartApp(); }

void NativeMethod::MoveToBack() { engine::Platform::MoveToBack(); }
