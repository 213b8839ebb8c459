/*
 * Reports design, resource, dimension and purchase events, each as a debug line followed by a line
 * through AnalyticsLog. GetResource and CostResource share Resource, which tells them apart by its
 * flow text. No state is kept between calls.
 */
#include "game/services/analytics/GAEvent.h"

#include <cmath>

#include "engine/text/Format.h"
#include "game/foundation/Utils.h"
#include "game/services/analytics/AnalyticsLog.h"

namespace {
constexpr std::string_view kGaService = "GAEvent";

void Stat(const std::string& line) { Utils::DebugLog(EventDefine::DebugType::STAT_INFO, line); }
}  // namespace

void GAEvent::SendFlow(std::string_view key, std::string_view a, std::string_view b, std::string_view c) {
  // The filled-in key becomes the event's name: "ADBanner:Fail:{0}" with "x" is written as
  // "ADBanner:Fail:x".
  const std::string id = engine::Format(key, a, b, c);
  Stat(engine::Format("GA DesignEvent: flow:key={0}", id));
  AnalyticsLog::Get().Write(kGaService, "design", id);
}

void GAEvent::SendSimple(std::string_view key) {
  Stat(engine::Format("GA DesignEvent: key={0};", key));
  // The key is written as given, so a placeholder in it would stay in the name; keys with
  // placeholders belong in SendFlow.
  AnalyticsLog::Get().Write(kGaService, "design", key);
}

void GAEvent::Resource(std::string_view flow, std::string_view currency, int amount, std::string_view itemType,
                       std::string_view itemId) {
  AnalyticsLog::Get().Write(kGaService, "resource", currency, {},
                            {{"flow", flow}, {"amount", amount}, {"item_type", itemType}, {"item_id", itemId}});
}

void GAEvent::GetResource(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId) {
  Stat(engine::Format("GA ResourceEvent Get: currency={0};amount={1};itemtype={2};itemid={3}", currency, amount,
                      itemType, itemId));
  Resource("source", currency, amount, itemType, itemId);
}

void GAEvent::CostResource(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId) {
  Stat(engine::Format("GA ResourceEvent Cost: currency={0};amount={1};itemtype={2};itemid={3}", currency, amount,
                      itemType, itemId));
  // The amount keeps the sign the caller gave; only "sink" or "source" states the direction.
  Resource("sink", currency, amount, itemType, itemId);
}

void GAEvent::SetTag(int index, std::string_view tag) {
  Utils::DebugLog(EventDefine::DebugType::GAMEPLAY_INFO, engine::Format("index: {0}, tag: {1}", index, tag));
  // Indexes 1 and 2 pass through, while 0 or 7 becomes 3. The debug line above still shows the
  // index as given.
  const int dimension = index == 1 || index == 2 ? index : 3;
  AnalyticsLog::Get().Write(kGaService, "dimension", tag, {}, {{"dimension", dimension}});
}

void GAEvent::SendPurchase(float amount, std::string_view purduceName, std::string_view itemId,
                           std::string_view itemType) {
  Stat(engine::Format("GA BusinessEvent amount={0};itemType={1};itemId={2};cartType={3}", amount, itemId, purduceName,
                      itemType));
  // Rounding matters because a float seldom holds the exact price: 4.99f times 100 is about
  // 498.99998, which truncation would turn into 498 instead of 499. The debug line shows dollars,
  // the written line cents.
  const int64_t cents = std::llround(static_cast<double>(amount) * 100.0);
  AnalyticsLog::Get().Write(kGaService, "business", purduceName, {},
                            {{"currency", "USD"},
                             {"amount", cents},
                             {"item_type", itemId},
                             {"item_id", purduceName},
                             {"cart_type", itemType}});
}
