/*
 * Carries the boot from the first component's wake-up to the end of the loading steps as a chain
 * of callbacks, with no stage polling for the one before. The clock's event starts the asset
 * starter, the starter's success callback attaches the loading component, and that component's
 * coroutine runs the steps. Callbacks hold an engine::Ref instead of a bare pointer, because the
 * object may be destroyed before they fire. BootRecord collects the calls made, the failure reason
 * and the finished flag.
 */
#include "game/boot/Init.h"

#include <exception>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/boot/LoadingSteps.h"
#include "game/hud/UIMainLoadingLogic.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIModules.h"
#include "game/services/remoteconfig/FirebaseManager.h"
#include "game/startup/GameManager.h"
#include "game/startup/LogToFile.h"
#include "game/startup/TimeManager.h"

namespace {

constexpr const char* kLoadingText = "loading.text.loading";
constexpr const char* kErrorText = "loading.text.error";
// The translations live in the bundles: when they could not be mounted, the player still reads this.
constexpr const char* kErrorFallback = "Loading failed. Please check your connection and restart the game.";

// Only reports: the reason goes to the log, the boot record and the loading screen. It does not
// stop the caller, so each call is followed by a return.
void StopWithError(const std::string& reason) {
  engine::Log::Error(reason);
  engine::Use<BootRecord>().error = reason;
  std::string text = GameManager::GetTranslation(kErrorText);
  UIMainLoadingLogic::ShowError(text.empty() ? kErrorFallback : text, reason);
}

}  // namespace

Init::Init() : Release(GAME_RELEASE_BUILD != 0) {}

void Init::Awake() {
  LOG::RegLogHander(true);
  engine::App::Running().SetTargetFrameRate(60);
  InstallBootHooks();
  LayerManager::Instance()->Init();
  // Its text comes once the bundles are mounted: the translation table is read once per run, from them.
  UIMainLoadingLogic::Create();
  TimeManager* clock = TimeManager::Instance();
  clock->Init();
  // The answer is read on a later frame, so the clock cannot be set before this subscription.
  engine::Ref<Init> self(this);
  clockListener_ = clock->OnTimeInitialized.AddListener([self] {
    if (Init* boot = self.get()) boot->OnTimeInitialized();
  });
  FirebaseManager::Instance()->Init();  // remote values arrive later, as events
  // The analytics service: debug logging in development, and in a release build only errors and exceptions
  // pass the engine's log.
  if (Release) engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  GameManager::Instance()->releaseBuild = Release;
}

void Init::OnDestroy() {
  // A zero clockListener_ means there is no subscription to remove, either because Awake never
  // made one or because the event has already fired.
  if (TimeManager* clock = TimeManager::Instance(); clock && clockListener_)
    clock->OnTimeInitialized.RemoveListener(clockListener_);
  clockListener_ = 0;
}

void Init::OnTimeInitialized() {
  clockListener_ = 0;  // the clock drops its handlers once raised
  // With Release on, the minimum level is already Error here, so this warning is filtered out.
  engine::Log::Warning("server time > " + std::to_string(static_cast<int64_t>(TimeManager::Instance()->Timestamp())));
  auto* starter = engine::FindObjectOfType<ZenkorGame::Initializer>();
  if (!starter) {
    StopWithError("The first scene has no asset starter");
    return;
  }
  engine::Ref<Init> self(this);
  // Set before starter->Init(), since the starter skips an empty callback and the loading steps
  // would then never begin.
  starter->onInitComplete = [self] {
    UIMainLoadingLogic::SetProgress(0, GameManager::GetTranslation(kLoadingText));
    if (Init* boot = self.get()) boot->gameObject()->AddComponent<UILoadingScene>();
  };
  starter->Init();
}

namespace ZenkorGame {

void Initializer::Init() {
  if (keepAcrossScenes) engine::GameObject::DontDestroyOnLoad(gameObject());
  // The component's settings are copied into the package's statics before Initialize is called.
  Parcelo::Assets::updateAll() = updateAll;
  Parcelo::Assets::downloadURL() = downloadURL;
  Parcelo::Assets::verifyBy() = verifyBy;
  Parcelo::Assets::searchPaths() = searchPaths;
  Parcelo::Assets::patches4Init() = patches4Init;
  engine::Ref<Initializer> self(this);
  Parcelo::Assets::Initialize([self](const std::string& error) {
    if (!error.empty()) {
      StopWithError(error);
      return;
    }
    Initializer* starter = self.get();
    if (!starter) return;
    // Runs ahead of the scene load, so the loading component is attached first. Then splash wins
    // over launchScene; with splash off and launchScene empty, no scene is requested.
    if (starter->onInitComplete) starter->onInitComplete();
    if (starter->splash)
      Parcelo::Assets::LoadSceneAsync(Parcelo::R::GetScene("Splash"), false);
    else if (!starter->launchScene.empty())
      Parcelo::Assets::LoadSceneAsync(Parcelo::R::GetScene(starter->launchScene), false);
  });
}

}  // namespace ZenkorGame

void UILoadingScene::Awake() {
  StartCoroutine(Loading(engine::Ref<UILoadingScene>(this)), engine::RoutineOptions{.name = "UILoadingScene.Loading"});
}

// Static, with the Ref passed by value, so the coroutine frame keeps its own handle and can tell
// when the component is gone.
engine::Routine UILoadingScene::Loading(engine::Ref<UILoadingScene> self) {
  BootRecord& record = engine::Use<BootRecord>();
  const std::vector<LoadingStep> steps = record.steps ? record.steps() : LoadingSteps();
  engine::WaitForSeconds first{kStepWait};
  co_await first;
  for (size_t index = 0; index < steps.size(); ++index) {
    for (const LoadingCall& call : steps[index].calls) {
      // Recorded before the call runs, so after a failure the last entry names the call that
      // failed.
      engine::Use<BootRecord>().calls.push_back(call.name);
      std::string failure;
      try {
        call.call();
      } catch (const std::exception& e) {
        failure = e.what();
      } catch (...) {
        failure = "unknown exception";
      }
      if (!failure.empty()) {
        StopWithError("Loading step " + std::to_string(index + 1) + " stopped at " + call.name + ": " + failure);
        co_return;
      }
    }
    // Counts completed steps: with 4 steps, finishing index 1 gives 2 / 4 = 0.5, and the last
    // gives 1. The casts prevent integer division, which would stay at 0 until the end.
    UIMainLoadingLogic::SetProgress(static_cast<float>(index + 1) / static_cast<float>(steps.size()));
    // Tested after the step's calls, which may have destroyed the component; the routine then ends
    // with finished not set here.
    if (!self) co_return;
    // Any other value of after goes straight on to the next step without suspending.
    if (steps[index].after == LoadingStep::Wait::Seconds) {
      engine::Use<BootRecord>().calls.push_back("wait 0.1 s");
      engine::WaitForSeconds wait{kStepWait};
      co_await wait;
    } else if (steps[index].after == LoadingStep::Wait::Frame) {
      engine::Use<BootRecord>().calls.push_back("wait frame");
      engine::NextFrame frame;
      co_await frame;
    }
  }
  engine::Use<BootRecord>().finished = true;
  engine::Log::Info("Loading steps done");
}
