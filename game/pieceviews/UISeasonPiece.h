#pragma once
// A season special on the main board: built once by a worker like a building (UIBuilding), but it belongs to a
// season. While a season runs its finished build and its merges give season tokens, its unbuilt state wears the
// season sun, and an active special of another season can be sold through the season's trade tip.
#include "game/pieceviews/UIBuilding.h"

class UISpecial : public UIBuilding {
 public:
  static constexpr const char* kSunKey = "effects_season_sun";
  static constexpr const char* kSoldEffectKey = "effects_buildEradicate_2";
  static constexpr const char* kStoryQuest = "305_CreatePiece_SN_A";
  static constexpr float kTradeTipRaise = 170;
  static constexpr float kSeasonTokenRaise = 50;

  bool uiTradeTipsLogic = false;  // the season's trade tip stands open

  static UISpecial* Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position);

  void CreateCrowTokenSprite();
  void ShowStarEffect() override;
  void HideStarEffect() override;
  void CreateTokenSprite() override;
  void AfterWithJumpTo() override;
  void MergeOperation() override;
  void ActualUnlockPiece() override;
  void BeginDrag() override;
  void CloseOperation() override;
  void EndDrag() override;
  void ShowArrowDelay(float) override {}
  void Destory() override;

 protected:
  const char* RedWorkerChangeType() const override { return "special"; }
  bool ActiveAtOnce(CreatePieceSource source) const override;
  void AnnounceActive() override {}
  void HandOverEndedBuild() override;
  void OnActiveTap() override;
  void GiveFinishTokens() override;
  const char* StarEffectKey() const override { return kSunKey; }

 private:
  void CloseTradeTip();
  void Sold();
};
