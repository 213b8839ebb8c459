#pragma once
// The mobile backend's analytics. Events count only once the backend is ready (remote configuration says so
// through the check it registers); before that they are dropped without a trace.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/foundation/Singleton.h"
#include "game/services/analytics/AnalyticsNames.h"

class FirebaseEvent : public Singleton<FirebaseEvent> {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;

  SDK_PAIRED_NAMES(fa_)
  static constexpr const char* fa_ad_view = "fa_ad_view";

  // Remote configuration registers whether the backend is ready; without a check it is not.
  void SetReadyCheck(std::function<bool()> ready) { ready_ = std::move(ready); }
  bool IsReady() const;

  void OnEvent(std::string_view key) { OnEvent(key, {}); }
  // Each entry becomes a text parameter, in order.
  void OnEvent(std::string_view key, const Params& values);

 private:
  std::function<bool()> ready_;
};
