#pragma once
// The chest contents panel (module 30, on the Popup layer): the chest's sprite, a list of what a chest of that
// kind can hold, and an open button. Every way out closes with the panel's animation; the open action runs
// 0.28 s after the close starts, and only when the open button closed it.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIChestsLogic, {Chest(*model), Callback([view] { ... })});
#include <functional>
#include <string>
#include <vector>

#include "game/board/MergeObject.h"
#include "game/pieceviews/panels/UIChests.h"

struct ChestObject;

class UIChestsLogic : public UIChests {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIChests";
  static constexpr float kOpenDelay = 0.28f;

  // A copy of the chest's model: the panel only reads its id and kind, and may outlive the piece.
  Chest data;
  std::function<void()> cb;
  bool isOpened = false;

  static UIChestsLogic* Create(Chest chest, std::function<void()> cb);

  std::vector<std::string> CalCanObjects() const { return CalCanObjects(data); }
  // What a chest of this kind can hold, in preview order, duplicates kept: produce and resources of the
  // player's level, the next character still to be found in its three levels, then the row's weighted pieces.
  // Empty for a chest without a row.
  static std::vector<std::string> CalCanObjects(const Chest& chest);
  // The part a chest and a starter pack share: produce, resources and the next character, as the row allows.
  static std::vector<std::string> RowCandidates(const ChestObject& row);
  // Beside each of CalCanObjects and RowCandidates, how many of it the cell says the chest gives ("x6",
  // "x0-7" for a kind that shares its group with others).
  static std::vector<std::string> CalAmounts(const Chest& chest);
  static std::vector<std::string> RowAmounts(const ChestObject& row);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
};
