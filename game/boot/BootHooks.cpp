#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Module.h"
#include "game/board/BoardPorts.h"
#include "game/boot/Init.h"
#include "game/economy/DataUser.h"
#include "game/economy/EconomyPorts.h"
#include "game/hud/UIFrameLogic.h"
#include "game/orders/OrdersPorts.h"
#include "game/panels/LayerManager.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/PanelPorts.h"
#include "game/panels/UIDialog.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/PieceViews.h"
#include "game/quests/QuestsPorts.h"
#include "game/rewards/Rewards.h"
#include "game/services/ads/InterstitalController.h"
#include "game/services/analytics/AnalyticsPorts.h"
#include "game/services/dialogs/SdkDialogs.h"
#include "game/services/notifications/NotificationSender.h"
#include "game/startup/GameManager.h"
#include "game/startup/OpenUrlActive.h"
#include "game/startup/ResourceManager.h"
#include "game/tutorial/TutorialPorts.h"

namespace {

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

}  // namespace

void InstallBootHooks() {
  // Nothing starts the ads before the boot: the SDK's dialogs and their port go in once per run here.
  ZenkorSDK::SdkDialogs::Install();
  OpenUrlActive::Attach(&engine::Use<BootSurveyHost>());
  pieceviews::Init();  // the board makes its piece views through them
  rewards::Init();     // reward flights, the extra-worker record and the piece views' currency flight
  InterstitalController::SetDialogMaker(&MakeLoadingAdsDialog);
  // Each subsystem answers the ports of the libraries below it, once per run, from the first loading step on.
  analytics::InstallPorts();           // events and the device id, for the start-up
  NotificationSender::InstallPorts();  // the reminders the ad start-up starts
  panels::InstallPorts();              // panels by name and the numbered tips
  economy::InstallPorts();             // the player record
  board::InstallPorts();               // the saved board, its workers and its interaction
  hud::InstallPorts();                 // the main screen's bars
  orders::InstallPorts();              // the order book and the codex
  quests::InstallPorts();              // the quest records, the daily reset and the greetings
  tutorial::InstallPorts();            // the tutorial's state, hints and gates
}
