// Pieces onto the board: one view per model on a tile (jumping in from a start tile or standing), its entry in
// the piece map, its place in the drawing order, its set-up and its save; on top, the merge's results, loot
// from a tile, a two-by-two piece on the first free block and firefly gifts.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/text/Format.h"
#include "game/board/BoardParts.h"
#include "game/board/BoardPiece.h"
#include "game/board/DataMap.h"
#include "game/board/LootDrop.h"
#include "game/board/MapManager.h"
#include "game/board/MapTile.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIFog.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/ports/PieceViews.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/services/ads/ADManager.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/TimerManager.h"

namespace {

using K = Define::PieceType;

// Castles and mines take a two-by-two block whose anchor is its largest grass index. Registration
// and removal branch on this test, so another kind of that size would have to be added here.
bool IsBigKind(K k) { return k == K::CASTLE || k == K::MINE; }

using board_parts::PieceStep;

}  // namespace

// ---- One piece on a tile ---------------------------------------------------------------------------------------

BoardPiece* UIMap::NewView(std::unique_ptr<MergeObject> data, UIGrass* grass, UIGrass* start) {
  UIGame* game = BoardScene::Get().game.get();
  PieceViewRequest request;
  request.data = std::move(data);
  request.tile = grass->tile;
  request.grass = grass;
  request.start = start;
  // Without a game on the scene the view gets no parent and stands at the tile's own position,
  // without the correction for pieces.
  request.parent = game ? game->uiPiecesParent.get() : nullptr;
  request.position = game ? game->FixGrassPosForPiece(grass->transform()->position()) : grass->transform()->position();
  // The port hands the view back through request.view. The model has already moved into the
  // request, so after a failure the caller gets null and has nothing left to retry with.
  if (!engine::Contained("the piece view's making", [&] { ports::Use<PieceViews>().CreateView(request); }))
    return nullptr;
  return request.view;
}

// True means the tile is held and the caller must stop, since registering another piece there
// would take the standing one's entry away. The logged id is empty when the standing piece has no
// model.
bool UIMap::RefuseTaken(UIGrass* grass, bool quietly) const {
  BoardPiece* standing = GetPieceByGrass(grass);
  if (!standing) return false;
  if (!quietly) {
    const MergeObject* other = BoardPiece::DataOf(standing);
    engine::Log::Error(engine::Format("grassIndex={0} already holds piece={1}", GetGrassIndexByGrass(grass), other ? other->obid : ""));
  }
  return true;
}

// The tile is checked before a view is made, so a refused piece leaves no view, entry or save
// behind and its model ends with the unique_ptr. The kind is read early because the model is moved
// away at the end.
BoardPiece* UIMap::Place(std::unique_ptr<MergeObject> data, MapTile* tile, UIGrass* start) {
  if (!data) return nullptr;
  const K kind = data->GetDataType();
  UIGrass* grass = GetGrassByTile(tile);
  if (!grass) {
    if (kind == K::OBSTACLE && tile)
      Utils::DebugLog(EventDefine::DebugType::GAMEPLAY_ERROR, engine::Format("UIGrass not found! {0}_{1}", tile->x, tile->y));
    return nullptr;
  }
  if (RefuseTaken(grass, kind == K::PLANT)) return nullptr;
  // Castles, mines and characters always stand; the others jump in from their start tile.
  if (IsBigKind(kind) || kind == K::CHARACTER) start = nullptr;
  return MakeOnTile(std::move(data), grass, start, false);
}

// ---- Registration ----------------------------------------------------------------------------------------------

bool UIMap::IsBigPiece(BoardPiece* piece) const {
  // The model decides when there is one. Without it the number of registered tiles does, so a big
  // piece that has no model still gives up its whole block on removal.
  if (const MergeObject* m = BoardPiece::DataOf(piece)) return IsBigKind(m->GetDataType());
  auto it = pieceTiles_.find(piece);
  return it != pieceTiles_.end() && it->second.size() > 1;
}

void UIMap::UpdatePiecePlace(UIGrass* grass, BoardPiece* piece) { UpdatePiecePlace(GetGrassIndex(grass), piece); }

void UIMap::UpdatePiecePlace(int grassIndex, BoardPiece* piece) {
  UpdatePiecePlace(grassIndex, piece, IsBigPiece(piece));
}

// Two maps mirror each other and must change together: grassPieceMap leads from a tile to its
// piece, pieceTiles_ from a piece to its tiles. Passing a big piece clears its whole block,
// whichever tile is named; passing null or a one-tile piece clears this one entry, whoever holds
// it.
void UIMap::RemoveGrassIndex(int grassIndex, BoardPiece* piece) {
  BoardPiece* const* at = grassPieceMap.Find(grassIndex);
  if (!at) return;
  if (piece && IsBigPiece(piece)) {
    UnlinkPiece(piece);
    return;
  }
  // Copied out before the removal, since "at" points into the map that is about to change.
  BoardPiece* occupant = *at;
  grassPieceMap.Remove(grassIndex);
  if (auto it = pieceTiles_.find(occupant); it != pieceTiles_.end()) {
    std::erase(it->second, grassIndex);
    if (it->second.empty()) pieceTiles_.erase(it);
  }
}

// Clears the piece's tiles in both maps and leaves view, model and record alone. The pointer
// serves only as a key, so RemovePiece can call this after the view was released; a second call
// finds nothing and returns.
void UIMap::UnlinkPiece(BoardPiece* piece) {
  auto it = pieceTiles_.find(piece);
  if (it == pieceTiles_.end()) return;
  for (int i : it->second) grassPieceMap.Remove(i);
  pieceTiles_.erase(it);
}

// With destroy false the view and the record survive and only the registration ends. The tile is
// unlocked even when no piece stood on it.
void UIMap::RemovePiece(UIGrass& tile, bool destroy) {
  if (BoardPiece* piece = GetPieceByGrass(&tile)) {
    if (destroy) DestroyPiece(*piece);
    UnlinkPiece(piece);
  }
  tile.SetLocked(false);
}

// The record goes first, while the model can still be read for its index; then the view is handed
// back and the event sent. The tile maps are not touched here, so the caller unlinks: RemovePiece
// afterwards, UpdatePiecePlace beforehand.
void UIMap::DestroyPiece(BoardPiece& piece) {
  if (const MergeObject* data = piece.data) DataMap::Instance()->DestroyPiece(data->objectIndex);
  ports::Use<PieceViews>().ReleaseView(*piece.gameObject());
  GameEvent::PIECE_DESTROY.Broadcast();
}

// The tile comes from the piece map, so a piece must be registered before it is saved. One off the
// board has index -1, and its last record stays as it was.
void UIMap::SavePiece(BoardPiece& piece) {
  MergeObject* m = BoardPiece::DataOf(&piece);
  const int at = GetGrassIndexByPiece(&piece);
  if (m && at >= 0) DataMap::Instance()->UpdatePieces(m->objectIndex, *m, at);
}

// Registers a piece on one tile or on its block. The new entries are set before displaced pieces
// look for a place, so the search sees the block as taken and cannot send them back into it. A
// null piece or an unknown index changes nothing.
void UIMap::UpdatePiecePlace(int index, BoardPiece* piece, bool big) {
  UIGrass* grass = GetGrassByIndex(index);
  if (!piece || !grass) return;
  // The piece leaves wherever it stood, and whatever stood on its new tile loses that entry.
  UnlinkPiece(piece);
  // For a one-tile piece this empties the tile before the search below, so nothing counts as
  // displaced: the former occupant is neither moved nor destroyed here, it only loses this entry.
  if (!big) RemoveGrassIndex(index, nullptr);
  std::vector<int> tiles{index};
  if (big)
    for (int i : BlockOf(index))
      if (i >= 0) tiles.push_back(i);
  // A piece covering several tiles of the block is listed once; listed twice, it would be moved or
  // destroyed twice.
  std::vector<BoardPiece*> displaced;
  for (int i : tiles)
    if (BoardPiece* other = GetPieceAt(i); other && other != piece &&
                                        std::find(displaced.begin(), displaced.end(), other) == displaced.end())
      displaced.push_back(other);
  for (BoardPiece* other : displaced) UnlinkPiece(other);
  for (int i : tiles) grassPieceMap.Set(i, piece);
  pieceTiles_[piece] = tiles;
  // A big piece pushes what stood on its block to the nearest free tile rather than destroying it.
  for (BoardPiece* other : displaced) {
    UIGrass* best = FindEmptyGrass(grass, nullptr);
    if (!best) {
      // Nowhere to go: destroyed, as it would have been without the push, rather than left drawn off the map.
      DestroyPiece(*other);
      continue;
    }
    // Registered at once, so the next displaced piece finds this tile taken. The view, the record
    // and the drawing order then have to follow the new index.
    const int to = GetGrassIndex(best);
    grassPieceMap.Set(to, other);
    pieceTiles_[other] = {to};
    MovePieceToGrass(other, best, {});
    if (MergeObject* m = BoardPiece::DataOf(other)) DataMap::Instance()->UpdatePieces(m->objectIndex, *m, to);
    UpdatePieceLayer(other);
  }
  UpdatePieceLayer(piece);
  PieceStep("the hint's stop", piece, [](BoardPiece& p) { p.StopHintAnimation(); });
}

// Puts the view right after the nearest lower-indexed piece or locked fog among its siblings. The
// index comes from the piece map, so registration must come first; an unregistered piece keeps its
// place in the list.
void UIMap::UpdatePieceLayer(BoardPiece* piece) {
  engine::Transform* t = piece ? piece->transform() : nullptr;
  const int g = GetGrassIndexByPiece(piece);
  if (!t || g < 0) return;
  if (g == tileCount() - 1) {
    t->SetAsLastSibling();
    return;
  }
  engine::Transform* reference = nullptr;
  // For a big piece the walk first meets its own other tiles; they fail the anchor test and are
  // passed over, so it never becomes its own reference.
  for (int k = g - 1; k >= 0 && !reference; --k) {
    if (BoardPiece* other = GetPieceAt(k)) {
      // A 2x2 piece is drawn from its anchor, its largest index.
      if (GetGrassIndexByPiece(other) == k) reference = other->transform();
    } else if (UIGrass* tile = GetGrassByIndex(k); tile && tile->fog && tile->data && tile->data->fogStatus() == 2 &&
                                                   tile->fog->transform()->parent() == t->parent()) {
      // Locked fog orders pieces only where it shares their layer.
      reference = tile->fog->transform();
    }
  }
  // With nothing lower the piece is drawn first. A reference under another parent is no help
  // either, as its sibling index counts a different list.
  if (!reference || reference->parent() != t->parent()) {
    t->SetSiblingIndex(0);
    return;
  }
  // With the piece at 2 and the reference at 5, taking the piece out moves the reference to 4, so
  // 5 is the slot right after it. With the piece at 5 and the reference at 2 nothing shifts, and
  // the slot is 3.
  const int own = t->GetSiblingIndex(), at = reference->GetSiblingIndex();
  // Moving a child down the list shifts the reference up by one.
  t->SetSiblingIndex(own < at ? at : at + 1);
}

// ---- Merge results -----------------------------------------------------------------------------------------------

std::vector<std::unique_ptr<MergeObject>> UIMap::CreateMergePieces(const MergeObject& templete, int nextLevelCount,
                                                                    int curLevelCount) {
  // Higher-level results come first: level 3 with two up and one left over gives 4, 4, 3.
  // CreatePieces puts the first element on the target tile, so the order decides which result
  // lands there.
  std::vector<std::unique_ptr<MergeObject>> out;
  const int base = templete.level;
  for (int i = 0; i < nextLevelCount + curLevelCount; ++i) {
    const int level = i < nextLevelCount ? base + 1 : base;
    std::unique_ptr<MergeObject> m;
    // The static casts below rely on GetDataType matching the object's real class.
    switch (templete.GetDataType()) {
      case K::BUILDING: {
        auto b = std::make_unique<Building>(static_cast<const Building&>(templete).objType, level);
        b->isBuildingActive = level == base;  // the pieces left at the old level stay finished
        m = std::move(b);
        break;
      }
      case K::DECORATION:
        m = std::make_unique<Decoration>(static_cast<const Decoration&>(templete).objType, level);
        break;
      case K::PLANT: m = std::make_unique<Plant>(static_cast<const Plant&>(templete).objType, level); break;
      case K::CURRENCY: m = std::make_unique<Currency>(static_cast<const Currency&>(templete).objType, level); break;
      case K::CHEST: {
        const auto& c = static_cast<const Chest&>(templete);
        m = std::make_unique<Chest>(c.prefix, c.templete, level, c.objType, c.free);
        break;
      }
      case K::RESOURCE: m = std::make_unique<Res>(static_cast<const Res&>(templete).objType, level, true); break;
      case K::SK: m = std::make_unique<SKPack>(level); break;
      case K::BOOST_CR: m = std::make_unique<BoostCR>(level); break;
      case K::BOOST_WR: m = std::make_unique<BoostWR>(level); break;
      case K::SN: {
        auto s = std::make_unique<Special>(static_cast<const Special&>(templete).objType, level);
        s->isBuildingActive = level == base;
        s->isNewGeneration = level != base;
        m = std::move(s);
        break;
      }
      default: break;  // characters come one by one through CreateCharacter; the rest do not merge into new data
    }
    // Kinds without a case leave m null and add nothing, so the list can be shorter than the two
    // counts together.
    if (m) out.push_back(std::move(m));
  }
  return out;
}

// A refusal or a failed view returns null and leaves currentPiece as it was.
BoardPiece* UIMap::CreateCharacter(std::unique_ptr<MergeObject> data, UIGrass* target) {
  if (!data || !target || RefuseTaken(target, false)) return nullptr;
  BoardPiece* view = MakeOnTile(std::move(data), target, nullptr, true);
  // The new character is the piece in hand, as the piece merged into it was.
  if (view) currentPiece = engine::Ref<BoardPiece>(view);
  return view;
}

// The order matters: registration gives SavePiece its tile index, and the save comes last so that
// it records the model as the set-up or merge reaction left it.
BoardPiece* UIMap::MakeOnTile(std::unique_ptr<MergeObject> data, UIGrass* grass, UIGrass* start, bool merged) {
  BoardPiece* view = NewView(std::move(data), grass, start);
  if (!view) return nullptr;
  UpdatePiecePlace(grass, view);
  if (merged)
    PieceStep("the merge result's reaction", view, [](BoardPiece& p) { p.MergeOperation(); });
  else
    PieceStep("the piece's set-up", view, [](BoardPiece& p) { p.Init(); });
  SavePiece(*view);
  return view;
}

// The first result goes to the target, each later one to a free tile searched for from the target
// once the earlier ones are registered. Results that find no place are skipped, so the returned
// list can be shorter than the data.
std::vector<BoardPiece*> UIMap::CreatePieces(std::vector<std::unique_ptr<MergeObject>> data, UIGrass* target) {
  std::vector<BoardPiece*> made;
  std::string bestObid;
  UIGrass* bestGrass = nullptr;
  int bestLevel = 0;
  // The first unbuilt result gets the build hint; a special's build state settles in its set-up, so it is
  // looked at a moment later.
  auto hinted = std::make_shared<bool>(false);
  for (size_t i = 0; i < data.size(); ++i) {
    if (!data[i]) continue;
    UIGrass* grass = i == 0 ? target : FindEmptyGrass(target, nullptr);
    if (!grass || RefuseTaken(grass, false)) continue;  // no free tile: this result is not made
    // Id, level, kind and build state are read now because the move below leaves data[i] null.
    const std::string obid = data[i]->obid;
    const int level = data[i]->level;
    const K kind = data[i]->GetDataType();
    const auto* building = dynamic_cast<const Building*>(data[i].get());
    const bool unbuilt = building && kind == K::BUILDING && !building->isBuildingActive;
    BoardPiece* view = MakeOnTile(std::move(data[i]), grass, nullptr, true);
    if (!view) continue;
    made.push_back(view);
    if (unbuilt && !*hinted) {
      *hinted = true;
      PieceStep("the build hint", view, [](BoardPiece& p) { p.ShowBuildHint(); });
    } else if (kind == K::SN) {
      // The callback may run after the map or the view is gone, so the map is held by reference
      // and the view is looked up in the piece map before its model is read. The shared flag
      // outlives this call and keeps the hint to one piece.
      engine::Ref<UIMap> self(this);
      TimerManager::Add(0.1f, [self, view, hinted](int) {
        UIMap* map = self.get();
        const auto* s = map && map->GetGrassIndexByPiece(view) >= 0 ? dynamic_cast<const Special*>(BoardPiece::DataOf(view)) : nullptr;
        if (!s || s->isBuildingActive || *hinted) return;
        *hinted = true;
        PieceStep("the build hint", view, [](BoardPiece& p) { p.ShowBuildHint(); });
      });
    }
    // Strictly greater keeps the first of several pieces at the top level, and only pieces really
    // made count. With none made the id stays empty and the offer stops at its first check.
    if (level > bestLevel) {
      bestObid = obid;
      bestGrass = grass;
      bestLevel = level;
    }
  }
  OfferFourPlusOne(bestObid, bestGrass);
  return made;
}

void UIMap::OfferFourPlusOne(const std::string& obid, UIGrass* grass) {
  if (obid.empty() || LevelManager::Instance()->GetUserLevel() < 6) return;
  const std::string named = ConstantsManager::Instance()->GetConstantsData("4Plus1Item");
  if (named.empty() || named.find(obid) == std::string::npos) return;
  const std::vector<BoardPiece*> pieces = GetAllPiecesByObid(obid);
  // The count includes the merge's own results, which are registered by now; three or five pieces
  // of this id bring no offer.
  if (pieces.size() != 4 || !ADManager::Instance()->IsShowAD("4Plus1")) return;
  const int tile = GetGrassIndex(grass);
  const bool opened = engine::ContainedOr(false, "the balloon offer",
                                          [&] { return ports::Use<Shop>().OpenBalloonOffer(obid, tile); });
  // A failure while opening counts as not opened, so neither the highlight nor the analytics event
  // follows.
  if (!opened) return;
  engine::Ref<UIMap> self(this);
  // A view gone meanwhile no longer has an entry in the piece map, so it is skipped.
  auto still = [self](BoardPiece* p) {
    UIMap* map = self.get();
    return map && map->GetGrassIndexByPiece(p) >= 0;
  };
  // The second timer is set inside the first, so the highlight starts at 1 and ends at 6. Both
  // callbacks check each piece again, since it may leave the board in between.
  TimerManager::Add(1.0f, [pieces, still](int) {
    for (BoardPiece* p : pieces)
      if (still(p)) PieceStep("the offer's highlight", p, [](BoardPiece& v) { v.HighlightPlacable(); });
    TimerManager::Add(5.0f, [pieces, still](int) {
      for (BoardPiece* p : pieces)
        if (still(p)) {
          PieceStep("the offer's highlight", p, [](BoardPiece& v) {
            v.StopHighlight();
            v.StopHintAnimation();
            v.Init();
          });
        }
    });
  });
  TAEvent::SendEvent("video_ad", {{"user_level", AnalyticsValue(LevelManager::Instance()->GetUserLevel())},
                                  {"user_island", AnalyticsValue(DataMap::Instance()->GetClearedAreaCount())},
                                  {"show", AnalyticsValue(1)},
                                  {"video_type", AnalyticsValue(std::string("4Plus1"))}});
}

// ---- Loot, debugging drops, 2x2 pieces and gifts -----------------------------------------------------------------

std::vector<BoardPiece*> UIMap::LootPieces(UIGrass* start, const std::vector<std::string>& obids) {
  std::vector<BoardPiece*> made;
  // Without a start tile the loot comes from the tile nearest to the middle of the screen.
  if (!start && gameCamera) {
    const engine::Vector3 centre = gameCamera->ScreenToWorldPoint(
        {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f, 0});
    start = GetGrassWithMinDis(centre);
  }
  const std::vector<MapTile*> cells = FindEmptyGrass(start, 0, nullptr);
  PieceManager* pieces = PieceManager::Instance();
  // Cells and ids are paired by position and the shorter list ends the loop: three ids with two
  // free cells make two pieces, and the third id is dropped.
  for (size_t i = 0; i < cells.size() && i < obids.size(); ++i) {
    Utils::DebugLog(EventDefine::DebugType::GAMEPLAY_INFO,
                    engine::Format("Loot Piece:{0}_{1} {2}", cells[i]->x, cells[i]->y, obids[i]));
    if (BoardPiece* v = pieces->CreatePieceById(obids[i], cells[i], start, CreatePieceSource::Normal, nullptr, false))
      made.push_back(v);
    if (start) start->SetLocked(false);
  }
  return made;
}

void UIMap::RandomCreatePiece(const std::string& obid, int count) {
  if (count <= 0) return;
  const LootTable loots{{obid, count}};
  LootDrop::LooksDrop(nullptr, loots, CreatePieceSource::Normal);
}

BoardPiece* UIMap::CreateFourGrassPiece(const std::string& obid, int level) {
  // A cell without a tile counts as not empty, so a block reaching over water or the board's edge
  // is refused.
  auto emptyAt = [this](int x, int y) {
    UIGrass* g = GetGrassByXY(x, y);
    return g && !GetPieceByGrass(g);
  };
  // Each free tile is tried as the block's anchor, the corner with the largest x and y. For (2, 1)
  // the other three cells are (2, 0), (1, 1) and (1, 0).
  for (UIGrass* t : FindAllEmptyGrass())
    if (emptyAt(t->x, t->y - 1) && emptyAt(t->x - 1, t->y) && emptyAt(t->x - 1, t->y - 1))
      return PieceManager::Instance()->FixCreatePieceById(obid, t->tile, t, level);
  engine::Log::Error("no free tile");
  return nullptr;
}

// The tile's reservation ends before the piece is made, and it stays ended even if the making
// gives null.
BoardPiece* UIMap::CreatePieceByFireFly(const std::string& obid, UIGrass* grass, CreatePieceSource source) {
  if (!grass) return nullptr;
  grass->SetLocked(false);
  BoardPiece* view = PieceManager::Instance()->CreatePieceById(obid, grass->tile, nullptr, source, nullptr, false);
  PieceStep("the gift's fog lifting", view, [](BoardPiece& p) { p.FogUnLock(false, false); });
  return view;
}
