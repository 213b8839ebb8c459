/*
 * Keeps two policy tables and decides from them whether an ad may run, then drives the show. The
 * tables come from JSON text at Init and are replaced whole when a broadcast value parses.
 * Rewarded availability is worked out on each query from a table row, the local hour and the view
 * counts in DataVideo. A finished video adds to those counts, so the next query sees it. An
 * interstitial passes a chain of refusals while isProcessing is held, and the flag stays up until
 * the controller calls back. Before the tables are loaded, no rewarded placement has a row and
 * none is active.
 */
#include "game/services/ads/ADManager.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/foundation/SdkEventDefine.h"
#include "game/foundation/TimeLeft.h"
#include "game/foundation/Utils.h"
#include "game/ports/Board.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/services/ads/AdSdk.h"
#include "game/services/ads/DataVideo.h"
#include "game/services/ads/InterstitalController.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/ResourceManager.h"

namespace {

template <class T>
bool ParseInto(const std::string& text, T& out, std::string_view what) {
  // Parsing goes into a local first, so a text that fails halfway leaves the caller's table
  // untouched. Only ReadError is caught; other exceptions pass through.
  T parsed{};
  try {
    engine::json::FromText(text, parsed);
  } catch (const engine::json::ReadError& e) {
    engine::Log::Warning(std::string(what) + " not applied: " + e.what());
    return false;
  }
  out = std::move(parsed);
  return true;
}

int Level() { return ports::Use<PlayerRecord>().Holdings().level; }

int Island() { return ports::Use<Board>().ClearedAreaCount(); }


// Local midnight of the day `days` after now's, plus `hours`.
int DayStart(int now, int days, int hours) {
  engine::DateTime date = Utils::TimeStampToDateTime(now);
  // The day moves as a calendar field and the hour is set, not added as seconds: 10 March 10:00
  // with days 1 and hours 8 gives 11 March 08:00.
  date.day += days;
  date.hour = hours;
  date.minute = date.second = date.millisecond = 0;
  return Utils::DateTimeToTimeStamp(date);
}

// "h:mm" on the twelve-hour clock, without a leading zero.
std::string ClockText(int timestamp) {
  engine::DateTime date = Utils::TimeStampToDateTime(timestamp);
  int hour = date.hour % 12;
  // Midnight and noon both leave remainder 0 and are written as 12, so 00:05 becomes "12:05" while
  // 18:00 becomes "6:00".
  if (hour == 0) hour = 12;
  std::string minutes = std::to_string(date.minute);
  if (minutes.size() < 2) minutes.insert(0, "0");
  return std::to_string(hour) + ":" + minutes;
}

}  // namespace

// The listeners capture this, so they must be gone before the object is.
ADManager::~ADManager() {
  Unsubscribe();
  if (videoEndToken_) ZenkorSDK::SdkEvent::MESSAGE_ADSDK_EVENT.RemoveListener(videoEndToken_);
}

void ADManager::Unsubscribe() {
  if (adConfigToken_) PubSub::RemoveListener("ad_config", adConfigToken_);
  if (insertConfigToken_) PubSub::RemoveListener("insert_ad_config", insertConfigToken_);
  adConfigToken_ = insertConfigToken_ = {};
}

void ADManager::Init() {
  // A throw from LoadData leaves before Listen, so a failed Init subscribes nothing.
  LoadData();
  Listen();
}

void ADManager::InitFrom(std::string_view videoRows, std::string_view insertRows) {
  LoadFrom(videoRows, insertRows);
  Listen();
}

void ADManager::Listen() {
  // Dropping the old tokens first keeps a repeated Init from applying each broadcast twice.
  Unsubscribe();
  adConfigToken_ = PubSub::AddListener<std::string>("ad_config", [this](const std::string& c) { ADConfig(c); });
  insertConfigToken_ =
      PubSub::AddListener<std::string>("insert_ad_config", [this](const std::string& c) { InsertADConfig(c); });
}

void ADManager::LoadData() {
  LoadFrom(ResourceManager::LoadXxteaJson("VideoAdDefault"), ResourceManager::LoadXxteaJson("InsertAdDefault"));
}

void ADManager::LoadFrom(std::string_view videoRows, std::string_view insertRows) {
  ParseInto(std::string(videoRows), videoAdDefaultObjects, "VideoAdDefault");
  ParseInto(std::string(insertRows), insertVideoAdDefaultObjects, "InsertAdDefault");
}

void ADManager::ADConfig(const std::string& config) {
  // An empty value returns silently, without the warning a failed parse logs.
  if (!config.empty()) ParseInto(config, videoAdDefaultObjects, "ad_config");
}

void ADManager::InsertADConfig(const std::string& config) {
  if (!config.empty()) ParseInto(config, insertVideoAdDefaultObjects, "insert_ad_config");
}

// The pointer leads into the vector, so it must not be kept across a table replacement. With
// duplicate uids the first row wins.
const VideoAdDefaultObject* ADManager::Row(std::string_view uid) const {
  auto it = std::find_if(videoAdDefaultObjects.begin(), videoAdDefaultObjects.end(),
                         [&](const VideoAdDefaultObject& row) { return row.Uid == uid; });
  return it == videoAdDefaultObjects.end() ? nullptr : &*it;
}

bool ADManager::IsActiveAD(std::string_view uid) const {
  const VideoAdDefaultObject* row = Row(uid);
  return row && row->Activate == 1;
}

bool ADManager::IsShowAD(std::string_view uid) const {
  // The active test has to be here: GetVideoDelay answers 0 for an unknown uid, which alone would
  // read as free.
  return IsActiveAD(uid) && GetVideoDelay(uid, nullptr) < 1 && IsVideoReady(uid);
}

int ADManager::GetVideoDelay(std::string_view uid, VideoAdNextTimeObject* nextTimeObject) const {
  // Cleared before any return, so only the daily-cap branch leaves text behind.
  if (nextTimeObject) nextTimeObject->nextTime.clear();
  const VideoAdDefaultObject* row = Row(uid);
  if (!row) return 0;
  const int now = Utils::GetTimeStamp();
  const int hour = Utils::TimeStampToDateTime(now).hour;
  // The first listed window is taken as the day's start, so the table has to list windows in time
  // order; with none it is midnight.
  const int firstStart = row->LifeTime.empty() ? 0 : row->LifeTime.front().LifeTimeStart;
  DataVideo* video = DataVideo::Instance();
  const DataVideo::VideoData* data = video ? video->GetVideoData(uid) : nullptr;
  auto viewsIn = [&](int index) { return video ? video->GetLimitPerLife(uid, index) : 0; };

  // Without a recorded view the cap is not tested, so a placement with MaxLimit 0 is still free
  // until its first view.
  if (data && data->curMaxLimit >= row->MaxLimit) {
    const int target = DayStart(now, 1, firstStart);
    if (nextTimeObject) {
      const char* key = Utils::TimeStampToDateTime(target).hour > 11 ? "window.shop.time.hint.pm"
                                                                      : "window.shop.time.hint.am";
      std::string text = GameManager::GetTranslation(key);
      if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, ClockText(target));
      nextTimeObject->nextTime = std::move(text);
    }
    return target - now;
  }
  const int windows = static_cast<int>(row->LifeTime.size());
  for (int k = 0; k < windows; ++k) {
    const LifeTimeObject& life = row->LifeTime[static_cast<size_t>(k)];
    // Hours are compared whole, so an end of 11 holds through 11:59. A used-up window is passed
    // over and the search goes on. With a cooldown of 600 and a view at 9:00, a query at 9:05 gets
    // 300.
    if (life.LifeTimeStart <= hour && hour <= life.LifeTimeEnd && viewsIn(k) < life.LimitPerLife) {
      // The cooldown separates views inside one window; a window's first view is never delayed.
      if (viewsIn(k) > 0 && data && data->startTime > 0) return time_left::Left(data->startTime, row->Cooldown, now);
      return 0;
    }
  }
  for (int j = 0; j < windows; ++j) {
    const LifeTimeObject& life = row->LifeTime[static_cast<size_t>(j)];
    // Looks for a later window today without views: at 10:00, with the 8 to 11 window used up, one
    // starting at 18 gives 28800 seconds.
    if (viewsIn(j) == 0 && hour < life.LifeTimeStart) return DayStart(now, 0, life.LifeTimeStart) - now;
  }
  // Nothing is left today: at 22:00 with a first start of 8 this is 36000 seconds.
  return DayStart(now, 1, firstStart) - now;
}

bool ADManager::IsVideoReady(std::string_view /*uid*/) const {
  ZenkorSDK::AdSdk* sdk = ZenkorSDK::AdSdk::Instance();
  return sdk && sdk->IsVideoReady();
}

// Counts by the hour at the moment of the call, under the window's table position, the same index
// GetVideoDelay reads. Outside every window nothing is counted, not even toward the daily cap.
void ADManager::UpdateDataVideo(std::string_view uid) {
  const VideoAdDefaultObject* row = Row(uid);
  if (!row) return;
  const int hour = Utils::TimeStampToDateTime(Utils::GetTimeStamp()).hour;
  for (size_t k = 0; k < row->LifeTime.size(); ++k) {
    const LifeTimeObject& life = row->LifeTime[k];
    if (life.LifeTimeStart <= hour && hour <= life.LifeTimeEnd) {
      if (DataVideo* video = DataVideo::Instance()) video->UpdateMaxLimit(uid, static_cast<int>(k));
      return;
    }
  }
}

void ADManager::SendVideoEvent(const std::string& uid, const char* key) {
  TAEvent::SendEvent("video_ad", {{"user_level", Level()}, {"user_island", Island()}, {key, 1}, {"video_type", uid}});
}

void ADManager::SendInsertEvent(const std::string& uid, const char* key) {
  TAEvent::SendEvent("insert_ad", {{"user_level", Level()}, {"user_island", Island()}, {key, 1}, {"insert_type", uid}});
}

void ADManager::ShowRewardedVideo(const std::string& uid, std::function<void()> videoFinishCallback,
                                  bool isAutoUpdate) {
  SendVideoEvent(uid, "btn_click");
  ZenkorSDK::AdSdk* sdk = ZenkorSDK::AdSdk::Instance();
  if (!sdk) return;
  // The crash marker and the in-video flag only once the facade has taken the show: a refused show leaves
  // nothing behind that would pay compensation at the next start.
  bool opened = false;
  // This listener writes to a local by reference, so it has to be removed before the method
  // returns. It sees only an opened event raised during the ShowRewardedVideo call itself.
  auto token = ZenkorSDK::SdkEvent::MESSAGE_ADSDK_EVENT.AddListener([&opened](ZenkorSDK::AdBase*, ZenkorSDK::AdEvent e) {
    if (e == ZenkorSDK::AdEvent::rewardvideo_opened) opened = true;
  });
  sdk->ShowRewardedVideo([this, uid, isAutoUpdate, finish = std::move(videoFinishCallback)] {
    SendVideoEvent(uid, "video_finish");
    // The view is counted before the caller's callback, so a callback that asks for the delay
    // already sees it.
    if (isAutoUpdate) UpdateDataVideo(uid);
    ports::Use<PlayerRecord>().CountRewardedAd();
    if (finish) finish();
  });
  ZenkorSDK::SdkEvent::MESSAGE_ADSDK_EVENT.RemoveListener(token);
  if (!opened) return;
  // One marker stands for "in a video", however many shows were asked for meanwhile.
  bool& inVideo = InVideo();
  if (!inVideo) ports::Use<PlayerRecord>().SetCrashVideoRewards(true);
  inVideo = true;
  // A show that ends in this run, finished or closed, takes its marker with it: only a video the game's end
  // interrupted leaves one for the next start. A return to the foreground that came first already took it.
  if (!videoEndToken_)
    videoEndToken_ = ZenkorSDK::SdkEvent::MESSAGE_ADSDK_EVENT.AddListener([this](ZenkorSDK::AdBase*, ZenkorSDK::AdEvent e) {
      if (e == ZenkorSDK::AdEvent::rewardvideo_finished || e == ZenkorSDK::AdEvent::rewardvideo_closed) EndVideo();
    });
}

// Returns a reference so that writes land on the game's own flag, which other code may clear
// first.
bool& ADManager::InVideo() {
  GameManager* game = GameManager::Instance();
  return game ? game->isInVideo : inVideoWithoutGame_;
}

void ADManager::EndVideo() {
  bool& inVideo = InVideo();
  // A finished event followed by a closed one reaches this twice; the second finds the flag down
  // and leaves the record alone.
  if (!inVideo) return;
  inVideo = false;
  ports::Use<PlayerRecord>().SetCrashVideoRewards(false);
}

void ADManager::ShowInsertAD(const std::string& uid, std::function<void()> callback) {
  // Only one interstitial flow at a time; a request meanwhile is refused, and its caller goes on at once.
  if (isProcessing) {
    if (callback) callback();
    return;
  }
  isProcessing = true;
  auto refuse = [&] {
    // The flag drops before the callback, so a callback may request another ad. Every refusal
    // after the flag is raised must go through here, or later requests stay blocked.
    isProcessing = false;
    if (callback) callback();
  };
  if (Level() <= 6) return refuse();
  const InsertVideoAdDefaultObject& policy = insertVideoAdDefaultObjects;
  for (const InsertVideoObject& entry : policy.Showcase)
    if (entry.Uid == uid && entry.activate == 0) return refuse();
  DataVideo* video = DataVideo::Instance();
  if (!video) return refuse();
  const DataVideo::VideoDataSave& data = video->GetData();
  if (data.curInsertADMaxLimit >= policy.MaxLimit) return refuse();
  // A start time of 0 means no earlier show and skips the cooldown. With a cooldown of 60, a show
  // 59 seconds ago refuses.
  if (data.insertADStartTime > 0 && time_left::Left(data.insertADStartTime, policy.Cooldown, Utils::GetTimeStamp()) > 0)
    return refuse();
  InterstitalController* controller = InterstitalController::Instance();
  if (!controller) return refuse();
  SendInsertEvent(uid, "show");
  // The callback is moved away here, so refuse must not be used from this point on.
  controller->StartCoroutine(controller->WaitForInterstitial(uid, [this, uid, cb = std::move(callback)] {
    isProcessing = false;
    if (cb) cb();
    SendInsertEvent(uid, "finished");
  }));
}
