// Go-to guidance: where the player asks for something, the board picks one piece by fixed rules, glides the
// camera there and points at it for 5 s. Nothing is kept between calls; each reads the board as it stands.
#include <algorithm>

#include "game/board/BoardPiece.h"
#include "game/board/MergeObject.h"
#include "game/board/MapTile.h"
#include "game/board/PieceId.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/RandomUtils.h"
#include "game/ports/Orders.h"
#include "game/ports/Port.h"
#include "game/ports/Season.h"
#include "game/startup/GameManager.h"

namespace {

using K = Define::PieceType;
constexpr float kArrowSeconds = 5;


// The two tests are not the same: this asks the tile view, while Cleared looks only at the fog
// status. GoToKillTree demands both, GoToMatch only this one, and GoToMana only the other.
bool Available(const UIGrass* g) { return g && g->IsAvailable(); }
bool Cleared(const UIGrass* g) { return g && g->data && g->data->fogStatus() == 0; }

void KindArrow(BoardPiece* piece) {
  if (piece) piece->ShowKindArrow(kArrowSeconds);
}
void BaseArrow(BoardPiece* piece, K viewKind) {
  if (piece) piece->ShowBaseArrow(viewKind, kArrowSeconds);
}

// The family rule: the first piece of the highest level (strictly above the best so far, from 0) whose model is a
// T of the wanted type and sub-type; with `orEqual` the last of the highest level, and level 0 counts.
template <class T>
BoardPiece* FamilyBest(const UIMap& map, const T& data, bool orEqual = false) {
  // Only the type and sub-type of `data` are compared; its level plays no part. Tiles are read in
  // index order, and neither fog nor availability is tested, so a piece under fog can win.
  BoardPiece* best = nullptr;
  int bestLevel = 0;
  for (int i = 0; i < map.tileCount(); ++i) {
    BoardPiece* piece = map.GetPieceAt(i);
    const auto* m = dynamic_cast<const T*>(BoardPiece::DataOf(piece));
    if (!m || m->type != data.type || m->objType != data.objType) continue;
    // With levels 2, 3, 3 in tile order the strict test keeps the second piece and `orEqual` the
    // third. If the family has only level 0 pieces, the strict test finds none.
    if (orEqual ? m->level >= bestLevel : m->level > bestLevel) {
      best = piece;
      bestLevel = m->level;
    }
  }
  return best;
}

// The first piece of the highest level among pieces of one kind, without class or sub-type tests.
BoardPiece* TypeBest(const UIMap& map, K type) {
  // As bestLevel starts at 0 and the test is strict, a piece of level 0 is never chosen.
  BoardPiece* best = nullptr;
  int bestLevel = 0;
  for (int i = 0; i < map.tileCount(); ++i) {
    BoardPiece* piece = map.GetPieceAt(i);
    const MergeObject* m = BoardPiece::DataOf(piece);
    if (m && m->type == type && m->level > bestLevel) {
      best = piece;
      bestLevel = m->level;
    }
  }
  return best;
}

// Without a game there is no camera to move; the callers still show their arrow.
void Glide(BoardPiece* piece) {
  if (UIGame* game = BoardScene::Get().game.get()) game->CameraMoveToPiece(piece);
}

void GoKind(BoardPiece* piece) {
  // With nothing found, the camera stays where it is and no arrow appears. GoBase keeps the same
  // rule.
  if (!piece) return;
  Glide(piece);
  KindArrow(piece);
}
void GoBase(BoardPiece* piece, K viewKind) {
  if (!piece) return;
  Glide(piece);
  BaseArrow(piece, viewKind);
}

// Through the saved index, as the save names the piece: nothing for a piece never saved or no view carrying it.
BoardPiece* BySavedIndex(const UIMap& map, BoardPiece* chosen) {
  const MergeObject* m = BoardPiece::DataOf(chosen);
  // Saved indices start at 1, so a lower one marks a piece the save does not know.
  if (!m || m->objectIndex < 1) return nullptr;
  return map.GetPieceByObjectIndex(m->objectIndex);
}

}  // namespace

// These entries differ in two choices: the family or the kind-only search, and which of the two
// arrows the piece shows. The kind of arrow has to suit the view of the piece found.
void UIMap::GoToBuilding(const Building& data) { GoBase(FamilyBest(*this, data), K::BUILDING); }
void UIMap::GoToCastle(const Castle& data) {
  // The castle has no sub-type beyond its letter, and the family compares that.
  GoKind(FamilyBest(*this, data));
}
void UIMap::GoToRes(const Res& data) { GoKind(FamilyBest(*this, data)); }
void UIMap::GoToPlant(const Plant& data) { GoBase(FamilyBest(*this, data), K::PLANT); }
void UIMap::GoToCurrency(const Currency& data) { GoKind(FamilyBest(*this, data)); }
void UIMap::GoToDecoration(const Decoration& data) { GoKind(FamilyBest(*this, data)); }
void UIMap::GoToObstacle(const Obstacle& data) { GoBase(FamilyBest(*this, data), K::OBSTACLE); }
// Mines alone use the inclusive search, so a mine of level 0 can be found.
void UIMap::GoToMine(const Mine& data) { GoKind(FamilyBest(*this, data, true)); }
void UIMap::GoToChest(const Chest& data) { GoBase(FamilyBest(*this, data), K::CHEST); }
// For this and the next three the argument only selects the overload; any piece of the kind will
// do.
void UIMap::GoToFood(const Food& /*data*/) { GoKind(TypeBest(*this, K::FOOD)); }
void UIMap::GoToSK(const SKPack& /*data*/) { GoKind(TypeBest(*this, K::SK)); }
void UIMap::GoToBoostCR(const BoostCR& /*data*/) { GoKind(TypeBest(*this, K::BOOST_CR)); }
void UIMap::GoToBoostWR(const BoostWR& /*data*/) { GoKind(TypeBest(*this, K::BOOST_WR)); }

void UIMap::GoToCharacter(const Character& data) {
  // A character stands on the board as its decoration.
  Decoration wanted(data.objType, 1);
  // The type is set by hand because FamilyBest compares it. The level 1 given above has no effect
  // on the search.
  wanted.type = K::DECORATION;
  GoKind(FamilyBest(*this, wanted));
}

void UIMap::GoToMatch() {
  BoardPiece* choice = nullptr;
  // The loop stops at the first choice, so tile order decides and not level.
  for (int i = 0; i < tileCount() && !choice; ++i) {
    if (!Available(GetGrassByIndex(i))) continue;
    BoardPiece* piece = GetPieceAt(i);
    const MergeObject* m = BoardPiece::DataOf(piece);
    // Three pieces with the same id make a match. Only this one's tile is tested for availability;
    // the others may stand anywhere GetAllPiecesByObid finds them.
    if (m && m->IsMergeableLevel(m->level) && GetAllPiecesByObid(m->obid).size() > 2) choice = piece;
  }
  GoKind(BySavedIndex(*this, choice));
}

void UIMap::GoToCollectIngredIent() {
  std::vector<const Plant*> plants;
  for (int i = 0; i < tileCount(); ++i) {
    if (!Available(GetGrassByIndex(i))) continue;
    const auto* p = dynamic_cast<const Plant*>(BoardPiece::DataOf(GetPieceAt(i)));
    // Plants below level 4 do not count. The search in the list keeps a plant that spans several
    // tiles from being entered more than once.
    if (p && p->level > 3 && std::find(plants.begin(), plants.end(), p) == plants.end()) plants.push_back(p);
  }
  if (plants.empty()) return;
  // The lesser key is sorted first, and the stable sort by level then keeps that order among
  // equals. Level and time pairs (4, 10), (5, 30), (5, 20) become (4, 10), (5, 20), (5, 30), then
  // (5, 20), (5, 30), (4, 10): the highest level that started earliest leads.
  std::stable_sort(plants.begin(), plants.end(),
                   [](const Plant* a, const Plant* b) { return a->startCollectTime < b->startCollectTime; });
  std::stable_sort(plants.begin(), plants.end(), [](const Plant* a, const Plant* b) { return a->level > b->level; });
  // Only the leading plant is considered; if it was never saved, nothing happens and the next one
  // is not tried.
  if (plants.front()->objectIndex < 1) return;
  GoKind(GetPieceByObjectIndex(plants.front()->objectIndex));
}

void UIMap::GoToKillTree(const std::string& obid) {
  for (int i = 0; i < tileCount(); ++i) {
    const UIGrass* g = GetGrassByIndex(i);
    if (!Available(g) || !Cleared(g)) continue;
    BoardPiece* piece = GetPieceAt(i);
    const auto* m = dynamic_cast<const Obstacle*>(BoardPiece::DataOf(piece));
    // An empty id accepts any obstacle.
    if (!m || (!obid.empty() && m->obid != obid)) continue;
    // The first match ends the search even when its saved index leads to no view.
    GoBase(BySavedIndex(*this, piece), K::OBSTACLE);
    return;
  }
}

// Works like GoToKillTree but without the tile tests, so a chest under fog is found as well.
void UIMap::GoToChest(const std::string& obid) {
  for (int i = 0; i < tileCount(); ++i) {
    BoardPiece* piece = GetPieceAt(i);
    const auto* m = dynamic_cast<const Chest*>(BoardPiece::DataOf(piece));
    if (!m || (!obid.empty() && m->obid != obid)) continue;
    GoBase(BySavedIndex(*this, piece), K::CHEST);
    return;
  }
}

void UIMap::GoToCurrency(int currency) {
  for (int i = 0; i < tileCount(); ++i) {
    BoardPiece* piece = GetPieceAt(i);
    const auto* m = dynamic_cast<const Currency*>(BoardPiece::DataOf(piece));
    // The caller passes the currency as a plain number, compared with the enum's value. The first
    // piece wins, whatever its level, unlike in the overload that takes a model.
    if (!m || static_cast<int>(m->objType) != currency) continue;
    GoBase(BySavedIndex(*this, piece), K::CURRENCY);
    return;
  }
}

// Tries three sources in order: a mana piece, then food, then a character with an order. One pass
// over the cleared tiles finds both kinds of piece, and mana wins even if food came first.
void UIMap::GoToMana() {
  BoardPiece* mana = nullptr;
  int bestLevel = 0;
  BoardPiece* food = nullptr;
  for (int i = 0; i < tileCount(); ++i) {
    if (!Cleared(GetGrassByIndex(i))) continue;
    BoardPiece* piece = GetPieceAt(i);
    const MergeObject* m = BoardPiece::DataOf(piece);
    if (!m) continue;
    const auto* c = dynamic_cast<const Currency*>(m);
    // Mana goes by the highest level with the first on a tie, while food below is simply the first
    // one met.
    if (m->type == K::CURRENCY && c && c->objType == Define::Currency::MANA && m->level > bestLevel) {
      mana = piece;
      bestLevel = m->level;
    }
    if (!food && m->type == K::FOOD) food = piece;
  }
  if (mana) {
    KindArrow(mana);  // the currency view's arrow glides the camera itself
    return;
  }
  if (food) {
    KindArrow(food);  // and so does the food view's
    GameManager::ShowTip(GameManager::GetTranslation("tips.fog.open.food"));
    return;
  }
  Orders& orders = ports::Use<Orders>();
  auto character = [this](const std::string& obid) -> BoardPiece* {
    const std::vector<BoardPiece*> found = GetAllPiecesByObid(obid);
    return found.empty() ? nullptr : found.front();
  };
  auto guide = [&](const std::string& obid, const char* tip) {
    BoardPiece* view = character(obid);
    // False means that the character is not on the board; no tip is shown then.
    if (!view) return false;
    view->LootsTipsAnimation();
    GameManager::ShowTip(GameManager::GetTranslation(tip));
    return true;
  };
  // An order from OrderWithNoReward goes before one from OrderMinDelay. Either one ends the
  // search, even if its character has no view.
  std::optional<std::string> ready = orders.OrderWithNoReward();
  if (!ready) ready = orders.OrderMinDelay();
  if (ready) {
    guide(*ready, "tips.fog.complete.order");
    return;
  }
  if (std::optional<std::string> canMake = orders.OrderCanMake()) {
    // The red point is raised only if the character was really shown.
    if (guide(*canMake, "tips.fog.start.new.order")) GameEvent::ORDER_REDPOINT.Broadcast();
    return;
  }
  const std::vector<std::string> all = orders.OrderCharacters();
  // An empty list must stop here, since the range below would run from 0 to -1.
  if (all.empty()) return;
  guide(all[RandomUtils::Range(0, static_cast<int>(all.size()) - 1)], "tips.fog.start.new.order");
}

// Season sprites go first and pieces on the board are the fallback. Sprites are addressed by their
// place in the list, so skipped ones still count: if the first does not exist, the second is shown
// as 1.
void UIMap::GoToSun() {
  Season& season = ports::Use<Season>();
  const std::vector<Season::Sprite> sprites = season.Sprites();
  for (size_t i = 0; i < sprites.size(); ++i) {
    if (!sprites[i].exists) continue;
    season.ShowSpriteArrow(static_cast<int>(i), kArrowSeconds);
    if (UIGame* game = BoardScene::Get().game.get()) game->CameraMoveToPos(sprites[i].position);
    return;
  }
  for (int i = 0; i < tileCount(); ++i) {
    // Only cleared tiles count for the pieces, and the first one found gets the arrow; no camera
    // move is asked for here.
    if (!Cleared(GetGrassByIndex(i))) continue;
    BoardPiece* piece = GetPieceAt(i);
    const MergeObject* m = BoardPiece::DataOf(piece);
    if (!m || m->type != K::SN) continue;
    piece->ForceShowArrowDelay(kArrowSeconds);
    return;
  }
}

// ---- From an object id --------------------------------------------------------------------------------------

void PieceManager::CameraQuickGo(std::string_view obid) {
  UIMap* map = BoardScene::Get().map.get();
  if (!map) return;
  using B = Define::BuildingType;
  // An id that does not fit its pattern gives no parts, and the case then does nothing.
  auto split = [&](const char* pattern) { return board::SplitPieceKey(obid, pattern); };
  using board::PartEnum;
  using board::PartInt;
  // Each case builds a temporary model from the id's parts, only to carry type and sub-type to the
  // search. A level read from the id does not narrow the result: the highest one on the board is
  // still shown.
  switch (GetPieceTypeByKey(obid)) {
    case K::BUILDING:
      if (auto p = split(board::PATTERN_BUILDING); !p.empty())
        map->GoToBuilding(Building(PartEnum(p, 0, B::A), PartInt(p, 1, 0)));
      break;
    case K::CHARACTER:
      if (auto p = split(board::PATTERN_NPC); !p.empty())
        map->GoToCharacter(Character(PartEnum(p, 0, Define::Character::UNKNOW)));
      break;
    case K::DECORATION:
      // Characters and decorations share one pattern; the character reads only the first part.
      if (auto p = split(board::PATTERN_NPC); !p.empty())
        map->GoToDecoration(Decoration(PartEnum(p, 0, Define::Character::UNKNOW), PartInt(p, 1, 0)));
      break;
    case K::PLANT:
      if (auto p = split(board::PATTERN_PLANT); !p.empty())
        map->GoToPlant(Plant(PartEnum(p, 0, Define::PlantType::A), PartInt(p, 1, 0)));
      break;
    case K::CURRENCY:
      if (auto p = split(board::PATTERN_CURRENCY); !p.empty())
        map->GoToCurrency(Currency(board::CurrencyOfWord(p[0]), PartInt(p, 1, 0)));
      break;
    case K::OBSTACLE:
      // The parts stand the other way round here: the number comes first and the letter second, as
      // for resources and unlike buildings or plants.
      if (auto p = split(board::PATTERN_OBSTACLE); !p.empty())
        map->GoToObstacle(Obstacle(PartEnum(p, 1, B::A), PartInt(p, 0, 0), false));
      break;
    case K::CHEST:
      if (auto p = split(board::PATTERN_CHEST); !p.empty())
        map->GoToChest(Chest(p.size() > 0 ? p[0] : "", p.size() > 1 ? p[1] : "", PartInt(p, 2, 1),
                             PartEnum(p, 3, B::A), ""));
      break;
    case K::FOOD:
      map->GoToFood(Food(obid));
      break;
    case K::CASTLE:
      if (auto p = split(board::PATTERN_CASTLE); !p.empty()) map->GoToCastle(Castle(PartEnum(p, 0, B::A), false));
      break;
    case K::MINE:
      if (auto p = split(board::PATTERN_MINE); !p.empty()) map->GoToMine(Mine(PartEnum(p, 0, B::A), PartInt(p, 1, 1)));
      break;
    case K::RESOURCE:
      if (auto p = split(board::PATTERN_RESOURCE); !p.empty())
        map->GoToRes(Res(PartEnum(p, 1, B::A), PartInt(p, 0, 0), true));
      break;
    case K::SK:
      if (auto p = split(board::PATTERN_SK); !p.empty()) map->GoToSK(SKPack(PartInt(p, 0, 1)));
      break;
    case K::BOOST_CR:
      // The fallback number does not matter to the result, because GoToBoostCR ignores its
      // argument; the same holds for the case below.
      if (auto p = split(board::PATTERN_BOOST_CR); !p.empty()) map->GoToBoostCR(BoostCR(PartInt(p, 0, 4)));
      break;
    case K::BOOST_WR:
      if (auto p = split(board::PATTERN_BOOST_WR); !p.empty()) map->GoToBoostWR(BoostWR(PartInt(p, 0, 5)));
      break;
    // No parts are read: GoToSun takes no model and searches by its own order.
    case K::SN:
      map->GoToSun();
      break;
    default:
      break;
  }
}

void PieceManager::MatchCameraQuickGo() {
  // Does nothing while no board is loaded.
  if (UIMap* map = BoardScene::Get().map.get()) map->GoToMatch();
}
