#pragma once
// The game controller: which land is current and its activity row, whether the player has entered the game,
// translated texts and floating tips, the pause and resume notices every panel hears, the new-version prompt, the
// wait spinner and the low-memory report.
//
// What only a higher subsystem can do goes through its port: the panels open the prompt and know the numbered
// tips, the player record and the board answer the pause snapshot, the analytics services send events. While a
// subsystem is absent its part does nothing.
//
//   GameManager::ShowTip(1203);                 // "Show_Tip" with the tips table's row, translated
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/JsonRecord.h"
#include "game/ports/Rewards.h"
#include "game/startup/ActivityModel.h"
#include "game/foundation/Define.h"
#include "game/foundation/SharedRecords.h"
#include "game/foundation/Singleton.h"
#include "game/ports/Analytics.h"

// The remote version record of "VERSION_UPDATE".
struct VersionUpdate {
  std::string currentVersion;
  std::string forceUpdateVersion;
  JSON_RECORD(VersionUpdate, currentVersion, forceUpdateVersion)
};

// What a merge's rewards report with them: how many pieces merged, and the id of the merged pieces.
struct MergeTally {
  int pieces = 0;
  std::string pieceId;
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
  std::vector<OpenUrlActiveClass> openUrlData;
  bool firebaseInit = false;
  bool datauserInit = false;
  // A rewarded video is being shown (the ad placement sets it with a pending entry of the player record).
  bool isInVideo = false;
  // False while the loading screen is up.
  bool CanUnlockCollection = true;
  // The boot component's release flag: a release build logs only errors.
  bool releaseBuild = false;
  // The developer switch: the main screen shows the developer button only when it is on. SetDeveloper (the
  // game's --developer flag), else the environment's MERGE_ISLANDS_DEVELOPER ("1" or "on"); off by default, so a
  // player never meets the developer panel. Per process; nullopt gives the choice back to the environment.
  static void SetDeveloper(std::optional<bool> on);
  static bool developer();
  std::vector<ActivityModel> activityModels;
  std::map<std::string, ActivityModel, std::less<>> activityDic;
  std::set<std::string, std::less<>> notPlayable;

  // Listens to its events and the low-memory notice and reads the activity table. Once per run, in the first
  // loading step; a missing or damaged table, or a repeated land name, throws.
  void Init();
  // As Init, with the activity table's JSON text given.
  void InitWithActivities(std::string_view activityJson);

  // The current language's text for `key`, empty when there is none; each backslash-n becomes a line break.
  static std::string GetTranslation(std::string_view key);
  // "Show_Tip" with the tips table row's text; nothing for an unknown id or an empty text.
  static void ShowTip(int id);
  // "Show_Tip" with the text unless it is empty.
  static void ShowTip(const std::string& tipContent);
  static void ShowContentTip(const std::string& tipContent) { ShowTip(tipContent); }
  static void ShowTipByKey(std::string_view key);

  // Rows by land name; a land without a row throws std::out_of_range.
  const ActivityModel& GetCurrentActivityModel() const { return GetActivityModel(currentLandName); }
  const ActivityModel& GetActivityModel(std::string_view landName) const;
  const std::vector<ActivityModel>& GetActivityModelList() const { return activityModels; }
  // A trimmed, non-blank name other than "Main" that has a row and whose island is playable.
  bool IsExistActivityNotMain(std::string_view landName) const;
  // An island whose map or areas do not read is not offered for the rest of the run: its activity no longer
  // counts as existing (its row stays, for the codex and the panels that only show it).
  void SetActivityNotPlayable(std::string_view landName);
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

  // The channels events go out on (the analytics services send them).
  using EventKind = Analytics::Channel;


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
  // A merge's coins or diamonds (change type MERGE); the coins' event reports the merge's tally.
  static int PlayMergeCurrencyAnimate(Define::Currency currency, int amount, engine::Vector3 startPos,
                                      const MergeTally& merge);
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
