/*
 * Connects the `Analytics` port to three senders by translating JSON properties into the form each
 * one takes. Send picks the sender by channel: one receives typed values through ToProps, the
 * other two receive plain texts through ToTexts. InstallPorts registers the object that does this.
 */
#include "game/services/analytics/AnalyticsPorts.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/ports/Analytics.h"
#include "game/ports/Port.h"
#include "game/services/analytics/AFInAppEvents.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/FirebaseEvent.h"
#include "game/services/analytics/TAEvent.h"

namespace analytics {
namespace {

// Lists and objects travel as their JSON text: the analytics values hold texts, numbers and counts.
AnalyticsValue ToValue(const nlohmann::ordered_json& value) {
  // The integer test must come before the general number test, which is true for integers too: 5
  // stays a whole number, 5.0 becomes a double. Null becomes an empty text.
  if (value.is_string()) return AnalyticsValue(value.get<std::string>());
  if (value.is_boolean()) return AnalyticsValue(value.get<bool>());
  if (value.is_number_integer()) return AnalyticsValue(value.get<int64_t>());
  if (value.is_number()) return AnalyticsValue(value.get<double>());
  if (value.is_null()) return AnalyticsValue();
  return AnalyticsValue(value.dump());
}

AnalyticsProps ToProps(const nlohmann::ordered_json& props) {
  AnalyticsProps out;
  for (const auto& [key, value] : props.items()) out.emplace_back(key, ToValue(value));
  return out;
}

std::vector<std::pair<std::string, std::string>> ToTexts(const nlohmann::ordered_json& props) {
  std::vector<std::pair<std::string, std::string>> out;
  // Strings are taken without their JSON quotes and the rest is dumped: 50 gives "50", and null
  // gives "null", unlike in ToValue.
  for (const auto& [key, value] : props.items())
    out.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
  return out;
}

struct Services final : Analytics {
  void Send(Channel channel, std::string_view name, const nlohmann::ordered_json& props) override {
    switch (channel) {
      case Channel::Analytics:
        TAEvent::SendEvent(name, ToProps(props));
        break;
      case Channel::Backend:
        // Without an instance the event is dropped.
        if (FirebaseEvent* backend = FirebaseEvent::Instance()) backend->OnEvent(name, ToTexts(props));
        break;
      case Channel::Attribution:
        AFInAppEvents::TrackEvent(name, ToTexts(props));
        break;
    }
  }
  std::string DeviceId() override {
    AnalyticsService& service = AnalyticsService::Get();
    std::string id = service.deviceId();
    // The fallback may create and save the distinct id, if none exists yet.
    return id.empty() ? service.distinctId() : id;
  }
};

}  // namespace

void InstallPorts() { ports::Install<Analytics>(std::make_unique<Services>()); }

}  // namespace analytics
