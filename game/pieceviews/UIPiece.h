#pragma once
// The view of one piece on the main board and the base of every kind's view. The board makes it from the piece
// pool (the template carries the parts, creation adds the view component), places it on its cell and calls
// Init; the pool strips the component when the object comes back, so no view state outlives its piece.
//
//   UIPiece* view = UIPiece::Create(layer, model, pos);   // "piece_created" goes out
//   view->SetPosition(pos);  view->Init();
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/board/BoardPiece.h"
#include "game/foundation/Define.h"

class MergeObject;
class UIPieceBase;
class BMove;
class UILootTips;
class UIGrass;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The cell under a view, as the view reads it.
struct PieceCell {
  int fogStatus = 0;         // 0 clear; 1 fogged, its pieces show through grey
  bool isAvailable = true;   // false while the cell is purple
  engine::Vector3 position;  // world position of the cell
};

using Callback = std::function<void()>;

// The run's next view id: the first view of a run gets 0, and ids are never reused within it.
struct PieceViewIds final : engine::Module {
  int32_t uuid = 0;
};

class UIPiece : public BoardPiece {
 public:
  static constexpr engine::Color GRAY_COLOR{0.57f, 0.57f, 0.57f, 0.57f};
  static constexpr engine::Color WHITE_COLOR{1, 1, 1, 1};
  static constexpr engine::Color PLACABLE_BOTTOM_COLOR_DEFAULT{1, 1, 0, 1};
  static constexpr engine::Color UNPLACABLE_BUILDING_COLOR{1, 0.56f, 0.56f, 1};
  static constexpr engine::Color UNPLACABLE_HINT_COLOR{1, 0.20392157f, 0.28627452f, 1};
  static constexpr const char* kTemplateKey = "UIPiece";
  static constexpr const char* kArrowKey = "effects_UI_Arrowtip";
  static constexpr const char* kTrailKey = "effects_building_undertrail";
  static constexpr const char* kLandingGlowKey = "effects_building_underglow";
  static constexpr const char* kWorkerKey = "char_worker1";
  static constexpr const char* kMaxLevelGlowKey = "eff_buidinghighest_glow";

  int32_t pid = 0;
  std::string obid;
  engine::Ref<UIPieceBase> uiPieceBase;
  Define::PieceType dataType = Define::PieceType::UNKNOW;
  engine::Ref<BMove> bMover;
  engine::Ref<UILootTips> uiLootTips;
  int32_t hintShowing = 0;  // 0 hidden, 1 placeable, 2 not placeable
  bool mergeReady = false;
  engine::Tween mergeTween;
  engine::Vector3 imageDefaultPos;
  engine::Ref<engine::GameObject> arrow;
  engine::Ref<engine::GameObject> charWorker;
  bool isJump = false;
  engine::Vector3 originalPos;
  bool isAnimationPlaying = false;
  bool isActualUnlockPiece = false;
  engine::Ref<engine::GameObject> uiTrail;
  engine::Ref<engine::GameObject> maxHightEffect;
  int32_t arrowTimer = -1;
  bool isShowArrow = false;
  // The tile the board made the view on; read for the cell under the view until the board answers that itself.
  engine::Ref<UIGrass> homeGrass;

  // A pooled template object under the board's piece layer at local `position` with view T on it, bound to
  // `data`; `updateView` false leaves the sprite to the kind's Init. "piece_created" goes out unless `announce`
  // is false. The `parent` argument is the pool's parent already, as callers pass it.
  template <class T>
  static T* CreateKind(engine::Transform* parent, MergeObject* data, engine::Vector3 position,
                       const char* templateKey, bool updateView = true, bool announce = true) {
    engine::GameObject* go = TakeTemplate(parent, position, templateKey);
    T* view = go->AddComponent<T>();
    view->Bind(data, updateView, announce);
    return view;
  }
  static UIPiece* Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position);

  UIPiece();
  ~UIPiece() override;

  // --- non-virtual operations ----------------------------------------------------------------------------
  std::optional<PieceCell> AttachGrass() const;
  // The tile the board holds the view on; a view the board has not linked (yet) reads the tile it was made on.
  UIGrass* Tile() const;
  // The view's cell is clear of fog and available (not purple); false for a view on no cell.
  bool OnOpenLand() const;
  // Writes the model into the saved board under the view's tile, for a view the board holds.
  void Save();
  bool IsBigSize() const;
  bool IsPlaceable() const;
  bool IsPieceInCollection() const override;
  engine::GameObject* OpenLongTouchPanel() override;
  void FlyToCollection();
  void SetPosition(engine::Vector3 p);
  void SetPositionToFlyer(engine::Vector3 p);
  void MoveTo(engine::Vector3 to, Callback cb = nullptr) override;
  // From the start cell's world position to the end cell's.
  void JumpTo(engine::Vector3 startCell, engine::Vector3 endCell, Callback cb = nullptr) override;
  void OnPieceFlyToGrass();
  void ReadyForMerge(engine::Vector3 target) override;
  void ShowUnplacable() override;
  void ShowEffects() override;
  void HideEffects() override;
  void MergeAlphaEffect() override;
  // Culling, also run by FixedUpdate: the image hides off screen and comes back (with ShowIdle) on screen.
  void Cull();

  // --- hooks, in their fixed order ----------------------------------------------------------------------
  void Init() override;
  void FogCreate() override {}
  virtual void ShowIdle() {}
  void FogUnLock(bool actualUnlock, bool isFly) override;
  void MergeOperation() override;
  virtual void CreateTokenSprite() {}
  virtual void UpdateView();
  void OpenLootsTips() override;
  virtual void CloseLootsTips();
  virtual void CheckAndShowBase() {}
  virtual void SetGray(bool isGray);
  void SetPurple(bool isPurple) override;
  virtual void ActualUnlockPiece();
  void StopHintAnimation() override;
  void Highlight() override;
  void StopHighlight() override;
  void StopMergeEffect() override;
  void ShowPlacable() override;
  virtual void CheckLoot() {}
  virtual void NewAnimate(bool isFly, Callback cb);
  virtual void ClickAnimate();
  virtual void LooksClickAnimate();
  virtual void RemoveClickAnimate();
  virtual void FastRemoveClickAnimate();
  void ClearAnimate(Callback onComplete) override;
  virtual void EmptyAnimate();
  virtual void ShowWorker(engine::Vector3 startPos, engine::Transform* parent = nullptr);
  virtual void HideWorker();
  virtual void AfterWithJumpTo() {}
  void OpenUI() override;
  virtual void Destory() {}
  void EndDrag() override {}
  void BeginDrag() override {}
  void OpenOperation() override {}
  void CloseOperation() override { HideArrowDelay(); }
  virtual void ShowMaxHightEffect();
  virtual void HideMaxHightEffect();
  void ForceShowArrowDelay(float delay) override;
  virtual void ShowArrowDelay(float delay);
  void HideArrowDelay() override;
  virtual void OnViewDisabled();

  // --- what the board asks beyond the steps above ---------------------------------------------------------
  void ShowKindArrow(float delay) override { ShowArrowDelay(delay); }
  bool ShowBaseArrow(Define::PieceType viewKind, float delay) override;
  bool ShowsLootTips() const override;
  void HideMerged() override { gameObject()->SetActive(false); }
  void FlyInFrom(engine::Vector3 from) override;
  // Shown a moment later through the board's routine, unless the player picks a piece meanwhile.
  void ShowBuildHint() override;

  void FixedUpdate() override { Cull(); }
  void OnDisable() override { OnViewDisabled(); }

  // The last animator state this view asked for (empty before any), for the board's and the tests' checks.
  const std::string& lastAnimation() const { return lastAnimation_; }

 protected:
  void PlayState(const char* state, Callback cb = nullptr);
  engine::Transform* ImageParent() const;

 private:
  static engine::GameObject* TakeTemplate(engine::Transform* parent, engine::Vector3 position, const char* key);
  void Bind(MergeObject* model, bool updateView, bool announce);
  void ShowArrow(float delay, bool moveCamera);
  void ShowHint(int32_t state, engine::Color hintColor, engine::Color imageColor);
  void SetGrayMaterial(engine::GameObject* part, bool on);

  std::string lastAnimation_;
  bool disabling_ = false;
};
