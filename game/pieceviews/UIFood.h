#pragma once
// A dish on the main board: what a character drops when its cooked order is collected. It carries the order's
// rewards as its loot, copied once when its first view is made; a tap drops them on the free tiles nearest the
// dish, and the dish goes once everything has fitted (what did not fit stays for the next tap). While the order
// rush runs, a dish a character made wears a crown and releases a rush token when it goes.
#include "engine/core/Object.h"
#include "game/pieceviews/UIPiece.h"

class UIFood : public UIPiece {
 public:
  static constexpr const char* kCrownKey = "effects_crown";
  static constexpr float kDropDelay = 0.13f;
  static constexpr float kHarvestDelay = 1.3f;
  static constexpr float kJumpArrowSeconds = 5;

  engine::Ref<engine::GameObject> effectsMergeContestCrown;

  static UIFood* Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position);

  void ShowHarvest();
  // The rush's crown: only on open land, for a dish a character made, while the order rush runs.
  void ShowStarEffect();
  void HideStarEffect();

  void Init() override;
  void ShowIdle() override;
  void FogUnLock(bool actualUnlock, bool isFly) override;
  void CreateTokenSprite() override;
  void SetGray(bool isGray) override;
  void AfterWithJumpTo() override { ShowArrowDelay(kJumpArrowSeconds); }
  void OpenUI() override;
  void ShowArrowDelay(float delay) override;
  void OnViewDisabled() override;

 private:
  // As the piece's, but a dish on no cell counts as on open land.
  bool OnOpenLand() const;
  void HarvestLater();
};
