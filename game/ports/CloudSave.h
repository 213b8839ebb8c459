#pragma once
// What the lower libraries ask of the cloud save and the settings record. While they are not in the game no record
// is mirrored, there is no setting to change and the player has no social login.
#include <string>
#include <string_view>

class CloudSave {
 public:
  class Absent;
  virtual ~CloudSave() = default;

  // Asked by the economy, the ads, the board and the extra-worker record.
  // A saved record's key joins the cloud save file.
  virtual void RegisterCloudData(std::string_view key) = 0;
  // An old player record's upgrade turns the settings record's drag offset off and saves it.
  virtual void ClearDragOffset() = 0;

  // Asked by the support mail.
  // The player's social-login id; empty when there is none.
  virtual std::string SocialLoginId() = 0;
  // Asked by the recovery prompt: starts the social login, whose success closes the prompt. Answers why it could
  // not start, or empty when it did.
  virtual std::string SocialLogin() = 0;

  // Asked by the plant views: the settings record's automatic collection of every produce on a tap.
  virtual bool AutoCollect() = 0;

  // Asked by the main screen's cloud-storage button: a cloud copy waits to be compared with this device's, or
  // this device's waits to be uploaded (non-zero when so).
  virtual int WaitingResumeStorage() = 0;
  virtual int WaitingUploadStorage() = 0;
  // Loads the cloud copy's summary and opens the comparison panel with it.
  virtual void CompareCloudStorage() = 0;
  virtual void ForceStoreUserData() = 0;

  // Asked by the top resource bar when it starts: the cloud copy's level read again (once per run).
  virtual void RefreshSaveLevel() = 0;

  // Asked by the main screen at game start while the tutorial is unfinished: the data reset's notice or its gift's
  // notice opens when owed. True when the reset's notice stands: the rest of the tutorial's start waits for it.
  virtual bool ShowResetNotices() = 0;
};

class CloudSave::Absent : public CloudSave {
 public:
  void RegisterCloudData(std::string_view) override {}
  void ClearDragOffset() override {}
  std::string SocialLoginId() override { return ""; }
  static constexpr const char* kNoLogin = "no social login in the game";
  std::string SocialLogin() override { return kNoLogin; }
  bool AutoCollect() override { return false; }
  int WaitingResumeStorage() override { return 0; }
  int WaitingUploadStorage() override { return 0; }
  void CompareCloudStorage() override {}
  void ForceStoreUserData() override {}
  void RefreshSaveLevel() override {}
  bool ShowResetNotices() override { return false; }
};
