/*
 * Keeps the player's saved record: currencies, energy, workers, daily counters, flags, order stock
 * and camera state. Init loads or creates it, upgrades an old one and starts the one-second energy
 * countdown; GAME_START then runs the catch-up for time away and starts the daily check. A change
 * usually goes into dataUserSave, out as an event and to storage at once, while camera moves share
 * one delayed write. The live countdown energyTime and its copy in the record change places at
 * pause and return, with offlineTime marking how far time has been counted.
 */
#include "game/economy/DataUser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/Utils.h"
#include "game/ports/Board.h"
#include "game/ports/CloudSave.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Festival.h"
#include "game/ports/Firefly.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Rewards.h"
#include "game/ports/Rush.h"
#include "game/ports/Shop.h"
#include "game/ports/Tutorial.h"
#include "game/services/ads/DataVideo.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"

namespace {

constexpr int kStorageOffline = 3;  // StorageType.Offline: the cloud upload after a long absence
constexpr int kLongAbsenceSeconds = 1800;
constexpr const char* kTutorialIsland = "TutorialIsland_event";

// Text of blanks alone comes back empty, so Init and UpdateData read a blank rush name as no rush.
std::string Trim(std::string_view text) {
  const char* blanks = " \t\r\n\f\v";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

// Whether the local calendar day of `now` comes after that of `last`. A clock set back reads an earlier day: that
// day's state is kept, or setting the clock back and forth would draw a new day each time.
bool IsLaterLocalDate(int now, int last) {
  const engine::DateTime dn = Utils::TimeStampToDateTime(now), dl = Utils::TimeStampToDateTime(last);
  // Tuples compare year first, then month, then day, so 1 January comes after 31 December of the
  // year before although its month and day are smaller.
  return std::tie(dn.year, dn.month, dn.day) > std::tie(dl.year, dl.month, dl.day);
}

int UserLevel() { return LevelManager::Instance()->GetUserLevel(); }

int UserIsland() { return ports::Use<Board>().ClearedAreaCount(); }

int BusyWorkers() { return ports::Use<Board>().BusyWorkers(); }

void SendSdkEvent(std::string_view backend, std::string_view attribution) {
  GameManager::SendSdkEvent(backend, attribution);
}

// The running-data holder's last worker-ruby record (a red worker or a speed-up), none before the first.
std::string WorkerRubyChangeType() {
  const GamingData* running = GamingData::Instance();
  const auto& record = running ? running->GetWorkerRubyTimingData() : std::nullopt;
  return record ? record->change_type : std::string();
}

// The last worker job's analytics properties, none before the first.
AnalyticsProps WorkerEnergyProps() {
  const GamingData* running = GamingData::Instance();
  const auto& record = running ? running->GetWorkerWorkingData() : std::nullopt;
  if (!record) return {};
  return {{"piece_id", record->id}, {"piece_level", record->lv}, {"require_energy", record->require_energy},
          {"cur_energy", record->cur_energy}, {"time", record->time}};
}

// Once a day, when today's count first reaches the threshold.
void DailyMilestone(int& count, bool& flag, int add, int threshold, const char* backend, const char* attribution) {
  // Both references point into the saved record, and the caller saves afterwards. With a threshold
  // of 100, a count of 95 and 10 added, the event goes out at 105, and the flag then holds it back
  // until ResetData clears it.
  count += add;
  if (!flag && count >= threshold) {
    SendSdkEvent(backend, attribution);
    flag = true;
  }
}

const char* CrystalChangeName(Define::CurrencyChangeType type) {
  switch (type) {
    case Define::CurrencyChangeType::SHOP: return "shop";
    case Define::CurrencyChangeType::SPEEDUP: return "speedup";
    case Define::CurrencyChangeType::EXCHANGE: return "exchange";
    case Define::CurrencyChangeType::TOKEN_ACTIVITY: return "token_activity";
    case Define::CurrencyChangeType::ISLAND: return "island";
    // UpdateCrystal compares with this exact text to tell a named type from the rest, so the two
    // must change together.
    default: return "unknown_type";
  }
}

const char* EnergySpendName(Define::CurrencyChangeType type) {
  switch (type) {
    case Define::CurrencyChangeType::MINE: return "mine";
    case Define::CurrencyChangeType::CASTLE: return "castle";
    case Define::CurrencyChangeType::OBSTACLE: return "obstacle";
    case Define::CurrencyChangeType::PLANT: return "plant";
    default: return "";
  }
}

}  // namespace

// ---- Life cycle ---------------------------------------------------------------------------------------------

void DataUser::Init() {
  if (auto loaded = GameSaveData::Instance()->Load<DataUserSave>(DataUserSaveName)) {
    dataUserSave = std::move(*loaded);
    // The upgrade comes before the marker bound and the price refresh, so both work on a converted
    // record. Empty prices from the port leave the stored ones alone.
    UpdateData();
    BoundCrashVideoMarkers();
    auto prices = ports::Use<Shop>().StorePrices();
    if (!prices.empty()) {
      dataUserSave.IAPkey = std::move(prices);
      Save();
    }
  } else {
    dataUserSave = DataUserSave();
    dataUserSave.firstLoginTime = Utils::GetTimeStamp();
    dataUserSave.lastLoginTime = dataUserSave.firstLoginTime;
    dataUserSave.freeScratchEnergyPack = true;
    dataUserSave.orders = {};
    dataUserSave.version = VERSION;
    NewUser();
  }
  // Time away is counted from the last pause (or catch-up) to this start; from here on the routine counts live.
  awayUncounted_ = true;
  awayEndTime_ = Utils::GetTimeStamp();
  // If the clock reads earlier than the stored pause, live time counts from that pause, so
  // ApplicationPause cannot store an earlier offlineTime.
  liveFrom_ = std::max(awayEndTime_, dataUserSave.offlineTime);
  stretchStart_ = engine::Time::realtimeSinceStartup();
  // The handle keeps a repeated Init from starting a second routine, which would run the countdown
  // at double speed.
  if (!energyTimeRoutineHandle) energyTimeRoutineHandle = StartCoroutine(EnergyRoutine(engine::Ref<DataUser>(this)));
  energyTime = 0;
  Save();
  ports::Use<CloudSave>().RegisterCloudData(DataUserSaveName);
  const Rush::Progress rushes = ports::Use<Rush>().CurrentProgress();
  const std::string& activityRush = rushes.activityRush;
  const std::string& eventRush = rushes.eventRush;
  // UpdateData clears these online flags when it finds a rush running, so a record it has just
  // upgraded asks for the rush configuration here. The tutorial island is left out on the event
  // side.
  if (!Trim(activityRush).empty() && !dataUserSave.newRushActivityOnline)
    GameEvent::RELOAD_ACTIVITY_RUSH_CONFIG.Broadcast();
  const std::string event = Trim(eventRush);
  if (!event.empty() && event != kTutorialIsland && !dataUserSave.newRushEventOnline)
    GameEvent::RELOAD_EVENT_RUSH_CONFIG.Broadcast();
  Listen();
}

void DataUser::Listen() {
  if (listening_) return;
  listening_ = true;
  GameEvent::GAME_START.AddListener(this, &DataUser::LoginGame);
  GameEvent::APPLICATION_PAUSE.AddListener(this, &DataUser::ApplicationPause);
  GameEvent::APPLICATION_FOCUS.AddListener(this, &DataUser::ApplicationFocus);
}

void DataUser::OnDestroy() {
  Singleton<DataUser>::OnDestroy();
  if (!listening_) return;
  listening_ = false;
  GameEvent::GAME_START.RemoveListener(this, &DataUser::LoginGame);
  GameEvent::APPLICATION_PAUSE.RemoveListener(this, &DataUser::ApplicationPause);
  GameEvent::APPLICATION_FOCUS.RemoveListener(this, &DataUser::ApplicationFocus);
}

void DataUser::NewUser() {
  // A new player starts with full energy and all workers idle. ResetData stamps today as the reset
  // day and saves, so isFirstDay stays true until DayCheck sees a later date.
  dataUserSave.curEnergy = dataUserSave.energy;
  dataUserSave.curWorker = dataUserSave.worker;
  dataUserSave.isFirstDay = true;
  ports::Use<Shop>().ClearShopCapacity();
  ResetData();
}

void DataUser::Save() { GameSaveData::Instance()->Save(DataUserSaveName, dataUserSave); }

void DataUser::TestUserData() {
  if (auto stored = GameSaveData::Instance()->Load<DataUserSave>(DataUserSaveName)) dataUserSave = std::move(*stored);
}

void DataUser::SaveAsyn() {
  // A save already pending covers this call too, since DelayedSave writes the record as it stands
  // when the wait ends. Many camera steps thus cost one write per delay.
  if (isSaving) return;
  isSaving = true;
  saveHandle_ = StartCoroutine(DelayedSave(engine::Ref<DataUser>(this)));
}

// Writes a pending camera change now instead of after the delay, so quitting does not lose it. The
// routine is stopped first, or it would write a second time; with nothing pending there is no
// write.
void DataUser::FlushCameraSave() {
  if (!isSaving) return;
  StopCoroutine(saveHandle_);
  saveHandle_ = {};
  isSaving = false;
  Save();
}

void DataUser::OnApplicationQuit() { FlushCameraSave(); }

engine::Routine DataUser::DelayedSave(engine::Ref<DataUser> self) {
  co_await engine::WaitForSeconds{kDelayedSaveSeconds};
  // The object may be gone when the wait ends, so self is tested before it is used.
  if (!self) co_return;
  self->Save();
  self->isSaving = false;
}

// ---- Wallet -------------------------------------------------------------------------------------------------

void DataUser::SpendAnalytics(int num, Define::Currency currency) {
  GameEvent::CURRENCY_SPEND.Broadcast(std::abs(num), currency);
}

void DataUser::UpdateCoin(int num, bool onlyData, Define::CurrencyChangeType changeType,
                          const std::string& extrasParam, const std::string& pieceId) {
  DataUserSave& s = dataUserSave;
  // The balance stops at 0, but events and analytics carry the amount asked for: -50 with 30 coins
  // leaves 0 and reports 50. A num of 0 takes the spending branch with an amount of 0.
  s.coin = std::max(0, s.coin + num);
  if (num >= 1) {
    GameEvent::CURRENCY_ADD.Broadcast(num, Define::Currency::COIN);
  } else {
    const int spent = std::abs(num);
    SpendAnalytics(num, Define::Currency::COIN);
    TAEvent::SendUserProps(TAEventType::ADD, "user_coin_cost", spent);
    // Other change types send no coin_cost event. Here extrasParam itself is the change_type,
    // unlike ruby_cost, where the type comes from CrystalChangeName.
    if (changeType == Define::CurrencyChangeType::SPEEDUP)
      TAEvent::SendEvent("coin_cost", {{"change_type", extrasParam}, {"change_num", spent},
                                       {"user_level", UserLevel()}, {"user_island", UserIsland()}});
    else if (changeType == Define::CurrencyChangeType::SHOP)
      TAEvent::SendEvent("coin_cost", {{"change_type", extrasParam}, {"change_name", pieceId},
                                       {"change_num", spent}, {"user_level", UserLevel()},
                                       {"user_island", UserIsland()}});
    DailyMilestone(s.addDayCoin, s.addDayCoinFlag, spent, 100, "fa_coin_100_one_day", "af_coin_100_one_day");
  }
  TAEvent::SendUserProps(TAEventType::ADD, "user_coin", num);
  // onlyData holds back this one event; the analytics, CURRENCY_ADD or CURRENCY_SPEND and the save
  // happen either way.
  if (!onlyData) GameEvent::COIN_UPDATED.Broadcast(s.coin);
  Save();
}

void DataUser::UpdateCrystal(int num, bool onlyData, Define::CurrencyChangeType changeType,
                             const std::string& extrasParam, const std::string& pieceId) {
  DataUserSave& s = dataUserSave;
  s.crystal = std::max(0, s.crystal + num);
  if (num >= 1) {
    GameEvent::CURRENCY_ADD.Broadcast(num, Define::Currency::CRYSTAL);
  } else {
    const int spent = std::abs(num);
    SpendAnalytics(num, Define::Currency::CRYSTAL);
    TAEvent::SendUserProps(TAEventType::ADD, "user_ruby_cost", spent);
    const char* kind = CrystalChangeName(changeType);
    AnalyticsProps props{{"change_type", kind}};
    if (changeType == Define::CurrencyChangeType::SHOP) {
      props.insert(props.end(), {{"change_detail", extrasParam}, {"change_name", pieceId}, {"change_num", spent},
                                 {"current_num", s.crystal}, {"user_level", UserLevel()},
                                 {"user_island", UserIsland()}});
    } else {
      const bool known = std::string_view(kind) != "unknown_type";
      // A type without a name drops the caller's detail, so ruby_cost never pairs unknown_type
      // with a specific detail.
      props.insert(props.end(), {{"change_detail", known ? extrasParam : std::string("unknown_detail")},
                                 {"change_num", spent}, {"current_num", s.crystal}});
    }
    if (std::string workerType = WorkerRubyChangeType(); !workerType.empty())
      props.emplace_back("worker_change_type", std::move(workerType));
    TAEvent::SendEvent("ruby_cost", props);
    DailyMilestone(s.addDayCrystal, s.addDayCrystalFlag, spent, 60, "fa_ruby_60_one_day", "af_ruby_60_one_day");
  }
  TAEvent::SendUserProps(TAEventType::ADD, "user_ruby", num);
  if (!onlyData) GameEvent::CRYSTAL_UPDATED.Broadcast(s.crystal);
  Save();
}

void DataUser::UpdateMana(int num, bool onlyData) {
  dataUserSave.mana = std::max(0, dataUserSave.mana + num);
  if (!onlyData) GameEvent::MANA_UPDATED.Broadcast(dataUserSave.mana);
  Save();
}

void DataUser::UpdateExp(int num, bool onlyData) {
  // When no upgrade is possible the total stays put, but listeners still hear of the gain, even
  // with onlyData. EXP_UPDATED carries the change, where the coin, crystal and mana events carry
  // the new balance.
  if (!LevelManager::Instance()->IsCanUpgrade()) {
    GameEvent::EXP_UPDATED.Broadcast(num);
    return;
  }
  dataUserSave.exp = std::max(0, dataUserSave.exp + num);
  if (!onlyData) GameEvent::EXP_UPDATED.Broadcast(num);
  TAEvent::SendUserProps(TAEventType::SET, "user_exp", dataUserSave.exp);
  Save();
}

void DataUser::UpdateEnergy(int num, bool onlyData, Define::CurrencyChangeType changeType) {
  DataUserSave& s = dataUserSave;
  // Bounded below only: a gain may lift energy above the maximum, and the countdown then rests.
  s.curEnergy = std::max(0, s.curEnergy + num);
  if (num < 0) {
    const int spent = -num;
    const std::string_view kind = EnergySpendName(changeType);
    if (!kind.empty()) {
      AnalyticsProps props{{"change_type", kind}, {"change_num", spent}, {"user_level", UserLevel()},
                           {"user_island", UserIsland()}};
      AnalyticsProps worker = WorkerEnergyProps();
      props.insert(props.end(), worker.begin(), worker.end());
      TAEvent::SendEvent("energy_cost", props);
    }
    DailyMilestone(s.addDayEnergy, s.addDayEnergyFlag, spent, 180, "fa_energy_180_one_day",
                   "af_energy_180_one_day");
  }
  if (!onlyData) GameEvent::ENERGY_UPDATED.Broadcast(s.curEnergy);
  // Reaching the maximum cancels a running countdown at once instead of at the next tick. When
  // EnergyTimeUpdate grants its point, energyTime is already 0 and this part is skipped.
  if (s.curEnergy >= s.energy && energyTime > 0) {
    energyTime = 0;
    GameEvent::ENERGY_TIME_UPDATE.Broadcast();
  }
  Save();
}

void DataUser::UpdateMaxEnergy(int userLevel) {
  // kEnergyPerLevel is added once, not multiplied by the level. Current energy stays the same, so
  // a raised maximum lets the next tick arm a countdown.
  dataUserSave.energy = userLevel + kEnergyPerLevel;
  GameEvent::ENERGY_UPDATED.Broadcast(dataUserSave.curEnergy);
  Save();
}

void DataUser::UpdateWorker(int num, bool onlyData) {
  DataUserSave& s = dataUserSave;
  // Nothing can come back while the board keeps all workers busy; listeners are told the unchanged
  // count and nothing is saved.
  if (num > 0 && BusyWorkers() >= s.worker) {
    GameEvent::WORKER_UPDATED.Broadcast(s.curWorker);
    return;
  }
  s.curWorker += num;
  const int busy = BusyWorkers();
  // Together the two bounds set curWorker to worker - busy whatever num was, so the board's count
  // at the moment of the call decides. With 2 workers, 1 busy and 1 idle, a second return makes 2
  // and is cut back to 1.
  if (busy + s.curWorker < s.worker) s.curWorker = s.worker - busy;
  // A worker given back by a task that held none (or twice) must not appear from nowhere.
  if (s.curWorker > s.worker - busy) s.curWorker = s.worker - busy;
  // Negative when more are busy than the maximum allows, as when the maximum drops to 2 with 3 at
  // work: 2 - 3 = -1, logged and stored as 0.
  if (s.curWorker < 0) {
    engine::Log::Error("curWorker " + std::to_string(s.curWorker) + " < 0");
    s.curWorker = 0;
  }
  if (!onlyData) GameEvent::WORKER_UPDATED.Broadcast(s.curWorker);
  Save();
  ports::Use<Board>().TellRedWorkers();
}

// A record can lose count of the board's tasks (a new or restored player record beside a kept board), which only
// the next worker change would set right: until then the player could start more tasks than there are workers.
void DataUser::SettleIdleWorkers() {
  DataUserSave& s = dataUserSave;
  const int idle = std::max(0, s.worker - BusyWorkers());
  if (s.curWorker == idle) return;
  s.curWorker = idle;
  GameEvent::WORKER_UPDATED.Broadcast(s.curWorker);
  Save();
}

void DataUser::UpdateMaxWorker(int num) {
  if (num >= 1) {
    // The maximum is set before UpdateWorker, which bounds the idle count by it; in the other
    // order the extra worker would be cut away again.
    dataUserSave.worker = 3;
    UpdateWorker(1, true);
  } else {
    dataUserSave.worker = 2;
    UpdateWorker(-1, false);
  }
  Save();
}

void DataUser::UpdateRewardAD(int num, bool) {
  DataUserSave& s = dataUserSave;
  DailyMilestone(s.addDayRewardAD, s.addDayRewardADFlag, num, 6, "fa_rewardad_6_one_day", "af_rewardad_6_one_day");
  Save();
}

// ---- Energy, login and the day ------------------------------------------------------------------------------

int DataUser::RefillPeriod() {
  const float factor = ports::Use<Festival>().EnergyRefillFactor();
  // A festival factor near 0 would make a period of 0 (points without end); one second is the floor.
  return std::max(1, static_cast<int>(std::floor(static_cast<float>(kBaseRefillSeconds) * factor)));
}

engine::Routine DataUser::EnergyRoutine(engine::Ref<DataUser> self) {
  while (self) {
    co_await engine::WaitForSeconds{1.0f};
    if (self) self->EnergyTimeUpdate();
  }
}

void DataUser::EnergyTimeUpdate() {
  DataUserSave& s = dataUserSave;
  // Full by any means (a purchase or reward during the countdown too): no countdown, and never a point above it.
  if (s.curEnergy >= s.energy) {
    energyTime = 0;
    GameEvent::ENERGY_TIME_UPDATE.Broadcast();
    return;
  }
  // Runs once per second. At 0 the countdown is unarmed: that tick sets the full period, later
  // ones count down, and the one that reaches 0 grants a point and leaves arming to the tick after
  // it.
  if (energyTime > 0) {
    --energyTime;
    GameEvent::ENERGY_TIME_UPDATE.Broadcast();
    if (energyTime < 1) {
      UpdateEnergy(1, false, Define::CurrencyChangeType::UNKNOW);
      if (s.curEnergy >= s.energy) energyTime = 0;
    }
  } else {
    energyTime = s.curEnergy < s.energy ? RefillPeriod() : 0;
    GameEvent::ENERGY_TIME_UPDATE.Broadcast();
  }
}

void DataUser::ApplicationPause() {
  const double realNow = engine::Time::realtimeSinceStartup();
  const double live = realNow - stretchStart_;
  // loginHours adds up seconds, not hours. Moving stretchStart_ to now keeps a second pause
  // without a focus in between from adding the same stretch twice.
  dataUserSave.loginHours += static_cast<float>(live);
  stretchStart_ = realNow;
  // A clock set back during play reads before the time already counted: the pause then lies the time played
  // after it, so the next catch-up counts neither the move back nor the play again.
  const int now = Utils::GetTimeStamp();
  // Summed in 64 bits and capped, since liveFrom_ plus the played seconds could pass the int
  // range. With liveFrom_ 1000, 60 s played and a clock reading 500, offlineTime becomes 1060.
  const int64_t counted = std::min<int64_t>(int64_t{liveFrom_} + static_cast<int64_t>(live), INT32_MAX);
  dataUserSave.offlineTime = now >= liveFrom_ ? now : static_cast<int>(counted);
  // The countdown moves into the record and the live one is cleared; UpdateEnergy continues it
  // from there on return.
  dataUserSave.energyTime = energyTime;
  energyTime = 0;
  awayUncounted_ = true;
  Save();
}

void DataUser::ApplicationFocus() {
  stretchStart_ = engine::Time::realtimeSinceStartup();
  awayEndTime_ = Utils::GetTimeStamp();
  liveFrom_ = std::max(awayEndTime_, dataUserSave.offlineTime);
  UpdateEnergy();
}

void DataUser::UpdateEnergy() {
  DataUserSave& s = dataUserSave;
  if (s.offlineTime <= 0) return;
  // A start after a return from an event island finds the time since the last catch-up counted live already.
  if (!awayUncounted_) return;
  awayUncounted_ = false;
  // A clock set back would give a negative span; it counts as no time away.
  const int elapsed = std::max(0, awayEndTime_ - s.offlineTime);
  GameEvent::TRIGGER_GREETING.Broadcast(elapsed);
  if (elapsed > kLongAbsenceSeconds) GameEvent::STORE_USER_DATA.Broadcast(static_cast<StorageType>(kStorageOffline));
  const int period = RefillPeriod();
  int done = 0;
  if (s.energyTime >= 1) {
    // Seconds of the interrupted countdown that had already passed: with a period of 120 and 50
    // left, 70 are done and count towards the first point.
    done = period - s.energyTime;
    if (done < 0) done = kBaseRefillSeconds - s.energyTime;  // armed with a longer period before a festival
  }
  if (s.curEnergy < s.energy) {
    // Time away plus the part already done, in periods. With a period of 120, 200 s away and 70
    // done, q is 2.25: that makes 2 points, and left is (2 - 2.25 + 1) × 120 = 90 s until the next
    // one. Points stop at the maximum, where no countdown is needed.
    const float q = static_cast<float>(elapsed + done) / static_cast<float>(period);
    const int points = static_cast<int>(q);
    s.curEnergy = std::max(0, std::min(s.curEnergy + points, s.energy));
    GameEvent::ENERGY_UPDATED.Broadcast(s.curEnergy);
    const float left = (static_cast<float>(points) - q + 1.0f) * static_cast<float>(period);
    energyTime = s.curEnergy >= s.energy ? 0 : static_cast<int>(std::floor(left));
    GameEvent::ENERGY_TIME_UPDATE.Broadcast();
  }
  s.energyTime = 0;
  // Never back: with the clock set back, the time up to the pause stays counted.
  s.offlineTime = std::max(s.offlineTime, Utils::GetTimeStamp());
  Save();
}

void DataUser::LoginGame() {
  // The catch-up and the worker count come first, so that listeners to DATAUSER_INIT_DONE find a
  // settled record.
  UpdateEnergy();
  SettleIdleWorkers();
  // Sets the flag right away on a new day; DayCheck would do so a second or more later, after
  // DATAUSER_INIT_DONE.
  if (IsLaterLocalDate(Utils::GetTimeStamp(), dataUserSave.resetDataTime)) dataUserSave.openUrlActiveTodayShow = true;
  GameEvent::DATAUSER_INIT_DONE.Broadcast();
  if (dayCheckStarted_) return;
  dayCheckStarted_ = true;
  StartCoroutine(DayCheckRoutine(engine::Ref<DataUser>(this)));
}

engine::Routine DataUser::DayCheckRoutine(engine::Ref<DataUser> self) {
  bool again = true;
  while (self && again) {
    co_await engine::WaitForSecondsRealtime{1.0f};
    if (self) again = self->DayCheck();
  }
}

bool DataUser::DayCheck() {
  if (IsLaterLocalDate(Utils::GetTimeStamp(), dataUserSave.resetDataTime)) {
    // Stamps resetDataTime with now, so the checks in later seconds find the same day and skip
    // this block. It leaves isFirstDay alone, because NewUser calls it too and needs the flag
    // kept.
    ResetData();
    // Saved at once: a restart later that day must not find the first day again.
    dataUserSave.isFirstDay = false;
    Save();
    ports::Use<Shop>().OnNewDay();
  }
  // Every check, new date or not: expired offers, then a finished extra-worker period.
  ports::Use<Shop>().OnDayCheck();
  ports::Use<Rewards>().CheckExtraWorkerPeriod();
  return true;
}

void DataUser::ResetData() {
  // The day-bound state of the other features, in this order; the record's own counters follow.
  ports::Use<Quests>().DailyReset();
  ClearBigEnergyPackCount();
  ports::Use<Shop>().DailyReset();
  ports::Use<Rush>().DailyReset();
  ports::Use<Festival>().DailyReset();
  if (DataVideo* video = DataVideo::Instance()) video->ResetData();
  ports::Use<Firefly>().DailyReset();
  ports::Use<Quests>().GreetingDailyReset();
  ports::Use<EventIsland>().DailyReset();
  DataUserSave& s = dataUserSave;
  s.openUrlActiveTodayShow = true;
  s.addDayCrystalFlag = s.addDayEnergyFlag = s.addDayCoinFlag = s.addDayRewardADFlag = false;
  s.addDayCrystal = s.addDayEnergy = s.addDayCoin = s.addDayRewardAD = 0;
  // Never moved back: otherwise a clock set back and then forward would pass a midnight again and
  // bring a second reset.
  s.resetDataTime = std::max(s.resetDataTime, Utils::GetTimeStamp());
  Save();
}

// ---- Save upgrade -------------------------------------------------------------------------------------------

void DataUser::UpdateData() {
  DataUserSave& s = dataUserSave;
  const int from = s.version;
  // A version outside 0 to 7 gets no conversion, just the current number.
  if (from > 7 || from < 0) {
    s.version = VERSION;
    return;
  }
  // The steps add up: a record at version 3 runs those for <= 3, <= 4 and <= 6 and skips the
  // earlier ones. They test from, the version as loaded, so their order follows the record's age.
  if (from <= 0 && !ports::Use<Tutorial>().IsGuideFinished()) SetNeedDeleteUserData();
  if (from <= 1) s.IAPkey = {};
  if (from <= 2) {
    s.openUrlActiveNotificationToggle = false;
    s.openUrlActiveTodayShow = true;
    s.openUrlActiveData = {};
    s.crashVideoRewards = {};
    ports::Use<CloudSave>().ClearDragOffset();
  }
  if (from <= 3) s.userDataRecord = {};
  if (from <= 4) ChangeToNewBalance();
  if (from <= 6) s.loginHours = 0;
  const Rush::Progress rushes = ports::Use<Rush>().CurrentProgress();
  const std::string& activityRush = rushes.activityRush;
  const std::string& eventRush = rushes.eventRush;
  if (!Trim(activityRush).empty()) SetNewActivityRushOnline(false);
  const std::string event = Trim(eventRush);
  if (!event.empty() && event != kTutorialIsland) SetNewEventRushOnline(false);
  s.version = VERSION;
}

void DataUser::ChangeToNewBalance() {
  const auto& rows = LevelManager::Instance()->levelConfig();
  if (rows.size() < std::size(kOldLevelWidths))
    throw std::runtime_error("the level table must be loaded before an old player record is converted");
  int oldTotal = 0;
  for (int w : kOldLevelWidths) oldTotal += w;
  // Above the old table's end the player had finished its last level: keep that, never fall back to level 1.
  const int exp = std::clamp(dataUserSave.exp, 0, oldTotal);
  int running = 0;
  int index = 0;
  for (; index < static_cast<int>(std::size(kOldLevelWidths)); ++index) {
    running += kOldLevelWidths[index];
    if (running >= exp) break;
  }
  // Share of the current level already earned, carried over to the new width. If the old widths
  // began 10, 20 and the new rows 40, 80, an exp of 15 breaks at index 1 with running 30: progress
  // is 1 - 15 / 20 = 0.25, and the new total is 40 + 20 = 60.
  const float progress =
      1.0f - static_cast<float>(running - exp) / static_cast<float>(kOldLevelWidths[index]);
  int total = 0;
  for (int i = 0; i < index; ++i) total += rows[i].exp;
  total += static_cast<int>(std::floor(progress * static_cast<float>(rows[index].exp)));
  dataUserSave.exp = total;
  Save();
}

int DataUser::GetCurLevel() const {
  int sum = 0;
  for (const LevelConfig& row : LevelManager::Instance()->levelConfig()) {
    // exp is a running total, so the level is the first whose summed widths reach it. With rows of
    // 40 and 80, exp 40 is still the first level and 41 the second; past the table's end the
    // result is 0.
    sum += row.exp;
    if (sum >= dataUserSave.exp) return row.level;
  }
  return 0;
}

// ---- Counters and flags -------------------------------------------------------------------------------------

int DataUser::UpdateBigEnergyPackCount() {
  ++dataUserSave.bigEnergyPackCount;
  Save();
  return dataUserSave.bigEnergyPackCount;
}

void DataUser::ClearBigEnergyPackCount() {
  dataUserSave.bigEnergyPackCount = 0;
  Save();
}

void DataUser::UpdateFreebigEnergyPack() {
  dataUserSave.freebigEnergyPack = false;
  Save();
}

void DataUser::UpdateFreeScratchEnergyPack() {
  dataUserSave.freeScratchEnergyPack = false;
  Save();
}

void DataUser::SetFreeEnergyPopupCount() {
  ++dataUserSave.freeEnergyPopupCount;
  Save();
}

void DataUser::UpdateFreeScratchArrow() {
  dataUserSave.freeScratchArrow = false;
  Save();
}

void DataUser::SetFacebookUserId(const std::string& userId) {
  dataUserSave.facebookUserId = userId;
  Save();
  // An empty id is stored too, but no login event follows it.
  if (!userId.empty()) GameEvent::FACEBOOK_LOGIN_SUCCESS.Broadcast();
}

void DataUser::SetFacebookLoginRewarded() {
  dataUserSave.facebookLoginRewarded = true;
  Save();
}

void DataUser::SetFirstDropPlant() {
  // Clears the flag despite the Set in the name, as SetShowMineMerge does with its own.
  dataUserSave.firstDropPlant = false;
  Save();
}

void DataUser::SetNeedDeleteUserData() {
  dataUserSave.needDeleteUserData = true;
  Save();
}

void DataUser::SetScaledScene() {
  dataUserSave.isScaledScene = true;
  Save();
}

void DataUser::SetIAPkey(const engine::OrderedMap<std::string, std::string>& prices) {
  dataUserSave.IAPkey = engine::OrderedMap<std::string, std::string>(prices);  // maps move, never copy-assign
  Save();
}

void DataUser::OnSetOpenUrlActiveTodayShow(bool show) {
  dataUserSave.openUrlActiveTodayShow = show;
  Save();
}

void DataUser::OnSetOpenUrlActiveNotiBool(bool on) {
  dataUserSave.openUrlActiveNotificationToggle = on;
  Save();
}

void DataUser::OnSetOpenUrlActiveData(const OpenUrlActiveUserData& data) {
  dataUserSave.openUrlActiveData = OpenUrlActiveUserData(data);
  Save();
}

void DataUser::SetSaveLevel(int level) {
  dataUserSave.saveLevel = level;
  Save();
}

void DataUser::OnSetCrashVideoRewards(bool add) {
  auto& list = dataUserSave.crashVideoRewards;
  if (add) {
    // The list serves as a counter: its length is what counts and each entry added is 1. Adding at
    // the bound and removing from an empty list change nothing.
    if (list.size() < kMaxCrashVideoMarkers) list.push_back(1);
  } else if (!list.empty()) {
    list.erase(list.begin());
  }
  Save();
}

// A stored list past the bound (or holding other values than the marker) is a damaged save: it is cut back, each
// entry one marker, and the cut logged; the compensation it pays is then at most the bound's.
void DataUser::BoundCrashVideoMarkers() {
  auto& list = dataUserSave.crashVideoRewards;
  const bool odd = std::any_of(list.begin(), list.end(), [](int v) { return v != 1; });
  if (list.size() <= kMaxCrashVideoMarkers && !odd) return;
  engine::Log::Error("DataUser: the crash-video list held " + std::to_string(list.size()) +
                     " entries; kept as " + std::to_string(std::min(list.size(), kMaxCrashVideoMarkers)) + " markers");
  list.assign(std::min(list.size(), kMaxCrashVideoMarkers), 1);
}

void DataUser::OnClearCrashVideoCompensation() {
  dataUserSave.crashVideoRewards.clear();
  Save();
}

void DataUser::SetShowRedWorker() {
  ++dataUserSave.showRedWorker;
  Save();
}

void DataUser::SetUserDataRecord(const UserDataRecord& record) {
  dataUserSave.userDataRecord = record;
  Save();
}

void DataUser::SetShowMineMerge() {
  dataUserSave.showMineMerge = false;
  Save();
}

void DataUser::SetNewActivityRushOnline(bool online) {
  if (dataUserSave.newRushActivityOnline == online) return;
  dataUserSave.newRushActivityOnline = online;
  Save();
}

void DataUser::SetNewEventRushOnline(bool online) {
  if (dataUserSave.newRushEventOnline == online) return;
  dataUserSave.newRushEventOnline = online;
  Save();
}

void DataUser::SetLoginHours(float seconds) {
  // Adds to the total, in seconds like ApplicationPause, rather than replacing it.
  dataUserSave.loginHours += seconds;
  Save();
}

// ---- Order-ingredient stock ---------------------------------------------------------------------------------

void DataUser::UpdateOrderPrices(const std::string& id, int num, bool) {
  auto& orders = dataUserSave.orders;
  auto it = orders.find(id);
  // An id not yet stocked starts from 0, and a negative num takes from the stock.
  // UPDATE_PLANT_ORDER carries the change, not the new count.
  const int count = (it == orders.end() ? 0 : it->second) + num;
  orders[id] = count;
  GameEvent::UPDATE_PLANT_ORDER.Broadcast(id, num);
  GameEvent::ORDER_REDPOINT.Broadcast();
  Save();
}

void DataUser::RemoveOrderPrice(const std::string& id) {
  dataUserSave.orders.erase(id);
  Save();
}

void DataUser::RemoveAllOrderPrice() {
  // Ids stay in the map with a count of 0, where RemoveOrderPrice erases the entry. The coins go
  // to 0 as well, without a COIN_UPDATED event.
  for (auto& [id, count] : dataUserSave.orders) count = 0;
  dataUserSave.coin = 0;
  Save();
}

int DataUser::GetOrderPricesCount(const std::string& id) const {
  auto it = dataUserSave.orders.find(id);
  return it == dataUserSave.orders.end() ? 0 : it->second;
}

// ---- Cameras ------------------------------------------------------------------------------------------------

namespace {

bool SamePosition(const engine::Vector3& a, const engine::Vector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  // Compares the squared distance, so moves shorter than 0.00001 count as standing still. Without
  // this a resting camera would arm a save again and again.
  return dx * dx + dy * dy + dz * dz < 1e-10f;
}

bool InRange(float size, float low, float high) { return std::isfinite(size) && size >= low && size <= high; }

constexpr float kMaxCameraSize = 600.0f;
constexpr float kMaxLandCameraSize = 6.0f;

}  // namespace

void DataUser::SetGameCameraPos(const engine::Vector3& pos) {
  if (SamePosition(pos, dataUserSave.gameCameraPos)) return;
  dataUserSave.gameCameraPos = pos;
  SaveAsyn();
}

void DataUser::SetLandGameCameraPos(const engine::Vector3& pos) {
  if (SamePosition(pos, dataUserSave.landGameCameraPos)) return;
  dataUserSave.landGameCameraPos = pos;
  SaveAsyn();
}

void DataUser::SetGameCameraSize(float size) {
  // A size out of range is ignored rather than clamped. The lower bound is also the default that
  // the getter falls back to.
  if (!InRange(size, DataUserSave::kCameraSize, kMaxCameraSize) || size == dataUserSave.cameraSize) return;
  dataUserSave.cameraSize = size;
  SaveAsyn();
}

float DataUser::GetGameCameraSize() const {
  // Checked again on reading, since a loaded record can hold a size that never passed through the
  // setter.
  const float size = dataUserSave.cameraSize;
  return InRange(size, DataUserSave::kCameraSize, kMaxCameraSize) ? size : DataUserSave::kCameraSize;
}

void DataUser::SetLandGameCameraSize(float size) {
  // Same rules as the other camera, with a range of its own that ends at 6.
  if (!InRange(size, DataUserSave::kLandCameraSize, kMaxLandCameraSize) || size == dataUserSave.landCameraSize)
    return;
  dataUserSave.landCameraSize = size;
  SaveAsyn();
}

float DataUser::GetLandGameCameraSize() const {
  const float size = dataUserSave.landCameraSize;
  return InRange(size, DataUserSave::kLandCameraSize, kMaxLandCameraSize) ? size : DataUserSave::kLandCameraSize;
}
