#pragma once
// The tutorial's mask over the board: a dark cover (guideBkg, a soft-holed cover) with twelve holes over board
// cells that open and close step by step (the plan of GuideMaskPlan.h), a second mask with one picture hole, and
// the guide arrow of step 3 over the first character. It stands on the board's world canvas, sorted above the
// pieces (order 300) and below the step's lights (305), lifted pieces (310), the hand's ghost piece (315) and
// the hand (320), so what a step points at shows through whatever the holes are.
//
//   GuideMaskControl* mask = GuideMaskControl::Create(boardCanvas);   // "Prefabs/UI/GuideMask"
//   mask->InitGuide();
//   mask->SwtichMask(step);
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/panels/UIBase.h"

namespace engine {
class MaskHole;
class HoleMask;
class Sprite;
}  // namespace engine

// One hole: soft masks that cut it while enabled and the images that outline it, one per mask, in order. Each
// item stands over one origin cell of the board (`cells`, item by item), placed when the mask is set up.
class GuideHole : public engine::Cloneable<GuideHole, engine::MonoBehaviour> {
 public:
  // One cell, or the block between two corner cells.
  struct Cell {
    int x = 0, y = 0;
    int x2 = 0, y2 = 0;  // equal to x, y for one cell
  };
  std::vector<Cell> cells;

  static constexpr float kFadeSeconds = 0.56f;

  void Init();
  void FadeIn(bool playAni, float delayTime = 0);
  void FadeOut(bool playAni, float delayTime = 0);
  void FadeOutItem(int index);
  bool IsOn() const;

  std::vector<engine::Ref<engine::MaskHole>> softMasks;
  std::vector<engine::Ref<engine::Image>> images;
  float time = kFadeSeconds;
  engine::Color alpha{1, 1, 1, 0};
  engine::Color white{1, 1, 1, 1};  // the images' look while on

 protected:
  void Awake() override;
};

class GuideMaskControl : public UIBase {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/GuideMask";
  static constexpr float kArrowDelay = 0.6f;
  static constexpr engine::Vector3 kArrowOffset{-5, 120, 0};
  // The wildcard's cell and the hole items that point at it.
  static constexpr int kBoostX = 20, kBoostY = 11;

  static constexpr int kCoverOrder = 300, kLightOrder = 305, kLiftedOrder = 310, kGhostOrder = 315, kHandOrder = 320;
  static constexpr float kHoleSize = 150;

  static GuideMaskControl* Create(engine::Transform* boardCanvas);
  // Every hole item over its cell (cells the board lacks keep the item where it is).
  void PlaceHoles();

  void InitGuide();
  void SwtichMask(int _index);
  void MaskFadeIn(int _index, bool playAni);
  void MaskFade(int _index, bool playAni);
  void RestarGuide();
  void ShowBoostCRPosition();
  void FinishGuide();
  void ShowTravelGuide();
  void CloseGuideMask();
  void creGameMask(engine::Sprite* _sprite, engine::Vector3 pos);
  void closeGameMask();
  bool InFront() const { return inFront_; }

  std::vector<engine::Ref<GuideHole>> guideHoles;
  engine::Ref<engine::GameObject> guideBkg;
  engine::Ref<engine::GameObject> NewGuideTra;
  engine::Ref<engine::GameObject> OtherGuideTra;
  engine::Ref<engine::Image> HoleImage;
  int timer = -1;

 protected:
  void Awake() override;

 private:
  GuideHole* Hole(int index) const;
  void ShowArrowOverCharacter();
  bool inFront_ = false;
};
