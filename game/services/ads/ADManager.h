#pragma once
// The one door from game features to ads. Rewarded placements: whether one may be offered now and how long
// until it may, counting views inside hour windows, playing the video and paying on finish. Interstitials: the
// game's own gate (level above 6, per-placement switch, a daily cap and a cooldown shared by every placement)
// before the interstitial controller runs the show; the caller's continuation runs once in every case.
//
//   if (ADManager::Instance()->IsShowAD("ShopFreeCoin"))
//     ADManager::Instance()->ShowRewardedVideo("ShopFreeCoin", [] { PayCoins(); }, true);
//   ADManager::Instance()->ShowInsertAD("LevelUp", [] { ContinueLevelUp(); });
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Module.h"
#include "engine/json/JsonRecord.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/Singleton.h"

struct LifeTimeObject {
  int LifeTimeStart = 0;
  int LifeTimeEnd = 0;  // inclusive: 8..11 covers 08:00 to 11:59
  int LimitPerLife = 0;
  JSON_RECORD(LifeTimeObject, LifeTimeStart, LifeTimeEnd, LimitPerLife)
};

struct VideoAdDefaultObject {
  std::string Uid;
  int Activate = 0;
  int MaxLimit = 0;
  int Cooldown = 0;
  std::vector<LifeTimeObject> LifeTime;
  JSON_RECORD(VideoAdDefaultObject, Uid, Activate, MaxLimit, Cooldown, LifeTime)
};

struct InsertVideoObject {
  std::string Uid;
  int activate = 1;
  JSON_RECORD(InsertVideoObject, Uid, activate)
};

struct InsertVideoAdDefaultObject {
  int MaxLimit = 0;
  int Cooldown = 0;
  std::vector<InsertVideoObject> Showcase;
  JSON_RECORD(InsertVideoAdDefaultObject, MaxLimit, Cooldown, Showcase)
};

struct VideoAdNextTimeObject {
  std::string nextTime;
};

class ADManager : public Singleton<ADManager> {
 public:
  ~ADManager() override;

  // Reads the two tables (LoadData) and listens for their remote values.
  void Init();
  // As Init, with the two tables' JSON texts given.
  void InitFrom(std::string_view videoRows, std::string_view insertRows);
  // The packed tables "VideoAdDefault" and "InsertAdDefault"; a missing or undecipherable table throws.
  void LoadData();
  // Replaces the tables with the given JSON texts; one that does not parse is logged and left as it was.
  void LoadFrom(std::string_view videoRows, std::string_view insertRows);
  // A non-empty value that parses replaces the table for the rest of the run; anything else leaves it.
  void ADConfig(const std::string& config);
  void InsertADConfig(const std::string& config);

  bool IsActiveAD(std::string_view uid) const;
  bool IsShowAD(std::string_view uid) const;
  // Seconds until the placement may be watched (below 1: now). The holder's text is the time of availability
  // when the daily cap is reached, else empty.
  int GetVideoDelay(std::string_view uid, VideoAdNextTimeObject* nextTimeObject) const;
  bool IsVideoReady(std::string_view uid) const;
  void UpdateDataVideo(std::string_view uid);
  // The callback runs only when the video finished; callers test IsShowAD first.
  void ShowRewardedVideo(const std::string& uid, std::function<void()> videoFinishCallback, bool isAutoUpdate);
  // The continuation runs exactly once: at once when refused (a request while another runs is refused too),
  // else when the interstitial flow is over.
  void ShowInsertAD(const std::string& uid, std::function<void()> callback);

  std::vector<VideoAdDefaultObject> videoAdDefaultObjects;
  InsertVideoAdDefaultObject insertVideoAdDefaultObjects;
  bool isProcessing = false;

 private:
  const VideoAdDefaultObject* Row(std::string_view uid) const;
  void SendInsertEvent(const std::string& uid, const char* key);
  void SendVideoEvent(const std::string& uid, const char* key);
  void Listen();
  void Unsubscribe();
  // The in-video flag: the game controller's, or this one's in a run without it.
  bool& InVideo();
  // A show ended in this run: its crash marker goes, once.
  void EndVideo();

  PubSub::Token adConfigToken_;
  PubSub::Token insertConfigToken_;
  PubSub::Token videoEndToken_;
  bool inVideoWithoutGame_ = false;
};
