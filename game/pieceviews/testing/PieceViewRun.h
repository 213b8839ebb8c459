#pragma once
// Tests: a run of the panel framework with the piece views registered, the built sprites, and the board's side
// of the view hooks answered by a small fixture: one cell every view stands on, the UI camera as the game
// camera and the normal layer as board canvas, piece layer and effect layer. Hooks record what they were asked.
#include <optional>
#include <string>
#include <vector>

#include "game/catalogue/PieceTypesManager.h"
#include "game/panels/PiecePool.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/pieceviews/PieceViewHooks.h"
#include "game/pieceviews/PieceViews.h"
#include "game/pieceviews/UIPiece.h"

struct PieceViewRun {
  struct Flight {
    Define::Currency currency;
    int amount;
    std::string obid;
  };

  PieceViewRun() {
    PieceViews::RegisterTemplateTypes();
    PieceViews::Init();
    PieceTypesManager::Instance()->Init();
    SpritesManager::Instance()->Init();
    layer = LayerManager::Instance()->GetTransformLayer(CoreUILayer::Normal);
    PiecePool::SetDefaultParent(layer);
    auto& hooks = engine::Use<PieceViewHooks>();
    hooks.attachGrass = [this](const UIPiece&) { return cell; };
    hooks.gameCamera = [] { return LayerManager::Instance()->GetUICamera(); };
    hooks.gameCanvas = [this] { return layer; };
    hooks.effectLayer = [this] { return layer; };
    hooks.grassIsFull = [this] { return boardFull; };
    hooks.isGuideFinished = [this] { return guideFinished; };
    hooks.isClearArea = [this](std::string_view) { return areaCleared; };
    hooks.hasCollection = [this](std::string_view) { return inCodex; };
    hooks.collectionAnimate = [this](engine::Vector3, const std::string& obid) { codexFlights.push_back(obid); };
    hooks.playCurrencyAnimate = [this](Define::Currency c, int amount, engine::Vector3, const std::string& obid) {
      flights.push_back({c, amount, obid});
    };
    hooks.removePiece = [this](UIPiece& view) {
      removed.push_back(view.obid);
      PiecePool::Instance()->PushPiece(view.gameObject()->name(), view.gameObject());
    };
    hooks.cameraMoveToPiece = [this](UIPiece&) { ++cameraMoves; };
  }

  // The world point the game camera shows at a screen point.
  engine::Vector3 WorldAt(float x, float y) const {
    engine::Vector3 w = LayerManager::Instance()->GetUICamera()->ScreenToWorldPoint({x, y, 0});
    w.z = layer->position().z;
    return w;
  }

  PanelRun run;
  engine::Transform* layer = nullptr;
  std::optional<PieceCell> cell = PieceCell{};
  bool boardFull = false, guideFinished = true, areaCleared = false, inCodex = false;
  std::vector<std::string> codexFlights, removed;
  std::vector<Flight> flights;
  int cameraMoves = 0;
};
