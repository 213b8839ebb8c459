/*
 * At each game start this looks for gifts meant for the device and for an operators' request to
 * upload its save. The device's own gift file comes from the cloud store after a device sign-in,
 * while the group gifts and the upload request come over HTTPS. Both kinds of gift meet in
 * Arrived, which drops those already known and queues panels for the rest; the request ends in
 * StorageManager. The three run side by side and may finish in any order, sharing the `queued` ids
 * so that a gift is not shown twice. Callbacks hold `this`, so the object must outlive its
 * requests.
 */
#include "game/cloudsave/CompensationChecks.h"

#include <algorithm>
#include <any>
#include <limits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/net/Reachability.h"
#include "engine/net/Http.h"
#include "engine/services/cloud/CloudSettings.h"
#include "engine/services/cloud/CloudStorage.h"
#include "engine/services/cloud/LoginService.h"
#include "game/board/PieceManager.h"
#include "game/cloudsave/DataCompensation.h"
#include "game/cloudsave/StorageManager.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/startup/GameManager.h"

namespace fs = std::filesystem;

namespace {

// False while there is no GameManager, so gifts count as not allowed until the game is up.
bool OnMainIsland() {
  GameManager* game = GameManager::Instance();
  return game && game->currentLandName == "Main";
}

// Handed to the gift list's reader to test piece ids. Without a PieceManager no piece is known.
bool KnownPiece(std::string_view id) {
  PieceManager* pieces = PieceManager::Instance();
  return pieces && pieces->GetPieceById(id);
}

// One fixed name, used again for each download, which is why ReadDeviceFile deletes the file
// before and after use.
fs::path DeviceFileTarget() { return engine::Application::persistentDataPath() / "user_compensate.json"; }

}  // namespace

void CompensationChecks::Init() {
  // The set covers one run. Gifts that DataCompensation has on record are still held back after
  // the clearing, because Arrived asks both.
  queued.clear();
  PubSub::AddListener(EventDefine::GAME_START, this, &CompensationChecks::OnGameStart);
}

void CompensationChecks::OnGameStart() {
  LoadCompensateUserData();
  LoadCompensateBatchUserData();
  ForceUserUploadData();
}

// Gives nullopt and logs the reason when the text as a whole is unusable.
// {"UniqueID":7,"UserIDGroup":["x",5]} gives id 7 and the single device "x".
std::optional<CompensationChecks::ForceRequest> CompensationChecks::ReadForceRequest(const std::string& text) {
  auto refuse = [](const std::string& why) {
    engine::Log::Error(std::string("CompensationChecks: ") + kForceFile + " is refused: " + why);
    return std::nullopt;
  };
  engine::json::Json tree;
  try {
    tree = engine::json::ParseTree(text);
  } catch (const engine::json::ReadError& e) {
    return refuse(std::string("not JSON (") + e.what() + ")");
  }
  if (!tree.is_object()) return refuse("not one request");
  const auto id = tree.find("UniqueID");
  // The type is tested before the value is read, and the range is checked in 64 bits before the
  // cast to int below. So 7.5, -1 and 2147483648 are all refused rather than cut down to some
  // other id.
  if (id == tree.end() || !id->is_number_integer() || id->get<int64_t>() < 0 ||
      id->get<int64_t>() > std::numeric_limits<int>::max())
    return refuse("its \"UniqueID\" is not a whole number");
  const auto group = tree.find("UserIDGroup");
  if (group == tree.end() || !group->is_array()) return refuse("it has no \"UserIDGroup\" list");
  ForceRequest request;
  request.UniqueID = static_cast<int>(id->get<int64_t>());
  // An entry that is not a string is passed over and does not spoil the request for the other
  // devices.
  for (const auto& device : *group)
    if (device.is_string()) request.UserIDGroup.push_back(device.get<std::string>());
  return request;
}

void CompensationChecks::ForceUserUploadData() {
  const std::string deviceId = DeviceId();
  DataUser* user = DataUser::Instance();
  const int level = user ? user->GetCurLevel() : 0;
  // The main island is no condition of the request: only the device id's form and the level are.
  if (!cloudsave::GiftChecksRun(level, deviceId, true)) return;
  const engine::CloudSettings& settings = engine::CloudSettings::Current();
  // Both addresses are needed: one to read the request, the other to upload to.
  if (settings.giftUrl.empty() || settings.cloudUrl.empty()) return;
  FetchOperatorsFile(settings.giftUrl + kForceFile, kRetries, [deviceId, level](const std::string& text) {
    if (text.empty()) return;
    const std::optional<ForceRequest> request = ReadForceRequest(text);
    if (!request) return;
    StorageManager* storage = StorageManager::Instance();
    // An id in the served list is finished with: if the list holds 7, a request with UniqueID 7
    // stops here, even for a device in its group.
    const auto& served = storage->forceUserUploadDataList;
    if (std::find(served.begin(), served.end(), request->UniqueID) != served.end()) return;
    const auto& group = request->UserIDGroup;
    if (std::find(group.begin(), group.end(), deviceId) == group.end()) return;
    // Being offline or failing to sign in leaves the request unserved, with nothing recorded here,
    // so the next GAME_START asks again.
    if (engine::Reachability::Current() == engine::NetworkReachability::NotReachable) {
      engine::Log::Info("CompensationChecks: the forced upload waits: the device is offline");
      return;
    }
    engine::LoginService::SignInDevice(deviceId, [deviceId, level, id = request->UniqueID](const engine::LoginResult& r) {
      if (!r.error.empty()) {
        engine::Log::Warning("CompensationChecks: the forced upload waits: the device could not sign in");
        return;
      }
      StorageManager::Instance()->ForceUploadForDevice(deviceId, level, id);
    });
  });
}

// Falls back to the analytics' distinct id. Both can be empty, so callers let GiftChecksRun judge
// the result.
std::string CompensationChecks::DeviceId() {
  AnalyticsService& analytics = AnalyticsService::Get();
  std::string id = analytics.deviceId();
  return id.empty() ? analytics.distinctId() : id;
}

// Fills `deviceId` in any case, but it is meant for use only when the answer is true.
bool CompensationChecks::ChecksRun(const char* check, std::string& deviceId) const {
  deviceId = DeviceId();
  DataUser* user = DataUser::Instance();
  const int level = user ? user->GetCurLevel() : 0;
  if (cloudsave::GiftChecksRun(level, deviceId, OnMainIsland())) return true;
  // With the level and the island in order, the id is the reason left, so only that is logged. A
  // level 2 player or one on an event island is turned away without a message.
  if (level >= 3 && OnMainIsland())
    engine::Log::Warning(std::string("CompensationChecks: ") + check + " skipped: the device id cannot name a path");
  return false;
}

void CompensationChecks::LoadCompensateUserData() {
  std::string deviceId;
  if (!ChecksRun("the device's gifts", deviceId)) return;
  engine::Log::Info("LoadCompensateUserData: " + deviceId);
  // The callback below captures the string itself and not this reference, so it keeps the address
  // even if the settings are replaced before the sign-in answers.
  const std::string& bucket = engine::CloudSettings::Current().cloudUrl;
  if (bucket.empty()) return;
  // The device's own file needs no social login: the app's device sign-in reaches it, and nothing else.
  engine::LoginService::SignInDevice(deviceId, [this, bucket, deviceId](const engine::LoginResult& signedIn) {
    if (!signedIn.error.empty()) {
      engine::Log::Warning("StorageManager LoadCompensateUserData fail: the device could not sign in");
      return;
    }
    ReadDeviceFile(bucket, deviceId);
  });
}

void CompensationChecks::ReadDeviceFile(const std::string& bucket, const std::string& deviceId) {
  const fs::path target = DeviceFileTarget();
  std::error_code ec;
  // A file left from an earlier run must not be taken for this download. The error code is ignored
  // because there is usually nothing to delete.
  fs::remove(target, ec);
  engine::CloudStorage::Bucket(bucket).Child(DeviceFilePath(deviceId)).AsDevice().DownloadFile(
      "file://" + target.string(),
      [this, target, deviceId](const engine::CloudResult& r) {
        if (!r.ok()) {
          // Recognised by the wording of the storage's error, so the two texts must change
          // together. The general warning below is logged in this case too.
          if (r.error.find("larger than the limit") != std::string::npos)
            engine::Log::Error("CompensationChecks: the device's gift file is refused: larger than " +
                               std::to_string(cloudsave::kMaxGiftFileBytes) + " bytes; none of it is offered");
          engine::Log::Warning("StorageManager LoadCompensateUserData fail " + std::to_string(r.errorCode));
          return;
        }
        std::error_code ec;
        const auto size = fs::file_size(target, ec);
        std::string text;
        // The error is tested first for a reason: on failure file_size returns the largest
        // unsigned value, which becomes -1 in the cast and would pass as under the limit.
        if (!ec && static_cast<int64_t>(size) <= cloudsave::kMaxGiftFileBytes) {
          std::ifstream in(target, std::ios::binary);
          std::stringstream all;
          all << in.rdbuf();
          text = all.str();
        } else {
          engine::Log::Error("CompensationChecks: the device's gift file is larger than " +
                             std::to_string(cloudsave::kMaxGiftFileBytes) + " bytes; none of it is offered");
        }
        // Deleted whether or not it was read; the text is already in memory and the stream was
        // closed with its block.
        fs::remove(target, ec);
        if (!text.empty()) Arrived(text, DeviceFilePath(deviceId), cloudsave::GiftSource::Device, deviceId);
      },
      {}, cloudsave::kMaxGiftFileBytes);
}

// Needs no sign-in, unlike the device's own file: the group list is the same for all devices, and
// Arrived picks out what concerns this one.
void CompensationChecks::LoadCompensateBatchUserData() {
  std::string deviceId;
  if (!ChecksRun("the group gifts", deviceId)) return;
  const std::string& server = engine::CloudSettings::Current().giftUrl;
  if (server.empty()) return;
  FetchOperatorsFile(server + kGroupFile, kRetries, [this, deviceId](const std::string& text) {
    Arrived(text, kGroupFile, cloudsave::GiftSource::Group, deviceId);
  });
}

// Calls `done` only when the file has come, so callers hear nothing of a failure. `triesLeft`
// counts the repeats after the first request: with 2 there are at most 3 requests.
void CompensationChecks::FetchOperatorsFile(const std::string& url, int triesLeft,
                                        std::function<void(const std::string&)> done) {
  engine::HttpOptions options;
  // The file must come over HTTPS straight from the address given, since a redirect could lead to
  // another host, and it may not exceed the gift file limit.
  options.httpsOnly = true;
  options.maxRedirects = 0;
  options.maxBytes = cloudsave::kMaxGiftFileBytes;
  const engine::CloudSettings& settings = engine::CloudSettings::Current();
  // The configured authority is applied just to addresses under giftUrl; other addresses keep the
  // default certificates.
  if (!settings.authorityFile.empty() && url.starts_with(settings.giftUrl)) options.caFile = settings.authorityFile;
  // The lambda holds copies of the address and the callback, because it runs after this function
  // has returned.
  engine::Http::Send(url, std::move(options), [url, triesLeft, done](engine::HttpRequest& r) {
    if (r.error().empty()) return done(r.text());
    if (r.error().starts_with("The response is larger")) {
      // Another try brings the same file: it is refused at once.
      engine::Log::Error("CompensationChecks: " + url + " is refused: " + r.error() + "; none of it is offered");
      return;
    }
    if (triesLeft > 0) return FetchOperatorsFile(url, triesLeft - 1, done);
    // As the content downloader: after the last try nothing is called back.
    engine::Log::Warning("CompensationChecks: " + url + " did not come (" + r.error() + ")");
  });
}

void CompensationChecks::Arrived(const std::string& text, const std::string& source, cloudsave::GiftSource kind,
                                 const std::string& deviceId) {
  if (text.empty()) return;
  // Asked again because the player may have changed islands during the download. Nothing has been
  // put in `queued` yet, so a later check can still offer these gifts.
  if (!OnMainIsland()) {
    engine::Log::Info("CompensationChecks: " + source + " came while an event island is on; asked again later");
    return;
  }
  const auto gifts = cloudsave::ReadGiftList(text, source, &KnownPiece);
  // True marks a gift to leave out: its panel is already queued in this run, or DataCompensation
  // has its id on record.
  const auto offered = cloudsave::OfferedGifts(gifts, kind, deviceId, [this](const std::string& id) {
    return queued.contains(id) || DataCompensation::Instance()->IsExist(id);
  });
  if (offered.empty()) return;
  // Marked before the panels are pushed. If the device's file and the group file both hold the id
  // "g1", the second to arrive finds it here and leaves it out.
  for (const auto& gift : offered) queued.insert(gift.UniqueID);
  const UIArgs args = UIArgs::Value(false, 1, 1.0f);
  UIManager* panels = UIManager::Instance();
  // The device's gifts share one panel, while group gifts get one each: three offered gifts make
  // one push here and three below.
  if (kind == cloudsave::GiftSource::Device) {
    panels->PushUI(ModuleEnum::UICompensationLogic, args, {std::any(offered), std::any(false)});
    return;
  }
  for (const auto& gift : offered)
    panels->PushUI(ModuleEnum::UICompensationLogic, args,
                   {std::any(std::vector<cloudsave::CompensationObject>{gift}), std::any(false)});
}
