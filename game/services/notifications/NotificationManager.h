#pragma once
// Which kinds of reminder the player may get, and when each is due. The switches are the "NotificationControl"
// table, replaced whole by a non-empty remote "notification_config"; a kind without a row is off. Each delay
// operation answers the seconds from now to the moment worth announcing, 0 (or less) when nothing is due, and 0
// for all of them until the game is entered and the tutorial is over. Times are whole seconds of the game clock,
// local times in the device's zone.
//
//   if (NotificationManager::Instance()->IsActivate("BuildingComplete")) { ... }
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/Singleton.h"

struct NotificationControlObject {
  std::string Uid;
  int Activate = 0;  // 1 on, anything else off
  JSON_RECORD(NotificationControlObject, Uid, Activate)
};

class NotificationManager : public Singleton<NotificationManager> {
 public:
  std::vector<NotificationControlObject> notificationControlObjects;

  // Loading step 1: the built-in rows, then the remote ones as they come.
  void Init();
  void LoadData();
  // Rows from a table's text; a text that is no list of rows is reported and the current rows stay.
  bool LoadFrom(std::string_view json);
  // The remote rows; an empty value keeps the current ones.
  void NotificationConfig(const std::string& config);
  bool IsActivate(std::string_view pointKey) const;

  int GetBackGame() const;
  int GetBuildingFinishedDelay() const;
  int GetBuildingFinishedDelayGaming() const;
  int GetPlantFinishedDelay() const;
  int GetOrderFinishedDelay() const;
  int GetTaskDailyDelay() const;
  int GetChestFreeDelay() const;
  int GetFullEnergyDelay() const;
  int GetCastleDelay() const;
  int GetScratchEnergyDelay() const;
  int GetMineDelay() const;
  int GetRemoveObstacleDelay() const;
  int GetRemoveObstacleDelayGaming() const;

 protected:
  void OnDestroy() override;

 private:
  PubSub::Token configToken_;
};
