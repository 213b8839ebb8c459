#pragma once
// A rush token over the main board: the crown effect on the board canvas where a chest, dish or building left its
// tokens, standing until the player taps it. A tap hands the sprite's piece, index and interface point to its
// owner once, then the sprite goes; a tap that ends a drag collects nothing. A drag moves the crown and writes its
// new place into the owner's record at once, so it stands there again after a restart.
//
//   UIActivitySprite::Create(obid, index, {x, y, z}, [](auto&&...) { ... }, "effects_MergeContest_Crown");
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventSystem.h"

class UIActivitySprite : public engine::MonoBehaviour,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
 public:
  using Collect = std::function<void(const std::string& obid, int spriteIndex, engine::Vector3 startPos)>;
  static constexpr const char* kName = "UIActivitySprite";
  static constexpr const char* kSeasonCrown = "effects_Season_Crown";
  static constexpr const char* kArrowKey = "effects_UI_Arrowtip";
  static constexpr const char* kCollectEffect = "effects_magicspirit2_explode";
  static constexpr float kSide = 96;

  // Made under the board's game canvas at a board-canvas point; null (logged) without a board.
  static UIActivitySprite* Create(const std::string& obid, int spriteIndex, engine::Vector3 pos, Collect collect,
                                  const std::string& effect);

  const std::string& obid() const { return obid_; }
  int spriteIndex() const { return spriteIndex_; }
  const std::string& effectPrefab() const { return effectPrefab_; }
  bool isMove() const { return isMove_; }
  bool isShowArrow() const { return isShowArrow_; }
  engine::GameObject* arrow() const { return arrow_.get(); }

  void OnTap();
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  // Nothing while an arrow shows; a delay above 0 hides it again after that many seconds, else it stays.
  void ShowArrow(float delay);
  void HideArrow();

 protected:
  void OnDestroy() override;

 private:
  // Writes the crown's place into the record of its own event.
  void SavePosition() const;

  std::string obid_;
  int spriteIndex_ = 0;
  Collect collect_;
  std::string effectPrefab_;
  engine::Ref<engine::GameObject> crown_;
  bool collected_ = false;
  bool isMove_ = false;
  engine::Ref<engine::GameObject> arrow_;
  bool isShowArrow_ = false;
  int arrowTimer_ = -1;
};
