#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/Init.h"
#include "game/boot/Subsystems.h"
#include "game/panels/LayerManager.h"
#include "game/services/ads/AdInit.h"
#include "game/services/analytics/AnalyticsService.h"

namespace {

// The analytics service's component of the first scene: the service starts with the scene.
class AnalyticsServiceComponent : public engine::MonoBehaviour {
 protected:
  void Awake() override { AnalyticsService::Get(); }
};

void BuildBootScene() {
  RegisterSubsystemsProgramWide();
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  engine::GameObject::Create("AnalyticsService")->AddComponent<AnalyticsServiceComponent>();
  // The starter first: the boot looks it up when the clock is set.
  engine::GameObject* boot = engine::GameObject::Create("Init");
  auto* starter = boot->AddComponent<ZenkorGame::Initializer>();
  starter->searchPaths = {"Assets/Tables"};  // tables are asked for by their bare names
  boot->AddComponent<Init>();
  // The ad start-up component lives with the first scene for the whole run; the boot above built the UI root
  // that ads and their loading dialog go under, and the ad layer starts at the component's Start.
  auto* ads = engine::GameObject::Create("AdInit")->AddComponent<AdInit>();
  ads->uiRoot = LayerManager::Instance()->GetMainCanvasTransform();
}

}  // namespace

void RegisterBootScene() { engine::SceneManager::RegisterScene(kBootScene, BuildBootScene); }
