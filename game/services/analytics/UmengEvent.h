#pragma once
// The log-only wrapper: each call writes one engine log line naming itself and its arguments, and sends nothing.
#include <string_view>

#include "game/foundation/Singleton.h"
#include "game/services/analytics/AnalyticsNames.h"

// The game's log keys: the ad events, "ex_no_video", and the game's own three.
struct UmengConst {
#define UMENG_AD_KEY(name, designKey, logKey) static constexpr const char* name = logKey;
  AD_EVENT_KEYS(UMENG_AD_KEY)
#undef UMENG_AD_KEY
  static constexpr const char* EX_NO_VIDEO = "ex_no_video";
  static constexpr const char* AD_NATIVE_SHOW = "ad_native_show";
  static constexpr const char* AD_NATIVE_CLICK = "ad_native_click";
  static constexpr const char* BACK_FROM_NOTIFICATION = "back_from_notification";
};

class UmengEvent : public Singleton<UmengEvent> {
 public:
  void Init() {}
  void UmengStartLevel(std::string_view id);
  void UmengFinishLevel(std::string_view id);
  void UmengFailLevel(std::string_view id);
  void UmengOnEvent(std::string_view key);
  void UmengOnEvent(std::string_view key, std::string_view value);
};
