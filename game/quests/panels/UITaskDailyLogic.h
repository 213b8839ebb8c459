#pragma once
// The daily tasks panel (module 3): today's daily tasks with their progress, Find to work on a running one, the
// claim of a finished one (after the "DailyTaskReward" interstitial), the clear-all reward once every other task
// is claimed, the strip of the cycle's day rewards and the time left until local midnight.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UITaskDailyLogic);
//
// Every count comes from the drawn set (its tasks other than the clear-all one), and a task shows the reward
// entry it pays.
#include <memory>
#include <string>
#include <string_view>

#include "game/foundation/Define.h"
#include "game/panels/SceneObjectPool.h"
#include "game/quests/panels/QuestPanelParts.h"
#include "game/quests/panels/UITaskDaily.h"

struct QuestDailyData;

class UITaskDailyLogic : public UITaskDaily {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UITaskDaily";
  static constexpr const char* kItemTemplate = "UITaskDailyItem";
  static constexpr const char* kPlacement = "DailyTaskReward";
  static constexpr float kItemStep = 0.13f;
  static constexpr float kDayStep = 0.15f;
  static constexpr float kItemPitch = 179;
  static inline const engine::Color maskColor{1, 1, 1, 0.29f};

  static quest_panels::FindAction FindActionOf(Define::QuestSubType subType);

  int delay = 0;  // seconds to the daily reset

  // On the Normal layer.
  static UITaskDailyLogic* Create();

  void OnStart() override;
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  void SyncSystemTime() override;

  void UpdateAllQuest();
  // Today's tasks other than the clear-all one.
  static int OrdinaryCount();
  static int ClaimedCount();
  // Seconds from `now` (network-clock seconds) to the next local midnight.
  static int SecondsToMidnight(int now);

 private:
  void ProcessItem(const QuestDailyData& record, engine::GameObject* item);
  void Claim(const std::string& questId);
  void Reward(const std::string& questId, engine::GameObject* item);
  void ProcessFind(const std::string& questId);
  void SnapTo(int index, engine::GameObject* target);
  void ShowTime();
  void WriteClearAllBadge();

  std::unique_ptr<SceneObjectPool> taskItemPool_;
  engine::Ref<engine::GameObject> clearAllItem_;
  bool claiming_ = false;
};
