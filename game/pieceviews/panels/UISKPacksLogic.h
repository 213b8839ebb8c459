#pragma once
// The starter pack's preview panel (module 31, on the Popup layer): the pack's sprite, what a pack can hold and
// an open button that opens the pack at once and closes the panel; "Mask" and "CloseBtn" only close.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UISKPacksLogic, {SKPack(*model), std::function<void()>(open)});
#include <functional>
#include <string>
#include <vector>

#include "game/board/MergeObject.h"
#include "game/pieceviews/panels/UIChests.h"

// The chest panel's six controls, in the same order and roles.
class UISKPacks : public UIChests {};

class UISKPacksLogic : public UISKPacks {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UISKPacks";

  // A copy of the pack's model: the panel only reads its id, and may outlive the piece.
  SKPack data{1};
  std::function<void()> cb;

  static UISKPacksLogic* Create(SKPack pack, std::function<void()> cb);

  // Produce and resources of the player's level and the next character still to be found in its three levels;
  // empty for a pack without a row.
  static std::vector<std::string> CalCanObjects(const SKPack& pack);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
};
