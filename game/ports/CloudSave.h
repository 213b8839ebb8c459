#pragma once
// What lower libraries ask of the cloud save and the settings record. While they are not in the game no record
// is mirrored and there is no setting to change.
#include <string_view>

class CloudSave {
 public:
  class Absent;
  virtual ~CloudSave() = default;

  // Asked by the economy, the board and the extra-worker record.
  // A saved record's key joins the cloud save file.
  virtual void RegisterCloudData(std::string_view key) = 0;
  // An old player record's upgrade turns the settings record's drag offset off and saves it.
  virtual void ClearDragOffset() = 0;
};

class CloudSave::Absent : public CloudSave {
 public:
  void RegisterCloudData(std::string_view) override {}
  void ClearDragOffset() override {}
};
