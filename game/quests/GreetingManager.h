#pragma once
// Login greetings: when the player comes back after a while, one of the characters the codex knows greets them
// on the main island with a short dialogue (the story panel, module 62) and, for greetings of types 2 and 3, a
// gift. The choice is by hour of the day, a weighted type, and a history (DataGreeting) that keeps greetings and
// characters from repeating.
//
//   GreetingManager::Instance()->Init();   // loading step 1: listens to "trigger_greeting", reads "Greetings"
//   DataGreeting::Instance()->Init();      // loading step 2
//
// A row whose hours or a constant that does not read is logged and left out: no greeting is better than a
// stopped game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/board/TableReader.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/Singleton.h"

struct GreetingObject {
  std::string Name;  // also the key of its dialogue lines (a Story row's BeforeQuestID)
  std::string NeedCharactor;
  int32_t Type = 1;      // 2 and 3 carry a gift and count against the daily limit
  std::string Rewards;   // comma-separated gift tokens
  std::string GiftCharactor;
  std::string Time;      // "start~end" hours, both inclusive; empty: never chosen
  JSON_RECORD(GreetingObject, Name, NeedCharactor, Type, Rewards, GiftCharactor, Time)
};

struct DataGreetingDataSave {
  std::string newUnlockCharactor;  // the newest unlocked character, not yet greeted with
  std::vector<std::string> oldGreetingIdList;    // oldest first
  std::vector<std::string> oldGiftCharactorList;  // oldest first
  JSON_RECORD(DataGreetingDataSave, newUnlockCharactor, oldGreetingIdList, oldGiftCharactorList)
};

class GreetingManager : public Singleton<GreetingManager> {
 public:
  static constexpr const char* kTableName = "Greetings";

  ~GreetingManager() override;

  void Init();
  void Init(const board::TableReader& read);
  void LoadData(const board::TableReader& read);

  const GreetingObject* GetGreetingObject(std::string_view greetingId) const;
  std::vector<const GreetingObject*> GetGreetingObjectByCharacter(std::string_view obid) const;
  // The greeting characters the codex knows, in table order; only the newest unlocked one when it is among them.
  std::vector<std::string> GetAllCharacter() const;
  // The hours of a row, or none when its Time is empty or does not read.
  static std::optional<std::pair<int, int>> Hours(const GreetingObject& row);
  // Chooses and queues a greeting after `deltaTime` seconds away; the name played, if any.
  std::optional<std::string> LoginProcessGreeting(int deltaTime);

  std::vector<GreetingObject> greetingObjects;

 protected:
  void OnDestroy() override;

 private:
  PubSub::Token listener_{};
  bool listening_ = false;
};

class DataGreeting : public Singleton<DataGreeting> {
 public:
  static constexpr const char* SaveName = "DataGreetingDataSave";
  // A greeting waits this many greetings before it plays again; the history is trimmed by the same number.
  static constexpr int kGreetingGap = 5;
  static constexpr int kGreetingTrimAt = 15;

  void Init();
  void InitData();
  void Save();
  DataGreetingDataSave& GetData() { return data_; }

  void AddGreetingId(const std::string& greetingId);
  // False for a greeting among the last five played; otherwise true, trimming a long history.
  bool IsCanSelectGreetingId(const std::string& greetingId);
  const std::string& GetNewUnlockCharactor() const { return data_.newUnlockCharactor; }
  void SetNewUnlockCharactor(const std::string& obid);
  void AddGiftCharactor(const std::string& giftCharactor);
  // False for a character that greeted the last two times; otherwise true, trimming a long history.
  bool IsCanSelectGiftCharactor(const std::string& giftCharactor);
  // Fewer gift greetings today than "GreetingRewardLimit"; false when the limit does not read.
  bool IsCanGetReward() const;
  // The day's reset: the gift greetings are forgotten.
  void ResetData();

 private:
  DataGreetingDataSave data_;
};
