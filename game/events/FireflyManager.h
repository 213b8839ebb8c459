#pragma once
// Fireflies: glowing sprites that drift across a board in waves and give something when tapped. `FireflyManager`
// owns the tables "Firefly" and "FireflyAdRewards" (and the remote "firefly_config"), the waves of each kind, their
// timers and what a tap gives; `DataFirefly` (DataFirefly.h) keeps the day's counted taps.
//
// Kinds, by the `Uid` of their row: "main" (plant fireflies on the main island from level 6 once the tutorial is
// done, with ad fireflies beside them while a "FireflyAd" video is ready), "CatchEnergizedFireflies" (energy
// fireflies while the festival "EnergyFirefly" runs) and "EventIsland" (island fireflies that drop the island's
// found pieces). When a wave's last firefly has ended, the next comes after `TapDelay` seconds per tap of the kind
// (at most `TapDelayLimit` taps, at least one). Main-island taps are capped per day and per hour window.
//
//   FireflyManager::Instance()->Init();   // loading step 1
//   DataFirefly::Instance()->Init();      // loading step 2
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/JsonRecord.h"
#include "game/board/RowObjects.h"
#include "game/board/TableReader.h"
#include "game/economy/RowObjects.h"
#include "game/foundation/Singleton.h"
#include "game/services/ads/ADManager.h"

class UIFireflySprite;
class UILandFireflySprite;

struct FireflyObject {
  std::string Uid;
  float Delay = 0;  // not read
  MinMaxObject AmountProduction;  // plant fireflies of "main", island fireflies of "EventIsland"
  MinMaxObject AmountEvent;       // energy fireflies
  MinMaxObject AmountAd;          // ad fireflies added to a "main" wave
  MinMaxObject DelaySpawn;        // seconds a firefly waits before it flies
  float SleepDelay = 0;           // not read
  float TapDelay = 0;             // seconds of wait per counted tap before the next wave
  float TapDelayLimit = 0;        // at most this many taps counted in that wait
  CurrencyObject Reward;          // energy fireflies: the energy a tap pays
  int32_t MaxLimit = 0;           // "main": counted taps a day
  std::vector<LifeTimeObject> LifeTime;  // "main": hour windows of the local day with their caps
  JSON_RECORD(FireflyObject, Uid, Delay, AmountProduction, AmountEvent, AmountAd, DelaySpawn, SleepDelay, TapDelay,
              TapDelayLimit, Reward, MaxLimit, LifeTime)
};

struct FireflyAdRewardObject {
  int32_t Uid = 0;  // the reward group: 1, 2 or 3
  CurrencyObject Reward;  // a piece id (group 2: a template holding "{0}") and the number of pieces
  std::string Description;  // text key of the reward's explanation
  JSON_RECORD(FireflyAdRewardObject, Uid, Reward, Description)
};

// One kind's wave, in memory only.
struct FireflyData {
  int curFireFlyCount = 0;  // fireflies of the current wave not ended yet
  int tapFireFlyCount = 0;  // taps of the kind since the game started
  std::string uid;
};

// The ad panel's answer to a tapped ad firefly: whether a video finished, and the reward it earned.
using FireflyAdAnswer = std::function<void(bool complete, const CurrencyObject& reward)>;

namespace firefly {

inline constexpr const char* kTable = "Firefly";
inline constexpr const char* kAdTable = "FireflyAdRewards";
inline constexpr const char* kMain = "main";
inline constexpr const char* kEnergy = "CatchEnergizedFireflies";
inline constexpr const char* kIsland = "EventIsland";
inline constexpr const char* kAdPiece = "AD";
inline constexpr const char* kEnergyPiece = "Energy";
inline constexpr const char* kPlacement = "FireflyAd";
inline constexpr const char* kPlantEffect = "effects_magicspirit";
inline constexpr const char* kPlantExplode = "effects_magicspirit1_explode";
inline constexpr const char* kEnergyEffect = "effects_magicspirit3";
inline constexpr const char* kAdEffect = "effects_UIiconvideo_fly";
// A plant wave takes one of the eight start points per firefly; an energy wave each fixed point at most once.
inline constexpr int kMaxPlantWave = 8;
inline constexpr int kMaxEnergyWave = 10;
inline constexpr float kFirstWaveDelay = 60;  // seconds from a start or restart to the first wave
inline constexpr int kLevel = 6;

// The rows of "Firefly"; none, with the row named, when the text does not read or a row breaks the wave limits
// (more plant or energy fireflies than there are start points, a count or hour out of range).
std::optional<std::vector<FireflyObject>> ReadRows(const std::string& text, std::string* error);
// The rows of "FireflyAdRewards"; none, with the group named, when a group has no row or group 3 fewer than two.
std::optional<std::vector<FireflyAdRewardObject>> ReadAdRewards(const std::string& text, std::string* error);

// The start points a plant wave of `count` takes, in firefly order: 5 splits after `g` (2 or 3) beside the first
// point group, 6 after three; any other count takes the points in order.
std::vector<int> BornPointOrder(int count, int g);
// Seconds from the end of a wave to the next: one tap's wait per tap, at least one and at most the row's limit.
float NextWaveWait(const FireflyObject& row, int taps);

// The caps at one local time: whether a wave may start, and when it may not because an earlier window is full,
// the seconds until one minute past the hour after that window (none: nothing until the daily reset).
struct Caps {
  bool enabled = true;
  std::optional<int64_t> retryIn;
};
// `dayCount` counts today's taps of every kind, `windowCount(i)` today's taps in window i of the row.
Caps CheckCaps(const FireflyObject& row, int dayCount, const std::function<int(int)>& windowCount, int hour,
               int minute, int second);

}  // namespace firefly

class FireflyManager : public Singleton<FireflyManager> {
 public:
  // Loads both tables and listens to its events (once per run).
  void Init();
  void Init(board::TableReader read);
  // A remote table replaces the rows when it reads whole; an empty text keeps them, one that does not read or
  // breaks the limits is logged and the rows stay.
  void OnFireflyConfigReady(const std::string& dataAsJson);

  // Scheduling.
  void LevelUp(int level);
  void FestivaLimitStateUpdate();
  void ResetFestivalLimitData();
  void StartFirefly();

  const FireflyObject* GetFireflyObject(std::string_view uid) const;
  const std::vector<FireflyObject>& GetFireflys() const { return fireflys; }
  bool IsMainFireflyReady();
  bool CheckFireflyEnable(const FireflyObject& obj);

  // The waves (timer handlers).
  void CreatetFirefly();
  void CreatetEnergyFirefly();
  void CreatetEventFirefly();
  void OnFindBornPos();
  // A level-1 plant by the plant loot weights of the player's level; none without a plant among them.
  std::optional<std::string> GetPlant() const;
  // An island drop piece the island's codex holds (the activity's default when none); empty off the islands.
  std::string GetDropPiece() const;

  // A sprite's end, tapped (`flag`) or flown out; each sprite calls once.
  void OnComplete(UIFireflySprite* go, bool flag);
  void OnLandComplete(UILandFireflySprite* go, bool flag);
  void UpdateFireflyOnTap(const std::string& uid, const std::string& obid);
  // The ad rewards in table order.
  const std::vector<FireflyAdRewardObject>& GetFireflyAdRewardObjects() const { return fireflyAdRewardObjects; }
  // Developer test: an ad wave now.
  void TestAdSprite();

  bool isStartEnergyFirefly = false;
  std::map<std::string, FireflyData> fireflyData;
  int timerIdMainLand = -1;
  int timerIdEnergy = -1;
  int timerIdEventLand = -1;
  int timerIdMainLandNextLifeTime = -1;
  std::vector<engine::Vector3> bornPointList;
  float delay = firefly::kFirstWaveDelay;

  static const std::vector<engine::Vector3>& BornPosList();

 private:
  FireflyData& DataOf(const std::string& uid);
  // Replaces the timer a field holds.
  static void SetTimer(int& field, float seconds, void (FireflyManager::*wave)());
  // A main-island firefly of an effect under the board canvas, ready to fly.
  UIFireflySprite* MakeSprite(const char* effect, const std::string& obid, const std::string& uid,
                              const FireflyObject& row, engine::Vector3 local);
  // After any end: the wave's count down, and at its end the next wave of the kind.
  void EndOne(const std::string& uid);
  // A tapped plant or ad firefly flies into free tiles and leaves its pieces there; what finds no tile goes
  // aboard a loot ship at the firefly's place.
  void Deliver(UIFireflySprite* go, const std::string& obid, int amount);

  std::vector<FireflyObject> fireflys;
  std::vector<FireflyAdRewardObject> fireflyAdRewardObjects;
  board::TableReader read_;
  bool listening_ = false;
};
