#pragma once
// The open-link survey: the remote value lists surveys (time window, player-level range, texts, address,
// rewards); the controller picks the one that applies now, adopts it into the player's record, queues the survey
// panel on the main island at most once a day for players who asked not to be reminded, and queues the reward
// panel once the player has opened the address. The player's record and the two panels live above this layer:
// the controller asks them through the `SurveyRecord`, `PlayerRecord` and `SurveyPanels` ports.
//
//   OpenUrlActive::Listen();                           // the boot: the remote values and the record's readiness
//   GameEvent::FIREBASE_REQUEST_DONE.Broadcast(json);  // the remote configuration's value of the survey key
//   GameEvent::DATAUSER_INIT_DONE.Broadcast();         // the record is ready (or the reward panel closed)
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/foundation/SharedRecords.h"

class OpenUrlActive {
 public:
  OpenUrlActive() = delete;

  // Listens for the run; once, however often it is called.
  static void Listen();

  static void OnFirebaseRequestDone(const std::string& param);
  static void OnDataUserInitDone();
  // The first row whose window reads and holds now and whose level range (when given) holds the player's level.
  static std::optional<OpenUrlActiveClass> GetCurrentOpenUrlActive(const std::vector<OpenUrlActiveClass>& rows);
  static void OnOpenUrlActive();
  // The app is back in front, after the game was entered: a clicked, unrewarded survey gets its reward panel.
  static void OnApplicationResume();

  // The remote rows (empty until they arrive) and the readiness flags.
  static const std::vector<OpenUrlActiveClass>& openUrlData();
  static bool firebaseInit();
  static bool datauserInit();

  // The two integers of "min,max"; none for any other text.
  static std::optional<std::pair<int, int>> LevelRange(std::string_view level);

  // A row's end as UTC seconds; 0 when it does not read as a date-time the game clock can hold (1970 to 2038).
  static int EndTime(const OpenUrlActiveClass& row);

  // What a remote row may hold. The amount cap is the one a gift may carry.
  static constexpr int kMaxRewardAmount = 10'000'000;
  static constexpr size_t kMaxRewards = 10;
  static constexpr size_t kMaxLanguages = 12;
  static constexpr size_t kMaxTextBytes = 2048;
  static constexpr size_t kMaxUrlBytes = 2048;
  // Why a remote row is refused (its dates, level range, link, texts, reward names or amounts); none for a row
  // the game can show and pay.
  static std::optional<std::string> RowFault(const OpenUrlActiveClass& row);
  // Only an https address with a host is ever opened from a survey.
  static bool IsSurveyAddress(std::string_view url);
};
