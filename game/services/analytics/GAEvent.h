#pragma once
// The second analytics service: design, resource and business events and three custom dimensions. Each
// operation writes a statistics debug line, then its line in the analytics file (service "GAEvent").
#include <string>
#include <string_view>

#include "game/foundation/Singleton.h"
#include "game/services/analytics/AnalyticsNames.h"

class GAEvent : public Singleton<GAEvent> {
 public:
#define GA_AD_KEY(name, designKey, logKey) static constexpr const char* name = designKey;
  AD_EVENT_KEYS(GA_AD_KEY)
#undef GA_AD_KEY
  // Whether the bidding network has an ad ready, by adapter name.
  static constexpr const char* AD_BIDDING_READY = "ADBidding:Ready:{0}";
  static constexpr const char* AD_BIDDING_NOT_READY = "ADBidding:NotReady:{0}";

  enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

  // A design event whose id is `key` with the three texts in its {0}, {1}, {2}.
  void SendFlow(std::string_view key, std::string_view a = {}, std::string_view b = {}, std::string_view c = {});
  void SendSimple(std::string_view key);
  void GetResource(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId);
  void CostResource(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId);
  // Index 1 and 2 set those dimensions; any other index sets the third.
  void SetTag(int index, std::string_view tag);
  // A business event in US cents: `amount` dollars to the nearest cent. The service's item type is `itemId`, its
  // item id `purduceName`, its cart type `itemType`.
  void SendPurchase(float amount, std::string_view purduceName, std::string_view itemId, std::string_view itemType);

  // These have no level id to report against, so they send nothing.
  void SendProgression(ProgressionStatus) {}
  void SendProgression(ProgressionStatus, int) {}
  void SendCustom(std::string_view) {}
  void SendCustom(std::string_view, float) {}

 private:
  void Resource(std::string_view flow, std::string_view currency, int amount, std::string_view itemType,
                std::string_view itemId);
};
