#pragma once
// Where the local stand-ins of the analytics services put what the game would have sent: one JSON line per
// event or property change in <data>/Analytics/analytics.jsonl, naming the service, so a maintainer can read it.
//   {"time":"2026-05-01T08:00:00.000Z","service":"TAEvent","kind":"track","name":"coin_get","properties":{...}}
// Each line is built whole, then written and flushed at once. Main thread only.
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/core/Module.h"
#include "game/services/analytics/AnalyticsValue.h"

class AnalyticsLog final : public engine::Module {
 public:
  // The running App's log.
  static AnalyticsLog& Get();
  static std::filesystem::path FilePath();

  // `fields` go on the line itself (an event id, a dimension); `properties` are what the event carries.
  void Write(std::string_view service, std::string_view kind, std::string_view name,
             const AnalyticsProps& properties = {}, const AnalyticsProps& fields = {});

 private:
  bool Open();

  std::ofstream out_;
  bool failed_ = false;  // reported once; later lines are dropped
};
