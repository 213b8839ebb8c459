// A run's state ends with its App: every module is used in a first App, and a second App, made right after,
// sees none of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/WebClient.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Gestures.h"
#include "engine/input/PointerSource.h"
#include "engine/input/feed/InputFeed.h"
#include "engine/assets/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/GameRandom.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/Utils.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/ports/Port.h"
#include "game/ports/Settings.h"
#include "game/startup/AudioManager.h"
#include "game/startup/LogToFile.h"
#include "game/startup/TimeManager.h"
#include "game/startup/TimerManager.h"
#include "game/startup/assets/Assets.h"
#include "game/tests/LifetimeCase.h"

namespace {

namespace fs = std::filesystem;

// A singleton type private to this test, so no other code can have made its instance beforehand.
class Counted : public Singleton<Counted> {};

// Both switches answer no, so a GetGameSound() that is true in the second App shows that this port
// did not carry over.
struct SwitchesOff final : Settings {
  bool GameSound() override { return false; }
  bool Music() override { return false; }
};

// 42'000 ms is 42 seconds into 1970, a time that a real clock will not return, so seeing it again
// can only mean this source survived.
struct FixedClock final : IGameClock {
  int64_t NowUnixMs() const override { return 42'000; }
};

// The test compares only the address of this source; the fixed answers just complete the
// interface.
struct Fixed final : RandomSource {
  void InitState(int) override {}
  float Value() override { return 0.5f; }
  int Range(int min, int) override { return min; }
};

struct NoWeb final : engine::WebClient {
  std::unique_ptr<engine::WebRequest> Get(std::string_view) override { return nullptr; }
};

// Never finishes by itself, so the routine count can drop to zero only because the scheduler's
// state ended with the App.
engine::Routine Forever() {
  for (;;) co_await engine::NextFrame{};
}

}  // namespace

namespace {
using Case = LifetimeCase;

class AppLifetimeTest : public ::testing::Test {
 protected:
  // Runs before either App exists, so both start with the same data path, without a window and
  // with a quiet console. The process id in the folder name keeps test processes running at the
  // same time apart.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("app-lifetime-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    engine::Application::SetPersistentDataPath(dir_);
    engine::Application::SetHeadless(true);
    engine::Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    // The error_code overload keeps a folder that cannot be removed from throwing out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

// Each case pairs a change made inside the first App with a check made inside the second. All the
// changes are made in one App, so they also have to end together, whatever order the modules are
// torn down in.
TEST_F(AppLifetimeTest, ASecondAppSeesNoneOfTheFirstOnesState) {
  // These three are held here for the whole test, so they outlive the first App. The checks
  // compare addresses, and a freed object's address could be reused by the second App's own
  // default and look like a leak.
  auto web = std::make_shared<NoWeb>();
  auto renderer = std::make_shared<engine::RecordingRenderer>();
  auto random = std::make_shared<Fixed>();
  // Captured by reference: a use step or a listener writes them and the matching check reads them
  // after the first App is gone, so they have to be declared outside both Apps.
  int firstSingleton = 0;
  int heard = 0;
  const fs::path otherPrefs = dir_ / "other.db";

  std::vector<Case> cases = {
      {"world",
       [] { engine::GameObject::Create("left over"); },
       [] { return engine::GameObject::Find("left over") == nullptr; }},
      {"time",
       [] { engine::Time::SetTimeScale(0.5f); },
       [] { return engine::Time::frameCount() == 0 && engine::Time::time() == 0 && engine::Time::timeScale() == 1; }},
      {"routines", [] { engine::Routines::Start(Forever()); }, [] { return engine::Routines::Count() == 0; }},
      {"input feed",
       [] { engine::InputFeed::PushPointer(engine::PointerSample::Kind::Down, 0, {5, 5}); },
       [] { return !engine::InputFeed::pointerPressed(0) && engine::InputFeed::pointers().empty(); }},
      {"gestures",
       [] {
         engine::Gestures::SetTapThreshold(1.5f);
         // The finger is pressed and never released, so a list of fingers that outlived the App
         // would still hold it.
         engine::ScriptedInput::Press(1, {10, 10});
       },
       [] {
         return engine::Gestures::tapThreshold() == engine::Gestures::kDefaultTapThreshold &&
                engine::Gestures::fingers().empty();
       }},
      {"UI",
       [] {
         // Neither object is destroyed by the case, so the registries of event systems and root
         // canvases must be emptied by the end of the App itself.
         engine::GameObject::Create("events")->AddComponent<engine::EventSystem>();
         engine::GameObject::Create("canvas")->AddComponent<engine::Canvas>();
       },
       [] { return engine::EventSystem::current() == nullptr && engine::Canvas::rootCanvases().empty(); }},
      {"render pipeline",
       [&] { engine::RenderPipeline::SetRenderer(renderer.get()); },
       [] { return engine::RenderPipeline::renderer() == nullptr; }},
      {"screen size",
       [] { engine::Screen::SetResolution(640, 480); },
       [] { return engine::Screen::width() == 1080 && engine::Screen::height() == 1920; }},
      {"sorting layers",
       [] { engine::SortingLayer::AddLayer("Pieces"); },
       [] { return !engine::SortingLayer::Exists("Pieces"); }},
      {"layer names",
       [] { engine::LayerMask::SetLayerName(9, "Board"); },
       [] { return engine::LayerMask::NameToLayer("Board") == -1; }},
      {"tweens",
       [] { engine::Tweens::Float([](float) {}, 0, 1, 100); },
       [] { return engine::Tweens::ActiveCount() == 0; }},
      {"web client",
       [&] { engine::WebClient::Install(web); },
       [&] { return &engine::WebClient::Current() != web.get(); }},
      {"resources",
       [&] { engine::Resources::AddSearchFolder(dir_); },
       [] { return engine::Resources::searchFolders().empty(); }},
      {"audio",
       [&] { engine::Audio::SetSoundFolder(dir_); },
       [&] { return engine::Audio::soundFolder() != dir_; }},
      {"preferences",
       [&] {
         // Opening a store other than the default lets the check tell by its path alone whether
         // the second App opened its own.
         engine::PlayerPrefs::Open(otherPrefs);
         engine::PlayerPrefs::SetInt("k", 1);
       },
       [] { return engine::PlayerPrefs::store().path() == engine::PlayerPrefs::DefaultPath(); }},
      {"event bus",
       [&] { PubSub::AddListener("lifetime_probe", [&heard] { ++heard; }); },
       [&] {
         // The broadcast is made only here, in the second App. A listener left from the first
         // would raise heard to 1 and fail the check.
         PubSub::Broadcast("lifetime_probe");
         return heard == 0;
       }},
      {"singleton",
       [&] { firstSingleton = Counted::Instance()->GetInstanceID(); },
       [&] { return Counted::Instance() != nullptr && Counted::Instance()->GetInstanceID() != firstSingleton; }},
      {"random table", [] { RandomUtils::Init(); },
       [] { return RandomUtils::mRandom().empty() && RandomUtils::mRandomIndex() == -1; }},
      {"random stream",
       [&] { GameRandom::SetSource(random); },
       [&] { return &GameRandom::Source() != random.get(); }},
      {"game clock",
       [] { GameClock::SetSource(std::make_shared<FixedClock>()); },
       [] { return GameClock::NowUnixMs() != 42'000; }},
      {"debug log switch",
       [] { Utils::SetDebugLogMute([] { return true; }); },
       [] { return !Utils::IsDebugLogMuted(); }},
      {"package query",
       [] { ZenkorSDK::ZenkorUtils::SetPackageQuery([] { return std::vector<std::string>{"x"}; }); },
       [] { return ZenkorSDK::ZenkorUtils::QueryInstalledPackages().empty(); }},
      {"timers",
       [] {
         TimerManager::Init();
         TimerManager::Add(100, [](int) {});
       },
       [] { return !TimerManager::inited(); }},
      {"sound switches",
       [] {
         AudioManager::SetLoadingSound(true);
         ports::Install<Settings>(std::make_unique<SwitchesOff>());
       },
       [] { return !AudioManager::isLoading() && AudioManager::GetGameSound(); }},
      {"log file",
       [] { LOG::RegLogHander(true); },
       [] { return !LogToFile::isOpen(); }},
      {"clock server",
       [] { TimeManager::SetServerAddress("127.0.0.1:1"); },
       [] { return TimeManager::ServerAddress() != "127.0.0.1:1"; }},
      {"asset settings and tables",
       [] {
         // Both calls return references to the state itself, so these lines change it directly and
         // the check reads the same objects anew.
         Parcelo::Assets::basePath() = "somewhere";
         Parcelo::Assets::AssetToBundles()["a.prefab"] = "a.bundle";
       },
       [] { return Parcelo::Assets::basePath().empty() && Parcelo::Assets::AssetToBundles().empty(); }},
  };

  for (Case& c : TextLifetimeCases()) cases.push_back(std::move(c));
  {
    // The inner scope destroys the first App before the second is constructed; without it two Apps
    // would be alive at once and the checks would prove nothing.
    engine::App first;
    for (const Case& c : cases) c.use();
    // A few frames let the routine, the tween and the pushed input really run before the App ends,
    // instead of being dropped while still queued.
    first.RunFrames(3);
  }
  // No frame is run in this App, since the time case expects a frame count and a time of exactly
  // zero. A failed check does not stop the loop, so one run reports every module that leaks.
  engine::App second;
  for (const Case& c : cases) EXPECT_TRUE(c.clean()) << c.name << " outlived its app";
}

}  // namespace
