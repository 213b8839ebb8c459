#pragma once
// The new-quest panel (module 63): a card for each of the first two quests that just came into play and Continue
// (armed after 1 s), which hands the quests to the main screen's task list, flies a task item from each card and
// ends the story flow that opened it. The backdrop acts as Continue, so the flow is never left open.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UITaskNewLogic, {newQuests, std::function<void()>(then)});
#include <functional>
#include <string>
#include <vector>

#include "game/quests/panels/UITaskNew.h"

class UITaskNewLogic : public UITaskNew {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UITaskNew";
  static constexpr const char* kOpenChestQuest = "21_OpenChest";
  static constexpr float kArmDelay = 1.0f;
  static constexpr float kLeaveDelay = 0.4f;
  static constexpr float kTipDelay = 1.8f;

  std::vector<std::string> newList;
  std::function<void()> cb;
  bool isClick = false;

  // On the Guide layer; sends the analytics event of each new quest.
  static UITaskNewLogic* Create(std::vector<std::string> newList, std::function<void()> cb = nullptr);

  void OnStart() override;
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  void RemoveFromScene(float time = kRemoveDelay) override;

 protected:
  bool RoutesCloseControls() const override { return false; }

 private:
  void Fill(engine::RectTransform* card, const std::string& questId);
  void Continue();
};
