/*
 * Builds the view of one ground cell, places it on the board and switches its look. Create fills
 * the fields from the tile and then calls UpdateView, which sets the position, picks one of the
 * two ground images and applies the edge flag. SetPurple goes through SetGray, so the fog look and
 * the availability flag change together, and it passes the same look on to the piece on the tile.
 * The piece itself is not stored here: lookup and removal go to the board's map.
 */
#include "game/board/UIGrass.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/ui/UITweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/MapManager.h"
#include "game/board/BoardPiece.h"
#include "game/board/MapTile.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/board/UITileEffect.h"
#include "game/board/BoardParts.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/EffectPool.h"
#include "game/panels/SpritesManager.h"

namespace {
constexpr const char* kPurpleFog = "effects_mapplanefog2";

const char* GroundWord(int color) {
  switch (color) {
    case 2: return "sand";
    case 3: return "clay";
    case 4: return "foliage";
    default: return "grass";
  }
}

using board_parts::Part;
}  // namespace

UIGrass* UIGrass::Create(engine::Transform* parent, MapTile* tile) {
  auto original = engine::Resources::Load<engine::GameObjectTemplate>("Prefabs/UI/UIGrass");
  // The three failures share one log line. The test comes before Instantiate, so a failed call
  // leaves no object behind.
  if (!original || !tile || !tile->grass) {
    engine::Log::Error("No template at 'Prefabs/UI/UIGrass' for the tiles, or a cell without ground");
    return nullptr;
  }
  engine::GameObject* go = original->Instantiate(parent);
  go->transform()->SetLocalPosition({0, 0, 0});
  go->transform()->SetLocalScale({1, 1, 1});
  auto* g = go->AddComponent<UIGrass>();
  engine::Transform* root = go->transform();
  if (engine::Transform* c = root->Find("Content")) g->uiContent = engine::Ref<engine::GameObject>(c->gameObject());
  g->uiMain[0] = Part<engine::Image>(root, "Content/Main1");
  g->uiMain[1] = Part<engine::Image>(root, "Content/Main2");
  g->uiDebug = Part<engine::Text>(root, "Content/Debug");
  g->uiOriginDebug = Part<engine::Text>(root, "Content/OriginDebug");
  g->uiGrassIndex = Part<engine::Text>(root, "Content/GrassIndex");
  // SetGray looks for this component on the shown image, so both images get one; a component the
  // template already carries is kept.
  for (auto& image : g->uiMain)
    if (image && !image->gameObject()->GetComponent<UITileEffect>()) image->gameObject()->AddComponent<UITileEffect>();
  g->data = tile->grass;
  g->tile = tile;
  g->x = tile->x;
  g->y = tile->y;
  g->originx = g->x + 1;
  // The inverse of MapManager::GetTileByXY's origin cells, which the area and tutorial tables are written in.
  MapManager* map = MapManager::Instance();
  // With col at 10, the cell x=2, y=3 becomes origin 3:7.
  g->originy = (map ? map->col : 0) - g->y;
  if (g->uiDebug) g->uiDebug->SetText(engine::Format("{0}:{1}", g->x, g->y));
  if (g->uiOriginDebug) g->uiOriginDebug->SetText(engine::Format("{0}:{1}", g->originx, g->originy));
  // Cells that share a side differ in parity: x=3, y=4 gives 1, the second image, and x=3, y=5
  // gives 0, the first. The coordinates must not be negative, since the result is used as an array
  // index.
  g->mainIndex = ((g->x % 2) + (g->y % 2)) % 2;
  g->color = tile->grass->color;
  g->UpdateView();
  return g;
}

std::string UIGrass::EdgeSpriteName(int color, EdgeType type, int index) {
  // BORDER has four sides and the other types allow eight indices, which keeps the reads below
  // inside their arrays. Color 3 with BORDER and index 1 gives "main_tile_clay_1_bar_right";
  // BORDER with index 4 gives an empty name.
  if (index < 0 || (type == EdgeType::BORDER ? index > 3 : index > 7)) return {};
  static constexpr const char* kSides[] = {"up", "right", "down", "left"};
  static constexpr const char* kCorners[] = {"right_up_lower",  "right_up_upper", "right_down_lower", "right_down_upper",
                                             "left_down_lower", "left_down_upper", "left_up_lower",   "left_up_upper"};
  const char* word = GroundWord(color);
  switch (type) {
    case EdgeType::MAIN: return engine::Format("main_tile_{0}_{1}", word, index);
    case EdgeType::BORDER: return engine::Format("main_tile_{0}_1_bar_{1}", word, kSides[index]);
    case EdgeType::INNER: return engine::Format("main_tile_{0}_1_in_{1}", word, kCorners[index]);
    case EdgeType::OUTER: return engine::Format("main_tile_{0}_1_out_{1}", word, kCorners[index]);
  }
  return {};
}

void UIGrass::SetEdgeColor(engine::Image* obj, int color, EdgeType type, int index) {
  if (!obj) return;
  const std::string name = EdgeSpriteName(color, type, index);
  if (name.empty()) return;
  SpritesManager* sprites = SpritesManager::Instance();
  obj->SetSprite(sprites ? sprites->GetSprite(SpritesManager::SPRITE_UI, name) : nullptr);
}

void UIGrass::UpdateView() {
  // Rows run downwards, hence the minus: the cell x=2, y=3 sits two tile sizes to the right and
  // three down.
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform()))
    rt->SetAnchoredPosition({x * Define::MAP_TILE_SIZE, -y * Define::MAP_TILE_SIZE});
  else
    transform()->SetLocalPosition({x * Define::MAP_TILE_SIZE, -y * Define::MAP_TILE_SIZE, 0});
  for (int i = 0; i < 2; ++i)
    if (uiMain[i]) uiMain[i]->gameObject()->SetActive(i == mainIndex);
  // The sprite numbers start at 1, so image 0 takes the name ending in 1 and image 1 the one
  // ending in 2.
  SetEdgeColor(uiMain[mainIndex].get(), color, EdgeType::MAIN, mainIndex + 1);
  UpdateByEdge();
}

void UIGrass::UpdateByEdge() {
  // Both ground images sit under the content object, so an edge of -1 hides the ground whatever
  // their own active flags say.
  if (uiContent && data) uiContent->SetActive(data->edge != -1);
}

void UIGrass::SetGray(bool gray) {
  engine::Image* main = uiMain[mainIndex].get();
  if (!main) return;
  if (auto* effect = main->gameObject()->GetComponent<UITileEffect>()) effect->SetGray(gray);
  SetAvailable(!gray);
  // The ground image is the tile's only ground: freed from gray it keeps showing, in its plain look.
  main->gameObject()->SetActive(true);
}

// May be called repeatedly with the same value: the held effect reference stops a second loop
// effect from starting, and emptying it on the way back lets a later call start a new one.
void UIGrass::SetPurple(bool isPurple) {
  SetGray(isPurple);
  BoardPiece* piece = GetPieceObject();
  if (piece) piece->SetPurple(isPurple);
  EffectPool* pool = EffectPool::Instance();
  if (isPurple) {
    if (!effectsMapplanefog && pool) {
      engine::GameObject* fx = pool->PlayLoopEffect(kPurpleFog, {}, transform());
      if (fx) fx->transform()->SetLocalPosition({0, 0, 0});
      effectsMapplanefog = engine::Ref<engine::GameObject>(fx);
    }
  } else if (effectsMapplanefog) {
    if (pool) pool->PushLoopEffect(kPurpleFog, effectsMapplanefog.get());
    effectsMapplanefog = {};
  }
}

void UIGrass::Highlight() {
  if (highlighting) return;
  highlighting = true;
  engine::Image* main = uiMain[mainIndex].get();
  if (!main) return;
  // The early return on a running flash protects this read: a second flash during the fade would
  // take the half-faded yellow as the colour to return to, and the tile would stay tinted.
  const engine::Color back = main->color();
  main->SetColor({1, 0.92f, 0.016f, 1});
  // The tile may be destroyed while the fade runs, so the callback checks a Ref instead of using
  // this.
  engine::Ref<UIGrass> self(this);
  engine::UITweens::Color(main, back, 1.0f).OnComplete([self] {
    if (self) self->highlighting = false;
  });
}

void UIGrass::ShowGrassIndex(int grassIndex) {
  if (uiGrassIndex) uiGrassIndex->SetText(std::to_string(grassIndex));
}

BoardPiece* UIGrass::GetPieceObject() const {
  UIMap* map = BoardScene::Get().map.get();
  return map ? map->GetPieceByGrass(this) : nullptr;
}

void UIGrass::RemovePiece(bool destroy, float /*delay*/) {
  // The map does the unlinking; without a map only the reservation flag is cleared. The delay has
  // no effect.
  if (UIMap* map = BoardScene::Get().map.get())
    map->RemovePiece(*this, destroy);
  else
    SetLocked(false);
}

std::string UIGrass::ToString() const {
  const std::string text = engine::Format("x={0}, y={1}", x, y);
  engine::Log::Info(text);
  return text;
}
