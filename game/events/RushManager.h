#pragma once
// The rush activities over the rush record: the step tables ("RushActivity" for the main land, "RushEvent" for the
// event islands, or the remote tables a rush started with), the pieces' token values ("RushReward"), the received
// schedule ("event_config") that switches the events on or off, tokens turned into reached steps, the token
// sprites over the main board's chests, dishes and buildings, and the ends of a slot: silent when a rush expires,
// with a reward ship of its unclaimed step rewards when the events are switched off.
//
//   RushManager::Instance()->Init();   // loading step 2, right after DataRush::Init
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/json/JsonRecord.h"
#include "game/board/TableReader.h"
#include "game/economy/RowObjects.h"
#include "game/events/DataRush.h"
#include "game/foundation/Singleton.h"

class UIActivitySprite;

// A step row: its first price is what the step costs on top of the steps before it.
struct RushObject {
  int32_t Step = 0;
  std::vector<CurrencyObject> Prices;
  std::vector<CurrencyObject> SourceNormalRewards;
  CurrencyObject NormalRewardsPrice;
  std::vector<CurrencyObject> SourcePremiumRewards;
  CurrencyObject PremiumRewardsPrice;
  std::vector<CurrencyObject> StepRewards;
  JSON_RECORD(RushObject, Step, Prices, SourceNormalRewards, NormalRewardsPrice, SourcePremiumRewards,
              PremiumRewardsPrice, StepRewards)
};

// The tokens a piece is worth in a rush.
struct RushRewardObject {
  std::string Uid;
  CurrencyObject CreateReward;
  JSON_RECORD(RushRewardObject, Uid, CreateReward)
};

struct EventConfig {
  std::string rushName;
  std::string startTime;
  std::string endTime;
  std::string eventType;
  JSON_RECORD(EventConfig, rushName, startTime, endTime, eventType)
};

struct EventConfigList {
  int32_t on = 0;
  std::vector<EventConfig> eventList;
  JSON_RECORD(EventConfigList, on, eventList)
};

using RushTables = std::map<std::string, std::vector<RushObject>>;

namespace rush_tables {
inline constexpr int kMaxSteps = 12;
// A step table as the game takes it: JSON, an object of rush names to rows numbered 1 … n in order (at most 12),
// each with a price and both reward lists. None, with the reason, for anything else.
std::optional<RushTables> Read(const std::string& text, std::string* error);
// The running threshold of each row, in table order.
std::vector<int> Thresholds(const std::vector<RushObject>& rows);
// A remote schedule ("event_config", "sea_event_config"): an object of the switch and its entries. None, with the
// reason, for anything else.
std::optional<EventConfigList> ReadSchedule(const std::string& text, std::string* error);
// The token values of a table of `RushRewardObject` lists by name; a table that does not read fails with its name.
std::map<std::string, std::vector<RushRewardObject>> ReadTokenValues(const board::TableReader& read,
                                                                     const char* table);
}  // namespace rush_tables

class RushManager : public Singleton<RushManager> {
 public:
  static constexpr const char* kActivityTable = "RushActivity";
  static constexpr const char* kEventTable = "RushEvent";
  static constexpr const char* kRewardTable = "RushReward";
  static constexpr const char* kActivityRemote = "fa_rush_activity_config";
  static constexpr const char* kEventRemote = "fa_rush_event_config";
  static constexpr const char* kCrownEffect = "effects_MergeContest_Crown";

  bool isStartEvent = false;
  bool isfirstLogin = false;
  RushTables eventRushObjs;
  RushTables activityRushObjs;
  std::map<std::string, std::vector<RushRewardObject>> rushRewardObjs;
  std::vector<int> buildingIndexList;

  void Init();
  // With the tables from `read` (the packed content's in the game).
  void Init(board::TableReader read);
  void LoadRushData();
  void LoadRushRewardData();
  void ReLoadEventRushData();
  void ReLoadActivityRushData();
  void EventConfig(const std::string& config);
  const std::optional<EventConfigList>& GetEventConfigList() const { return eventConfigList; }
  std::optional<EventConfigList>& EditEventConfigList() { return eventConfigList; }
  void TokenActivityOn();

  const std::vector<RushObject>* GetCurrActivityData() const;
  const std::vector<RushObject>* GetCurrEventData() const;
  const RushObject* GetStepRushData(int step, const std::string& type) const;
  const RushRewardObject* GetRushRewardData(const std::string& obid) const;
  int GetToken(const std::string& obid) const;
  bool IsActiveChest() const { return IsActiveKind("Chest"); }
  bool IsActiveOrder() const { return IsActiveKind("Order"); }
  bool IsActiveGnome() const { return IsActiveKind("Gnome"); }

  void UpdateToken(const std::string& type);

  void CreateChestActivitySprite(const std::string& obid, engine::Vector3 pos);
  void CreateOrderActivitySprite(const std::string& obid, engine::Vector3 pos);
  void CreateGnomeActivitySprite(const std::string& obid, engine::Vector3 pos);
  // A tapped token sprite: pays its tokens when its saved entry is still there.
  void RemoveActivitySprite(const std::string& obid, int spriteIndex, engine::Vector3 startPos);
  void AddBuildingIndex(int objectIndex) { buildingIndexList.push_back(objectIndex); }
  void GetEventToken(const std::string& obid, engine::Vector3 pos);
  // The token sprites standing on the board now, by index.
  std::vector<int> ShownSprites() const;

  void ActivityExpire(bool clearActivity, bool clearEvent);
  void ActivityClose(DataRush::RushDataSave& slot);
  void LoginProcess();
  void RefreshRushActivitySpriteList();
  void UpdateLevel(int level);

  // The step table a slot runs on, read from its stored text; the built-in table when that does not read.
  void ReadSlotTable(bool eventSlot);
  // Drops the reached steps a slot's table has no row for (a damaged or older record), logged.
  void DropUnknownSteps(bool eventSlot);

 private:
  bool IsActiveKind(const char* kind) const;
  void CreateSprite(const std::string& obid, int spriteIndex, engine::Vector3 at);
  void DestroySprites();
  // The built-in table's text, checked on the way.
  std::string BuiltInTable(bool eventSlot) const;

  std::optional<EventConfigList> eventConfigList;
  std::map<int, engine::Ref<UIActivitySprite>> rushActivitySpriteList;
  board::TableReader read_;
  bool listening_ = false;
};
