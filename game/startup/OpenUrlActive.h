#pragma once
// The open-link survey: the remote value lists surveys (time window, player-level range, texts, address,
// rewards); the controller picks the one that applies now, adopts it into the player's record, queues the survey
// panel on the main island at most once a day for players who asked not to be reminded, and queues the reward
// panel once the player has opened the address. The player's record and the two panels live above this layer:
// they reach the controller through `SurveyHost`.
//
//   OpenUrlActive::Attach(&host);                      // listens to the remote values and the record's readiness
//   GameEvent::FIREBASE_REQUEST_DONE.Broadcast(json);  // the remote configuration's value of the survey key
//   GameEvent::DATAUSER_INIT_DONE.Broadcast();         // the record is ready (or the reward panel closed)
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/foundation/SharedRecords.h"

// What the controller asks of the player record and the panels.
class SurveyHost {
 public:
  virtual ~SurveyHost() = default;
  virtual int PlayerLevel() = 0;
  virtual std::string CurrentLand() = 0;  // "Main" on the main island
  virtual std::optional<OpenUrlActiveUserData> GetOpenUrlActiveUserData() = 0;
  // Stores the record and saves the player record at once.
  virtual void SetOpenUrlActiveUserData(const OpenUrlActiveUserData& data) = 0;
  virtual bool GetOpenUrlActiveTodayShow() = 0;
  virtual void SetOpenUrlActiveTodayShow(bool show) = 0;
  virtual bool GetOpenUrlActiveNotiBool() = 0;
  virtual void SetOpenUrlActiveNotiBool(bool noReminder) = 0;
  // The survey panel: open or queued; queue it (without hiding the main screen, priority 1, 1 s delay).
  virtual bool IsSurveyPanelOpenOrQueued() = 0;
  virtual void PushSurveyPanel(const OpenUrlActiveClass& survey) = 0;
  // The reward panel, queued as the survey panel is, or opened at once.
  virtual void PushSurveyRewardPanel(const engine::OrderedMap<std::string, int>& rewards, int kind) = 0;
  virtual void OpenSurveyRewardPanel(const engine::OrderedMap<std::string, int>& rewards, int kind) = 0;
};

class OpenUrlActive {
 public:
  OpenUrlActive() = delete;

  // Listens for the run (again after Detach); `host` outlives the listening.
  static void Attach(SurveyHost* host);
  static void Detach();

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
};
