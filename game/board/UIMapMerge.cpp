// The board's merge: the group a drop merges, its preview while a drag hovers, and the merge itself (the pieces
// fly together, go, and fewer pieces of the next level take the drop tile and the free tiles nearest to it).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Contain.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/board/BoardParts.h"
#include "game/board/BoardPiece.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/MergeObject.h"
#include "game/board/MergeRules.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/EffectPool.h"
#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"
#include "game/startup/TimerManager.h"

namespace {

using K = Define::PieceType;

using board_parts::PieceStep;

// The cell index the group search uses for a tile: its ground's land position over the map's columns.
int CellIndex(const UIGrass* g, int col) { return g && g->data ? g->data->x + g->data->y * col : -1; }

// The analytics tallies of resources lying on the map, after a merge of `templ` whose first new piece is `made`.
void UpdateMergeTallies(const MergeObject& templ, const MergeObject& made, const board::MergeCounts& counts) {
  // Both managers are needed before anything is counted, since the currency case looks configs up
  // through PieceManager while the tallies live in GamingData.
  GamingData* facts = GamingData::Instance();
  PieceManager* pieces = PieceManager::Instance();
  if (!facts || !pieces) return;
  UserMapResourceData& tally = facts->userMapResourceData;
  // A kind counted by id: the template's entry loses the merged pieces that were not made again, the new id
  // gains the next-level pieces.
  auto byId = [&](std::optional<LootTable>& map) {
    // A map that was never filled stays unset, so a merge does not start a count that would know
    // only its own pieces.
    if (!map) return;
    // With total 5, objectNum 0 and nextObjectNum 2, the old id changes by 0 - 5 = -5 and the new
    // id by +2. An old id the map does not hold gets no negative entry, while the new id is
    // created on first use.
    if (auto it = map->find(templ.obid); it != map->end()) it->second += counts.objectNum - counts.total;
    (*map)[made.obid] += counts.nextObjectNum;
  };
  switch (templ.GetDataType()) {
    case K::CURRENCY: {
      // Currency is tallied by worth rather than by id. Both configs are looked up before either
      // sum changes, so a missing one leaves the tally whole instead of half updated.
      const PieceConfig* from = pieces->GetPieceById(templ.obid);
      const PieceConfig* to = pieces->GetPieceById(made.obid);
      if (!from || !to) return;
      auto add = [&](Define::Currency c, int delta) {
        switch (c) {
          case Define::Currency::COIN: tally.map_coins += delta; break;
          case Define::Currency::CRYSTAL: tally.map_crystal += delta; break;
          case Define::Currency::MANA: tally.map_potion += delta; break;
          default: break;
        }
      };
      // Five pieces worth 3 coins merged into two worth 10, with none left over, give -3 * 5 + 10
      // * 2 = +5 coins on the map.
      for (const auto& [c, amount] : from->spawnResources) add(c, -amount * (counts.total - counts.objectNum));
      for (const auto& [c, amount] : to->spawnResources) add(c, amount * counts.nextObjectNum);
      break;
    }
    case K::CHEST:
      if (const auto* chest = dynamic_cast<const Chest*>(&made); chest && static_cast<int>(chest->objType) == 15)
        byId(tally.map_rushChest);
      break;
    case K::BOOST_CR: byId(tally.map_magic); break;
    case K::BOOST_WR: byId(tally.map_worker); break;
    default: break;
  }
}

// Tells the game what a merge made: "pieces_merged_" and the kind word, with the last piece of the list.
void AnnounceMerged(MergeObject* last) {
  if (!last) return;
  // Each static_cast relies on the kind naming the model's real class. A kind paired with the
  // wrong class would be undefined behaviour, so a new case needs its kind, class and event to
  // match.
  switch (last->GetDataType()) {
    case K::BUILDING: GameEvent::PIECES_MERGED_Building.Broadcast(static_cast<Building*>(last)); break;
    case K::DECORATION: GameEvent::PIECES_MERGED_Decoration.Broadcast(static_cast<Decoration*>(last)); break;
    case K::PLANT: GameEvent::PIECES_MERGED_Plant.Broadcast(static_cast<Plant*>(last)); break;
    case K::CURRENCY: GameEvent::PIECES_MERGED_Currency.Broadcast(static_cast<Currency*>(last)); break;
    case K::CHEST: GameEvent::PIECES_MERGED_Chest.Broadcast(static_cast<Chest*>(last)); break;
    case K::RESOURCE: GameEvent::PIECES_MERGED_Resource.Broadcast(static_cast<Res*>(last)); break;
    case K::SK: GameEvent::PIECES_MERGED_SKPack.Broadcast(static_cast<SKPack*>(last)); break;
    case K::BOOST_CR: GameEvent::PIECES_MERGED_BoostCR.Broadcast(static_cast<BoostCR*>(last)); break;
    case K::BOOST_WR: GameEvent::PIECES_MERGED_BoostWR.Broadcast(static_cast<BoostWR*>(last)); break;
    // Specials have no kind word: their event is the bare prefix.
    case K::SN: PubSub::Broadcast(EventDefine::GetEvent(EventDefine::PIECES_MERGED, ""), static_cast<Special*>(last)); break;
    default: break;
  }
}

// The new pieces of a merge of `templ` on `target`, their rewards and tallies, and the event naming them.
void MakeMergeResults(UIMap& map, const MergeObject& templ, const board::MergeCounts& counts, UIGrass* target) {
  const K kind = templ.GetDataType();
  // A decoration at its top level turns into one character, whatever the group size. This branch
  // returns early, so it gives no merge rewards, leaves the tallies alone and makes no leftover
  // pieces.
  if (kind == K::DECORATION && templ.level == templ.GetMaxLevel()) {
    auto character = std::make_unique<Character>(static_cast<const Decoration&>(templ).objType);
    // The event carries the character even when its tile was taken and no view kept it.
    Character announced = *character;
    // The move empties `character`, so the copy for the event has to be made before this call.
    BoardPiece* view = map.CreateCharacter(std::move(character), target);
    MergeObject* live = BoardPiece::DataOf(view);
    GameEvent::NPC_RECOVER.Broadcast();
    GameEvent::PIECES_MERGED_Character.Broadcast(live ? static_cast<Character*>(live) : &announced);
    return;
  }
  // The list holds nextObjectNum pieces of the next level as well as the objectNum pieces left
  // over at the old one.
  std::vector<std::unique_ptr<MergeObject>> made = UIMap::CreateMergePieces(templ, counts.nextObjectNum, counts.objectNum);
  if (made.empty()) return;
  // Buildings and SN pieces earn no merge rewards, and UpdateMergeTallies has no case for them
  // either.
  const bool pays = kind != K::BUILDING && kind != K::SN;
  // Rewards and tallies read the models here because CreatePieces takes ownership of the list
  // further down.
  if (pays) PieceManager::Instance()->UpdateMergeRewards(made, target, MergeTally{counts.total, templ.obid});
  UpdateMergeTallies(templ, *made.front(), counts);
  // Once the list is handed over, this pointer serves only as an identity to compare with the
  // views' models. It must not be dereferenced then, as a piece that got no tile may already be
  // destroyed.
  const MergeObject* lastModel = made.back().get();
  // The copy has to be taken while the last model is still owned here; it is what gets announced
  // when no view shows that model.
  const std::unique_ptr<MergeObject> snapshot =
      PieceManager::Instance()->MakePieceData(lastModel->obid, CreatePieceSource::Merge, lastModel);
  const std::vector<BoardPiece*> views = map.CreatePieces(std::move(made), target);
  // The last piece's own model when it got a tile, else a copy of it.
  MergeObject* last = snapshot.get();
  for (BoardPiece* v : views)
    if (BoardPiece::DataOf(v) == lastModel) last = BoardPiece::DataOf(v);
  AnnounceMerged(last);
}

// A merge's flash is brief: it swells from the piece and fades out, then goes. Left at the pool's default time it
// stood still for three seconds, and its picture, wider than the tile, lay over the neighbours and the shore.
constexpr float kMergeFlashSeconds = 0.5f;

// Grows the effect from 0.6 to 1.1 of its size and fades it out, both in 0.5 * 0.9 = 0.45 seconds,
// so it is invisible just before its half second is up. A null effect is accepted, which lets
// callers pass the pool's answer straight in.
void StartMergeFlash(engine::GameObject* effect) {
  if (!effect) return;
  engine::Transform* t = effect->transform();
  t->SetLocalScale({0.6f, 0.6f, 1});
  engine::Tweens::Scale(t, 1.1f, kMergeFlashSeconds * 0.9f);
  // The fade runs on after this function returns, so it holds a Ref and not a raw pointer. An
  // effect without an image still gets the scaling.
  engine::Ref<engine::Image> image(effect->GetComponent<engine::Image>());
  if (!image) return;
  const float alpha = image->color().a;
  engine::Tweens::Float(
      [image](float a) {
        // The image can be destroyed in mid-fade. Only alpha is written, on top of the current
        // colour, so a tint set meanwhile survives.
        if (!image) return;
        engine::Color c = image->color();
        c.a = a;
        image->SetColor(c);
      },
      alpha, 0, kMergeFlashSeconds * 0.9f);
}

// Shows a flash for each merge and, when the total is a multiple of five, a second flash, a
// delayed effect and an analytics property. A null target or a missing pool ends it before any of
// these.
void PlayMergeEffects(UIGrass* target, const board::MergeCounts& counts) {
  BoardScene& scene = BoardScene::Get();
  UIControl* control = scene.control.get();
  UIGame* game = scene.game.get();
  EffectPool* pool = EffectPool::Instance();
  if (!target || !pool) return;
  const engine::Vector3 world =
      game ? game->FixGrassPosForPiece(target->transform()->position()) : target->transform()->position();
  engine::Transform* layer = control && control->uiEffect ? control->uiEffect.get() : nullptr;
  // With an effect layer the position is turned into the layer's own space; without one it stays a
  // world position. The delayed effect below reuses the same value, so it must keep the same
  // parent.
  const engine::Vector3 pos = layer ? layer->InverseTransformPoint(world) : world;
  engine::Contained("the merge effect", [&] {
    StartMergeFlash(pool->PlayEffect("effects_buidingcompose", pos, layer, false, kMergeFlashSeconds));
  });
  // Totals of 5, 10 and 15 go on, while 3, 6 and 7 stop here. The first test also turns away 0,
  // which would pass the remainder test.
  if (counts.total < 5 || counts.total % 5 != 0) return;
  engine::Contained("the merge effect", [&] {
    StartMergeFlash(pool->PlayEffect("effects_buidingcompose_2d5", pos, layer, false, kMergeFlashSeconds));
  });
  // An empty Ref alone could mean that there never was a layer or that it was destroyed during the
  // delay. The flag tells the two apart: without a layer the effect still plays, with a destroyed
  // one it is dropped.
  engine::Ref<engine::Transform> layerRef(layer);
  const bool hadLayer = layer != nullptr;
  TimerManager::Add(0.6f, [pos, layerRef, hadLayer](int) {
    // The board may have gone meanwhile; its effect layer with it.
    if (hadLayer && !layerRef) return;
    if (EffectPool* p = EffectPool::Instance())
      p->PlayEffect("effects_update_yanhua1", pos + engine::Vector3{0, 100, 0}, layerRef.get());
  });
  if (DataUser* user = DataUser::Instance())
    TAEvent::SendUserProps(TAEventType::ONCE, "first_merge_5_exp", AnalyticsValue(user->GetDataUser().exp));
}

void SendBoostUse(const std::string& obid) {
  DataUser* user = DataUser::Instance();
  LevelManager* levels = LevelManager::Instance();
  DataMap* map = DataMap::Instance();
  if (!user) return;
  const DataUserSave& u = user->GetDataUser();
  // Only the user data is essential. A missing LevelManager or DataMap sends 0 for its field and
  // the event still goes out.
  TAEvent::SendEvent("boostCR_use", {{"user_level", AnalyticsValue(levels ? levels->GetUserLevel() : 0)},
                                     {"user_island", AnalyticsValue(map ? map->GetClearedAreaCount() : 0)},
                                     {"user_energy", AnalyticsValue(u.curEnergy)},
                                     {"user_coin", AnalyticsValue(u.coin)},
                                     {"user_ruby", AnalyticsValue(u.crystal)},
                                     {"item_id", AnalyticsValue(obid)}});
}

}  // namespace

// Hands the search a view of the board through callbacks and turns the cells it returns back into
// tiles. Callers depend on the order: slot 0 is the tile the piece came from, and MergePiece takes
// slot 1 as the place for the results. A piece without a model gives an empty group.
std::vector<UIGrass*> UIMap::FindPiecesForMerge(UIGrass* grass, UIGrass* oldGrass, BoardPiece* piece) {
  const MergeObject* model = BoardPiece::DataOf(piece);
  MapManager* mm = MapManager::Instance();
  if (!model || !mm) return {};
  const auto& tiles = mm->tiles();
  board::MergeGrid grid;
  grid.col = mm->col;
  grid.count = static_cast<int>(tiles.size());
  // The callback holds `this` and a reference to the tile list, so the grid is good only within
  // this call.
  grid.cell = [this, &tiles](int i) {
    board::MergeCell c;
    const MapTile* t = tiles[i].get();
    UIGrass* g = t->HasGround() ? GetGrassByTile(t) : nullptr;
    // A cell without ground or without a tile view is reported as a default MergeCell.
    if (!g) return c;
    c.clear = g->data && g->data->fogStatus() == 0;
    c.locked = g->Locked();
    c.available = g->IsAvailable();
    c.piece = BoardPiece::DataOf(GetPieceByGrass(g));
    return c;
  };
  // Cell indices follow the order of the tile list: with 5 columns, the tile at x 2, y 3 is 2 + 3
  // * 5 = 17. They are not the grass indices that GetSameNeibourhood uses, and the two must not be
  // mixed.
  const std::vector<int> cells = board::FindMergeGroup(grid, CellIndex(oldGrass, grid.col), CellIndex(grass, grid.col), model);
  std::vector<UIGrass*> out;
  out.reserve(cells.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    // The first slots reuse the caller's own tiles without a lookup, so an index of -1, given for
    // a tile without data, does not reach the tile list here.
    if (i == 0) {
      out.push_back(oldGrass);
    } else if (i == 1 && cells[i] == CellIndex(grass, grid.col)) {
      out.push_back(grass);
    } else {
      out.push_back(GetGrassByTile(tiles[cells[i]].get()));
    }
  }
  return out;
}

// Repeats the preview about once a second for as long as at least two tiles are linked. It reads
// linkGrasses afresh each round, so a changed group shows up in the next one, and StopMergeEffect
// ends it by its tag.
engine::Routine UIMap::PlayWillMergeEffect(BoardPiece* target) {
  const engine::Ref<UIMap> self(this);
  const engine::Ref<BoardPiece> targetView(target);
  co_await engine::NextFrame{};
  // `self` has to be tested first: linkGrasses belongs to the map, which may be gone after a wait.
  while (self && targetView && linkGrasses.size() > 1) {
    engine::Contained("the tutorial's hint lights", [] { ports::Use<Tutorial>().ClearLightList(); });
    const engine::Vector3 at = targetView->transform()->position();
    // Slot 0, the tile the piece came from, is left out. Slot 1 is highlighted, and the rest get
    // ready towards the target's position.
    for (size_t i = 1; i < linkGrasses.size(); ++i) {
      BoardPiece* p = GetPieceByGrass(linkGrasses[i]);
      if (i == 1)
        PieceStep("the merge preview", p, [](BoardPiece& v) { v.Highlight(); });
      else
        PieceStep("the merge preview", p, [at](BoardPiece& v) { v.ReadyForMerge(at); });
    }
    engine::WaitForSeconds wait{1.0f};
    co_await wait;
  }
}

void UIMap::StopMergeEffect() {
  // The routine is stopped before the views are reset, or a later round could start the preview
  // again. The loop walks linkGrasses, so this must run before that list is cleared.
  engine::Routines::StopTag(kWillMergeEffect);
  for (UIGrass* g : linkGrasses)
    PieceStep("the end of the merge preview", GetPieceByGrass(g), [](BoardPiece& v) { v.StopMergeEffect(); });
}

void UIMap::MergePieceCon() {
  // MergePiece clears linkGrasses while it runs, so it works on a list of its own.
  std::vector<UIGrass*> copy = linkGrasses;
  StartCoroutine(MergePiece(std::move(copy)), {.name = "UIMap.MergePiece"});
}

// Runs in stages: copy the template, lock the tiles and fly the pieces together, wait, remove the
// group, and a frame later create the results. All that is needed from the old pieces must be read
// before the removal.
engine::Routine UIMap::MergePiece(std::vector<UIGrass*> tiles) {
  if (tiles.size() < static_cast<size_t>(Define::MIN_MERGE_NUM)) co_return;
  // The tiles are held as Refs because the routine waits twice, and a tile may be destroyed in
  // between; later uses check each one.
  std::vector<engine::Ref<UIGrass>> group(tiles.begin(), tiles.end());
  const engine::Ref<UIGrass> target = group[1];
  BoardPiece* templateView = GetPieceByGrass(target.get());
  const MergeObject* templateModel = BoardPiece::DataOf(templateView);
  if (!templateModel) co_return;
  // The template's view goes back to the pool with the group; the results are made from a copy of its model.
  const std::unique_ptr<MergeObject> templ =
      PieceManager::Instance()->MakePieceData(templateModel->obid, templateModel->createPieceSource, templateModel);
  if (!templ) co_return;
  const board::MergeCounts counts = board::GetMergeCounts(static_cast<int>(group.size()));
  StopMergeEffect();
  linkGrasses.clear();

  // Read now, since the models leave the board with the group, but reported only after the
  // removal. In a group with several BOOST_CR pieces, the last one decides.
  bool isMaxBoostCR = false;
  for (const auto& g : group)
    if (const MergeObject* m = BoardPiece::DataOf(GetPieceByGrass(g.get())); m && m->GetDataType() == K::BOOST_CR)
      isMaxBoostCR = m->level == m->GetMaxLevel();
  const engine::Vector3 meet = templateView->transform()->position();
  for (size_t i = 0; i < group.size(); ++i) {
    UIGrass* g = group[i].get();
    BoardPiece* p = g ? GetPieceByGrass(g) : nullptr;
    if (!g) continue;
    // A locked tile is reported as such to FindPiecesForMerge, so the search can tell tiles in a
    // running merge from free ones.
    g->SetLocked(true);
    if (!p) continue;
    PieceStep("the merge fade", p, [](BoardPiece& v) { v.MergeAlphaEffect(); });
    // The piece in slot 0 hides at once and does not fly; the others hide when they arrive.
    if (i == 0) {
      PieceStep("the merge", p, [](BoardPiece& v) { v.HideMerged(); });
      continue;
    }
    // The landing callback may run after the view is gone, so it holds a Ref.
    const engine::Ref<BoardPiece> view(p);
    std::function<void()> arrived = [view] {
      PieceStep("the merge", view.get(), [](BoardPiece& v) { v.HideMerged(); });
    };
    PieceStep("the merge flight", p, [&](BoardPiece& v) { v.MoveTo(meet, std::move(arrived)); });
  }
  // The merge waits a fixed time and does not count landings, so a flight that never reports its
  // end cannot hold it up.
  engine::WaitForSeconds fly{kMergeFlyTime};
  co_await fly;

  // The group goes first so that its tiles are free when the results look for places. The
  // template's view and model must not be used from here on; `templ` stands in for them.
  for (const auto& g : group)
    if (UIGrass* tile = g.get()) RemovePiece(*tile, true);
  co_await engine::NextFrame{};

  // Five or more pieces send SUPER_MERGE with the total and then MERGE; three or four send MERGE
  // alone. Both go out before the new pieces exist.
  if (counts.total >= 5) GameEvent::SUPER_MERGE.Broadcast(counts.total);
  GameEvent::MERGE.Broadcast();
  if (isMaxBoostCR) SendBoostUse(templ->obid);
  if (UIGrass* at = target.get()) MakeMergeResults(*this, *templ, counts, at);
  PlayMergeEffects(target.get(), counts);
}

engine::Routine UIMap::OnWaitShowBuildTime(BoardPiece* piece) {
  const engine::Ref<UIMap> self(this);
  const engine::Ref<BoardPiece> view(piece);
  engine::WaitForSeconds wait{5.0f / 6.0f};
  co_await wait;
  // A piece the player picked meanwhile keeps the stage.
  if (!self || !view || currentPiece || lastPiece) co_return;
  ClosePrePiece();
  PieceStep("the build tips", view.get(), [](BoardPiece& v) { v.ShowBuildingTips(); });
  // Recording the piece also makes another pending wait give up at the check above, as long as
  // lastPiece stays set.
  lastPiece = view;
}

// Lets board::SameCluster walk the board through three callbacks that speak in grass indices, then
// maps the result back to tiles. A tile that is not on the board gives an empty list.
std::vector<UIGrass*> UIMap::GetSameNeibourhood(UIGrass* grass, bool IsMerge) {
  const int start = GetGrassIndex(grass);
  if (start < 0) return {};
  board::ClusterFacts facts;
  facts.piece = [this](int i) { return static_cast<const MergeObject*>(BoardPiece::DataOf(GetPieceAt(i))); };
  facts.clearAndAvailable = [this](int i) {
    const UIGrass* g = GetGrassByIndex(i);
    return g && g->data && g->data->fogStatus() == 0 && g->IsAvailable();
  };
  facts.neighbours = [this](int i) {
    std::vector<int> out;
    for (UIGrass* n : GetNeibourhood(GetGrassByIndex(i))) out.push_back(GetGrassIndex(n));
    return out;
  };
  std::vector<UIGrass*> out;
  for (int i : board::SameCluster(start, IsMerge, facts)) out.push_back(GetGrassByIndex(i));
  return out;
}
