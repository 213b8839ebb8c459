#include "game/services/ads/WatchDog.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/json/JsonRecord.h"

#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/ports/CrossPromotion.h"
#include "game/ports/Port.h"
#include "game/services/ads/AdConfig.h"
#include "game/services/ads/AdRecords.h"
#include "game/services/ads/AdSdk.h"
#include "game/services/ads/AdServer.h"

namespace ZenkorSDK {

std::string WatchDog::SwitchUrl() {
  std::string base = AdServer::Url("/watch/cat.php");
  if (base.empty()) return {};
  return base + "?req=" + AdServer::packageId() + "&t=" + std::to_string(ZenkorUtils::GetTimeStamp(true));
}

void WatchDog::CheckDog(const std::string& url, std::function<void()> callback,
                        std::function<void(const std::string&)> failed) {
  if (isInit_) {
    if (callback) engine::Contained("a server switch callback", callback);
    return;
  }
  waiters_.push_back({std::move(callback), std::move(failed)});
  if (requesting_) return;  // one request answers every waiter
  requesting_ = true;
  engine::Ref<WatchDog> self(this);
  const std::string address = url.empty() ? SwitchUrl() : url;
  if (address.empty()) {
    // No file server: the desktop answers for it, as its local network stands in for the phone's.
    engine::Routines::Start(LocalAnswer(self));
    return;
  }
  AdServer::DownloadText(address, 3, [self](const AdServer::TextResult& result) {
    if (WatchDog* dog = self.get()) dog->Answer(result.ok, result.ok ? result.text : result.error);
  });
}

engine::Routine WatchDog::LocalAnswer(engine::Ref<WatchDog> self) {
  co_await engine::NextFrame{};  // never inside the call that asked
  if (WatchDog* dog = self.get()) dog->Answer(true, kLocalAnswer);
}

void WatchDog::Answer(bool ok, const std::string& text) {
  requesting_ = false;
  auto waiters = std::move(waiters_);
  waiters_.clear();
  std::string error;
  if (!ok) {
    error = "the server switch did not answer: " + text;
  } else {
    engine::json::Json answer;
    try {
      answer = engine::json::ParseTree(text);
    } catch (const engine::json::ReadError&) {
      answer = nullptr;  // not an object: refused below with the text
    }
    auto hit = answer.is_object() ? answer.find("is_hit") : answer.end();
    if (!answer.is_object() || hit == answer.end() || !hit->is_number_integer()) {
      error = "the server switch's answer has no whole \"is_hit\": " + text;
    } else {
      isDog_ = hit->get<int64_t>() == 1;
      auto teu = answer.find("is_teu");
      if (teu == answer.end() || !teu->is_number_integer()) {
        error = "the server switch's answer has no whole \"is_teu\": " + text;
      } else {
        isTeu_ = teu->get<int64_t>() == 1;
        isInit_ = true;
      }
    }
  }
  for (auto& w : waiters) {
    if (error.empty()) {
      if (w.callback) engine::Contained("a server switch callback", w.callback);
    } else if (w.failed) {
      engine::Contained("a server switch failure callback", [&] { w.failed(error); });
    }
  }
  if (!error.empty()) engine::Log::Warning("WatchDog: " + error + "; no ads in this run");
}

namespace {
std::optional<bool>& AdsOnSetting() {
  static std::optional<bool> on;
  return on;
}
}  // namespace

void AdLogicManager::SetAdsOn(bool on) { AdsOnSetting() = on; }

bool AdLogicManager::adsOn() {
  if (AdsOnSetting()) return *AdsOnSetting();
  const char* env = std::getenv("MERGE_ISLANDS_ADS");
  return !env || (std::string_view(env) != "off" && std::string_view(env) != "0");
}

bool AdLogicManager::InitAds(engine::Transform* canvas) {
  ZenkorUtils::Log("AdLogicManager InitAds");
  if (!adsOn()) {
    engine::Log::Info("AdLogicManager: ads are turned off for this run");
    return false;
  }
  canvasGo_ = canvas ? canvas->gameObject() : nullptr;
  AdSdk::Instance()->InitWidgets(canvasGo_.get());
  if (engine::GameObject* go = canvasGo_.get()) engine::GameObject::DontDestroyOnLoad(go);
  try {
    Config::Init();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AdLogicManager: ads do not start: ") + e.what());
    return false;
  }
  engine::Ref<AdLogicManager> self(this);
  switchAsked_ = true;
  WatchDog::Instance()->CheckDog({}, [self] {
    if (AdLogicManager* manager = self.get()) manager->OnCheckDogCompleted();
  });
  return true;
}

void AdLogicManager::OnCheckDogCompleted() {
  // The consent dialog is due once the switch has answered; asked at the start only, it would never open.
  ShowGDPRDialog(canvasGo_.get() ? canvasGo_->transform() : nullptr);
  if (WatchDog::Instance()->isDog()) return;  // no network starts in this run
  AdSdk::Instance()->InitAds(canvasGo_.get());
}

bool AdLogicManager::ShowGDPRDialog(engine::Transform* canvas) {
  WatchDog* dog = WatchDog::Instance();
  if (!dog->isInit() || !(dog->isDog() || dog->isTeu())) return false;
  if (!DataGDPRConfirm::Instance()->GetGDPRFirstShow()) return false;
  const bool opened = engine::ContainedOr(false, "the consent dialog opener",
                                          [&] { return ports::Use<::CrossPromotion>().OpenConsentDialog(canvas); });
  if (!opened) engine::Log::Warning("AdLogicManager: the consent dialog is due but none could be opened");
  consentOpen_ = consentOpen_ || opened;
  return opened;
}

bool AdLogicManager::ConsentPending() const {
  if (consentOpen_) return true;
  const WatchDog* dog = WatchDog::Instance();
  return switchAsked_ && !dog->isInit() && dog->asking();
}

}  // namespace ZenkorSDK
