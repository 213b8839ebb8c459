#include "game/startup/NativeMethod.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/platform/Platform.h"
#include "game/ports/Analytics.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"

namespace {

// Derives from the port's Absent version and overrides just the one id the mail asks for.
struct Device final : Analytics::Absent {
  explicit Device(std::string id) : id(std::move(id)) {}
  std::string DeviceId() override { return id; }
  std::string id;
};
struct Login final : CloudSave::Absent {
  explicit Login(std::string id) : id(std::move(id)) {}
  std::string SocialLoginId() override { return id; }
  std::string id;
};

TEST(NativeMethod, TheSupportMailCarriesTheVersionAndIdsAndOnlyALoginIdThatExists) {
  struct Case {
    const char* deviceId;
    const char* loginId;
    std::string body;
  };
  engine::App app;
  engine::Application::SetVersion("1.4.2");
  // The device's own id differs between machines, so the expected text is built from it.
  const std::string device = engine::Platform::deviceUniqueIdentifier();
  // The cases are both ids, no login id, and neither id; the last must fall back to the device's
  // own.
  const Case cases[] = {
      {"dev-7", "fb-9",
       "--------------------------------<br>VERSION: 1.4.2<br> dev:dev-7 fId:fb-9<br>These information is crucial, "
       "DO NOT DELETE THEM."},
      {"dev-7", "",
       "--------------------------------<br>VERSION: 1.4.2<br> dev:dev-7<br>These information is crucial, DO NOT "
       "DELETE THEM."},
      {"", "", "--------------------------------<br>VERSION: 1.4.2<br> dev:" + device +
                   "<br>These information is crucial, DO NOT DELETE THEM."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    ports::Install<Analytics>(std::make_unique<Device>(c.deviceId));
    ports::Install<CloudSave>(std::make_unique<Login>(c.loginId));
    EXPECT_EQ(NativeMethod::MailBody(), c.body);
    // Calls add up within a run, so they are cleared to leave exactly this case's mail.
    engine::Platform::ClearRecordedCalls();
    NativeMethod::GotoEmail();
    ASSERT_EQ(engine::Platform::recordedCalls().size(), 1u);
    EXPECT_EQ(engine::Platform::recordedCalls()[0].what, "OpenMail");
    // rfind with position 0 tests for a prefix; the rest of the link holds the subject and body.
    EXPECT_EQ(engine::Platform::recordedCalls()[0].argument.rfind("mailto:support@example.com?", 0), 0u);
  }
}

TEST(NativeMethod, TheSupportAddressIsASettingOfTheRun) {
  {
    engine::App app;
    NativeMethod::SetSupportMail("help@maker.test", "Help");
    NativeMethod::GotoEmail();
    ASSERT_EQ(engine::Platform::recordedCalls().size(), 1u);
    EXPECT_EQ(engine::Platform::recordedCalls()[0].argument.rfind("mailto:help@maker.test?subject=Help", 0), 0u)
        << engine::Platform::recordedCalls()[0].argument;
  }
  // The new run must have lost the address set in the first one and start with an empty list of
  // recorded calls.
  engine::App next;
  NativeMethod::GotoEmail();
  ASSERT_EQ(engine::Platform::recordedCalls().size(), 1u);
  EXPECT_EQ(engine::Platform::recordedCalls()[0].argument.rfind("mailto:support@example.com?", 0), 0u);
}

TEST(NativeMethod, RestartQuitsTheRunAndAsksForARelaunchAndMoveToBackIsRecorded) {
  engine::App app;
  EXPECT_FALSE(engine::Platform::restartRequested());
  NativeMethod::MoveToBack();
  ASSERT_EQ(engine::Platform::recordedCalls().size(), 1u);
  EXPECT_EQ(engine::Platform::recordedCalls()[0].what, "MoveToBack");
  EXPECT_FALSE(app.quitRequested()) << "moving to the back keeps the app running";

  NativeMethod::RestartApp();
  // A restart is two signals, quitting this run and asking for the next; the quit alone would just
  // close the app.
  EXPECT_TRUE(app.quitRequested());
  EXPECT_TRUE(engine::Platform::restartRequested()) << "the app's main loop relaunches on this";
}

}  // namespace
