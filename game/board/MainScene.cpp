// The main island's scene: the board camera, the board canvas with the map and piece layers, the scene root and
// the board view; and the entry into it from the loading sequence.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardCamera.h"
#include "game/board/MapManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/DataUserSave.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/EffectPool.h"
#include "game/panels/LayerManager.h"
#include "game/panels/PiecePool.h"

namespace {

constexpr engine::Color kSea{0.18f, 0.46f, 0.66f, 1};

engine::RectTransform* Layer(const char* name, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  return go->transformAs<engine::RectTransform>();
}

}  // namespace

engine::Camera* board_camera::MakeBoardCamera(engine::Color background, float size, engine::Vector3 position) {
  engine::GameObject* camGo = engine::GameObject::Create("GameCamera");
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->SetOrthographic(true);
  cam->SetBackgroundColor(background);
  cam->SetNearClipPlane(-5000);
  cam->SetFarClipPlane(5000);
  cam->SetDepth(-1);  // under the interface cameras
  cam->SetOrthographicSize(size);
  // The board's zoom values were tuned on the interface's landscape design screen: a portrait screen shows the
  // same width of the island at the same zoom, rather than the tuned height across its narrow side.
  if (LayerManager* layers = LayerManager::Instance(); layers && layers->designHeight > 0)
    cam->SetOrthographicReferenceAspect(static_cast<float>(layers->designWidth) / layers->designHeight);
  camGo->transform()->SetPosition(position);
  return cam;
}

namespace {

void BuildMainScene() {
  MapManager* mm = MapManager::Instance();
  engine::Camera* cam = board_camera::MakeBoardCamera(kSea, DataUser::Instance()->GetGameCameraSize(),
                                                      DataUser::Instance()->GetGameCameraPos());

  engine::GameObject* boardGo = engine::GameObject::CreateWith<engine::RectTransform>("UIGameCanvas");
  auto* canvas = boardGo->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  canvas->SetWorldCamera(cam);
  engine::RectTransform* board = boardGo->transformAs<engine::RectTransform>();

  // The island stands where a new player's camera looks at the east edge of its middle, where the first fog
  // begins, whatever the saved camera says: the saved camera is then put back over the same island, so a pan comes
  // back where it was and the pan limits keep every part of the island reachable.
  const engine::Vector3 look = DataUserSave{}.gameCameraPos;
  constexpr float kLookColumn = 0.66f, kLookRow = 0.5f;
  engine::RectTransform* mapParent = Layer("Map", board);
  mapParent->SetPivot({0, 1});
  mapParent->SetLocalPosition({look.x - mm->col * kLookColumn * Define::MAP_TILE_SIZE,
                               look.y + mm->row * kLookRow * Define::MAP_TILE_SIZE, 0});
  engine::RectTransform* pieces = Layer("Pieces", board);
  engine::RectTransform* fogs = Layer("Fogs", board);
  engine::RectTransform* bubbles = Layer("FogUnlock", board);
  engine::RectTransform* effects = Layer("Effects", board);

  engine::GameObject* root = engine::GameObject::Create("UIControl");
  auto* game = root->AddComponent<UIGame>();
  game->uiPiecesParent = engine::Ref<engine::Transform>(pieces);
  PiecePool::SetDefaultParent(pieces);  // piece views made without a parent stand on the board
  EffectPool::SetDefaultParent(effects);  // so do effects played at a board position
  game->uiFogParent = engine::Ref<engine::Transform>(fogs);
  game->uiFogUnlockParent = engine::Ref<engine::Transform>(bubbles);
  auto* control = root->AddComponent<UIControl>();
  control->uiGame = engine::Ref<UIGame>(game);
  control->gameCamera = engine::Ref<engine::Camera>(cam);
  control->uiGameCanvas = engine::Ref<engine::Transform>(board);
  control->uiEffect = engine::Ref<engine::Transform>(effects);
  if (LayerManager* layers = LayerManager::Instance()) {
    control->uiCamera = engine::Ref<engine::Camera>(layers->GetUICamera());
    control->uiCanvas = engine::Ref<engine::Transform>(layers->GetMainCanvasTransform());
  }

  engine::GameObject* mapGo = engine::GameObject::Create("UIMap");
  mapGo->SetActive(false);  // its fields first: the build starts when it wakes
  auto* map = mapGo->AddComponent<UIMap>();
  map->mapParent = engine::Ref<engine::Transform>(mapParent);
  map->gameCamera = engine::Ref<engine::Camera>(cam);
  control->uiMap = engine::Ref<UIMap>(map);
  mapGo->SetActive(true);
}

engine::Routine EnterMainLand() {
  // Back from an event island: its scene goes first (its board's destruction tells the island it is left).
  if (engine::SceneManager::GetSceneByName(kEventLandScene).isLoaded()) {
    auto leave = engine::SceneManager::UnloadSceneAsync(kEventLandScene);
    while (!leave->isDone) co_await engine::NextFrame{};
  }
  auto op = engine::SceneManager::LoadSceneAsync(kMainScene, engine::LoadSceneMode::Additive);
  while (!op->isDone) co_await engine::NextFrame{};
  if (!op->error.empty()) {
    engine::Log::Error("The main island did not load: " + op->error);
    co_return;
  }
  engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(kMainScene));
  SwapToMainLand();
  // A camera the player never moved stays where the board's build framed it.
  const engine::Vector3 saved = DataUser::Instance()->GetGameCameraPos();
  const bool moved = (saved - DataUserSave{}.gameCameraPos).magnitude() >= 0.01f;
  if (UIControl* control = BoardScene::Get().control.get())
    if (control->gameCamera && moved) control->gameCamera->transform()->SetPosition(saved);
  GameEvent::SWAP_LAND.Broadcast();
  GameEvent::SHOP_REDPOINT.Broadcast();
  GameEvent::COLLECTION_REDPOINT.Broadcast();
}

}  // namespace

void RegisterMainScene() {
  if (!engine::SceneManager::HasScene(kMainScene)) engine::SceneManager::RegisterScene(kMainScene, BuildMainScene);
}

void MapManager::CreateMainLand() {
  RegisterMainScene();
  StartCoroutine(EnterMainLand(), {.name = "MapManager.CreateMainLand"});
}
