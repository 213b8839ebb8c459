#pragma once
// What the benches over piece views share: a headless run of the running App with the packed content, the
// timing wheel, the canvas layers and the piece views registered, views pooled under the normal layer.
#include <filesystem>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/PiecePool.h"
#include "game/panels/SpritesManager.h"
#include "game/pieceviews/PieceViews.h"
#include "game/pieceviews/panels/PiecePanels.h"
#include "game/startup/BuildSettings.h"
#include "game/startup/TimerManager.h"

namespace bench {

// Returns the normal layer, where the views are pooled. The run's records go to an emptied folder of its own,
// never the player's.
inline engine::Transform* SetUpPieceViews() {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench_pieceviews";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  engine::Application::SetPersistentDataPath(data);
  engine::Screen::SetResolution(1080, 1920);
  engine::Audio::SetDevice(std::make_unique<engine::HeadlessAudioDevice>());
  engine::Resources::AddPackedContent(std::filesystem::path(kStreamingAssetsPath) / engine::kPackedResourcesFile);
  TimerManager::Init();
  LayerManager::Instance()->Init();
  pieceviews::RegisterTemplateTypes();
  pieceview_panels::RegisterPanels();
  pieceviews::InstallPorts();
  PieceTypesManager::Instance()->Init();
  SpritesManager::Instance()->Init();
  engine::Transform* layer = LayerManager::Instance()->GetTransformLayer(CoreUILayer::Normal);
  PiecePool::SetDefaultParent(layer);
  return layer;
}

}  // namespace bench
