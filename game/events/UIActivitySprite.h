#pragma once
// A rush token over the main board: the crown effect on the board canvas where a chest, dish or building left its
// tokens, standing until the player taps it. A tap hands the sprite's piece, index and interface point to its
// owner once, then the sprite goes.
//
//   UIActivitySprite::Create(obid, index, {x, y, z}, [](auto&&...) { ... }, "effects_MergeContest_Crown");
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"

class UIActivitySprite : public engine::MonoBehaviour {
 public:
  using Collect = std::function<void(const std::string& obid, int spriteIndex, engine::Vector3 startPos)>;
  static constexpr const char* kName = "UIActivitySprite";
  static constexpr float kSide = 96;

  // Made under the board's game canvas at a board-canvas point; null (logged) without a board.
  static UIActivitySprite* Create(const std::string& obid, int spriteIndex, engine::Vector3 pos, Collect collect,
                                  const std::string& effect);

  const std::string& obid() const { return obid_; }
  int spriteIndex() const { return spriteIndex_; }
  void OnTap();

 private:
  std::string obid_;
  int spriteIndex_ = 0;
  Collect collect_;
  bool collected_ = false;
};
