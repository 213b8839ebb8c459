/*
 * Carries requests made through the `Panels` and `SurveyPanels` ports to the panel manager and the
 * tips table. A panel name that arrives as text is first turned into a `ModuleEnum`; one that
 * matches no member opens and closes nothing and counts as not open. The survey's calls name their
 * modules directly and skip that step. Neither adapter has fields of its own.
 */
#include "game/panels/PanelPorts.h"

#include <memory>
#include <optional>

#include "game/foundation/EnumNames.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/SurveyRewards.h"
#include "game/panels/TipsManager.h"
#include "game/panels/UIManager.h"
#include "game/ports/Panels.h"
#include "game/ports/Port.h"
#include "game/ports/SurveyPanels.h"
#include "game/startup/GameManager.h"

namespace panels {
namespace {

std::optional<ModuleEnum> ModuleByName(std::string_view name) { return EnumNames::Parse<ModuleEnum>(name); }

struct PanelManager final : Panels {
  void Open(std::string_view name, const VersionUpdate* record) override {
    if (auto module = ModuleByName(name)) {
      UIArgList args;
      // A null record leaves the list empty, so the parameter is left to the module's registered
      // default.
      if (record) args.emplace_back(*record);
      UIManager::Instance()->OpenUI(*module, args);
    }
  }
  void Close(std::string_view name) override {
    if (auto module = ModuleByName(name)) UIManager::Instance()->CloseUI(*module);
  }
  bool IsOpenOrQueued(std::string_view name) override {
    auto module = ModuleByName(name);
    return module && UIManager::Instance()->IsExistUI(*module);
  }
  std::optional<Tip> FindTip(int id) override {
    TipsManager* tips = TipsManager::Instance();
    // A tips manager that does not exist yet is treated like an unknown number: no tip.
    const TipsObject* row = tips ? tips->GetTipsObject(id) : nullptr;
    if (!row) return std::nullopt;
    return Tip{row->Tips, row->LocalizationID};
  }
};

// The open-link survey's two panels, queued over the main screen (priority 1, after 1 s).
struct SurveyPanelQueue final : SurveyPanels {
  static UIArgs Queued() { return UIArgs::Value(false, 1, 1.0f); }

  bool IsSurveyPanelOpenOrQueued() override { return UIManager::Instance()->IsExistUI(ModuleEnum::UISurveyLogic); }
  void PushSurveyPanel(const OpenUrlActiveClass& survey) override {
    UIManager::Instance()->PushUI(ModuleEnum::UISurveyLogic, Queued(), {survey});
  }
  void PushSurveyRewardPanel(const engine::OrderedMap<std::string, int>& rewards, int kind) override {
    // These arguments are untyped: their order and types must match what the panel's registration
    // reads back.
    UIManager::Instance()->PushUI(ModuleEnum::UISurveySuccessLogic, Queued(), {rewards, kind});
  }
  // Opens at once, without the priority and delay of the queued push.
  void OpenSurveyRewardPanel(const engine::OrderedMap<std::string, int>& rewards, int kind) override {
    UIManager::Instance()->OpenUI(ModuleEnum::UISurveySuccessLogic, {rewards, kind});
  }
  bool IsKnownReward(const std::string& name) override { return survey_rewards::Sprite(name).has_value(); }
};

}  // namespace

void InstallPorts() {
  ports::Install<Panels>(std::make_unique<PanelManager>());
  ports::Install<SurveyPanels>(std::make_unique<SurveyPanelQueue>());
}

}  // namespace panels
