#pragma once
// One cell of the main island and its ground. The grid is built once per run by MapManager and never changes;
// only a ground's area id and fog status move later (fog build and fog clearing).
#include <cstdint>
#include <memory>
#include <string>

// Ground of one cell.
struct Grass {
  int32_t landId = 0;
  std::string areaId;  // the fog or mist area over the cell; empty outside every area
  int32_t edge = 0;    // missing neighbours: 1 above, 2 right, 4 below, 8 left
  int32_t x = 0;       // column within its land (no offset)
  int32_t y = 0;       // row within its land (no offset)
  int32_t color = 0;   // ground kind 1..4 (Define::GrassType)

  // 0 clear, 1 unlocked but still fogged, 2 locked.
  int32_t fogStatus() const { return fogStatus_; }
  void SetFog(int32_t st) { fogStatus_ = st; }

 private:
  int32_t fogStatus_ = 0;
};

// A board cell: board coordinates (land cell plus the land's offset; y grows downwards on screen) and its
// ground, or none for water.
struct MapTile {
  std::shared_ptr<Grass> grass;
  int32_t x = 0;
  int32_t y = 0;

  bool HasGround() const { return grass != nullptr; }
};
