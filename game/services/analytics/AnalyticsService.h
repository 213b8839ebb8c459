#pragma once
// The local stand-in of the main analytics service behind TAEvent: events, first-occurrence, updatable and
// overwritable events, user properties (set once, add, set), a login, device and distinct ids, and a provider of
// properties added to every event. What it would send goes to the analytics file (AnalyticsLog). What the real
// service keeps per device is kept in <data>/Analytics/service_state.json: its distinct id, the first-occurrence
// events already sent and the user properties already given a value, so "once" holds across restarts.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Module.h"
#include "game/services/analytics/AnalyticsValue.h"

class AnalyticsService final : public engine::Module {
 public:
  using DynamicProperties = std::function<AnalyticsProps()>;
  static constexpr std::string_view kServiceName = "TAEvent";

  AnalyticsService();
  ~AnalyticsService() override;

  static AnalyticsService& Get();
  static std::filesystem::path StateFilePath();

  std::string deviceId() const;
  // The service's own id of this installation, made on first use and kept.
  const std::string& distinctId();

  void CalibrateTime(std::string_view ntpServer);
  void Login(std::string_view accountId);
  void EnableAutoTrack();
  // Called at every tracked event; the event's own properties win over these.
  void SetDynamicSuperProperties(DynamicProperties provider) { dynamic_ = std::move(provider); }

  void Track(std::string_view name, const AnalyticsProps& props, std::string_view appId);
  // Kept once per device: later ones, in this run or any later run, are dropped.
  void TrackFirst(std::string_view name, const AnalyticsProps& props, std::string_view appId);
  void TrackUpdatable(std::string_view name, const AnalyticsProps& props, std::string_view eventId,
                      std::string_view appId);
  void TrackOverwritable(std::string_view name, const AnalyticsProps& props, std::string_view eventId,
                         std::string_view appId);

  // Ignored when the property already has a value (from any of the three).
  void UserSetOnce(std::string_view key, const AnalyticsValue& value, std::string_view appId);
  void UserAdd(std::string_view key, const AnalyticsValue& value, std::string_view appId);
  void UserSet(std::string_view key, const AnalyticsValue& value, std::string_view appId);

 private:
  struct Kept;

  Kept& kept();
  void Keep();
  void TrackKind(std::string_view kind, std::string_view name, const AnalyticsProps& props, AnalyticsProps fields,
                 std::string_view appId);
  void UserKind(std::string_view kind, std::string_view key, const AnalyticsValue& value, std::string_view appId);
  bool MarkUserProp(std::string_view key);

  std::unique_ptr<Kept> kept_;  // read from the state file on first use
  DynamicProperties dynamic_;
};
