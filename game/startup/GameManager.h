#pragma once
// The game controller: which land is current and its activity row, whether the player has entered the game,
// translated texts and floating tips, the pause and resume notices every panel hears, the new-version prompt, the
// wait spinner and the low-memory report.
//
// What only a higher subsystem can do is declared here with plain types and done by the handler that subsystem
// registers in its Init: the tips table answers `ShowTip(id)`, the panel manager opens the prompt, the player
// record and the board answer the pause snapshot, the analytics services send events. Until a handler is
// registered the operation does nothing.
//
//   GameManager::SetTipLookup([](int id) { return TipsManager::Instance()->FindTip(id); });   // TipsManager::Init
//   GameManager::ShowTip(1203);                 // "Show_Tip" with the row's translated text
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/JsonRecord.h"
#include "game/ports/Rewards.h"
#include "game/foundation/Define.h"
#include "game/foundation/SharedRecords.h"
#include "game/foundation/Singleton.h"

// A land's row of "ActivityConfig/item_tbactivity" (the main island "Main" or an event island); the islands add
// the columns they read.
struct ActivityModel {
  std::string Name;
  std::string Bgm;
  JSON_RECORD(ActivityModel, Name, Bgm)
};

// The remote version record of "VERSION_UPDATE".
struct VersionUpdate {
  std::string currentVersion;
  std::string forceUpdateVersion;
  JSON_RECORD(VersionUpdate, currentVersion, forceUpdateVersion)
};

class GameManager : public Singleton<GameManager> {
 public:
  static constexpr const char* kActivityTable = "ActivityConfig/item_tbactivity";
  static constexpr int64_t kFakeAppEndSeconds = 1200;

  // Set when "game_start" is heard and for the rest of the run.
  bool enterGame = false;
  // The new-version prompt was opened in this run.
  bool isOpenedUIUpdate = false;
  // "Main" on the main island, else the current event island's name.
  std::string currentLandName = "Main";
  // Tags of the in-game tips that fired on an event island; the island portal reports them on the way back.
  std::vector<std::string> bubbleTips;
  int mergeNums = 0;
  std::string mergePieceId;
  std::vector<OpenUrlActiveClass> openUrlData;
  bool firebaseInit = false;
  bool datauserInit = false;
  // A rewarded video is being shown (the ad placement sets it with a pending entry of the player record).
  bool isInVideo = false;
  // False while the loading screen is up.
  bool CanUnlockCollection = true;
  std::vector<ActivityModel> activityModels;
  std::map<std::string, ActivityModel, std::less<>> activityDic;

  // Listens to its events and the low-memory notice and reads the activity table. Once per run, in the first
  // loading step; a missing or damaged table, or a repeated land name, throws.
  void Init();
  // As Init, with the activity table's JSON text given.
  void InitWithActivities(std::string_view activityJson);

  // The current language's text for `key`, empty when there is none; each backslash-n becomes a line break.
  static std::string GetTranslation(std::string_view key);
  // A row of the tips table: its own text, or the key of its translation (empty: use the text).
  struct TipText {
    std::string tips;
    std::string localizationId;
  };
  using TipLookup = std::function<std::optional<TipText>(int id)>;
  static void SetTipLookup(TipLookup lookup);
  // "Show_Tip" with the row's text; nothing for an unknown id or an empty text.
  static void ShowTip(int id);
  // "Show_Tip" with the text unless it is empty.
  static void ShowTip(const std::string& tipContent);
  static void ShowContentTip(const std::string& tipContent) { ShowTip(tipContent); }
  static void ShowTipByKey(std::string_view key);

  // Rows by land name; a land without a row throws std::out_of_range.
  const ActivityModel& GetCurrentActivityModel() const { return GetActivityModel(currentLandName); }
  const ActivityModel& GetActivityModel(std::string_view landName) const;
  const std::vector<ActivityModel>& GetActivityModelList() const { return activityModels; }
  // A trimmed, non-blank name other than "Main" that has a row.
  bool IsExistActivityNotMain(std::string_view landName) const;
  void SwapLand(std::string landName);
  const std::string& GetCurrentLand() const { return currentLandName; }

  // The board's busy workers and what is left of their jobs, in seconds.
  int GetWorkerWithWorking() const;
  int64_t GetRemainTimeWithWorking() const;

  // The mobile-backend event (without parameters) and the attribution event (one empty value under its own
  // name); an empty name sends nothing of its kind.
  static void SendSdkEvent(std::string_view faEventName, std::string_view afEventName);

  // Compares dotted numeric versions of two to four parts; a missing part counts below 0. A text that is not
  // such a version throws std::invalid_argument.
  static int CompareVersions(std::string_view a, std::string_view b);

  // --- handlers of the subsystems above ------------------------------------------------------------------
  // The controller's own work when the app pauses (true) or resumes (false), after its own bookkeeping.
  using PauseHandler = std::function<void(bool paused)>;
  static void SetPauseHandler(PauseHandler handler);

  // Analytics: an event name and its properties as a JSON object (the analytics services send it).
  enum class EventKind { Analytics, Backend, Attribution };
  using EventSender = std::function<void(EventKind kind, std::string_view name, const nlohmann::ordered_json& props)>;
  static void SetEventSender(EventSender sender);

  // The panel manager: open a module by class name with one optional JSON argument, close one, and whether it
  // is open or queued.
  struct PanelOps {
    std::function<void(std::string_view module, const std::optional<VersionUpdate>& record)> open;
    std::function<void(std::string_view module)> close;
    std::function<bool(std::string_view module)> openOrQueued;
  };
  static void SetPanelOps(PanelOps ops);

  // What the player record, the board and the codex answer for the pause snapshot and the resume report. The
  // play time is not among them: the player record counts it at each pause itself.
  struct PlayerOps {
    std::function<UserDataRecord()> figures;  // level, areas, energy, coins, diamonds, capacity in free_worker,
                                              // red workers
    std::function<void(const UserDataRecord&)> storeSnapshot;
    std::function<std::optional<UserDataRecord>()> storedSnapshot;
    // The ingredient map `orders` in map order; none when the record has no map.
    std::function<std::optional<std::vector<std::pair<std::string, int>>>()> orders;
    std::function<void()> dropPendingVideoReward;
    std::function<void()> surveyReward;
    std::function<int()> busyWorkers;
    std::function<int64_t()> remainTime;
    std::function<int64_t()> redWorkersRemainTime;
  };
  static void SetPlayerOps(PlayerOps ops);


  // ---- Rewards ----------------------------------------------------------------------------------------------
  // The one entry through which rewards reach the wallet. Currencies are credited at once; a flight is handed the
  // figure shown before the reward and raises the shown figure as its icons land. Tokens are credited share by
  // share as each icon lands. The wallet is the player record's (`PlayerRecord`), the flights the rewards'
  // (`Rewards`), the token records the rushes' and the season's (`Rush`, `Season`); until each is installed
  // nothing is credited and nothing flies.
  //
  //   GameManager::PlayCurrencyAnimate(Define::Currency::COIN, 50, uiPos, Define::CurrencyChangeType::MERGE, {});
  using TokenKind = Rewards::TokenKind;

  // The text form takes a table word and announces the change; event energy is not credited by word.
  static void RewardCurrency(std::string_view key, int amount);
  // Silent: the caller leaves the announcement to a flight.
  static void RewardCurrency(Define::Currency currency, int amount);
  static engine::Vector3 ScreenPosToUI(engine::Vector3 screenPos);
  // Credit silently and queue the flight. A request no flight can take (an amount below 1, a currency without a
  // flight, no flights registered) is credited with its announcement instead, so nothing waits for it.
  // Experience at the level cap is neither credited nor flown. Always 0.
  static int PlayCurrencyAnimate(Define::Currency currency, int amount, engine::Vector3 startPos,
                                 Define::CurrencyChangeType changeType, const std::string& extrasParam = {});
  static int PlayCurrencyAnimateWithUI(Define::Currency currency, int amount, engine::Vector3 startPos,
                                       Define::CurrencyChangeType changeType, const std::string& extrasParam = {});
  static int PlayExpAnimate(engine::Vector3 startPos, int amount, bool isUIOver = false);
  // One produce icon per item, numbered from 1, starting 30 above the point; credits nothing.
  static void PlayPlantAnimate(engine::Vector3 startPos, int amount, const std::string& obid);
  // Up to six icons share the tokens equally, one more carries the remainder; each icon's share is credited at
  // its landing (at once when no flights are registered). An amount below 1 flies and credits nothing. Returns
  // the number of equal icons.
  static int PlayTokenAnimate(engine::Vector3 startPos, int amount);
  static int PlaySeasonTokenAnimate(engine::Vector3 startPos, int amount);
  static int PlayEventTokenAnimate(engine::Vector3 startPos, int amount);
  // The icons and shares a token award flies as, in icon order.
  static std::vector<int> TokenShares(int amount);

  void OnApplicationPause(bool paused) override;

 protected:
  void OnDestroy() override;

 private:
  void OnGameStart();
  void OnVersionUpdate(const std::string& version);
  void OpenWaitLoading();
  void CloseWaitLoading();
  void OnFirebaseRequestDone(const std::string& json);
  void OnDataUserInitDone() { datauserInit = true; }
  void ReceiveMemoryWarning();
  void Pause();
  void Resume();
  void StopListening();
  bool listening_ = false;
  int lowMemoryListener_ = 0;
};
