#pragma once
// The cloud save's choice between this device's save and the cloud's.
//
// The comparison (module 47) shows both side by side: the device card from the player record, the cloud card from
// the cloud copy's summary as it is, each figure beside its translated name (level, experience, coins, crystals);
// it takes the summary's "level" as the save level when it reads. "LocalBtn" and "RemoteBtn" open the confirmation
// (module 49) with "local" or "remote", over the comparison. The confirmation's "OverrideBtn" uploads this device's
// save over the copy shown ("local") or restores the copy shown ("remote"); either way the confirmation, the
// comparison and the recovery prompt close. Its other buttons go back.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIStorageDiffLogic, {std::any(userBaseData)});
#include <map>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/panels/UIViewBase.h"

class UIStorageDiff : public UIViewBase {
 public:
  engine::Ref<engine::Image> m_Local;
  engine::Ref<engine::Image> m_remote;
  engine::Ref<engine::Button> m_LocalBtn;
  engine::Ref<engine::Button> m_RemoteBtn;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Local, 0);
    Bind(m_remote, 1);
    Bind(m_LocalBtn, 2, "LocalBtn");
    Bind(m_RemoteBtn, 3, "RemoteBtn");
    Bind(m_CloseBtn, 4, "CloseBtn");
  }
};

class UIStorageDiffLogic : public UIStorageDiff {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIStorageDiff";
  static UIStorageDiffLogic* Create(std::map<std::string, std::string> remoteData);
  void OnCreate() override;
  void OnClick(const std::string& name) override;

  std::map<std::string, std::string> remoteData;
};

class UIStorageConfirm : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_CloseExBtn;
  engine::Ref<engine::Button> m_OverrideBtn;
  engine::Ref<engine::Button> m_CancelBtn;
  engine::Ref<engine::Image> m_left;
  engine::Ref<engine::Image> m_right;

 protected:
  void BindUI() override {
    Bind(m_CloseExBtn, 0, "CloseExBtn");
    Bind(m_OverrideBtn, 1, "OverrideBtn");
    Bind(m_CancelBtn, 2, "CancelBtn");
    Bind(m_left, 3);
    Bind(m_right, 4);
  }
};

class UIStorageConfirmLogic : public UIStorageConfirm {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIStorageConfirm";
  static constexpr const char* kPhonePicture = "img_phone_data";
  static constexpr const char* kCloudPicture = "img_cloud_data";
  static UIStorageConfirmLogic* Create(std::string source);
  void OnCreate() override;
  void OnClick(const std::string& name) override;

  std::string source;
};
