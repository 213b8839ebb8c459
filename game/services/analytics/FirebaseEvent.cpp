/*
 * Passes events with text parameters to AnalyticsLog while the registered check answers true, and
 * drops them otherwise.
 */
#include "game/services/analytics/FirebaseEvent.h"

#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "game/services/analytics/AnalyticsLog.h"

// The check is tested first because calling an empty std::function throws.
bool FirebaseEvent::IsReady() const { return ready_ && engine::ContainedOr(false, "the backend ready check", ready_); }

void FirebaseEvent::OnEvent(std::string_view key, const Params& values) {
  if (!IsReady()) return;
  engine::Log::Info("FirebaseEvent OnEvent " + std::string(key));
  AnalyticsProps params;
  for (const auto& [name, value] : values) params.emplace_back(name, value);
  AnalyticsLog::Get().Write("FirebaseEvent", "event", key, params);
}
