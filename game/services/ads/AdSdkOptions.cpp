// The facade's option queries: each re-reads its option; without complete options, its default.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/foundation/TextParse.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/services/ads/AdSdk.h"
#include "game/services/ads/AdServer.h"

namespace ZenkorSDK {

// Scans the whole list so that a later duplicate replaces an earlier one: for url=a, url=b this
// gives b, while First gives a.
std::optional<std::string> AdSdk::Last(const OptionPairs& list, const std::string& key) {
  std::optional<std::string> found;
  for (const auto& [k, v] : list)
    if (k == key) found = v;
  return found;
}

std::optional<std::string> AdSdk::First(const OptionPairs& list, const std::string& key) {
  for (const auto& [k, v] : list)
    if (k == key) return v;
  return std::nullopt;
}

std::string AdSdk::GetOnlineParam(const std::string& key) {
  return IsAdConfInited() ? adConfig_->GetValue(key) : std::string();
}

OptionPairs AdSdk::GetRemoteConfig(const std::string& key) { return AdConfig::ParserParams(GetOnlineParam(key)); }

int AdSdk::GetRatePopTimes() {
  if (!IsAdConfInited()) return 0;
  auto value = First(adConfig_->GetAppOpts(), "rate_pop");
  return value ? ZenkorUtils::ParserInt(*value, 0) : 0;
}

// Not a pure query: it refreshes redirectType_, which GetRedirectType returns. If the key is
// absent the answer is false, but the type read earlier stays. A type of 0 or below means no
// redirect.
bool AdSdk::IsForceRedirect() {
  if (!IsAdConfInited()) return false;
  auto value = First(adConfig_->GetAppOpts(), "force_redirect");
  if (value) redirectType_ = ZenkorUtils::ParserInt(*value, 0);
  return value && redirectType_ > 0;
}

int AdSdk::GetRedirectType() {
  // Called for its side effect on redirectType_; the answer itself is not needed.
  if (IsAdConfInited()) IsForceRedirect();
  return redirectType_;
}

std::string AdSdk::GetRedirectUrl() {
  if (!IsAdConfInited()) return {};
  return First(adConfig_->GetAppOpts(), "redirect_url").value_or("");
}

bool AdSdk::IsSkipAd() {
  if (!IsAdConfInited()) return false;
  auto skip = First(adConfig_->GetAppOpts(), "skip_ad");
  if (!skip) return false;
  const std::string version = engine::Application::version();
  ZenkorUtils::Log("AdSdk skip_ad = " + *skip + ", version = " + version);
  // An exact text match, so an option of 1.2 does not skip version 1.2.0.
  return *skip == version;
}

float AdSdk::GetAdLoadingDuration() {
  float duration = 1;
  if (IsAdConfInited()) {
    // Read as a whole number, so 2 becomes 2.0; without the option the duration stays 1.
    if (auto value = First(adConfig_->GetAppOpts(), "ad_loading"))
      duration = static_cast<float>(ZenkorUtils::ParserInt(*value, 1));
  }
  ZenkorUtils::Log("AdSdk ad_loading duration = " + std::to_string(duration));
  return duration;
}

bool AdSdk::IsFilterIp() {
  if (!IsAdConfInited()) return true;
  auto value = First(adConfig_->GetIpFilterOpts(), "exe");
  // The filter is on unless told otherwise: it takes a present "exe" with a value other than 1 to
  // turn it off.
  return value ? *value == "1" : true;
}

std::string AdSdk::GetCheckUrl() {
  if (!IsAdConfInited()) return {};
  return First(adConfig_->GetIpFilterOpts(), "check").value_or("");
}

std::string AdSdk::GetFbShareUrl() {
  std::string fallback = "https://play.google.com/store/apps/details?id=" + AdServer::packageId();
  if (!IsAdConfInited()) return fallback;
  return Last(adConfig_->GetFBShareOpts(), "url").value_or(fallback);
}

std::vector<int> AdSdk::GetNotificationContent() {
  std::vector<int> hours{24, 72, 120, 360, 480, 600};
  if (!IsAdConfInited()) return hours;
  bool enabled = false;
  for (const auto& [key, value] : adConfig_->GetNotification()) {
    // The order of the pairs matters: a timespan counts only if exe=1 came before it, and one
    // placed ahead of it is passed over.
    if (key == "exe") enabled = value == "1";
    if (key != "timespan" || !enabled) continue;
    // The configured list replaces the defaults instead of extending them, and a second timespan
    // replaces the first. If no piece parses, the result is empty.
    hours.clear();
    size_t start = 0;
    // For "24,x,48" the pieces are 24, x and 48; x is logged and skipped, leaving 24 and 48. The
    // piece after the last comma is handled before the loop breaks.
    for (;;) {
      size_t comma = value.find(',', start);
      std::string piece = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (auto number = textparse::TryParseInt32(piece))
        hours.push_back(*number);
      else
        engine::Log::Warning("AdSdk notification timespan piece \"" + piece + "\" is not a whole number; skipped");
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return hours;
}

}  // namespace ZenkorSDK
