#pragma once
// The view of one ground cell of the main island: its ground image (a checkerboard of two), its reservation and
// availability flags, the purple-fog look of a tile not yet usable, the flash while a 2x2 piece may land on it,
// and the link to the piece that stands on it (kept in the board's piece map, by the tile's grass index).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
struct Grass;
struct MapTile;
class UIFog;
class BoardPiece;

class UIGrass : public engine::Cloneable<UIGrass, engine::MonoBehaviour> {
 public:
  enum class EdgeType { MAIN = 0, BORDER = 1, INNER = 2, OUTER = 3 };

  // Builds the view of one cell under `parent` from "Prefabs/UI/UIGrass" (never pooled); null when the
  // template does not load (logged).
  static UIGrass* Create(engine::Transform* parent, MapTile* tile);
  // The ground sprite name for a kind, edge type and index ("" when the index is out of range for the type).
  static std::string EdgeSpriteName(int color, EdgeType type, int index);
  // Gives the image that sprite of "sprite_ui" (none when the name has none; unchanged when out of range).
  static void SetEdgeColor(engine::Image* obj, int color, EdgeType type, int index);

  void UpdateView();
  void UpdateByEdge();
  void SetData(std::shared_ptr<Grass> grass) { data = std::move(grass); }
  void SetGray(bool gray);
  void SetPurple(bool isPurple);
  void Highlight();
  void ShowGrassIndex(int grassIndex);
  // The piece standing on this tile, or null (a tile outside the board's list counts as empty).
  BoardPiece* GetPieceObject() const;
  // Unlinks the tile's piece; with `destroy` also pools its view, deletes its saved record and announces it.
  void RemovePiece(bool destroy, float delay = 0);
  std::string ToString() const;

  bool Locked() const { return locked_; }
  void SetLocked(bool v) { locked_ = v; }
  bool IsAvailable() const { return available_; }
  void SetAvailable(bool v) { available_ = v; }

  std::shared_ptr<Grass> data;
  MapTile* tile = nullptr;
  UIFog* fog = nullptr;
  engine::Ref<engine::GameObject> uiContent;
  engine::Ref<engine::Image> uiMain[2];
  engine::Ref<engine::Text> uiDebug, uiOriginDebug, uiGrassIndex;
  engine::Ref<engine::GameObject> effectsMapplanefog;
  int mainIndex = 0;
  bool highlighting = false;
  int color = 0;
  int x = 0, y = 0;
  int originx = 0, originy = 0;

 private:
  bool locked_ = false;
  bool available_ = true;
};
