#pragma once
// The attribution service. It takes events at any time; its buffering belongs to it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/services/analytics/AnalyticsNames.h"

class AFInAppEvents {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;

  AFInAppEvents() = delete;

  SDK_PAIRED_NAMES(af_)
  static constexpr const char* af_purchase = "af_purchase";
  static constexpr const char* af_start_game = "af_start_game";

  // Additional data "ta_distinct_id" and "ta_account_id", and the customer user id `userId`.
  static void SetCustomUser(std::string_view distinctId, std::string_view userId);
  // "af_start_game", then "af_real_user"; once, right after the service starts.
  static void SetStartEvent();
  static void TrackEvent(std::string_view name, const Values& values);
};
