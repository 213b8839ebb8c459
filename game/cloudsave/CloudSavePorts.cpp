#include "game/cloudsave/CloudSavePorts.h"

#include <memory>

#include "engine/services/cloud/CloudSettings.h"
#include "game/cloudsave/FacebookManager.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/UIManager.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"

namespace cloudsave {
namespace {

// The social login is in; the records' mirroring, the settings and the owed work keep their absent answers until
// they come.
struct CloudSaveAnswers final : CloudSave::Absent {
  std::string SocialLoginId() override {
    DataUser* user = DataUser::Instance();
    return user ? user->GetFacebookUserId() : std::string();
  }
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

void InstallPorts() { ports::Install<CloudSave>(std::make_unique<CloudSaveAnswers>()); }

void Init() {
  FacebookManager::Instance()->Init();
  PubSub::AddListener(EventDefine::FACEBOOK_LOGIN_SUCCESS, &CloseRecoveryPrompt);
}

}  // namespace cloudsave
