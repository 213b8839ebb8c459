#pragma once
// The latest facts analytics events carry beside what they report: the last worker job, the last red-worker
// use, the gift-bag record being filled in and the player's resources on the map. Nothing here is saved.
//
//   GameEvent::WORKER_WORKING_EVENT.Broadcast(WorkerWorking{"mine_1", 3, 10, 42, 600});
//   int64_t redTime = GamingData::Instance()->GetAllRedWorkersRemainTime();
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "game/foundation/Singleton.h"

// The records the bus events name (the field names are the analytics property names).
struct WorkerWorking {
  std::string id;  // the piece's object id
  int lv = 0;
  int require_energy = 0;
  int cur_energy = 0;
  int time = 0;
};

struct WorkerRubyTiming {
  std::string change_type;
  int cur_energy = 0;
  int free_worker = 0;
  int busy_worker = 0;
  int time = 0;
  int red_worker = 0;
  int red_time = 0;
};

struct OfferProcessData {
  int change_type = 0;
  std::optional<std::string> id;  // absent until a sender fills it
  int btn_click = 0;
  int succeed = 0;
  int cur_energy = 0;
  int cur_coin = 0;
  int cur_ruby = 0;
  int cur_potion = 0;
  int free_worker = 0;
  int busy_worker = 0;
  int time = 0;
  int red_worker = 0;
  int red_time = 0;
  std::optional<std::vector<nlohmann::ordered_json>> order_pieces;  // each a map from text to value
};

// The running game's tallies of resources lying on the map (the board counts into them); the three counts by
// object id keep the order in which the ids first appeared.
struct UserMapResourceData {
  int32_t map_coins = 0;
  int32_t map_crystal = 0;
  int32_t map_potion = 0;
  std::optional<engine::OrderedMap<std::string, int32_t>> map_worker;
  std::optional<engine::OrderedMap<std::string, int32_t>> map_magic;
  std::optional<engine::OrderedMap<std::string, int32_t>> map_rushChest;
};

class GamingData : public Singleton<GamingData> {
 public:
  using WorkerWorking = ::WorkerWorking;
  using WorkerRubyTiming = ::WorkerRubyTiming;
  using OfferProcessData = ::OfferProcessData;
  using UserMapResourceData = ::UserMapResourceData;

  std::optional<WorkerWorking> wwData;
  std::optional<WorkerRubyTiming> wrtData;
  OfferProcessData offProcessData;
  UserMapResourceData userMapResourceData;

  // Listens to the four events and gives the resource record empty maps. Loading step 1.
  void Init();

  // The sum of the `delay` seconds of the board's available level-5 red workers; 0 without a board.
  int64_t GetAllRedWorkersRemainTime() const;

  const std::optional<WorkerWorking>& GetWorkerWorkingData() const { return wwData; }
  void SetWorkerWorkingData(const WorkerWorking& data) { wwData = data; }
  const std::optional<WorkerRubyTiming>& GetWorkerRubyTimingData() const { return wrtData; }
  void SetWorkerRubyTimingData(const WorkerRubyTiming& data) { wrtData = data; }
  const OfferProcessData& OnGetOfferProcessData() const { return offProcessData; }
  void OnSetOfferProcessData(const OfferProcessData& data) { offProcessData = data; }
  const UserMapResourceData& GetUserMapResourceData() const { return userMapResourceData; }
  void SetMapResourceData(const UserMapResourceData& data) { userMapResourceData = data; }

  // "giftbag_event" from the record, which then starts empty again.
  void OnSendOfferProcessData();

 protected:
  void OnDestroy() override;

 private:
  void StopListening();
  bool listening_ = false;
};
