#pragma once
// The game's one entry to the main analytics service. Events and user properties pass a whitelist of names that
// the maker's file server publishes: until the whitelist in use is known to be current, everything passes; after
// that, only the listed names. The whitelist is kept under "thinking_data_save" and checked at start against the
// server's version file; "thinking_domain_save", when set, names the server instead of the built-in host.
//   TAEvent::SendEvent("coin_get", {{"user_level", 7}, {"amount", 50}}, "");
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/analytics/AnalyticsValue.h"

enum class TAEventType { ONCE = 0, ADD = 1, SET = 2 };

class TAEvent {
 public:
  TAEvent() = delete;

  struct Settings {
    std::string defaultDomain;  // host (and port) of the maker's file server
    std::string appFolder;      // the app's folder there: the maker's folder name, then the package id
    std::string ntpServer;      // the service calibrates its clock against it
  };
  // For the rest of this run.
  static void Configure(Settings settings);

  // Once, from the ad start-up component: identity, whitelist, automatic events, dynamic properties.
  static void Init();
  static void SetUserId();
  static void LoadEventConfig(bool isUpdate);
  static bool IsEventEnabled(std::string_view key);
  // The whitelist in use is known to be current (filtering is on).
  static bool isReady();

  static void SendEvent(std::string_view key, const AnalyticsProps& prop, std::string_view appId = {});
  static void SendSimpleEvent(std::string_view key, std::string_view appId = {});
  static void SendGlobalEvent(TAEventType type, std::string_view key, const AnalyticsProps& prop,
                              std::string_view appId = {});
  static void SendDevdiceOnceEvent(std::string_view key, const AnalyticsProps& prop, std::string_view appId = {});
  // adType: "banner", "interstitial" or "rewardedVideo"; an empty situation is left out.
  static void SendAdEvent(std::string_view key, std::string_view adType, std::string_view adName,
                          std::string_view situation = {});
  static void SendUserProps(TAEventType type, std::string_view key, const AnalyticsValue& val,
                            std::string_view appId = {});

  // The provider of the properties added to every event (the player's situation). A higher subsystem fills it
  // in; Init hands it to the service, and a provider set after Init reaches the service at once.
  static void SetDynamicDataProvider(std::function<AnalyticsProps()> provider);
};
