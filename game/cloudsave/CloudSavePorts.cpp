/*
 * Connects the cloud save to the rest of the game: port calls and panel requests come in here and
 * are passed to the singletons that hold the state. The answer objects keep nothing themselves, so
 * each call reads the current value. InstallPorts puts them in place, RegisterPanels makes the
 * panels known by name, and InitStorage then Init start the storage and the login during loading.
 * Longer work, such as the comparison or a login, returns at once and ends in a callback or an
 * event.
 */
#include "game/cloudsave/CloudSavePorts.h"

#include <any>
#include <memory>

#include "engine/assets/Template.h"
#include "engine/services/cloud/CloudSettings.h"
#include "game/cloudsave/CompensationChecks.h"
#include "game/cloudsave/DataReset.h"
#include "game/cloudsave/DataSetting.h"
#include "game/cloudsave/DataStorage.h"
#include "game/cloudsave/FacebookManager.h"
#include "game/cloudsave/StorageManager.h"
#include "game/cloudsave/UICompensation.h"
#include "game/cloudsave/UIResetDataTip.h"
#include "game/cloudsave/UISettingPanels.h"
#include "game/cloudsave/UIStoragePanels.h"
#include "game/cloudsave/UIWaitLoading.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/ports/Settings.h"

namespace cloudsave {
namespace {

// Questions not overridden here keep the answer of the Absent base. A new port method therefore
// compiles without a change here and gives that default until it is added.
struct CloudSaveAnswers final : CloudSave::Absent {
  void ClearDragOffset() override { DataSetting::Instance()->SetDragOffset(false); }
  bool AutoCollect() override { return DataSetting::Instance()->GetAutoCollect(); }
  void RegisterCloudData(std::string_view key) override { StorageManager::Instance()->RegDataClass(key); }
  // The port speaks int where the record holds a bool: 1 means a restore is owed, 0 means none.
  int WaitingResumeStorage() override { return DataStorage::Instance()->GetWaitingResumeStorage() ? 1 : 0; }
  int WaitingUploadStorage() override { return DataStorage::Instance()->GetWaitingUploadStorage() ? 1 : 0; }
  // The namespace is needed: the bare name would find this member first and call itself without
  // end.
  void CompareCloudStorage() override { cloudsave::CompareCloudStorage(); }
  void ForceStoreUserData() override { StorageManager::Instance()->ForceStoreUserData(); }
  void RefreshSaveLevel() override { StorageManager::Instance()->GetSaveLevelAsync(); }
  bool ShowResetNotices() override { return cloudsave::ShowNotices(); }
  std::string SocialLoginId() override {
    // Without a player record the answer is an empty id, the same as for a player who has not
    // logged in.
    DataUser* user = DataUser::Instance();
    return user ? user->GetFacebookUserId() : std::string();
  }
  // Returns the reason why no login was started, or empty text once one is under way. Empty does
  // not mean logged in: success comes later as FACEBOOK_LOGIN_SUCCESS.
  std::string SocialLogin() override {
    const std::string& url = engine::CloudSettings::Current().cloudUrl;
    if (url.empty()) return "no cloud store configured";
    if (std::string why = engine::CloudSettings::CheckAddress(url); !why.empty()) return "the cloud address " + why;
    FacebookManager::Instance()->Login(kRecoveryPromptSource);
    return {};
  }
  static constexpr int kRecoveryPromptSource = 1;
};

// The cloud save's answer to a login: the prompt that asked for it is done.
void CloseRecoveryPrompt() { UIManager::Instance()->CloseUI(ModuleEnum::UIRecoveryDataLogic); }

}  // namespace

// The panel opens when the summary arrives, not during this call. std::any gives its value back
// only as the exact type stored, so this must stay the UserBaseData that the panel is registered
// with.
void CompareCloudStorage() {
  StorageManager::Instance()->LoadUserBaseData([](const StorageManager::UserBaseData& data) {
    UIManager::Instance()->OpenUI(ModuleEnum::UIStorageDiffLogic, {std::any(data)});
  });
}

void InitStorage() { InitStorage(board::PackedTables()); }

void InitStorage(const board::TableReader& read) {
  StorageManager* storage = StorageManager::Instance();
  storage->Init(read);
  // This adds the GAME_START listener, so it has to run before that event is broadcast or the gift
  // checks miss it.
  CompensationChecks::Instance()->Init();
  // A restore takes the player record only when its own reader takes it, so a restore never stops the loading.
  storage->SetRecordCheck(DataUser::DataUserSaveName, [](const std::string& text) -> std::string {
    try {
      // The parsed record is thrown away; what counts is whether reading throws. A text such as
      // {"coin":"lots"} gives the error's message, which refuses the restore, and empty text
      // accepts it.
      save_detail::Parse<DataUserSave>(text);
    } catch (const engine::json::ReadError& e) {
      return e.what();
    }
    return {};
  });
}

// A panel's name must be the same in both registries. The values after Create fix the number and
// types of its arguments, so the gift panel's callers pass a list of CompensationObject and a
// bool.
void RegisterPanels() {
  engine::Templates::RegisterComponent<UIWaitLoadingLogic>("UIWaitLoadingLogic");
  UIModules::Register("UIWaitLoadingLogic", &UIWaitLoadingLogic::Create);
  engine::Templates::RegisterComponent<UIStorageDiffLogic>("UIStorageDiffLogic");
  UIModules::Register("UIStorageDiffLogic", &UIStorageDiffLogic::Create, StorageManager::UserBaseData{});
  engine::Templates::RegisterComponent<UIStorageConfirmLogic>("UIStorageConfirmLogic");
  UIModules::Register("UIStorageConfirmLogic", &UIStorageConfirmLogic::Create, std::string());
  engine::Templates::RegisterComponent<UIResetDataTipLogic>("UIResetDataTipLogic");
  engine::Templates::RegisterComponent<UICompensationLogic>("UICompensationLogic");
  UIModules::Register("UICompensationLogic", &UICompensationLogic::Create,
                      std::vector<cloudsave::CompensationObject>{}, false);
  RegisterSettingPanels();
}

// The sound's switches, read at every effect and music change.
struct SettingsAnswers final : Settings {
  bool GameSound() override { return DataSetting::Instance()->GetGameSound(); }
  bool Music() override { return DataSetting::Instance()->GetMusic(); }
};

void InstallPorts() {
  ports::Install<CloudSave>(std::make_unique<CloudSaveAnswers>());
  ports::Install<Settings>(std::make_unique<SettingsAnswers>());
}

void Init() {
  FacebookManager::Instance()->Init();
  // The listener does not ask who started the login, so a success from any place closes the
  // prompt.
  PubSub::AddListener(EventDefine::FACEBOOK_LOGIN_SUCCESS, &CloseRecoveryPrompt);
}

}  // namespace cloudsave
