#pragma once
// The fields every piece record shares, on the main board and on the event islands.
#include <cstdint>
#include <string>

// Why a piece was made; saved with the piece, so never renumber.
enum class CreatePieceSource : int32_t {
  Normal = 0,
  UnlockFog = 1,
  Merge = 2,
  CutObstacle = 3,
  RemoveObstacle = 4,
  CutRes = 5,
  RemoveRes = 6,
  OpenChest = 7,
  OpenShip = 8,
  FireFly = 9,
  Character = 10,
  LoadData = 11,
};

class BaseObject {
 public:
  virtual ~BaseObject() = default;

  bool isDragable = true;
  int32_t size = 1;  // 1, or 4 for a piece of two by two tiles
  bool isActive = true;
  bool hasAnimation = false;
  std::string obid;
  int32_t objectIndex = 0;  // the piece's key in the board save
};
