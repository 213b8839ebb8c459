#pragma once
// The quest detail panel (module 27): one main quest in full (icon, progress, title, the piece chain it asks for
// or its description, the rewards) and Find, which closes the panel and takes the player to where the quest can
// be advanced. The main screen's task list opens it with the quest id.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UITaskMainInfoLogic, {std::string("12_Match")});
#include <string>
#include <string_view>

#include "game/foundation/Define.h"
#include "game/quests/DataQuest.h"
#include "game/quests/panels/QuestPanelParts.h"
#include "game/quests/panels/UITaskMainInfo.h"

class UITaskMainInfoLogic : public UITaskMainInfo {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UITaskMainInfo";
  static constexpr const char* kOpenChestQuest = "21_OpenChest";
  static constexpr float kChainItemWidth = 155;

  using FindAction = quest_panels::FindAction;
  static FindAction FindActionOf(Define::QuestSubType subType, std::string_view questId, bool orderShown);

  QuestData questData;
  std::string endIn;

  // On the Popup layer.
  static UITaskMainInfoLogic* Create(std::string questId);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  void ShowArrow();

 private:
  void ShowChain(const std::vector<std::string>& chain);
  void Find();
};
