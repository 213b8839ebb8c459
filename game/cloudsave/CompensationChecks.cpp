#include "game/cloudsave/CompensationChecks.h"

#include <any>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/services/cloud/CloudSettings.h"
#include "engine/services/cloud/CloudStorage.h"
#include "game/board/PieceManager.h"
#include "game/cloudsave/DataCompensation.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/startup/GameManager.h"

namespace fs = std::filesystem;

namespace {

bool OnMainIsland() {
  GameManager* game = GameManager::Instance();
  return game && game->currentLandName == "Main";
}

bool KnownPiece(std::string_view id) {
  PieceManager* pieces = PieceManager::Instance();
  return pieces && pieces->GetPieceById(id);
}

fs::path DeviceFileTarget() { return engine::Application::persistentDataPath() / "user_compensate.json"; }

}  // namespace

void CompensationChecks::Init() {
  queued.clear();
  PubSub::AddListener(EventDefine::GAME_START, this, &CompensationChecks::OnGameStart);
}

void CompensationChecks::OnGameStart() {
  LoadCompensateUserData();
  LoadCompensateBatchUserData();
}

std::string CompensationChecks::DeviceId() {
  AnalyticsService& analytics = AnalyticsService::Get();
  std::string id = analytics.deviceId();
  return id.empty() ? analytics.distinctId() : id;
}

bool CompensationChecks::ChecksRun(const char* check, std::string& deviceId) const {
  deviceId = DeviceId();
  DataUser* user = DataUser::Instance();
  const int level = user ? user->GetCurLevel() : 0;
  if (cloudsave::GiftChecksRun(level, deviceId, OnMainIsland())) return true;
  if (level >= 3 && OnMainIsland())
    engine::Log::Warning(std::string("CompensationChecks: ") + check + " skipped: the device id cannot name a path");
  return false;
}

void CompensationChecks::LoadCompensateUserData() {
  std::string deviceId;
  if (!ChecksRun("the device's gifts", deviceId)) return;
  engine::Log::Info("LoadCompensateUserData: " + deviceId);
  const std::string& bucket = engine::CloudSettings::Current().cloudUrl;
  if (bucket.empty()) return;
  const fs::path target = DeviceFileTarget();
  std::error_code ec;
  fs::remove(target, ec);
  engine::CloudStorage::Bucket(bucket).Child(DeviceFilePath(deviceId))
      .DownloadFile("file://" + target.string(), [this, target, deviceId](const engine::CloudResult& r) {
        if (!r.ok()) {
          engine::Log::Warning("StorageManager LoadCompensateUserData fail " + std::to_string(r.errorCode));
          return;
        }
        std::error_code ec;
        const auto size = fs::file_size(target, ec);
        std::string text;
        if (!ec && static_cast<int64_t>(size) <= cloudsave::kMaxGiftFileBytes) {
          std::ifstream in(target, std::ios::binary);
          std::stringstream all;
          all << in.rdbuf();
          text = all.str();
        } else {
          engine::Log::Error("CompensationChecks: the device's gift file is larger than " +
                             std::to_string(cloudsave::kMaxGiftFileBytes) + " bytes; none of it is offered");
        }
        fs::remove(target, ec);
        if (!text.empty()) Arrived(text, DeviceFilePath(deviceId), cloudsave::GiftSource::Device, deviceId);
      });
}

void CompensationChecks::LoadCompensateBatchUserData() {
  std::string deviceId;
  if (!ChecksRun("the group gifts", deviceId)) return;
  const std::string& server = engine::CloudSettings::Current().giftUrl;
  if (server.empty()) return;
  FetchGroupList(server + kGroupFile, kRetries, [this, deviceId](const std::string& text) {
    Arrived(text, kGroupFile, cloudsave::GiftSource::Group, deviceId);
  });
}

void CompensationChecks::FetchGroupList(const std::string& url, int triesLeft,
                                        std::function<void(const std::string&)> done) {
  engine::HttpOptions options;
  options.httpsOnly = true;
  options.maxRedirects = 0;
  options.maxBytes = cloudsave::kMaxGiftFileBytes;
  const engine::CloudSettings& settings = engine::CloudSettings::Current();
  if (!settings.authorityFile.empty() && url.starts_with(settings.giftUrl)) options.caFile = settings.authorityFile;
  engine::Http::Send(url, std::move(options), [url, triesLeft, done](engine::HttpRequest& r) {
    if (r.error().empty()) return done(r.text());
    if (triesLeft > 0) return FetchGroupList(url, triesLeft - 1, done);
    // As the content downloader: after the last try nothing is called back.
    engine::Log::Warning("CompensationChecks: " + url + " did not come (" + r.error() + ")");
  });
}

void CompensationChecks::Arrived(const std::string& text, const std::string& source, cloudsave::GiftSource kind,
                                 const std::string& deviceId) {
  if (text.empty()) return;
  if (!OnMainIsland()) {
    engine::Log::Info("CompensationChecks: " + source + " came while an event island is on; asked again later");
    return;
  }
  const auto gifts = cloudsave::ReadGiftList(text, source, &KnownPiece);
  const auto offered = cloudsave::OfferedGifts(gifts, kind, deviceId, [this](const std::string& id) {
    return queued.contains(id) || DataCompensation::Instance()->IsExist(id);
  });
  if (offered.empty()) return;
  for (const auto& gift : offered) queued.insert(gift.UniqueID);
  const UIArgs args = UIArgs::Value(false, 1, 1.0f);
  UIManager* panels = UIManager::Instance();
  if (kind == cloudsave::GiftSource::Device) {
    panels->PushUI(ModuleEnum::UICompensationLogic, args, {std::any(offered), std::any(false)});
    return;
  }
  for (const auto& gift : offered)
    panels->PushUI(ModuleEnum::UICompensationLogic, args,
                   {std::any(std::vector<cloudsave::CompensationObject>{gift}), std::any(false)});
}
