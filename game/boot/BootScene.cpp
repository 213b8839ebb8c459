#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/boot/Init.h"
#include "game/hud/UIMainLoadingLogic.h"
#include "game/orders/codexpanels/CodexPanels.h"
#include "game/orders/panels/UIOrderLogic.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIModules.h"
#include "game/pieceviews/PieceViews.h"
#include "game/pieceviews/panels/PiecePanels.h"
#include "game/quests/panels/QuestPanels.h"
#include "game/rewards/Rewards.h"
#include "game/services/ads/AdInit.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/tutorial/TutorialPorts.h"

namespace {

// The analytics service's component of the first scene: the service starts with the scene.
class AnalyticsServiceComponent : public engine::MonoBehaviour {
 protected:
  void Awake() override { AnalyticsService::Get(); }
};

void BuildBootScene() {
  UIModules::RegisterFrameworkPanels();
  RegisterHudPanels();
  pieceviews::RegisterTemplateTypes();
  pieceview_panels::RegisterPanels();
  rewards::RegisterPanels();
  quest_panels::RegisterPanels();
  codex_panels::RegisterPanels();
  order_panels::RegisterPanels();
  tutorial::RegisterPanels();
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
