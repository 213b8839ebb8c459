/*
 * Turns the running game's singletons into plain answers and a few actions that a script can use,
 * and reports what one scripted session did. GameWorld fills a World with closures that look up
 * the board, panels and saved data when called, so an answer reflects that moment and not the time
 * the World was built. File-local helpers do the geometry and fault checks, with screen positions
 * in pixels. ErrorLog and ServedOrders gather events between questions, while Session observes the
 * game before each runner frame and prints the totals and verdict at the end.
 */
#include "app/script/GameWorld.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/input/Gestures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/hash/Hash.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/time/Time.h"
#include "game/board/BoardCamera.h"
#include "game/board/BoardPiece.h"
#include "game/board/DataMap.h"
#include "game/board/MergeObject.h"
#include "game/board/UIControl.h"
#include "game/board/UIDragPiece.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/board/MapManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/islands/Islands.h"
#include "game/islands/board/LandBase.h"
#include "game/islands/land/LandManager.h"
#include "game/ports/EventIsland.h"
#include "game/startup/GameManager.h"
#include "game/pieceviews/UICastle.h"
#include "game/pieceviews/UICharacter.h"
#include "game/ports/Orders.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"
#include "game/ports/Season.h"
#include "game/pieceviews/panels/UIOrderPanels.h"
#include "game/pieceviews/UIPlant.h"
#include "game/foundation/Define.h"
#include "game/foundation/EnumNames.h"
#include "game/panels/PanelRects.h"
#include "game/panels/ScreenRatio.h"
#include "game/panels/UIManager.h"
#include "game/quests/DataQuest.h"
#include "game/quests/QuestManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/quests/panels/UIStoryLogic.h"
#include "game/quests/panels/UITaskCompletedLogic.h"
#include "game/quests/panels/UITaskNewLogic.h"
#include "game/rewards/UILevelUpLogic.h"
#include "engine/services/Store.h"
#include "game/shop/DataOrder.h"
#include "game/startup/GameManager.h"
#include "game/tutorial/GuideManager.h"
#include "game/tutorial/UIGuidePanels.h"

namespace script {

// Subscribes for the object's lifetime and keeps lines of level Error and above. The text arrives
// as a view, so it is copied into an owned string before the callback returns.
ErrorLog::ErrorLog() {
  listener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
    if (level < engine::LogLevel::Error) return;
    // The same lock is taken in lines(), so a message logged on one thread cannot change the
    // vector while another copies it.
    std::lock_guard guard(lock_);
    lines_.emplace_back(text);
  });
}

// Returns a copy made under the lock, so the caller can walk it while new errors are still being
// added.
std::vector<std::string> ErrorLog::lines() const {
  std::lock_guard guard(lock_);
  return lines_;
}

// The listener captured this, so it has to be removed before the object goes; otherwise the next
// logged line would write into a dead vector.
ErrorLog::~ErrorLog() { engine::Log::RemoveListener(listener_); }

// Counts one for each firing of the event from construction on; orders rewarded earlier are not
// included. The callback captures this, which is why the destructor unsubscribes.
ServedOrders::ServedOrders() : listener_(GameEvent::COMPLETE_ORDER_REWARDED.AddListener([this] { ++count_; })) {}

ServedOrders::~ServedOrders() { GameEvent::COMPLETE_ORDER_REWARDED.RemoveListener(listener_); }

namespace {

// Gives null until the board is built, so callers need a single null check that covers both a
// missing board and a tile the map does not return.
UIGrass* Tile(int x, int y) {
  UIMap* map = BoardScene::Get().map.get();
  return map && map->built() ? map->GetGrassByXY(x, y) : nullptr;
}

// The first point of a grid × grid raster over the control's rectangle (its middle for 1) where a press would
// hit it (or a child).
std::optional<engine::Vector2> PressPoint(engine::GameObject* control, int grid = 5) {
  // Needs both a RectTransform and a Canvas at or above the control; without either there is no
  // rectangle or camera to work with and the answer is empty.
  auto* rt = control->transformAs<engine::RectTransform>();
  auto* canvas = control->GetComponentInParent<engine::Canvas>();
  if (!rt || !canvas) return std::nullopt;
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  engine::Camera* camera = canvas->eventCamera();
  std::vector<engine::RaycastResult> hits;
  // Samples sit at the centres of the raster's cells, not on their borders. With grid 5 the step
  // is 0.2 and u runs 0.1, 0.3, 0.5, 0.7, 0.9; with grid 1 the single sample is 0.5, 0.5.
  const float step = 1.0f / static_cast<float>(grid);
  for (int i = 0; i < grid * grid; ++i) {
    const float u = step * (0.5f + static_cast<float>(i % grid)), v = step * (0.5f + static_cast<float>(i / grid));
    // Walks from corner 0 along its two edges, u toward corner 3 and v toward corner 1, so a
    // rotated control is still sampled within its own shape and not within its bounding box.
    const engine::Vector3 world = c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
    // A canvas without an event camera has corners that are already taken as screen pixels, so
    // they go through unchanged.
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    engine::EventSystem::RaycastAll({screen.x, screen.y}, hits);
    // Only the first hit counts, since that is the object a press would go to. Something lying
    // over the control at this point makes the loop try the next one, which is how a partly
    // covered button is still found.
    if (!hits.empty() && hits[0].gameObject->transform()->IsChildOf(control->transform()))
      return engine::Vector2{screen.x, screen.y};
  }
  // No sample reached the control: it is covered, off the screen or not hit by raycasts at the
  // sampled points.
  return std::nullopt;
}

// Edges in screen pixels with y growing upward, so bottom is the smaller of the two vertical
// values.
struct ScreenRect {
  float left, bottom, right, top;
};

// Projects the four corners and keeps their extremes, giving an upright box around the control
// even if it is rotated. A null camera means the corners are used as pixels directly.
ScreenRect OnScreen(engine::RectTransform* rt, engine::Camera* camera) {
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  // Starts inside out, with the low edges huge and the high edges hugely negative, so the first
  // corner replaces all four values.
  ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
  for (const engine::Vector3& w : c) {
    const engine::Vector3 p = camera ? camera->WorldToScreenPoint(w) : w;
    r = {std::min(r.left, p.x), std::min(r.bottom, p.y), std::max(r.right, p.x), std::max(r.top, p.y)};
  }
  return r;
}

// Half a pixel of rounding either way is no fault.
constexpr float kSlack = 0.5f;

// Tests against the current screen size with the slack on each side. On a screen 1080 wide, a
// right edge at 1080.4 passes and one at 1081 does not.
bool Inside(const ScreenRect& r) {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  return r.left >= -kSlack && r.bottom >= -kSlack && r.right <= w + kSlack && r.top <= h + kSlack;
}

// Formats as left..right, then bottom..top, rounded to whole pixels, so a fault of less than a
// pixel can print as if it lay on the border.
std::string Where(const ScreenRect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f..%.0f, %.0f..%.0f)", r.left, r.right, r.bottom, r.top);
  return text;
}

// The ground cells drawn on the board: none may cover another, and the open ground must be on the screen.
void GroundFaults(std::vector<std::string>& faults) {
  UIMap* map = BoardScene::Get().map.get();
  UIControl* control = BoardScene::Get().control.get();
  engine::Camera* camera = control ? control->gameCamera.get() : nullptr;
  // A missing board is itself reported as a fault, so a check made too early cannot pass by
  // finding nothing to compare.
  if (!map || !map->built() || !camera) {
    faults.push_back("no board is shown");
    return;
  }
  struct Cell {
    int x, y;
    ScreenRect r;
  };
  std::vector<Cell> cells;
  for (const auto& g : map->grassList) {
    auto* rt = g ? g->gameObject()->transformAs<engine::RectTransform>() : nullptr;
    // Cells whose data marks edge as -1 are left out of both the overlap and the on-screen test.
    if (!rt || !g->data || g->data->edge == -1) continue;
    cells.push_back({g->x, g->y, OnScreen(rt, camera)});
    // Cells that are not open ground stay in the list for the overlap test below, but they may lie
    // off the screen without a fault.
    if (UIMap::IsOpenGround(*g) && !Inside(cells.back().r))
      faults.push_back("open ground " + std::to_string(g->x) + "," + std::to_string(g->y) + " is off the screen " +
                       Where(cells.back().r));
  }
  // Compares each pair once by starting j after i, so an overlap is reported a single time. The
  // cost grows with the square of the cell count.
  for (size_t i = 0; i < cells.size(); ++i)
    for (size_t j = i + 1; j < cells.size(); ++j) {
      const ScreenRect &a = cells[i].r, &b = cells[j].r;
      // Width and height of the shared area; a negative value is a gap. Cells spanning 0..100 and
      // 99.7..200 share 0.3 pixels and pass, while 0..100 and 98..200 share 2 and are a fault if
      // they also share height.
      const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
      const float h = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
      if (w > kSlack && h > kSlack)
        faults.push_back("cells " + std::to_string(cells[i].x) + "," + std::to_string(cells[i].y) + " and " +
                         std::to_string(cells[j].x) + "," + std::to_string(cells[j].y) + " overlap");
    }
}

// Every shown picture and text of the main screen's bars lies inside the screen.
void MainScreenFaults(std::vector<std::string>& faults) {
  engine::GameObject* frame = nullptr;
  engine::detail::ForEachObject(
      [&](engine::GameObject* g) {
        // rfind with position 0 can match only at the start of the name, so this is a prefix test
        // that also accepts names with something after UIFrame.
        if (g->activeInHierarchy() && g->name().rfind("UIFrame", 0) == 0) frame = g;
        // Returning false ends the walk, so the first match is the one used.
        return !frame;
      },
      false);
  if (!frame) {
    faults.push_back("no main screen is shown");
    return;
  }
  for (engine::Graphic* graphic : frame->GetComponentsInChildren<engine::Graphic>()) {
    // Disabled or fully transparent graphics draw nothing, so their position cannot be a fault.
    if (!graphic->isActiveAndEnabled() || graphic->color().a <= 0) continue;
    if (auto* text = dynamic_cast<engine::Text*>(graphic); text && text->text().empty()) continue;  // shows nothing
    auto* rt = graphic->gameObject()->transformAs<engine::RectTransform>();
    auto* canvas = graphic->gameObject()->GetComponentInParent<engine::Canvas>();
    if (!rt || !canvas) continue;
    ScreenRect r = OnScreen(rt, canvas->eventCamera());
    // A scrolled list shows only what its mask lets through.
    for (engine::Transform* t = rt->parent(); t; t = t->parent()) {
      auto* mask = t->gameObject()->GetComponent<engine::RectMask2D>();
      auto* maskRect = dynamic_cast<engine::RectTransform*>(t);
      if (!mask || !mask->isActiveAndEnabled() || !maskRect) continue;
      const ScreenRect m = OnScreen(maskRect, canvas->eventCamera());
      // Cuts the rectangle down to what this mask leaves, and the loop goes on upward so nested
      // masks combine. An item at 900..1000 under a mask of 0..800 becomes 900..800, whose
      // negative width the next test drops.
      r = {std::max(r.left, m.left), std::max(r.bottom, m.bottom), std::min(r.right, m.right), std::min(r.top, m.top)};
    }
    // Less than a pixel left in either direction means the graphic is scrolled out of sight or has
    // no size, and is not judged.
    if (r.right - r.left < 1 || r.top - r.bottom < 1) continue;
    if (!Inside(r)) faults.push_back("main screen's " + graphic->gameObject()->name() + " is off the screen " + Where(r));
  }
}

// What must hold between any two frames, whatever the player did.
std::vector<std::string> InvariantFaults() {
  std::vector<std::string> faults;
  // Labels a piece by id and object index, so two pieces of the same kind can be told apart in a
  // message; a null gives a question mark.
  auto piece = [](const MergeObject* m) { return m ? m->obid + " #" + std::to_string(m->objectIndex) : std::string("?"); };
  // The board: a piece stands on one tile (a castle or a mine on its whole block of four).
  if (UIMap* map = BoardScene::Get().map.get(); map && map->built()) {
    // Turns the tile-to-piece map round into piece-to-tiles, so that a piece registered on several
    // tiles shows up as one entry with a list.
    std::map<BoardPiece*, std::vector<int>> tilesOf;
    for (const auto& [index, p] : map->grassPieceMap)
      if (p) tilesOf[p].push_back(index);
    for (const auto& [p, tiles] : tilesOf) {
      const MergeObject* m = BoardPiece::DataOf(p);
      const bool big = m && (m->GetDataType() == Define::PieceType::CASTLE || m->GetDataType() == Define::PieceType::MINE);
      // A castle or mine must hold exactly four tiles, so both three and five are faults. The
      // continue keeps the same piece from being reported again by the general test below.
      if (big && tiles.size() != 4u) {
        faults.push_back("piece " + piece(m) + " stands on " + std::to_string(tiles.size()) + " of its block's 4 tiles");
        continue;
      }
      // Other pieces may hold one tile. A piece found on tiles 12 and 13 is reported with both
      // numbers.
      if (tiles.size() <= (big ? 4u : 1u)) continue;
      std::string list;
      for (int t : tiles) list += (list.empty() ? "" : ", ") + std::to_string(t);
      faults.push_back("piece " + piece(m) + " stands on tiles " + list);
    }
  }
  // The saved board: one record a tile.
  UIMap* shown = BoardScene::Get().map.get();
  if (DataMap* data = DataMap::Instance()) {
    // Remembers the first record seen for each tile, to name it when a second one claims the same
    // place.
    std::map<int32_t, const PieceSaveData*> onTile;
    for (const auto& [index, r] : data->GetDataMap().pieces) {
      // The board saves a piece under its object index; another key is a second record of it.
      if (r.objectIndex != index)
        faults.push_back("saved piece " + r.obid + " #" + std::to_string(r.objectIndex) + " is stored under key " +
                         std::to_string(index));
      // Allows -1 up to tileCount() - 1, so a board of 100 tiles accepts -1..99. The test is
      // skipped while no board is built, because the tile count comes from the shown map.
      if (shown && shown->built() && (r.grassIndex < -1 || r.grassIndex >= shown->tileCount()))
        faults.push_back("saved piece " + r.obid + " #" + std::to_string(r.objectIndex) + " is on tile " +
                         std::to_string(r.grassIndex) + ", which the board does not have");
      // Records with a negative tile stand nowhere, so any number of them may share that value
      // without a clash.
      if (r.grassIndex < 0) continue;
      // emplace leaves an existing entry alone and returns it, so a third record on a tile is
      // reported against the first one and not against the second.
      auto [at, fresh] = onTile.emplace(r.grassIndex, &r);
      if (!fresh)
        faults.push_back("saved pieces " + at->second->obid + " #" + std::to_string(at->second->objectIndex) + " and " +
                         r.obid + " #" + std::to_string(r.objectIndex) + " both on tile " + std::to_string(r.grassIndex) +
                         " (the board shows " +
                         (shown && shown->built() ? piece(BoardPiece::DataOf(shown->GetPieceAt(r.grassIndex))) : "?") +
                         " there)");
    }
  }
  if (DataUser* user = DataUser::Instance()) {
    const DataUserSave& u = user->GetDataUser();
    const std::pair<const char*, int> figures[] = {{"coins", u.coin},          {"crystals", u.crystal},
                                                   {"mana", u.mana},           {"energy", u.curEnergy},
                                                   {"experience", u.exp},      {"idle workers", u.curWorker}};
    for (const auto& [name, figure] : figures)
      if (figure < 0) faults.push_back(std::string(name) + " " + std::to_string(figure) + " below zero");
    // Without a DataMap no worker is counted as busy, which makes the limit below the full worker
    // count.
    const int busy = DataMap::Instance() ? DataMap::Instance()->BusyWorkers() : 0;
    // Idle and busy workers together may not exceed the total. With 5 workers and 2 busy, 3 idle
    // is allowed and 4 is a fault; fewer idle than the limit is accepted.
    if (u.curWorker > u.worker - busy)
      faults.push_back("idle workers " + std::to_string(u.curWorker) + " above capacity " + std::to_string(u.worker) +
                       " minus " + std::to_string(busy) + " busy");
  }
  return faults;
}

}  // namespace

// Both arguments are captured by reference in the returned closures, so they must outlive the
// World and every copy of it.
World GameWorld(const ErrorLog& log, const ServedOrders& served) {
  World w;
  // Looks only at open ground and lists tiles, not pieces: a piece that several tiles return
  // appears once for each of them. An unbuilt board gives an empty list.
  w.tilesOf = [](const std::string& id) {
    std::vector<std::pair<int, int>> tiles;
    UIMap* map = BoardScene::Get().map.get();
    if (!map || !map->built()) return tiles;
    for (const auto& g : map->grassList) {
      if (!g || !UIMap::IsOpenGround(*g)) continue;
      const MergeObject* m = BoardPiece::DataOf(g->GetPieceObject());
      if (m && m->obid == id) tiles.emplace_back(g->x, g->y);
    }
    // Orders by y and then x, so the result does not depend on how grassList is laid out. Tiles
    // (0,2), (3,1), (1,1) come back as (1,1), (3,1), (0,2).
    std::sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) {
      return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    return tiles;
  };
  // False covers three cases: there is no such tile, the tile is not open ground, or a piece
  // stands on it.
  w.freeTile = [](int x, int y) {
    UIGrass* g = Tile(x, y);
    return g && UIMap::IsOpenGround(*g) && !g->GetPieceObject();
  };
  w.ordersServed = [&served] { return served.count(); };
  // Any state word other than pending counts delivered orders. If no order record exists yet the
  // answer is 0, and asking does not go on to read one.
  w.purchaseOrders = [](const std::string& product, const std::string& state) {
    DataOrder* orders = DataOrder::Existing();
    if (!orders) return 0;
    const int status = state == "pending" ? DataOrder::kPending : DataOrder::kDelivered;
    int n = 0;
    // The comparison yields 0 or 1, which is added directly to the count.
    for (const OrderObject& o : orders->record().orderList) n += o.produceName == product && o.status == status;
    return n;
  };
  // A word the parser does not know leaves the store's next answer as it was and returns false, so
  // the caller can tell a misspelt answer from an accepted one.
  w.storeAnswer = [](const std::string& product, const std::string& answer) {
    const std::optional<engine::LocalStoreAnswer> next = engine::ParseLocalStoreAnswer(answer);
    if (next) engine::LocalStore::SetNextAnswer(product, *next);
    return next.has_value();
  };
  w.questsDone = [] {
    int done = 0;
    for (const QuestData& q : DataQuest::Instance()->questDataSave.questList) {
      const Quest* quest = QuestManager::Instance()->GetQuest(q.questId);
      // Counts by comparison, so a status above kCompleted also counts as done. Saved quests with
      // no definition in QuestManager, and those not of type STORY, add nothing.
      done += quest && quest->questType == Define::QuestType::STORY && q.status >= DataQuest::kCompleted;
    }
    return done;
  };
  // Returns the object names of the visible task rows in child order; it is empty if the main
  // frame is not open or its list is not found at that path.
  w.shownTasks = [] {
    std::vector<std::string> ids;
    UIBase* frame = UIManager::Instance()->GetOpenedUI(ModuleEnum::UIFrameLogic);
    engine::Transform* list = frame ? frame->transform()->Find("Left/TaskBox/TaskList/Viewport/Content") : nullptr;
    for (int i = 0; list && i < list->childCount(); ++i) {
      engine::GameObject* item = list->GetChild(i)->gameObject();
      const auto* group = item->GetComponent<engine::CanvasGroup>();
      // A row can be active and yet faded out through its CanvasGroup, so an alpha of 0 counts as
      // hidden. A row without a group is judged by being active alone.
      if (item->activeInHierarchy() && (!group || group->alpha() > 0)) ids.push_back(item->name());
    }
    return ids;
  };
  // Reports only slots that are on show but have no sprite, numbered from 1: index 0 becomes slot
  // 1. With no story panel open the list is empty.
  w.blankPortraits = [] {
    std::vector<std::string> blank;
    auto* story = dynamic_cast<UIStoryLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UIStoryLogic));
    for (int i = 0; story && i < UIStoryLogic::kSlots; ++i) {
      const engine::RectTransform* slot = story->Slot(i);
      if (!slot || !slot->gameObject()->activeInHierarchy()) continue;
      const engine::Image* image = story->SlotImage(i);
      if (!image || !image->sprite()) blank.push_back("slot " + std::to_string(i + 1));
    }
    return blank;
  };
  // State 0 means cleared, as in areaState below. DataMap is read only when MapManager has areas
  // to ask about.
  w.areasCleared = [] {
    int cleared = 0;
    if (MapManager* map = MapManager::Instance())
      for (const auto& area : map->areas()) cleared += DataMap::Instance()->FogAreaState(area->areaId) == 0;
    return cleared;
  };
  // Converts the tile's transform position through the game camera without checking the screen's
  // bounds, so a tile scrolled out of view still gets a point, one that lies outside the screen.
  w.tileToScreen = [](int x, int y) -> std::optional<engine::Vector2> {
    UIGrass* g = Tile(x, y);
    UIControl* control = BoardScene::Get().control.get();
    engine::Camera* camera = control ? control->gameCamera.get() : nullptr;
    if (!g || !camera) return std::nullopt;
    const engine::Vector3 p = camera->WorldToScreenPoint(g->transform()->position());
    return engine::Vector2{p.x, p.y};
  };
  w.pieceOnTile = [](int x, int y) -> std::optional<std::string> {
    UIGrass* g = Tile(x, y);
    const MergeObject* m = BoardPiece::DataOf(g ? g->GetPieceObject() : nullptr);
    if (!m) return std::nullopt;
    return m->obid;
  };
  // Building and Special carry the same two fields but are tried as separate types, hence the
  // shared lambda. An empty tile or another kind of piece fails both casts and gives no answer.
  w.buildState = [](int x, int y) -> std::optional<std::string> {
    UIGrass* g = Tile(x, y);
    MergeObject* m = BoardPiece::DataOf(g ? g->GetPieceObject() : nullptr);
    // The active flag wins over the start time. Inactive with start 0 gives waits, inactive with a
    // positive start gives running, and active gives built whatever the start is.
    auto state = [](bool active, int32_t start) -> std::string {
      return active ? "built" : start > 0 ? "running" : "waits";
    };
    if (const auto* b = dynamic_cast<const Building*>(m)) return state(b->isBuildingActive, b->startBuildingTime);
    if (const auto* s = dynamic_cast<const Special*>(m)) return state(s->isBuildingActive, s->startBuildingTime);
    return std::nullopt;
  };
  // Asks the view for its stage instead of working it out from the data, so the words follow the
  // castle's own rules. Only feeding carries a number, the size of buildingIndexs.
  w.castleState = [](int x, int y) -> std::optional<std::string> {
    UIGrass* g = Tile(x, y);
    const auto* castle = dynamic_cast<const UICastle*>(g ? g->GetPieceObject() : nullptr);
    const Castle* c = castle ? castle->castle() : nullptr;
    if (!c) return std::nullopt;
    switch (castle->CurrentStage()) {
      case castle_rules::Stage::Feeding: return "feeding " + std::to_string(c->buildingIndexs.size());
      case castle_rules::Stage::FullBase: return "full";
      case castle_rules::Stage::Building: return "building";
      case castle_rules::Stage::LootPending: return "loot";
      case castle_rules::Stage::Producing: return "producing";
      case castle_rules::Stage::Ready: return "ready";
    }
    return std::nullopt;
  };
  w.orderState = [](int x, int y) -> std::optional<std::string> {
    UIGrass* g = Tile(x, y);
    const auto* view = dynamic_cast<const UICharacter*>(g ? g->GetPieceObject() : nullptr);
    const MergeObject* m = view ? view->data : nullptr;
    if (!m) return std::nullopt;
    const int now = Utils::GetTimeStamp();
    const std::optional<Orders::CharacterOrder> order = ports::Use<Orders>().OrderOfCharacter(m->obid);
    // Without an order the character may still be resting after its last one. With startTime 1000
    // and castTime 60 it rests at 1059 and reads none from 1060 on; a startTime of 0 never rests.
    if (!order) return m->startTime > 0 && m->startTime + m->castTime > now ? "resting" : "none";
    switch (order->cooking) {
      // A waiting order is split by canMake, so ready means it can be made now, not that it is
      // already cooked.
      case Orders::Cooking::Waiting: return order->canMake ? "ready" : "waiting";
      case Orders::Cooking::Cooking: return "cooking";
      case Orders::Cooking::Cooked: return "cooked";
    }
    return std::nullopt;
  };
  w.plantState = [](int x, int y) -> std::optional<std::string> {
    UIGrass* g = Tile(x, y);
    const auto* view = dynamic_cast<const UIPlant*>(g ? g->GetPieceObject() : nullptr);
    const Plant* p = view ? view->plant() : nullptr;
    // Only plants of level 4 have a state here; a lower or higher level gives no answer, the same
    // as a tile without a plant.
    if (!p || p->level != 4) return std::nullopt;
    switch (UIPlant::StateOf(*p)) {
      case UIPlant::State::Ripe: return "ripe";
      case UIPlant::State::Growing: return "growing";
      case UIPlant::State::Withered: return "withered";
      case UIPlant::State::Clearing: return "clearing";
      case UIPlant::State::Cleared: return "cleared";
    }
    return std::nullopt;
  };
  w.currency = [](const std::string& word) -> std::optional<int> {
    const DataUserSave& user = DataUser::Instance()->GetDataUser();
    // These three words are answered before the currency lookup. Workers is the total and
    // FreeWorkers the idle part of it.
    if (word == "Workers") return user.worker;
    if (word == "FreeWorkers") return user.curWorker;
    if (word == "SeasonTokens") return ports::Use<Season>().Tokens();
    switch (Define::ToCurrency(word)) {
      case Define::Currency::COIN: return user.coin;
      case Define::Currency::CRYSTAL: return user.crystal;
      case Define::Currency::MANA: return user.mana;
      case Define::Currency::ENERGY: return user.curEnergy;  // the count; `energy` is the cap
      case Define::Currency::EXP: return user.exp;
      case Define::Currency::EVENTENERGY: return ports::Use<EventIsland>().EventEnergy();
      default: return std::nullopt;
    }
  };
  w.controlToScreen = [](const std::string& name) -> std::optional<engine::Vector2> {
    if (const size_t slash = name.find('/'); slash != std::string::npos) {
      engine::GameObject* g = engine::GameObject::Find(name);
      // An object found by its full path settles the answer, even when PressPoint comes back empty
      // because it is covered; the search below runs only if Find returned nothing.
      if (g) return PressPoint(g);
      // Else a path from a shown object of that name anywhere (a list's cell named after its row).
      std::optional<engine::Vector2> point;
      // Splits at the first slash only, so Row/Box/Icon looks for shown objects named Row and then
      // for the child path Box/Icon under each.
      const std::string first = name.substr(0, slash), rest = name.substr(slash + 1);
      engine::detail::ForEachObject(
          [&](engine::GameObject* o) {
            if (o->name() != first || !o->activeInHierarchy()) return true;
            if (engine::Transform* t = o->transform()->Find(rest); t && t->gameObject()->activeInHierarchy())
              point = PressPoint(t->gameObject());
            // Goes on past matches that cannot be pressed and stops at the first one that yields a
            // point.
            return !point;
          },
          false);
      return point;
    }
    // Several shown objects may share a name (a list's items, a closed panel's leftovers): the first that a
    // press reaches.
    std::optional<engine::Vector2> point;
    engine::detail::ForEachObject(
        [&](engine::GameObject* g) {
          if (g->name() == name) point = PressPoint(g);
          return !point;
        },
        false);
    return point;
  };
  // An empty track name means nothing is loaded, and this is tested first because the paused flag
  // only matters when there is a track.
  w.music = [] {
    const engine::AudioDevice& device = engine::Audio::device();
    if (device.currentMusic().empty()) return std::string("none");
    return std::string(device.isMusicPaused() ? "paused" : "playing");
  };
  w.heldLift = []() -> std::optional<float> {
    UIMap* map = BoardScene::Get().map.get();
    BoardPiece* piece = map ? map->GetCurrentPiece() : nullptr;
    UIControl* control = BoardScene::Get().control.get();
    engine::Camera* camera = control ? control->gameCamera.get() : nullptr;
    // A current piece may merely be selected; it counts as held only while it has a UIDragPiece
    // component.
    if (!piece || !camera || !piece->gameObject()->GetComponent<UIDragPiece>()) return std::nullopt;
    const engine::Vector2 finger = engine::Gestures::pointerPosition();
    const engine::Vector3 under = camera->ScreenToWorldPoint({finger.x, finger.y, 0});
    // The height of the piece above the pointer in world units, positive when it is drawn higher
    // than the finger. Sideways distance is ignored.
    return piece->transform()->position().y - under.y;
  };
  // Needs the whole text to match exactly, including case and spaces; a part of a longer text is
  // not found.
  w.textShown = [](const std::string& wanted) {
    bool found = false;
    engine::detail::ForEachObject(
        [&](engine::GameObject* g) {
          const auto* text = g->GetComponent<engine::Text>();
          // Overwritten for each object, which is sound because the walk stops as soon as it
          // becomes true.
          found = text && g->activeInHierarchy() && text->text() == wanted;
          return !found;
        },
        false);
    return found;
  };
  w.shown = [](const std::string& path) {
    const size_t slash = path.find('/');
    // Without a slash the position is npos and substr returns the whole path, so a bare name and a
    // path share this line.
    const std::string first = path.substr(0, slash);
    bool shown = false;
    engine::detail::ForEachObject(
        [&](engine::GameObject* g) {
          // Objects may share a name, so a hidden one does not end the search; another of that
          // name can still make the answer true.
          if (g->name() != first) return true;
          if (slash == std::string::npos) {
            shown = g->activeInHierarchy();
          } else if (engine::Transform* child = g->transform()->Find(path.substr(slash + 1))) {
            shown = child->gameObject()->activeInHierarchy();
          }
          return !shown;
        },
        false);
    return shown;
  };
  w.level = [] { return LevelManager::Instance()->GetUserLevel(); };
  // Checks run from special to general: a season sea area, then an island still for sale, then the
  // fog state. An id that MapManager does not know gives no answer, unlike a known area that is
  // locked.
  w.areaState = [](const std::string& id) -> std::optional<std::string> {
    MapManager* map = MapManager::Instance();
    // The season's mist areas keep their states in the season's record.
    if (map && map->GetSeaAreaById(id)) {
      switch (ports::Use<Season>().AreaState(id)) {
        case 0: return "cleared";
        case 1: return "unlocked";
        default: return "locked";
      }
    }
    if (!map || !map->GetAreaById(id)) return std::nullopt;
    // An island still for sale: its tiles stand purple until it is bought.
    if (UIMap* board = BoardScene::Get().map.get(); board && board->built())
      for (UIGrass* g : board->GetAllGrassByAreaId(id))
        if (DataMapFull::Instance()->TileIsExist(board->GetGrassIndex(g))) return "purple";
    switch (DataMap::Instance()->FogAreaState(id)) {
      case 0: return "cleared";
      case 1: return "unlocked";
      default: return "locked";
    }
  };
  // No answer means the name is not among the game's activities. A known one without a map still
  // returns an Island, with areas and tiles left at their defaults.
  w.island = [](const std::string& name) -> std::optional<World::Island> {
    GameManager* game = GameManager::Instance();
    if (!game || !game->activityDic.contains(name)) return std::nullopt;
    World::Island island;
    island.playable = game->IsExistActivityNotMain(name);
    if (const LandMap* map = EventIslands::Instance()->MapOf(name)) {
      island.areas = static_cast<int>(map->areaList.size());
      island.tiles = map->tiles.tileCount();
    }
    return island;
  };
  // True means the request was made, not that the trip is over or was allowed. The landed closure
  // tells where the player is and whether that board has started.
  w.travel = [](const std::string& to) {
    LandManager* lands = LandManager::Instance();
    if (!lands) return false;
    if (to == "Main") lands->LeaveIsland();
    else ports::Use<EventIsland>().EnterIsland(to);  // what the event-island rush panel's travel button asks
    return true;
  };
  w.landed = [] {
    World::Landed out;
    const GameManager* game = GameManager::Instance();
    out.name = game ? game->GetCurrentLand() : "";
    const LandManager* lands = LandManager::Existing();
    const LandBase* board = lands ? lands->GetCurrentLand() : nullptr;
    // The main board is read from UIMap and not from LandManager, so only name and started are
    // filled in; the other fields keep their defaults. An empty name is treated the same way.
    if (out.name == "Main" || out.name.empty()) {
      const UIMap* map = BoardScene::Get().map.get();
      out.started = map && map->built();
      return out;
    }
    out.started = board && board->Started();
    if (!lands) return out;
    for (const TileData* tile : lands->tileDataList()) {
      if (tile->Fog()) ++out.fogs;
      // Counts pieces by id over the tile list; tiles without a piece, or with one that has no
      // data, are skipped.
      if (const BoardPiece* piece = tile->Piece(); piece && piece->data) ++out.pieces[piece->data->obid];
    }
    // The edges belong to the activity's model, so it is fetched only after the name is known to
    // be a non-main activity. If any of these is missing, cameraInBounds keeps its default.
    if (engine::Camera* camera = lands->GameCamera(); camera && game && game->IsExistActivityNotMain(out.name)) {
      const Edge& e = game->GetActivityModel(out.name).CameraEdge;
      const engine::Vector3 p = camera->transform()->position();
      out.cameraInBounds = p.x >= e.MINX() && p.x <= e.MAXX() && p.y >= e.MINY() && p.y <= e.MAXY();
    }
    return out;
  };
  // Accepts just the two names; Main maps to the activity slot and EventIsland to the event slot.
  // The result is a copy of three values taken now.
  w.rush = [](const std::string& name) -> std::optional<World::RushSlot> {
    if (name != "Main" && name != "EventIsland") return std::nullopt;
    Rush& rush = ports::Use<Rush>();
    const Rush::Slot slot = name == "Main" ? rush.ActivitySlot() : rush.EventSlot();
    return World::RushSlot{slot.currentRush, slot.token, slot.stepRewards};
  };
  w.framingFaults = [] {
    std::vector<std::string> faults;
    GroundFaults(faults);
    MainScreenFaults(faults);
    return faults;
  };
  w.panelFaults = [] {
    std::vector<std::string> faults;
    UIManager* ui = UIManager::Existing();
    if (!ui) return faults;
    // The panels that stand beside the others (the step's text, the sign-in banner) against every shown panel;
    // a panel's own popups (a story over its quest, a confirmation over the order) stand over it by design.
    struct Shown {
      std::string name;
      panel_rects::ScreenRect rect;
      bool beside;
    };
    std::vector<Shown> shown;
    for (const UIObject& open : ui->uiList) {
      UIBase* panel = open.uiModule.get();
      // Skips panels without a module, the main frame, which lies under the others, and panels
      // that are already closing.
      if (!panel || open.moduleEnum == ModuleEnum::UIFrameLogic || panel->UIIsClose()) continue;
      const bool beside = open.moduleEnum == ModuleEnum::UIGuide4Logic || open.moduleEnum == ModuleEnum::UIRecoveryDataLogic;
      if (auto rect = panel_rects::Shown(panel->gameObject()))
        shown.push_back({std::string(Modules::Name(open.moduleEnum)), *rect, beside});
    }
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j)
        if ((shown[i].beside || shown[j].beside) && shown[i].rect.Overlaps(shown[j].rect))
          faults.push_back(shown[i].name + " covers " + shown[j].name);
    GuideManager* guide = GuideManager::Existing();
    const GuideStepObject* row = guide ? guide->GetGuideStepObject() : nullptr;
    if (const auto text = guide_layout::StepText(); text && row)
      for (const panel_rects::ScreenRect& cell : guide_layout::StepCells(*row))
        if (text->Overlaps(cell)) {
          faults.push_back("the step text covers a lit cell of step " + std::to_string(row->Id));
          // Stops at the first covered cell, so a step adds one fault however many of its cells
          // the text hides.
          break;
        }
    return faults;
  };
  w.questState = [](const std::string& quest) -> std::string {
    switch (DataQuest::Instance()->CheckQuestState(quest)) {
      case DataQuest::kRunning: return "running";
      case DataQuest::kCompleted: return "completed";
      case DataQuest::kRewarded: return "rewarded";
      default: return "none";
    }
  };
  w.button = [](int pick) -> std::optional<World::Pressable> {
    std::vector<engine::GameObject*> shown;
    engine::detail::ForEachObject(
        [&](engine::GameObject* g) {
          // Takes an object at most once: the first Selectable that is enabled and interactable
          // decides, and the object is listed only if that one is a Button or a Toggle.
          for (const auto& c : g->components()) {
            auto* control = dynamic_cast<engine::Selectable*>(c.get());
            if (!control || !control->isActiveAndEnabled() || !control->IsInteractable()) continue;
            if (dynamic_cast<engine::Button*>(control) || dynamic_cast<engine::Toggle*>(control)) shown.push_back(g);
            break;
          }
          return true;
        },
        false);
    // One raycast a candidate: a session presses often, and most controls behind a panel are covered.
    for (size_t i = 0; i < shown.size(); ++i) {
      // Starts at the pick and wraps round, trying each candidate once. With 3 candidates and pick
      // 7 the order is 1, 2, 0. An empty list never enters the loop, so there is no division by
      // zero.
      engine::GameObject* g = shown[(static_cast<size_t>(pick) + i) % shown.size()];
      if (const std::optional<engine::Vector2> p = PressPoint(g, 1)) return World::Pressable{g->name(), *p};
    }
    return std::nullopt;
  };
  w.invariantFaults = InvariantFaults;
  w.errors = [&log] { return log.lines(); };
  w.now = [] { return engine::Time::unscaledTime(); };
  w.restartAsked = [] { return engine::Platform::restartRequested(); };
  w.background = [](double seconds) {
    engine::App& app = engine::App::Running();
    app.EnterBackground();
    // The step must lie between the two calls, because it is the background state that keeps it
    // from running a frame.
    app.Step(static_cast<float>(seconds));  // paused: a manual clock moves on, no frame runs
    app.ReturnToForeground();
  };
  w.lookAt = [](int x, int y, float size) {
    UIGrass* g = Tile(x, y);
    UIControl* control = BoardScene::Get().control.get();
    engine::Camera* camera = control ? control->gameCamera.get() : nullptr;
    if (!g || !camera) return false;
    const engine::Vector3 at = g->transform()->position();
    engine::Transform* t = camera->transform();
    // Moves only x and y and keeps the camera's own depth.
    t->SetPosition({at.x, at.y, t->position().z});
    // A size of zero or less means keep the present zoom.
    if (size > 0) camera->SetOrthographicSize(size);
    return true;
  };
  w.reveal = [](int x, int y, int toX, int toY) {
    UIGrass *from = Tile(x, y), *to = Tile(toX, toY);
    UIMap* map = BoardScene::Get().map.get();
    engine::Camera* camera = map ? map->gameCamera.get() : nullptr;
    if (!from || !to || !camera) return;
    // Clear of the bars and of the edge zones where a carried piece would scroll the camera away from its drop.
    engine::Rect area = board_camera::PlayableArea();
    // The edge constants are scaled by the window rate so that the margins follow the actual
    // window size.
    const float r = ScreenRatio::windowRate();
    const float side = board_camera::kEdgeSide * r, below = board_camera::kEdgeBottom * r;
    const float above = board_camera::kEdgeTop * r;
    // For this one statement the Rect holds left, bottom, right and top instead of a size, since
    // taking the tighter of two borders is simpler on edges.
    area = {std::max(area.x, side), std::max(area.y, below),
            std::min(area.xMax(), static_cast<float>(engine::Screen::width()) - side),
            std::min(area.yMax(), static_cast<float>(engine::Screen::height()) - above)};
    // Turns the edges back into a size: a left of 80 and a right of 1000 become x 80 and width
    // 920. The new value is built from the old fields before it is assigned, so x is still the
    // left edge when width is computed.
    area = {area.x, area.y, area.width - area.x, area.height - area.y};
    auto shown = [&](UIGrass* g) {
      const engine::Vector3 p = camera->WorldToScreenPoint(g->transform()->position());
      return area.Contains({p.x, p.y});
    };
    // Leaves the camera alone when both tiles are already usable, so repeated calls do not shift
    // the view.
    if (shown(from) && shown(to)) return;
    const engine::Vector3 mid = (from->transform()->position() + to->transform()->position()) * 0.5f;
    // Aims at the midpoint of the two tiles and does not change the zoom, so tiles far apart may
    // still not both fit. The closure returns nothing to tell the caller.
    camera->transform()->SetPosition(board_camera::Centring(*camera, {mid.x, mid.y}));
    // Movement left over from an earlier drag is cleared, so that it is not added to the position
    // just set.
    if (map->dragCamera) map->dragCamera->remainingDelta = {};
  };
  // Sets position and zoom together from the map's own island frame, replacing whatever lookAt or
  // reveal had set; false means there was no built board or camera.
  w.lookAtFrame = [] {
    UIMap* map = BoardScene::Get().map.get();
    if (!map || !map->built() || !map->gameCamera) return false;
    map->gameCamera->transform()->SetPosition(map->IslandFramePosition());
    map->gameCamera->SetOrthographicSize(map->IslandFrameSize());
    return true;
  };
  // Has three kinds of answer: no value when no dialogue stands, an empty string when one is there
  // but does not take a click yet, and otherwise the name of the button to press. Callers must not
  // treat the first two alike.
  w.dialogue = []() -> std::optional<std::string> {
    UIManager* ui = UIManager::Existing();
    if (!ui) return std::nullopt;
    // A panel counts as ready when its own click flag is on and it is not closing; pressing
    // earlier or later would be lost on it.
    auto ready = [](UIBase* panel, bool armed) { return armed && !panel->UIIsClose(); };
    if (auto* fresh = dynamic_cast<UITaskNewLogic*>(ui->GetOpenedUI(ModuleEnum::UITaskNewLogic)))
      return ready(fresh, fresh->isClick) ? "ContinueBtn" : "";
    if (auto* done = dynamic_cast<UITaskCompletedLogic*>(ui->GetOpenedUI(ModuleEnum::UITaskCompletedLogic)))
      return ready(done, done->isClick) ? "ContinueBtn" : "";
    if (auto* story = dynamic_cast<UIStoryLogic*>(ui->GetOpenedUI(ModuleEnum::UIStoryLogic)))
      return ready(story, story->isCanClick) ? "MaskBtn" : "";
    // A panel about to open: the player's input is off until it does (a held queue opens nothing yet).
    if (!ui->executeQueue.empty() && ui->GetUICount() == 0 && !ui->QueueHeld()) return "";
    return std::nullopt;
  };
  // Uses the same three answers as dialogue: no panel, not clickable yet, or the button's name.
  // The level-up panel is asked before the new recipe panel, so it wins if both are open.
  w.levelUp = []() -> std::optional<std::string> {
    UIManager* ui = UIManager::Existing();
    if (!ui) return std::nullopt;
    if (auto* up = dynamic_cast<UILevelUpLogic*>(ui->GetOpenedUI(ModuleEnum::UILevelUpLogic)))
      return up->isClick && !up->UIIsClose() ? "ContinueBtn" : "";
    if (auto* recipe = dynamic_cast<UINewRecipeUnlockedLogic*>(ui->GetOpenedUI(ModuleEnum::UINewRecipeUnlockedLogic)))
      return recipe->isClick && !recipe->UIIsClose() ? "ContinueBtn" : "";
    return std::nullopt;
  };
  w.boardReady = [] {
    UIMap* map = BoardScene::Get().map.get();
    GameManager* game = GameManager::Instance();
    return map && map->built() && game && game->CanUnlockCollection;  // false while the loading cover stands
  };
  return w;
}

// Observes first, so the tallies see the state left by the previous frame; whatever the runner
// changes now is counted on the next call.
void Session::Frame() {
  Observe();
  runner_.Frame();
}

// Works by comparing with the last call, so a panel that opens and closes again between two calls
// is not counted.
void Session::Observe() {
  UIMap* map = BoardScene::Get().map.get();
  BoardPiece* current = map ? map->GetCurrentPiece() : nullptr;
  // Counts a change of current piece, not each frame it stays current. Tapping the same piece
  // again counts only if the selection was seen empty or on another piece in between.
  if (current && current != lastPiece_)
    if (const MergeObject* m = BoardPiece::DataOf(current)) ++selected_[std::string(EnumNames::Name(m->GetDataType()))];
  lastPiece_ = current;
  // A set keyed by module, so two open panels of the same module count as one.
  std::set<ModuleEnum> open;
  if (UIManager* ui = UIManager::Existing())
    for (const UIObject& panel : ui->uiList)
      if (panel.uiModule) open.insert(panel.moduleEnum);
  // If the last call saw A and this one sees A and B, only B gains one. A panel that closed and is
  // seen open later counts again, because open_ is replaced each time.
  for (ModuleEnum module : open)
    if (!open_.contains(module)) ++opened_[std::string(Modules::Name(module))];
  open_ = std::move(open);
}

namespace {
// The map keeps names sorted, so equal tallies print the same line, such as coins 2, mana 1; an
// empty map prints none.
std::string Tally(const std::map<std::string, int>& counts) {
  std::string line;
  for (const auto& [name, n] : counts) line += (line.empty() ? "" : ", ") + name + " " + std::to_string(n);
  return line.empty() ? "none" : line;
}
}  // namespace

// Returns 0 for a pass or a pending restart and 1 for a failure. The tallies and the hash are
// printed before the verdict, so a failed run shows them too.
int Session::Finish() {
  std::printf("pieces tapped: %s\n", Tally(selected_).c_str());
  std::printf("panels opened: %s\n", Tally(opened_).c_str());
  std::printf("buttons pressed: %s\n", Tally(runner_.pressed()).c_str());
  std::printf("board hash: %s\n", SavedBoardHash().c_str());
  std::string failure = runner_.failure();
  // The runner's own failure takes precedence; a script cut off before its end becomes a failure
  // only when there is no other. The restart branch below is therefore reached only if finished()
  // is also true.
  if (failure.empty() && !runner_.finished()) failure = "the run ended before the script did, in " + runner_.current();
  if (failure.empty() && runner_.restarting()) {
    std::printf("script goes on after the restart, from %s\n", runner_.current().c_str());
    return 0;
  }
  if (failure.empty()) {
    std::printf("script passed\n");
    return 0;
  }
  std::printf("script failed: %s\n", failure.c_str());
  // Repeated on the error stream, so the reason is still seen when standard output is redirected.
  std::fprintf(stderr, "script failed: %s\n", failure.c_str());
  return 1;
}

// Has a side effect: the board and the preferences are saved. The flush comes before the key is
// read, so the hash includes changes that were still held in memory.
std::string SavedBoardHash() {
  if (DataMap* data = DataMap::Instance()) data->Flush();
  engine::PlayerPrefs::Save();
  // Without a saved board the result is an empty string, which differs from the hash of a board
  // saved as empty text.
  if (!engine::PlayerPrefs::HasKey(DataMap::kKey)) return {};
  return engine::Md5Hex(engine::PlayerPrefs::GetString(DataMap::kKey));
}

}  // namespace script
