#pragma once
// A coin, mana or diamond pile on the board. A tap collects what its piece row yields, at once or through the
// collect panel over the pile (mana, and coins and diamonds above level 1, once the tutorial is over). Piles
// glow from level 6 (coins) or 5 (mana, diamonds); mana piles point an arrow at themselves during the tutorial.
#include "engine/core/Math.h"
#include "game/pieceviews/UIPiece.h"

class UICollectPopupLogic;

class UICurrency : public UIPiece {
 public:
  static constexpr const char* kHarvestGlowKey = "effects_harvestglow";

  engine::Ref<engine::GameObject> lightEffect;
  engine::Ref<UICollectPopupLogic> uiCollectPopupLogic;

  static UICurrency* Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position) {
    return CreateKind<UICurrency>(parent, data, position, kTemplateKey, false);
  }
  // The level from which a pile of `currency` glows; 0: never.
  static int GlowLevel(Define::Currency currency);
  // Grants what the row of `obid` yields (flights from `uiStart`, the harvest glow at `glowLocal`), then
  // removes the pile. False, logged, when the id has no row: the pile stays.
  bool Collect(engine::Vector3 uiStart, engine::Vector3 glowLocal);

  Define::Currency currency() const;
  void ShowArrow(float delay);
  void ShowBaseDelay(float delay) { UIPiece::ShowArrowDelay(delay); }

  void Init() override;
  void FogUnLock(bool actualUnlock, bool isFly) override;
  void SetPurple(bool isPurple) override;
  void AfterWithJumpTo() override { ShowArrowDelay(-1); }
  void OpenUI() override;
  void BeginDrag() override;
  void CloseOperation() override { ClosePopup(); }
  void ShowArrowDelay(float delay) override;
  // The board's arrow for the kind: the currency's own, which may glide the camera there.
  void ShowKindArrow(float delay) override { ShowArrow(delay); }
  void OnViewDisabled() override;

 private:
  void CheckGlow();
  void RemoveGlow();
  void ClosePopup();
  void ArrowRule(float delay, bool anyAreaInTutorial);
};
