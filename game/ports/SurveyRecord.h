#pragma once
// What the open-link survey asks of the player record: the survey it adopted, whether it still shows today and
// whether the player asked not to be reminded. While the record is not in the game none is held and nothing is
// kept.
#include <optional>

#include "game/foundation/SharedRecords.h"

class SurveyRecord {
 public:
  class Absent;
  virtual ~SurveyRecord() = default;

  // Asked by the survey controller.
  virtual std::optional<OpenUrlActiveUserData> GetOpenUrlActiveUserData() = 0;
  // Stores the record and saves the player record at once.
  virtual void SetOpenUrlActiveUserData(const OpenUrlActiveUserData& data) = 0;
  virtual bool GetOpenUrlActiveTodayShow() = 0;
  virtual void SetOpenUrlActiveTodayShow(bool show) = 0;
  virtual bool GetOpenUrlActiveNotiBool() = 0;
  virtual void SetOpenUrlActiveNotiBool(bool noReminder) = 0;
};

class SurveyRecord::Absent : public SurveyRecord {
 public:
  std::optional<OpenUrlActiveUserData> GetOpenUrlActiveUserData() override { return std::nullopt; }
  void SetOpenUrlActiveUserData(const OpenUrlActiveUserData&) override {}
  bool GetOpenUrlActiveTodayShow() override { return false; }
  void SetOpenUrlActiveTodayShow(bool) override {}
  bool GetOpenUrlActiveNotiBool() override { return false; }
  void SetOpenUrlActiveNotiBool(bool) override {}
};
