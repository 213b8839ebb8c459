/*
 * Answers the Rush, Festival and Firefly ports by passing each call on to the event singletons
 * when it is made; the answer objects hold no state of their own. Sprite and activity questions go
 * to the rush manager, which may be absent, while progress, tokens and tutorial state go to the
 * saved records. InstallPorts hands the objects to the port registry, and ports::Use reaches them
 * only after that. Rush has a main half and an event half in one record, and the Slot and Progress
 * answers keep the two apart.
 */
#include "game/events/EventsPorts.h"

#include <memory>

#include "game/events/DataFirefly.h"
#include "game/events/DataRush.h"
#include "game/events/FestivalLimit.h"
#include "game/events/FireflyManager.h"
#include "game/events/RushManager.h"
#include "game/events/SeasonPorts.h"
#include "game/ports/Festival.h"
#include "game/ports/Firefly.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"

namespace events {
namespace {

// May be null. Each use below tests it, so without a manager the sprite calls do nothing, the
// activity questions answer false and a Slot simply has no costs.
RushManager* Manager() { return RushManager::Existing(); }

struct RushAnswers final : Rush {
  void RefreshSprites() override {
    if (RushManager* r = Manager()) r->RefreshRushActivitySpriteList();
  }
  bool IsChestRushActive() override { return Manager() && Manager()->IsActiveChest(); }
  void CreateChestActivitySprite(const std::string& token, engine::Vector3 pos) override {
    if (RushManager* r = Manager()) r->CreateChestActivitySprite(token, pos);
  }
  bool IsActiveOrder() override { return Manager() && Manager()->IsActiveOrder(); }
  void CreateOrderActivitySprite(const std::string& obid, engine::Vector3 pos) override {
    if (RushManager* r = Manager()) r->CreateOrderActivitySprite(obid, pos);
  }
  bool IsActiveGnome() override { return Manager() && Manager()->IsActiveGnome(); }
  void AddBuildingIndex(int objectIndex) override {
    if (RushManager* r = Manager()) r->AddBuildingIndex(objectIndex);
  }
  void CreateGnomeActivitySprite(const std::string& obid, engine::Vector3 pos) override {
    if (RushManager* r = Manager()) r->CreateGnomeActivitySprite(obid, pos);
  }
  void SetRushTutorialState(bool due) override { DataRush::Instance()->SetTutorialState(due); }
  void DailyReset() override {
    DataRush* record = DataRush::Instance();
    record->DataEventProcess();
    record->DataActivityProcess();
  }
  int64_t MainEventEndTime() override {
    return DataRush::Instance()->GetNewRushDataSave().activityData.delayActivityEndTime;
  }
  void CreditRushToken(int share) override { DataRush::Instance()->UpdateToken(share, false, DataRush::kMain); }
  void CreditEventRushToken(int share) override {
    DataRush::Instance()->UpdateToken(share, false, DataRush::kEventIsland);
  }
  // Answers 0 when the main rush has no last step, so callers need no null check.
  int LastRushStep() override {
    const DataRush::RushStepState* last = DataRush::Instance()->GetLastRushStep(DataRush::kMain);
    return last ? last->step : 0;
  }
  // The braces fill Progress by position: the main rush's name and reward count, then the same
  // pair for the event. A change in the order of its fields must be matched here.
  Progress CurrentProgress() override {
    const DataRush::NewRushDataSave& r = DataRush::Instance()->GetNewRushDataSave();
    return {r.activityData.currentRush, static_cast<int>(r.activityData.stepRewards.size()),
            r.eventDataSave.currentRush, static_cast<int>(r.eventDataSave.stepRewards.size())};
  }
  void SetRemoteTutorialEvent(bool on) override { DataRush::Instance()->SetRemoteTutorialEvent(on ? 1 : 0); }
  bool UpdateEventLooks(const std::string& obid, int amount) override {
    DataRush* record = DataRush::Instance();
    // Read before the update, so the answer tells whether an event rush was running when the looks
    // came in. The update itself is made either way.
    const bool running = !record->GetNewRushDataSave().eventDataSave.currentRush.empty();
    record->UpdateEventLooks(obid, amount);
    return running;
  }
  // Hands the collected looks over once: they are copied out first and then cleared, so a second
  // call with nothing new in between returns an empty list.
  std::vector<std::pair<std::string, int>> TakeEventLooks() override {
    DataRush* record = DataRush::Instance();
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [obid, count] : record->GetNewRushDataSave().eventDataSave.eventLooks) out.emplace_back(obid, count);
    if (!out.empty()) record->ClearEventLooks();
    return out;
  }
  // Builds both slots by one path; the flag picks the record half here and the matching table rows
  // from the manager below.
  Slot SlotOf(bool eventSlot) {
    const DataRush::NewRushDataSave& r = DataRush::Instance()->GetNewRushDataSave();
    const DataRush::RushDataSave& s = eventSlot ? r.eventDataSave : r.activityData;
    Slot out;
    out.currentRush = s.currentRush;
    out.eventType = s.eventType;
    out.delayPrepareTime = s.delayPrepareTime;
    out.delayActivityEndTime = s.delayActivityEndTime;
    // The number of the newest step, not a count. With two rewards for steps 3 and 4, lastStep is
    // 4 while stepRewards is 2.
    out.lastStep = s.stepRewards.empty() ? 0 : s.stepRewards.back().step;
    out.token = s.token;
    out.stepRewards = static_cast<int>(s.stepRewards.size());
    if (RushManager* m = Manager()) {
      const std::vector<RushObject>* rows = eventSlot ? m->GetCurrEventData() : m->GetCurrActivityData();
      // Pushes one cost for each row, 0 where a row has no price, so that stepCosts keeps the same
      // indexes as the rows.
      if (rows)
        for (const RushObject& row : *rows) out.stepCosts.push_back(row.Prices.empty() ? 0 : row.Prices.front().Amount);
    }
    out.superChestRewardCompleted = s.superChestRewardCompleted;
    out.specialChestsCompleted = s.SpecialChestRewardCompleteList;
    out.showedChangeArrow = s.IsShowedChangeArrow;
    out.eventLooks = static_cast<int>(s.eventLooks.size());
    return out;
  }
  Slot ActivitySlot() override { return SlotOf(false); }
  Slot EventSlot() override { return SlotOf(true); }
  bool CheckStepRewardState(const std::string& type) override {
    return DataRush::Instance()->CheckStepRewardState(type);
  }
  void DataProcess() override { DataRush::Instance()->DataProcess(); }
  void SetOpenAnimationEnd(bool ended) override { DataRush::Instance()->SetOpenAnimationEnd(ended); }
};

FestivalLimitManager& Boosts() { return *FestivalLimitManager::Instance(); }

struct FestivalAnswers final : Festival {
  float EnergyRefillFactor() override { return Boosts().GetEnergyIncreaseRefillRateFactor(); }
  float BuildingDelayModifier() override { return Boosts().GetBuildingDelayModifier(); }
  float ShortenHarvestTimeFactor() override { return Boosts().GetShortenHarvestTimeFactor(); }
  float OrderDelayModifier() override { return Boosts().GetOrderDelayModifier(); }
  float TimersPriceModifier() override { return Boosts().GetTimersPriceModifier(); }
  void DailyReset() override { DataFestivalLimit::Instance()->DataProcess(); }
  Current CurrentFestival() override {
    // A refused table hides the festival from callers even though the saved record may still name
    // one.
    if (Boosts().TableRefused()) return {};
    const DataFestivalLimit::DataFestivalLimitSave& r = DataFestivalLimit::Instance()->GetFestivalLimitData();
    return {r.currentFestival, r.delayActivityEndTime};
  }
  // The getter writes a number into count even when it returns false, so only its result decides.
  // An empty answer means no shopping festival runs, which differs from a reward of 0.
  std::optional<int> ShoppingEnergyReward() override {
    int count = 0;
    if (!Boosts().GetShoppingEnergyReward(count)) return std::nullopt;
    return count;
  }
};

// The daily reset clears the day's counted taps; the record's "firefly_data_reset" restarts the waves.
struct FireflyAnswers final : Firefly {
  void DailyReset() override { DataFirefly::Instance()->ResetData(); }
  // Each half stands still off its own land: the ad fireflies need the main board, the island wave an island board.
  void SpawnTestBatch() override {
    FireflyManager::Instance()->TestAdSprite();
    FireflyManager::Instance()->CreatetEventFirefly();
  }
};

}  // namespace

void InstallPorts() {
  // The registry takes ownership of each answer object.
  ports::Install<Rush>(std::make_unique<RushAnswers>());
  ports::Install<Festival>(std::make_unique<FestivalAnswers>());
  ports::Install<Firefly>(std::make_unique<FireflyAnswers>());
  InstallSeasonPort();
}

}  // namespace events
