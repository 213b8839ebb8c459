#include "game/startup/NativeMethod.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/platform/Platform.h"

namespace {

TEST(NativeMethod, TheSupportMailCarriesTheVersionAndIdsAndOnlyALoginIdThatExists) {
  struct Case {
    const char* deviceId;
    const char* loginId;
    std::string body;
  };
  engine::App app;
  engine::Application::SetVersion("1.4.2");
  const std::string device = engine::Platform::deviceUniqueIdentifier();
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
    NativeMethod::hooks().deviceId = [&] { return std::string(c.deviceId); };
    NativeMethod::hooks().socialLoginId = [&] { return std::string(c.loginId); };
    EXPECT_EQ(NativeMethod::MailBody(), c.body);
    engine::Platform::ClearRecordedCalls();
    NativeMethod::GotoEmail();
    ASSERT_EQ(engine::Platform::recordedCalls().size(), 1u);
    EXPECT_EQ(engine::Platform::recordedCalls()[0].what, "OpenMail");
    EXPECT_EQ(engine::Platform::recordedCalls()[0].argument.rfind("mailto:support@example.com?", 0), 0u);
  }
}

TEST(NativeMethod, RestartQuitsTheRunAndAsksForARelaunchAndMoveToBackIsRecorded) {
  engine::App app;
  EXPECT_FALSE(engine::Platform::restartRequested());
  NativeMethod::MoveToBack();
  ASSERT_EQ(engine::Platform::recordedCalls().size(), 1u);
  EXPECT_EQ(engine::Platform::recordedCalls()[0].what, "MoveToBack");
  EXPECT_FALSE(app.quitRequested()) << "moving to the back keeps the app running";

  NativeMethod::RestartApp();
  EXPECT_TRUE(app.quitRequested());
  EXPECT_TRUE(engine::Platform::restartRequested()) << "the app's main loop relaunches on this";
}

}  // namespace
