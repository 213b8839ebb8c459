// Event energy: the island's own currency, a point per full countdown of 180 one-second ticks up to the cap while
// an island is shown, and the time away credited on entering and on resume.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/routines/Routine.h"
#include "game/board/DataMap.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/islands/land/DataEventLand.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GamingData.h"

void DataEventLand::UpdateEnergy(int32_t num, bool onlyData, Define::CurrencyChangeType changeType) {
  Load();
  const int64_t next = int64_t{record_.curEnergy} + num;
  record_.curEnergy = static_cast<int32_t>(std::clamp<int64_t>(next, 0, std::numeric_limits<int32_t>::max()));
  const bool obstacle = changeType == Define::CurrencyChangeType::OBSTACLE;
  if (num < 0 && (obstacle || changeType == Define::CurrencyChangeType::BUILDING)) {
    const LevelManager* levels = LevelManager::Existing();
    const DataMap* map = DataMap::Existing();
    AnalyticsProps props{{"change_type", obstacle ? "obstacle" : "building"},
                         {"change_num", -int64_t{num}},
                         {"user_level", levels ? levels->GetUserLevel() : 0},
                         {"user_island", map ? map->GetClearedAreaCount() : 0}};
    if (const GamingData* gaming = GamingData::Existing(); gaming && gaming->GetWorkerWorkingData()) {
      const WorkerWorking& task = *gaming->GetWorkerWorkingData();
      props.emplace_back("piece_id", task.id);
      props.emplace_back("piece_level", task.lv);
      props.emplace_back("require_energy", task.require_energy);
      props.emplace_back("cur_energy", task.cur_energy);
      props.emplace_back("time", task.time);
    }
    TAEvent::SendEvent("eventenergy_cost", props);
  }
  if (!onlyData) GameEvent::EVENT_ENERGY_UPDATED.Broadcast(record_.curEnergy);
  Save();
}

void DataEventLand::UpdateEnergy() { UpdateEnergy(Utils::GetTimeStamp()); }

void DataEventLand::UpdateEnergy(int32_t now) {
  Load();
  if (record_.offlineTime < 1) return;
  const int64_t saved = record_.energyTime;
  const int64_t begun = saved >= 1 ? kSecondsPerPoint - std::min<int64_t>(saved, kSecondsPerPoint) : 0;
  if (record_.curEnergy < record_.energy) {
    // A clock that reads earlier than the time stamp credits no time away, and never takes points back.
    const int64_t away = std::max<int64_t>(0, int64_t{now} - record_.offlineTime);
    // Whole seconds: the points are the full intervals in the time away plus the part of the interrupted one
    // already run, and the countdown restarts at what is left of the interval now under way.
    const int64_t total = away + begun;
    const int64_t points = total / kSecondsPerPoint;
    record_.curEnergy = static_cast<int32_t>(
        std::max<int64_t>(0, std::min<int64_t>(int64_t{record_.curEnergy} + points, record_.energy)));
    GameEvent::EVENT_ENERGY_UPDATED.Broadcast(record_.curEnergy);
    energyTime_ = record_.curEnergy >= record_.energy
                      ? 0
                      : static_cast<int32_t>(kSecondsPerPoint - total % kSecondsPerPoint);
    GameEvent::EVENT_ENERGY_TIME_UPDATE.Broadcast();
  }
  record_.energyTime = 0;
  record_.offlineTime = now;
  Save();
}

void DataEventLand::EnergyTick() {
  if (energyTime_ > 0) {
    --energyTime_;
    GameEvent::EVENT_ENERGY_TIME_UPDATE.Broadcast();
    if (energyTime_ < 1) UpdateEnergy(1, false, Define::CurrencyChangeType::UNKNOW);
    if (record_.curEnergy >= record_.energy) energyTime_ = 0;
    return;
  }
  // The tick that restarts the countdown does not count down itself: a point every 181 ticks.
  energyTime_ = record_.curEnergy < record_.energy ? kSecondsPerPoint : 0;
  GameEvent::EVENT_ENERGY_TIME_UPDATE.Broadcast();
}

engine::Routine DataEventLand::EnergyTimeUpdate(engine::Ref<DataEventLand> self) {
  for (;;) {
    co_await engine::WaitForSeconds{1.0f};
    if (!self) co_return;
    self->EnergyTick();
  }
}

void DataEventLand::EnterGame() {
  Load();
  if (running_) StopCoroutine(routine_);
  running_ = true;
  routine_ = StartCoroutine(EnergyTimeUpdate(engine::Ref<DataEventLand>(this)), {.name = "DataEventLand.Energy"});
  energyTime_ = 0;
  GameEvent::APPLICATION_PAUSE.AddListener(this, &DataEventLand::ApplicationPause);
  GameEvent::APPLICATION_FOCUS.AddListener(this, &DataEventLand::ApplicationFocus);
  UpdateEnergy();
  GameEvent::EVENT_ENERGY_UPDATED.Broadcast(record_.curEnergy);
}

void DataEventLand::LeaveGame() {
  if (running_) StopCoroutine(routine_);
  running_ = false;
  ApplicationPause();
  GameEvent::APPLICATION_PAUSE.RemoveListener(this, &DataEventLand::ApplicationPause);
  GameEvent::APPLICATION_FOCUS.RemoveListener(this, &DataEventLand::ApplicationFocus);
}

void DataEventLand::ApplicationPause() {
  record_.offlineTime = Utils::GetTimeStamp();
  record_.energyTime = energyTime_;
  energyTime_ = 0;
  Save();
}
