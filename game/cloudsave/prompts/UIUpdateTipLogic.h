#pragma once
// The update prompt (module 36, Notice layer), opened by the game controller at most once a run when the remote
// version record names a newer version. `UpdateBtn` opens the app's page in the store and closes the prompt,
// unless the record forces the update (its `forceUpdateVersion` above the app's version): then the close button
// is hidden and the prompt stays over the game. A force version that is missing or not a version never forces;
// it is logged.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIUpdateTipLogic, {VersionUpdate{"1.5.0", "1.3.0"}});
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "game/panels/UIViewBase.h"
#include "game/startup/GameManager.h"

class UIUpdateTip : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_UpdateBtn;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_UpdateBtn, 0, "UpdateBtn");
    Bind(m_CloseBtn, 1, "CloseBtn");
  }
};

class UIUpdateTipLogic : public UIUpdateTip {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIUpdateTip";
  static constexpr const char* kTitleKey = "window.update.title";
  static constexpr const char* kDescKey = "window.update.desc";
  static constexpr const char* kForcedDescKey = "window.update.force.desc";
  static constexpr const char* kButtonKey = "window.update.btn";

  VersionUpdate versionUpdate;
  bool isForceUpdate = false;

  static UIUpdateTipLogic* Create(VersionUpdate versionUpdate);
  // Whether the record forces an app of `appVersion` to update: only a force version that reads and lies above
  // it. One that does not read is logged and forces nothing.
  static bool Forces(const VersionUpdate& record, std::string_view appVersion);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
};
