#pragma once
// A chest on the main board. Its contents are rolled once, when its first view is made, and kept in the model's
// loot; a tap opens the contents panel, whose open button drops the loot on the free tiles around the chest.
// The chest goes once everything has fitted; what did not fit stays inside for the next opening. While the
// chest rush runs, a crown marks chests on open land.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/board/PieceConfigs.h"
#include "game/pieceviews/UIPiece.h"

class Chest;

class UIChest : public UIPiece {
 public:
  static constexpr const char* kCrownKey = "effects_crown";
  static constexpr const char* kOpenEffectKey = "effects_chestopen";
  static constexpr float kDropDelay = 0.3f;
  static constexpr float kRemoveDelay = 0.4f;

  engine::Ref<engine::GameObject> effectsMergeContestCrown;

  // Rolls the contents of a chest that holds none and saves them; counts the view in the board's chest count.
  static UIChest* Create(engine::Transform* parent, Chest* chest, engine::Vector3 position);
  // The roll as the chest keeps it: each id with the number of times it was drawn, in first-drawn order.
  static LootTable CountLoot(const std::vector<std::string>& rolled);
  // The analytics kind of a chest: "npc", "season", "plant", "ruby", "build", or "" for an unnamed free chest.
  static std::string GetChestType(const Chest& chest);

  Chest* chest() const;
  std::string GetChestType() const;
  // Drops the contents; the panel's open action.
  void OpenChest();
  void ShowStarEffect();
  void HideStarEffect();
  void ShowBaseDelay(float seconds) { UIPiece::ShowArrowDelay(seconds); }

  void Init() override;
  void ShowIdle() override { EmptyAnimate(); }
  void MergeOperation() override;
  void CreateTokenSprite() override;
  void SetGray(bool isGray) override;
  void SetPurple(bool isPurple) override;
  void ActualUnlockPiece() override;
  void AfterWithJumpTo() override { ShowArrowDelay(-1); }
  void OpenUI() override;
  void Destory() override { HideStarEffect(); }
  void BeginDrag() override { HideArrowDelay(); }
  void ShowMaxHightEffect() override;
  void ShowArrowDelay(float seconds) override;
  void OnViewDisabled() override;

 private:
  // As the piece's, but a chest on no cell counts as on open land.
  bool OnOpenLand() const;
  void RemoveOpened();
};
