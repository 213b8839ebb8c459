#pragma once
// Tests: a run of the panel framework with the piece views registered, the built sprites, and a small board scene
// of its own: a scene root with the UI camera as the game camera and the normal layer as board canvas and effect
// layer, and one cell every view made in the run stands on. The tutorial, the codex and the rewards are fakes
// installed as their ports, answering from the fixture's fields and recording what they were asked. Tests that
// need a real board (a pile leaving its tile, a full board, a camera glide) use one built over this run.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/board/MapTile.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/LayerManager.h"
#include "game/panels/PiecePool.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/pieceviews/PieceViews.h"
#include "game/pieceviews/panels/PiecePanels.h"
#include "game/pieceviews/UIPiece.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/ports/Tutorial.h"

struct PieceViewRun {
  struct Flight {
    Define::Currency currency;
    int amount;
    std::string obid;
    engine::Vector3 start;  // a point of the interface
  };

  PieceViewRun() {
    pieceviews::RegisterTemplateTypes();
    pieceview_panels::RegisterPanels();
    pieceviews::InstallPorts();
    PieceTypesManager::Instance()->Init();
    SpritesManager::Instance()->Init();
    layer = LayerManager::Instance()->GetTransformLayer(CoreUILayer::Normal);
    PiecePool::SetDefaultParent(layer);
    control = engine::GameObject::Create("UIControl")->AddComponent<UIControl>();
    control->gameCamera = engine::Ref<engine::Camera>(LayerManager::Instance()->GetUICamera());
    control->uiGameCanvas = engine::Ref<engine::Transform>(layer);
    control->uiEffect = engine::Ref<engine::Transform>(layer);
    grass = engine::GameObject::Create("UIGrass")->AddComponent<UIGrass>();
    grass->data = std::make_shared<Grass>();
    // A view the board has not linked reads the tile it was made on: here, the fixture's cell.
    created = GameEvent::PIECE_CREATED.AddListener([this](MergeObject* model) {
      if (!cell) return;
      for (UIPiece* view : engine::FindObjectsOfType<UIPiece>(true))
        if (view->data == model && !view->homeGrass) view->homeGrass = engine::Ref<UIGrass>(grass);
    });
    ports::Install<Tutorial>(std::make_unique<FixtureTutorial>(*this));
    ports::Install<Codex>(std::make_unique<FixtureCodex>(*this));
    ports::Install<Rewards>(std::make_unique<FixtureRewards>(*this));
  }
  ~PieceViewRun() { GameEvent::PIECE_CREATED.RemoveListener(created); }

  // The world point the game camera shows at a screen point.
  engine::Vector3 WorldAt(float x, float y) const {
    engine::Vector3 w = LayerManager::Instance()->GetUICamera()->ScreenToWorldPoint({x, y, 0});
    w.z = layer->position().z;
    return w;
  }

  // The cell the views made from now on stand on; none: they stand on no cell.
  void SetCell(std::optional<PieceCell> c) {
    cell = c;
    if (!c) return;
    grass->data->SetFog(c->fogStatus);
    grass->SetAvailable(c->isAvailable);
    grass->transform()->SetPosition(c->position);
  }

  PanelRun run;
  engine::Transform* layer = nullptr;
  UIControl* control = nullptr;
  UIGrass* grass = nullptr;
  std::optional<PieceCell> cell = PieceCell{};
  bool guideFinished = true, inCodex = false;
  std::vector<std::string> codexFlights;
  std::vector<Flight> flights;

 private:
  struct FixtureTutorial final : Tutorial::Absent {
    explicit FixtureTutorial(PieceViewRun& fx) : fx(fx) {}
    bool IsGuideFinished() override { return fx.guideFinished; }
    PieceViewRun& fx;
  };
  struct FixtureCodex final : Codex::Absent {
    explicit FixtureCodex(PieceViewRun& fx) : fx(fx) {}
    bool HasCollection(std::string_view) override { return fx.inCodex; }
    void CollectionAnimate(engine::Vector3, const std::string& obid) override { fx.codexFlights.push_back(obid); }
    PieceViewRun& fx;
  };
  struct FixtureRewards final : Rewards::Absent {
    explicit FixtureRewards(PieceViewRun& fx) : fx(fx) {}
    void PlayCurrencyAnimate(Define::Currency c, int amount, engine::Vector3 start, const std::string& obid) override {
      fx.flights.push_back({c, amount, obid, start});
    }
    PieceViewRun& fx;
  };
  PubSub::Token created{};
};
