#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Module.h"
#include "game/boot/Init.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/hud/UIFrameLogic.h"
#include "game/board/BoardPorts.h"
#include "game/economy/EconomyPorts.h"
#include "game/foundation/EnumNames.h"
#include "game/panels/LayerManager.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIDialog.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/PieceViews.h"
#include "game/ports/Board.h"
#include "game/ports/Hud.h"
#include "game/ports/Port.h"
#include "game/rewards/Rewards.h"
#include "game/services/ads/ADManager.h"
#include "game/services/ads/AdInit.h"
#include "game/services/ads/InterstitalController.h"
#include "game/services/analytics/AFInAppEvents.h"
#include "game/services/analytics/FirebaseEvent.h"
#include "game/services/analytics/TAEvent.h"
#include "game/services/dialogs/SdkDialogs.h"
#include "game/services/notifications/NotificationSender.h"
#include "game/services/remoteconfig/FirebaseManager.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"
#include "game/startup/OpenUrlActive.h"
#include "game/startup/ResourceManager.h"

namespace {

// Lists and objects travel as their JSON text: the analytics values hold texts, numbers and counts.
AnalyticsValue ToValue(const nlohmann::ordered_json& value) {
  if (value.is_string()) return AnalyticsValue(value.get<std::string>());
  if (value.is_boolean()) return AnalyticsValue(value.get<bool>());
  if (value.is_number_integer()) return AnalyticsValue(value.get<int64_t>());
  if (value.is_number()) return AnalyticsValue(value.get<double>());
  if (value.is_null()) return AnalyticsValue();
  return AnalyticsValue(value.dump());
}

AnalyticsProps ToProps(const nlohmann::ordered_json& props) {
  AnalyticsProps out;
  for (const auto& [key, value] : props.items()) out.emplace_back(key, ToValue(value));
  return out;
}

std::vector<std::pair<std::string, std::string>> ToTexts(const nlohmann::ordered_json& props) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [key, value] : props.items())
    out.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
  return out;
}

std::optional<ModuleEnum> ModuleByName(std::string_view name) { return EnumNames::Parse<ModuleEnum>(name); }

// The survey controller's view of the player record and the two survey panels, for the run.
struct BootSurveyHost final : engine::Module, SurveyHost {
  static DataUser& User() { return *DataUser::Instance(); }
  // The panels' queue: shown over the main screen, priority 1, after 1 s.
  static UIArgs Queued() { return UIArgs::Value(false, 1, 1.0f); }

  int PlayerLevel() override { return User().GetCurLevel(); }
  std::string CurrentLand() override { return GameManager::Instance()->GetCurrentActivityModel().Name; }
  std::optional<OpenUrlActiveUserData> GetOpenUrlActiveUserData() override { return User().GetOpenUrlActiveData(); }
  void SetOpenUrlActiveUserData(const OpenUrlActiveUserData& data) override { User().OnSetOpenUrlActiveData(data); }
  bool GetOpenUrlActiveTodayShow() override { return User().GetOpenUrlActiveTodayShow(); }
  void SetOpenUrlActiveTodayShow(bool show) override { User().OnSetOpenUrlActiveTodayShow(show); }
  bool GetOpenUrlActiveNotiBool() override { return User().GetOpenUrlActiveNotiBool(); }
  void SetOpenUrlActiveNotiBool(bool noReminder) override { User().OnSetOpenUrlActiveNotiBool(noReminder); }
  bool IsSurveyPanelOpenOrQueued() override { return UIManager::Instance()->IsExistUI(ModuleEnum::UISurveyLogic); }
  void PushSurveyPanel(const OpenUrlActiveClass& survey) override {
    UIManager::Instance()->PushUI(ModuleEnum::UISurveyLogic, Queued(), {survey});
  }
  void PushSurveyRewardPanel(const engine::OrderedMap<std::string, int>& rewards, int kind) override {
    UIManager::Instance()->PushUI(ModuleEnum::UISurveySuccessLogic, Queued(), {rewards, kind});
  }
  void OpenSurveyRewardPanel(const engine::OrderedMap<std::string, int>& rewards, int kind) override {
    UIManager::Instance()->OpenUI(ModuleEnum::UISurveySuccessLogic, {rewards, kind});
  }
};

// The interstitial's loading dialog: the panels' dialog "Prefabs/UILoadingAds" on the top panel layer, so it
// covers every panel while the ad loads; it shows and hides at once.
InterstitalController::LoadingDialog MakeLoadingAdsDialog(engine::Transform* parent) {
  LayerManager* layers = LayerManager::Instance();
  engine::Transform* top = layers ? layers->GetTransformLayer(CoreUILayer::Notice) : nullptr;
  auto* dialog = ZenkorGame::UIDialog::Create<ZenkorGame::UIDialog>(top ? top : parent, "UILoadingAds");
  if (!dialog) return {};
  engine::Ref<ZenkorGame::UIDialog> ref(dialog);
  return {.show = [ref] { if (ref) ref->Show(false); }, .close = [ref] { if (ref) ref->Close(false); }};
}

GameManager::PlayerOps PlayerRecordOps() {
  return {
      .figures =
          [] {
            const DataUserSave& user = DataUser::Instance()->GetDataUser();
            return UserDataRecord{.user_level = DataUser::Instance()->GetCurLevel(),
                                  .user_island = ports::Use<Board>().ClearedAreaCount(),
                                  .cur_energy = user.curEnergy,
                                  .user_coin = user.coin,
                                  .user_ruby = user.crystal,
                                  .free_worker = user.worker};
          },
      .storeSnapshot = [](const UserDataRecord& record) { DataUser::Instance()->SetUserDataRecord(record); },
      .storedSnapshot = []() -> std::optional<UserDataRecord> { return DataUser::Instance()->GetUserDataRecord(); },
      .orders =
          []() -> std::optional<std::vector<std::pair<std::string, int>>> {
            std::vector<std::pair<std::string, int>> list;
            for (const auto& [pieceId, count] : DataUser::Instance()->GetDataUser().orders)
              list.emplace_back(pieceId, count);
            return list;
          },
      .dropPendingVideoReward = {},
      .surveyReward = [] { OpenUrlActive::OnApplicationResume(); },
      .busyWorkers = {},
      .remainTime = {},
      .redWorkersRemainTime = {},
  };
}

}  // namespace

void InstallBootHooks() {
  // What the libraries below ask of the economy, the board and the main screen, answered from the first loading
  // step on.
  economy::InstallPorts();
  board::InstallPorts();
  hud::InstallPorts();
  FirebaseManager::hooks().saveToLocalStorage = &ConstantsManager::SaveToLocalStorage;
  // Nothing starts the ads before the boot: the SDK's dialogs and the ad layer's hooks go in once per run here.
  ZenkorSDK::SdkDialogs::Install();
  GameManager::SetPlayerOps(PlayerRecordOps());
  OpenUrlActive::Attach(&engine::Use<BootSurveyHost>());
  GameManager::SetEventSender(
      [](GameManager::EventKind kind, std::string_view name, const nlohmann::ordered_json& props) {
        switch (kind) {
          case GameManager::EventKind::Analytics:
            TAEvent::SendEvent(name, ToProps(props));
            break;
          case GameManager::EventKind::Backend:
            if (FirebaseEvent* backend = FirebaseEvent::Instance()) backend->OnEvent(name, ToTexts(props));
            break;
          case GameManager::EventKind::Attribution:
            AFInAppEvents::TrackEvent(name, ToTexts(props));
            break;
        }
      });
  GamingData::SetEventSender(
      [](std::string_view name, const nlohmann::ordered_json& props) { TAEvent::SendEvent(name, ToProps(props)); });
  GameManager::SetPanelOps({
      .open =
          [](std::string_view name, const std::optional<VersionUpdate>& record) {
            if (auto module = ModuleByName(name)) {
              UIArgList args;
              if (record) args.emplace_back(*record);
              UIManager::Instance()->OpenUI(*module, args);
            }
          },
      .close =
          [](std::string_view name) {
            if (auto module = ModuleByName(name)) UIManager::Instance()->CloseUI(*module);
          },
      .openOrQueued =
          [](std::string_view name) {
            auto module = ModuleByName(name);
            return module && UIManager::Instance()->IsExistUI(*module);
          },
  });
  AdPolicyHooks& ads = AdPolicyHooks::Get();
  ads.readTable = [](std::string_view name) { return ResourceManager::LoadXxteaJson(name); };
  ads.translate = [](std::string_view key) { return GameManager::GetTranslation(key); };
  ads.setInVideo = [](bool on) {
    if (GameManager* game = GameManager::Instance()) game->isInVideo = on;
  };
  InstallEconomyAdHooks();
  pieceviews::Init();  // the board makes its piece views through them
  rewards::Init();     // reward flights, the extra-worker record and the piece views' currency flight
  AdInit::SetHooks({
      .initNotifications = [] { NotificationSender::Instance()->Init(); },
      .sendNotification = [](int id) { NotificationSender::Instance()->Send(id); },
      .dismissNotifications = [] { NotificationSender::Instance()->DismissAll(); },
  });
  InterstitalController::SetDialogMaker(&MakeLoadingAdsDialog);
}
