#include "game/services/analytics/AFInAppEvents.h"

#include "game/services/analytics/AnalyticsLog.h"

namespace {
constexpr std::string_view kAfService = "AFInAppEvents";
}

void AFInAppEvents::SetCustomUser(std::string_view distinctId, std::string_view userId) {
  AnalyticsLog::Get().Write(kAfService, "custom_user", {}, {{"ta_distinct_id", distinctId}, {"ta_account_id", userId}},
                            {{"customer_user_id", userId}});
}

void AFInAppEvents::SetStartEvent() {
  TrackEvent(af_start_game, {{af_start_game, "Marrowby"}});
  TrackEvent(af_real_user, {{"real_user", "1"}});
}

void AFInAppEvents::TrackEvent(std::string_view name, const Values& values) {
  AnalyticsProps props;
  for (const auto& [key, value] : values) props.emplace_back(key, value);
  AnalyticsLog::Get().Write(kAfService, "event", name, props);
}
