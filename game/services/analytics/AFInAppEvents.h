#pragma once
// The attribution service. It takes events at any time; its buffering belongs to it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/services/analytics/AdEventKeys.h"

class AFInAppEvents {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;

  AFInAppEvents() = delete;

#define AF_MILESTONE(name) static constexpr const char* af_##name = "af_" #name;
  SDK_MILESTONE_EVENTS(AF_MILESTONE)
#undef AF_MILESTONE
#define AF_PURCHASE(name) static constexpr const char* af_purchase_##name = "af_purchase_" #name;
  SDK_PURCHASE_PRODUCTS(AF_PURCHASE)
#undef AF_PURCHASE
  static constexpr const char* af_purchase = "af_purchase";
  static constexpr const char* af_content_id = "af_content_id";
  static constexpr const char* af_content_type = "af_content_type";
  static constexpr const char* af_revenue = "af_revenue";
  static constexpr const char* af_currency = "af_currency";
  static constexpr const char* af_start_game = "af_start_game";
  static constexpr const char* af_real_user = "af_real_user";

  // Additional data "ta_distinct_id" and "ta_account_id", and the customer user id `userId`.
  static void SetCustomUser(std::string_view distinctId, std::string_view userId);
  // "af_start_game", then "af_real_user"; once, right after the service starts.
  static void SetStartEvent();
  static void TrackEvent(std::string_view name, const Values& values);
};
