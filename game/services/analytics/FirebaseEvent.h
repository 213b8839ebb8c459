#pragma once
// The mobile backend's analytics. Events count only once the backend is ready (remote configuration says so
// through the check it registers); before that they are dropped without a trace.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/foundation/Singleton.h"
#include "game/services/analytics/AdEventKeys.h"

class FirebaseEvent : public Singleton<FirebaseEvent> {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;

#define FA_MILESTONE(name) static constexpr const char* fa_##name = "fa_" #name;
  SDK_MILESTONE_EVENTS(FA_MILESTONE)
#undef FA_MILESTONE
#define FA_PURCHASE(name) static constexpr const char* fa_purchase_##name = "fa_purchase_" #name;
  SDK_PURCHASE_PRODUCTS(FA_PURCHASE)
#undef FA_PURCHASE
  static constexpr const char* fa_ad_view = "fa_ad_view";
  static constexpr const char* fa_real_user = "fa_real_user";
  static constexpr const char* fa_content_id = "fa_content_id";
  static constexpr const char* fa_content_type = "fa_content_type";
  static constexpr const char* fa_revenue = "fa_revenue";
  static constexpr const char* fa_currency = "fa_currency";

  // Remote configuration registers whether the backend is ready; without a check it is not.
  void SetReadyCheck(std::function<bool()> ready) { ready_ = std::move(ready); }
  bool IsReady() const;

  void OnEvent(std::string_view key) { OnEvent(key, {}); }
  // Each entry becomes a text parameter, in order.
  void OnEvent(std::string_view key, const Params& values);

 private:
  std::function<bool()> ready_;
};
