// The game's stage for the tutorial: the main board's cells and pieces, the hand, the lights and lifted pieces on
// the board's canvas, the mask, the popups and the panel manager.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/ui/UITweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Canvas.h"
#include "game/board/BaseObject.h"
#include "game/board/BoardPiece.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/foundation/EventDefine.h"
#include "game/hud/UIFrameLogic.h"
#include "game/orders/GameOrderManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/SceneObjectPool.h"
#include "game/panels/UIBase.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/UIPiece.h"
#include "game/quests/DataQuest.h"
#include "game/quests/StoryManager.h"
#include "game/tutorial/GuideMaskControl.h"
#include "game/tutorial/GuideStage.h"
#include "game/tutorial/GuideStepObject.h"
#include "game/tutorial/UIGuidePanels.h"
#include "game/tutorial/UIHand.h"

namespace {

constexpr const char* kLightTemplate = "Prefabs/UI/UIGrassLight";
constexpr int kLightPoolSize = 5;
// kLightRaised is added to the y of the cell's position. A light's alpha swings from 1 down to
// kLightLow and back, with kLightFade as the length of each leg.
constexpr float kLightRaised = 3, kLightLow = 0.3f, kLightFade = 0.8f;

// Holds no cell state of its own: a Tile is resolved to its grass and piece anew on each call,
// because the board can change between two steps. The engine objects it makes are kept as Refs and
// tested on each use, so one that is already gone is skipped.
class BoardGuideStage final : public GuideStage {
 public:
  // ---- the board
  static UIMap* Map() { return BoardScene::Get().map.get(); }
  // Null when there is no map manager, no map or no tile at those coordinates, and also for a
  // default Tile, which stands for "no cell". The other methods lean on this one check instead of
  // testing the board themselves.
  static UIGrass* Grass(Tile cell) {
    MapManager* mapManager = MapManager::Instance();
    UIMap* map = Map();
    MapTile* tile = mapManager && map && cell != Tile{} ? mapManager->GetTileByXY(cell.x, cell.y, true) : nullptr;
    return tile ? map->GetGrassByTile(tile) : nullptr;
  }
  static BoardPiece* PieceOn(Tile cell) {
    UIGrass* grass = Grass(cell);
    // Map() needs no check of its own here, since a non-null grass was found through it.
    return grass ? Map()->GetPieceByGrass(grass) : nullptr;
  }
  static Tile TileOf(const UIGrass* g) { return {g->originx, g->originy}; }

  bool CellExists(Tile cell) override { return Grass(cell) != nullptr; }
  std::string PieceAt(Tile cell) override {
    const MergeObject* data = BoardPiece::DataOf(PieceOn(cell));
    return data ? data->obid : std::string();
  }
  // Places a piece only on an existing, empty cell. False means that nothing was placed: there is
  // no such tile, the cell is taken or the piece manager made none.
  bool CreatePiece(const std::string& obid, Tile cell, bool actualUnlock) override {
    MapManager* mapManager = MapManager::Instance();
    MapTile* tile = mapManager ? mapManager->GetTileByXY(cell.x, cell.y, true) : nullptr;
    if (!tile || PieceOn(cell)) return false;
    BoardPiece* piece =
        PieceManager::Instance()->CreatePieceById(obid, tile, nullptr, CreatePieceSource::Normal, nullptr, false);
    if (!piece) return false;
    piece->FogUnLock(actualUnlock, false);
    return true;
  }
  void CameraToCell(Tile cell) override {
    if (UIGame* game = BoardScene::Get().game.get())
      if (UIGrass* grass = Grass(cell)) game->CameraMoveToGrass(grass);
  }
  // Aims the camera at a point below the cell: for a cell at y 10 and down 3 the target is y 7.
  // The grass itself is not moved, as the position is a copy.
  void CameraToCellLowered(Tile cell, float down) override {
    UIGame* game = BoardScene::Get().game.get();
    UIGrass* grass = Grass(cell);
    if (!game || !grass) return;
    engine::Vector3 at = grass->transform()->position();
    at.y -= down;
    game->CameraMoveToPos(at);
  }

  // ---- hand, lifted pieces, lights
  void CreateHand(Tile from, Tile to) override {
    // The earlier hand goes first, so at most one is tracked. If no new one can be made, the stage
    // is left without a hand rather than with the old one.
    DestroyHand();
    if (UIHand* made = UIHand::Create(Grass(from), Grass(to))) {
      made->PlayAnimate();
      hand_ = made;
    }
  }
  void ShowHand(bool show) override {
    if (UIHand* h = hand_.get()) show ? h->Show() : h->Hide();
  }
  void DestroyHand() override {
    if (UIHand* h = hand_.get()) h->Destory();
    hand_ = {};
  }
  // Gives the piece a canvas of its own with overridden sorting, so its drawing order no longer
  // follows its parents. The piece is noted in lifted_ so that DropLiftedPieces can take the
  // canvas off again.
  bool LiftPiece(Tile cell) override {
    BoardPiece* piece = PieceOn(cell);
    if (!piece) return false;
    auto* canvas = piece->gameObject()->GetOrAddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("UI1");
    canvas->SetSortingOrder(GuideMaskControl::kLiftedOrder);
    lifted_.emplace_back(piece->gameObject());
    return true;
  }
  void DropLiftedPieces() override {
    // A piece lifted twice is listed twice but has one canvas. The canvas is removed at once, so
    // the second entry finds none and is passed over.
    for (auto& go : lifted_)
      if (engine::GameObject* g = go.get())
        if (auto* canvas = g->GetComponent<engine::Canvas>()) engine::Object::DestroyImmediate(canvas);
    lifted_.clear();
  }
  void AddLight(Tile cell) override {
    UIControl* control = BoardScene::Get().control.get();
    UIGrass* grass = Grass(cell);
    if (!control || !control->uiGameCanvas || !grass) return;
    // The pool is built with the first light, because it needs the game canvas as parent. The
    // template is switched off, as it only serves to be copied, and is remembered so that
    // DestroyLightPool can remove it.
    if (!lightPool_) {
      engine::GameObject* made = UIBase::CopyTemplate(kLightTemplate, control->uiGameCanvas.get());
      made->SetActive(false);
      lightTemplate_ = made;
      lightPool_.emplace(made, control->uiGameCanvas.get(), kLightPoolSize);
    }
    engine::GameObject* light = lightPool_->GetObject();
    if (!light) return;
    // The parent is set before the position: with false the light keeps its local placement and so
    // shifts in the world, which would undo a position set earlier.
    light->transform()->SetParent(control->uiGameCanvas.get(), false);
    engine::Vector3 at = grass->transform()->position();
    at.y += kLightRaised;
    light->transform()->SetPosition(at);
    auto* canvas = light->GetOrAddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("UI1");
    canvas->SetSortingOrder(GuideMaskControl::kLightOrder);
    // A light from the pool may come back with the alpha at which its last fade was stopped,
    // anywhere between 0.3 and 1, so it is set to 1 before the new fade starts. Raycasts are let
    // through so that the light does not catch touches meant for what lies under it.
    auto* group = light->GetOrAddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetAlpha(1);
    // A loop count of -1 never ends, so this fade runs until ClearLights kills it.
    engine::UITweens::Fade(group, kLightLow, kLightFade).SetLoops(-1, engine::LoopType::Yoyo);
    lights_.emplace_back(light);
  }
  // Stops each fade before its light returns to the pool. Otherwise the endless tween would go on
  // changing the idle light, and a second one would join it when the light is used again.
  void ClearLights() override {
    for (auto& go : lights_)
      if (engine::GameObject* g = go.get()) {
        if (auto* group = g->GetComponent<engine::CanvasGroup>()) engine::Tweens::Kill(group);
        // The pool needs no check: lights_ is filled only after AddLight has built the pool, and
        // DestroyLightPool empties lights_ before it resets the pool.
        lightPool_->PushObject(g);
      }
    lights_.clear();
  }
  // The order matters: lights in use go back to the pool, the pool is cleared, and only then does
  // the template it copies from go. A later AddLight builds all of it anew.
  void DestroyLightPool() override {
    ClearLights();
    if (lightPool_) lightPool_->Clear();
    lightPool_.reset();
    if (engine::GameObject* t = lightTemplate_.get()) engine::Object::Destroy(t);
    lightTemplate_ = {};
  }

  // ---- popups and panels
  void OpenPlainPopup(const std::string& path, std::function<void()> onNext) override {
    // Only one plain popup is tracked, so an open one is removed before popup_ is overwritten.
    DestroyPlainPopup();
    LayerManager* layers = LayerManager::Instance();
    engine::Transform* layer = layers ? layers->GetTransformLayer(CoreUILayer::Popup) : nullptr;
    engine::GameObject* go = UIBase::CopyTemplate(path, layer);
    if (auto* rt = go->transformAs<engine::RectTransform>()) {
      // Anchors at opposite corners with a zero size delta stretch the popup over its whole
      // parent, whatever size the template was saved with.
      rt->SetLocalScale({1, 1, 1});
      rt->SetAnchorMin({0, 0});
      rt->SetAnchorMax({1, 1});
      rt->SetSizeDelta({0, 0});
      rt->SetAnchoredPosition({0, 0});
    }
    // The button is optional: a template with no "NextBtn", or with one that has no Button, still
    // opens but never calls onNext.
    if (onNext)
      if (engine::Transform* next = go->transform()->FindBreadthFirst("NextBtn"))
        if (auto* button = next->gameObject()->GetComponent<engine::Button>())
          button->onClick().AddListener([onNext] { onNext(); }, go);
    popup_ = go;
  }
  void DestroyPlainPopup() override {
    if (engine::GameObject* g = popup_.get()) engine::Object::Destroy(g);
    popup_ = {};
  }
  void OpenTextPanel(const GuideStepObject& row) override {
    // An open text panel is refilled in place, so successive text steps do not close and reopen
    // it. The cast gives null when the panel is not open, which leads to the Open branch.
    if (auto* open = dynamic_cast<UIGuide4Logic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UIGuide4Logic)))
      open->UpdateUI(row);
    else
      UIManager::Instance()->Open<UIGuide4Logic>(row);
  }
  void OpenGuidePanel(ModuleEnum module, Tile cell, const std::string& content, std::function<void()> cb) override {
    UIControl* control = BoardScene::Get().control.get();
    UIGrass* grass = Grass(cell);
    // Falls back to the zero position when the board's control or the cell is missing, so a panel
    // that needs no cell can be opened with a default Tile.
    const engine::Vector3 pos = control && grass ? control->GameToUiPosition(grass->transform()->position()) : engine::Vector3{};
    switch (module) {
      case ModuleEnum::UIGuide3Logic:
        // The callback goes in with Open, but the content is set on the returned panel afterwards,
        // so it is not yet there while Open runs.
        if (auto* p = UIManager::Instance()->Open<UIGuide3Logic>(std::move(cb))) p->content = content;
        break;
      case ModuleEnum::UIGuide7Logic:
        if (auto* p = UIManager::Instance()->Open<UIGuide7Logic>(std::move(cb))) p->content = content;
        break;
      case ModuleEnum::UIGuide6Logic: UIManager::Instance()->Open<UIGuide6Logic>(pos, std::move(cb)); break;
      default: UIManager::Instance()->OpenUI(module, {pos, content}); break;
    }
  }
  void OpenPanel(ModuleEnum module) override { UIManager::Instance()->OpenUI(module); }
  void ClosePanel(ModuleEnum module) override { UIManager::Instance()->CloseUI(module); }
  bool IsPanelOpen(ModuleEnum module) override { return UIManager::Instance()->GetOpenedUI(module) != nullptr; }

  // ---- the mask and the main screen
  void InitMask() override {
    if (!mask_) {
      UIControl* control = BoardScene::Get().control.get();
      if (GuideMaskControl* made = GuideMaskControl::Create(control ? control->uiGameCanvas.get() : nullptr))
        mask_ = made;
    }
    if (GuideMaskControl* m = mask_.get()) m->InitGuide();
  }
  void SwitchMask(int step) override {
    if (GuideMaskControl* m = mask_.get()) m->SwtichMask(step);
  }
  void DestroyMask() override {
    if (GuideMaskControl* m = mask_.get()) engine::Object::Destroy(m->gameObject());
    mask_ = {};
  }
  void ShowFrame(bool show) override {
    if (UIFrameLogic* frame = UIFrameLogic::instance()) frame->HideOrShowAll(show);
  }
  void OpenLootsTips() override {
    if (UIMap* map = Map())
      for (BoardPiece* plant : map->GetAllPlantPieces()) plant->OpenLootsTips();
  }
  void ShowModuleGuide() override { GameEvent::SHOW_MODULE_GUIDE.Broadcast(); }

  // ---- the features a step starts
  void GuideNewTask(const std::string& questId) override { StoryManager::Instance()->GuideNewTask({questId}); }
  bool QuestIsExist(const std::string& questId) override { return DataQuest::Instance()->QuestIsExist(questId); }
  bool AreaCleared(const std::string& areaId) override { return DataMap::Instance()->IsClearArea(areaId); }
  void CreateOrder() override { GameOrderManager::Instance()->CreateOrder(); }

  // ---- hints
  std::vector<std::vector<std::vector<Tile>>> MergeGroups() override {
    std::vector<std::vector<std::vector<Tile>>> byId;
    UIMap* map = Map();
    if (!map) return byId;
    std::vector<std::string> seen;
    for (BoardPiece* piece : map->GetAllMergePieces()) {
      const MergeObject* data = BoardPiece::DataOf(piece);
      // The first piece of an id gathers the cells of that whole id, so later pieces with the same
      // id are skipped.
      if (!data || std::find(seen.begin(), seen.end(), data->obid) != seen.end()) continue;
      seen.push_back(data->obid);
      std::vector<std::vector<Tile>> groups;
      std::vector<const UIGrass*> grouped;
      for (UIGrass* grass : map->GetAllVisibleGrassesByObid(data->obid, nullptr)) {
        // Cells already placed in a cluster are skipped; otherwise a cluster of three would be
        // listed three times, once from each of its cells.
        if (!map->GetPieceByGrass(grass) || std::find(grouped.begin(), grouped.end(), grass) != grouped.end()) continue;
        std::vector<Tile> group;
        for (UIGrass* member : map->GetSameNeibourhood(grass, true)) {
          grouped.push_back(member);
          group.push_back(TileOf(member));
        }
        if (!group.empty()) groups.push_back(std::move(group));
      }
      // Added even when no cluster was found, so there is one entry for each id handled.
      byId.push_back(std::move(groups));
    }
    return byId;
  }
  std::vector<ShovelCell> ShovelCells() override {
    std::vector<ShovelCell> cells;
    UIMap* map = Map();
    if (!map) return cells;
    for (UIGrass* grass : map->GetAllVisibleGrasses()) {
      // Leaves out cells that are locked, unavailable or under fog. A cell with no data counts as
      // free of fog.
      if (grass->Locked() || !grass->IsAvailable() || (grass->data && grass->data->fogStatus() != 0)) continue;
      const MergeObject* data = BoardPiece::DataOf(map->GetPieceByGrass(grass));
      if (!data) continue;
      const board::PieceInfo info = PieceManager::GetPieceInfo(data->obid);
      ShovelCell cell{.cell = TileOf(grass), .kind = info.pieceType, .level = info.level, .active = false};
      // These checks are separate, not a chain, so a later match overrides an earlier one. A
      // building follows its own flag, a castle is active unless it is a base, a mine always is,
      // and any other kind stays inactive.
      if (const auto* b = dynamic_cast<const Building*>(data)) cell.active = b->isBuildingActive;
      if (const auto* c = dynamic_cast<const Castle*>(data)) cell.active = !c->isBase;
      if (dynamic_cast<const Mine*>(data)) cell.active = true;
      cells.push_back(cell);
    }
    return cells;
  }
  // The stage keeps no record of what it lit, so the caller has to hand the same two lists to
  // UnlightCells. Greying exists only on UIPiece; other pieces and empty cells are passed over.
  void LightCells(const std::vector<Tile>& lit, const std::vector<Tile>& greyed) override {
    for (Tile t : lit)
      if (BoardPiece* p = PieceOn(t)) p->HighlightPlacable();
    for (Tile t : greyed)
      if (auto* p = dynamic_cast<UIPiece*>(PieceOn(t))) p->SetGray(true);
  }
  void UnlightCells(const std::vector<Tile>& lit, const std::vector<Tile>& greyed) override {
    for (Tile t : lit)
      if (BoardPiece* p = PieceOn(t)) p->StopHintAnimation();
    for (Tile t : greyed)
      if (auto* p = dynamic_cast<UIPiece*>(PieceOn(t))) {
        p->SetGray(false);
        p->ShowIdle();
      }
  }
  // Any scene not called "EventLand" counts as the main island.
  bool OnMainIsland() override { return engine::SceneManager::GetActiveScene().name() != "EventLand"; }
  // Allowed only while the layer manager reports true from OnlyHashFramePanel and no guide arrow
  // is visible on the game canvas. Without a layer manager the answer is no; without a canvas
  // there is no arrow to wait for, so it is yes.
  bool HintMayShow() override {
    LayerManager* layers = LayerManager::Instance();
    if (!layers || !layers->OnlyHashFramePanel()) return false;
    UIControl* control = BoardScene::Get().control.get();
    engine::Transform* canvas = control ? control->uiGameCanvas.get() : nullptr;
    engine::Transform* arrow = canvas ? canvas->FindBreadthFirst(std::string(UIBase::kGuideArrowKey)) : nullptr;
    // Asks for the state in the hierarchy, so an arrow that is switched on under a switched-off
    // parent counts as hidden.
    return !arrow || !arrow->gameObject()->activeInHierarchy();
  }

 private:
  engine::Ref<UIHand> hand_;
  engine::Ref<GuideMaskControl> mask_;
  engine::Ref<engine::GameObject> popup_;
  engine::Ref<engine::GameObject> lightTemplate_;
  // Empty until the first AddLight and again after DestroyLightPool; it holds a pool whenever
  // lights_ has entries.
  std::optional<SceneObjectPool> lightPool_;
  std::vector<engine::Ref<engine::GameObject>> lights_, lifted_;
};

}  // namespace

// Returns a plain new object, so ownership passes to the caller.
GuideStage* MakeBoardGuideStage() { return new BoardGuideStage(); }
