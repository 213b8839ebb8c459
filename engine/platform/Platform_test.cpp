/*
 * Checks the device-facing calls of Platform from outside, by what they return, record, log and
 * leave in the data folder. Most cases share a fixture with a headless App over a temporary
 * folder; cases about the id or the end of a run build their own App objects, since closing one
 * App and making the next stands for a new start. Application settings and environment variables
 * are process-wide, so each case sets what it needs before the call it checks. Deferred work, such
 * as the advertising answer and SDL's low-memory event, arrives only when the case steps the app.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/testing/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::TempFolder;


// Members are destroyed in reverse order, so `app` goes before `data` and its teardown still finds
// the folder. They are also built before SetUp runs, so the App exists before the data path is
// set.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::SetHeadless(true);
    Application::SetPersistentDataPath(data.path());
  }
  // Runs before `app` is destroyed, so the App is torn down with headless off, whatever the test
  // chose.
  void TearDown() override { Application::SetHeadless(false); }

  TempFolder data;
  App app;
};

struct UrlCase {
  const char* name;
  const char* url;
  bool opened;
};

// One test per UrlCase: `name` becomes the test's suffix, and `opened` decides which of the two
// outcomes below is expected.
class OpenUrlTest : public PlatformTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(OpenUrlTest, OnlyHttpAndHttpsAddressesAreOpened) {
  const UrlCase& c = GetParam();
  LogCapture errors;
  EXPECT_EQ(Platform::OpenURL(c.url), c.opened);
  if (c.opened) {
    ASSERT_EQ(Platform::recordedCalls().size(), 1u);
    EXPECT_EQ(Platform::recordedCalls()[0].what, "OpenURL");
    EXPECT_EQ(Platform::recordedCalls()[0].argument, c.url);
    EXPECT_TRUE(errors.Lines().empty());
  } else {
    EXPECT_TRUE(Platform::recordedCalls().empty()) << "a refused address never reaches the opener";
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_NE(errors.Lines()[0].find("OpenURL refused"), std::string::npos) << errors.Lines()[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenUrlTest,
    ::testing::Values(UrlCase{"Https", "https://example.com/store?id=1", true},
                      UrlCase{"Http", "http://example.com", true},
                      UrlCase{"UpperCaseScheme", "HTTPS://example.com", true},
                      UrlCase{"StorePage", "market://details?id=com.example", false},
                      UrlCase{"File", "file:///etc/passwd", false},
                      UrlCase{"Script", "javascript:alert(1)", false},
                      UrlCase{"Mail", "mailto:help@example.com", false},
                      UrlCase{"NoScheme", "example.com", false},
                      UrlCase{"SchemeInsidePath", "/tmp/http://x", false},
                      UrlCase{"Empty", "", false},
                      UrlCase{"OptionLike", "-https://x", false},
                      UrlCase{"Blank", "https://example.com/a b", false},
                      UrlCase{"NewLine", "https://example.com/\n--help", false}),
    [](const auto& info) { return std::string(info.param.name); });

// SDL's video without a display, as a windowed run has it.
struct DummyVideo {
  DummyVideo() {
    // SDL picks its driver while the video subsystem starts, so the variable has to be set before
    // the call below.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  ~DummyVideo() {
    // SDL counts the starts of a subsystem, so only a start that succeeded is matched by a quit.
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
  }
  bool ok = false;
};

TEST_F(PlatformTest, WithoutAWindowNothingLeavesTheApp) {
  // Undoes the fixture's headless setting, so the missing video alone must keep the call from the
  // opener.
  Application::SetHeadless(false);
  // An opener that cannot start would fail the call: it is never tried.
  ASSERT_EQ(setenv("ENGINE_URL_OPENER", (data / "no-such-opener").c_str(), 1), 0);
  LogCapture errors;
  EXPECT_TRUE(Platform::OpenURL("https://example.com"));
  unsetenv("ENGINE_URL_OPENER");
  EXPECT_EQ(Platform::recordedCalls().size(), 1u);
  EXPECT_TRUE(errors.Lines().empty()) << "a process without a window only records";
}

TEST_F(PlatformTest, AWindowedRunStartsTheOpenerWithTheAddressAsItsOneArgumentAndNoShell) {
  Application::SetHeadless(false);
  DummyVideo video;
  ASSERT_TRUE(video.ok) << SDL_GetError();
  // A stand-in opener writes how many arguments it got and the first one.
  fs::path out = data / "opener.out";
  // The output is written under a .tmp name and then renamed, so the waiting loop below never sees
  // a half-written file. printf reuses its format for each argument, giving the count on one line
  // and the address on the next.
  fs::path opener = data.Write("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + out.string() + ".tmp\"\n"
                                            "mv \"" + out.string() + ".tmp\" \"" + out.string() + "\"\n");
  fs::permissions(opener, fs::perms::owner_all);
  ASSERT_EQ(setenv("ENGINE_URL_OPENER", opener.c_str(), 1), 0);
  // Each special part would act if a shell read it: $(touch ...) would create the file `pwned`.
  // ${IFS} stands in for a blank, because OpenURL refuses an address that holds a real one.
  const std::string url = "https://example.com/?q=$(touch${IFS}" + (data / "pwned").string() + ")&x=`id`;y|z";
  ASSERT_TRUE(Platform::OpenURL(url));
  // OpenURL may return before the opener has finished, so the file is polled for: 500 tries of 10
  // ms, about five seconds at most.
  for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  unsetenv("ENGINE_URL_OPENER");
  ASSERT_TRUE(fs::exists(out));
  EXPECT_EQ(TempFolder::Read(out), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(data / "pwned")) << "no shell read the address";
}

TEST_F(PlatformTest, AnOpenerThatCannotStartReportsFailure) {
  Application::SetHeadless(false);
  DummyVideo video;
  ASSERT_TRUE(video.ok) << SDL_GetError();
  ASSERT_EQ(setenv("ENGINE_URL_OPENER", (data / "no-such-opener").c_str(), 1), 0);
  LogCapture errors;
  // The failed start must be known by the time the call returns, since the result is its only
  // direct answer to the caller.
  EXPECT_FALSE(Platform::OpenURL("https://example.com"));
  unsetenv("ENGINE_URL_OPENER");
  ASSERT_EQ(errors.Lines().size(), 1u);
  EXPECT_NE(errors.Lines()[0].find("cannot start"), std::string::npos) << errors.Lines()[0];
}

TEST_F(PlatformTest, AMailDraftIsAMailtoAddressWithItsPartsEncoded) {
  ASSERT_TRUE(Platform::OpenMailDraft("help@example.com", "Merge & play", "VERSION: 1.0<br> dev:ab cd"));
  ASSERT_EQ(Platform::recordedCalls().size(), 1u);
  EXPECT_EQ(Platform::recordedCalls()[0].what, "OpenMail");
  // Blanks become %20 and the & in the subject %26; left bare, it would end the subject and begin
  // another field. The separators between fields and the @ of the address stay as they are.
  EXPECT_EQ(Platform::recordedCalls()[0].argument,
            "mailto:help@example.com?subject=Merge%20%26%20play&body=VERSION%3A%201.0%3Cbr%3E%20dev%3Aab%20cd");

  LogCapture errors;
  // The third address would smuggle in a cc field through its own question mark. Each refusal logs
  // one line, five in all, and adds nothing to the record, which keeps the single draft from
  // above.
  for (const char* bad : {"", "nobody", "a@b.com?cc=x@y.com", "a b@c.com", "a@b.com/x"})
    EXPECT_FALSE(Platform::OpenMailDraft(bad, "s", "b")) << bad;
  EXPECT_EQ(errors.Lines().size(), 5u);
  EXPECT_EQ(Platform::recordedCalls().size(), 1u);
}

TEST_F(PlatformTest, MovingToTheBackHeadlessOnlyRecords) {
  Platform::MoveToBack();
  ASSERT_EQ(Platform::recordedCalls().size(), 1u);
  EXPECT_EQ(Platform::recordedCalls()[0].what, "MoveToBack");
  EXPECT_FALSE(app.paused()) << "nothing headless goes to the background";
}

// Works without the fixture because it needs several App lifetimes in turn, each block being one
// run.
TEST(PlatformDeviceId, IsMadeOnceAndKeptAcrossRunsInOneDataFolder) {
  TempFolder data;
  TempFolder other;
  // This folder does not exist yet, so keeping the id must also create it.
  Application::SetPersistentDataPath(data / "new-folder");
  std::string first;
  {
    App app;
    first = Platform::deviceUniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(Platform::deviceUniqueIdentifier(), first);
  }
  {
    App app;
    EXPECT_EQ(Platform::deviceUniqueIdentifier(), first) << "the second run reads the kept id";
  }
  Application::SetPersistentDataPath(other.path());
  {
    App app;
    EXPECT_NE(Platform::deviceUniqueIdentifier(), first) << "another data folder, another device";
  }
  // A damaged file is replaced by a fresh id, which is then kept.
  other.Write("device_id", "not an id");
  std::string fresh;
  {
    App app;
    fresh = Platform::deviceUniqueIdentifier();
    EXPECT_EQ(fresh.size(), 32u);
  }
  {
    // Only a new App shows that the replacement was written to the folder and not just remembered
    // by the run that made it.
    App app;
    EXPECT_EQ(Platform::deviceUniqueIdentifier(), fresh);
  }
}

TEST_F(PlatformTest, TheAdvertisingIdIsAnsweredOnALaterFrameExactlyOnce) {
  std::vector<AdvertisingId> answers;
  EXPECT_TRUE(Platform::RequestAdvertisingIdentifierAsync([&](const AdvertisingId& a) { answers.push_back(a); }));
  EXPECT_TRUE(answers.empty()) << "never inside the request";
  app.Step();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].id, Platform::deviceUniqueIdentifier()) << "the desktop answers its device id";
  EXPECT_FALSE(answers[0].trackingEnabled);
  EXPECT_EQ(answers[0].error, "");
  app.RunFrames(3);
  EXPECT_EQ(answers.size(), 1u);

  // A throwing answer is contained, and the next request is answered as usual.
  LogCapture errors;
  // Both requests wait for the same frame, the throwing one first, so the second answer proves
  // that the exception did not stop the rest: `answers` grows from 1 to 2.
  Platform::RequestAdvertisingIdentifierAsync([](const AdvertisingId&) { throw std::runtime_error("boom"); });
  Platform::RequestAdvertisingIdentifierAsync([&](const AdvertisingId& a) { answers.push_back(a); });
  app.Step();
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_EQ(errors.Lines().size(), 1u);
}

TEST(PlatformAdvertisingId, AnAnswerStillPendingWhenTheRunEndsCarriesAnError) {
  TempFolder data;
  Application::SetPersistentDataPath(data.path());
  // Declared outside the block because the callback writes to it while the App is being destroyed.
  std::vector<AdvertisingId> answers;
  {
    App app;
    Platform::RequestAdvertisingIdentifierAsync([&](const AdvertisingId& a) { answers.push_back(a); });
  }
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].id, "");
  EXPECT_NE(answers[0].error, "");
}

TEST_F(PlatformTest, SdlsLowMemoryEventReachesTheListenersOnTheNextFrame) {
  std::vector<std::string> heard;
  int first = Platform::AddLowMemoryListener([&] { heard.push_back("first"); });
  // SDL restarted after the platform started listening, as a window opened later does.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // Stops what the start above began. The frame stepped next runs with SDL's events possibly down,
  // and the one after the second start lets the platform listen again before the event is pushed.
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  app.Step();
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  app.Step();
  Platform::AddLowMemoryListener([] { throw std::runtime_error("a listener that fails"); });
  Platform::AddLowMemoryListener([&] { heard.push_back("third"); });
  SDL_Event event{};
  event.type = SDL_APP_LOWMEMORY;
  // From another thread, as a phone's system reports it.
  std::thread([&] { SDL_PushEvent(&event); }).join();
  EXPECT_TRUE(heard.empty()) << "listeners run on the main thread, in a frame";
  LogCapture errors;
  app.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(errors.Lines().size(), 1u) << "the failing listener is logged, the others still hear";
  app.Step();
  EXPECT_EQ(heard.size(), 2u) << "one notice, one call each";

  Platform::RemoveLowMemoryListener(first);
  // The throwing listener is still registered here, so this also shows that a direct call gets
  // past it to "third", while the removed "first" stays silent.
  Platform::NotifyLowMemory();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "third"})) << "a test's call tells them at once";
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(PlatformTest, ARestartQuitsTheRunAndIsRemembered) {
  EXPECT_FALSE(Platform::restartRequested());
  // Only asks: the process is not replaced here, which is why the test can go on to read both
  // flags.
  Platform::RestartApp();
  EXPECT_TRUE(Platform::restartRequested());
  EXPECT_TRUE(app.quitRequested());
}

TEST(PlatformRestartCount, ComesFromTheRelaunchedEnvironment) {
  unsetenv("ENGINE_RESTART_COUNT");
  EXPECT_EQ(Platform::restartCount(), 0);
  // The whole text must be a number that is not negative: "2x" gives 0, not 2. The variable is
  // read again at each call, so one process can go through all the cases.
  for (auto [text, count] : {std::pair{"3", 3}, {"x", 0}, {"-2", 0}, {"", 0}, {"2x", 0}}) {
    setenv("ENGINE_RESTART_COUNT", text, 1);
    EXPECT_EQ(Platform::restartCount(), count) << text;
  }
  unsetenv("ENGINE_RESTART_COUNT");
}

TEST(PlatformFacts, TheDesktopCountsAsAPlatformWithPhoneServices) {
  EXPECT_EQ(Platform::platform(), RuntimePlatform::Desktop);
  EXPECT_TRUE(Platform::HasPhoneServices());
  EXPECT_TRUE(Platform::HasPhoneServices(RuntimePlatform::Android));
  EXPECT_TRUE(Platform::HasPhoneServices(RuntimePlatform::IPhonePlayer));
  EXPECT_TRUE(Platform::GetInstalledPackages().empty());
  MemoryFigures memory = Platform::GetMemoryFigures();
  EXPECT_GT(memory.residentBytes, 0);
  EXPECT_GE(memory.peakResidentBytes, memory.residentBytes);
}

}  // namespace
}  // namespace engine
