#include "game/boot/Subsystems.h"

#include <string>

#include "engine/core/App.h"
#include "game/board/BoardPorts.h"
#include "game/cloudsave/CloudSavePorts.h"
#if !GAME_RELEASE_BUILD
#include "game/cloudsave/dev/UIGMDebug.h"
#endif
#include "game/cloudsave/prompts/PromptPanels.h"
#include "game/boot/LoadingSteps.h"
#include "game/economy/EconomyPorts.h"
#include "game/events/EventsPorts.h"
#include "game/events/panels/TokenPanels.h"
#include "game/hud/UIFrameLogic.h"
#include "game/hud/UIMainLoadingLogic.h"
#include "game/islands/IslandPorts.h"
#include "game/islands/Islands.h"
#include "game/orders/OrdersPorts.h"
#include "game/orders/codexpanels/CodexPanels.h"
#include "game/orders/panels/UIOrderLogic.h"
#include "game/panels/PanelPorts.h"
#include "game/panels/UIModules.h"
#include "game/pieceviews/PieceViews.h"
#include "game/pieceviews/panels/PiecePanels.h"
#include "game/quests/QuestsPorts.h"
#include "game/quests/panels/QuestPanels.h"
#include "game/rewards/Rewards.h"
#include "game/services/analytics/AnalyticsPorts.h"
#include "game/services/dialogs/SdkDialogs.h"
#include "game/services/notifications/NotificationSender.h"
#include "game/shop/HotAirBalloons.h"
#include "game/shop/ShopPorts.h"
#include "game/shop/cards/CardPanels.h"
#include "game/shop/panels/ShopPanels.h"
#include "game/shop/offerpanels/UIPurchasePackagePanels.h"
#include "game/tutorial/TutorialPorts.h"

namespace {

using ZenkorSDK::SdkDialogs;

// The panel framework registers first: the later panels' modules go in beside its own. Installs only set ports,
// except the dialogs', which come first because nothing may start the ads before their port is in.
constexpr Subsystem kSubsystems[] = {
    {"services_dialogs", &SdkDialogs::RegisterTemplateTypes, &SdkDialogs::Install},
    {"services_analytics", nullptr, &analytics::InstallPorts},          // events and the device id
    {"services_notifications", nullptr, &NotificationSender::InstallPorts},  // the reminders the ads start
    {"panels", &UIModules::RegisterFrameworkPanels, &panels::InstallPorts},  // panels by name, tips, the survey's
    {"economy", nullptr, &economy::InstallPorts},                        // the player record
    {"board", nullptr, &board::InstallPorts},                            // the saved board and its workers
    {"hud", &RegisterHudPanels, &hud::InstallPorts},                     // the main screen's bars
    {"pieceviews", &pieceviews::RegisterTemplateTypes, &pieceviews::InstallPorts},  // the board's piece views
    {"pieceview_panels", &pieceview_panels::RegisterPanels, nullptr},  // the panels the views open
    {"rewards", &rewards::RegisterPanels, &rewards::InstallPorts},       // flights and the extra worker
    {"orders", nullptr, &orders::InstallPorts},                          // the order book and the codex
    {"quests", nullptr, &quests::InstallPorts},                          // quests, the daily reset, greetings
    {"quest_panels", &quest_panels::RegisterPanels, nullptr},
    {"codex_panels", &codex_panels::RegisterPanels, nullptr},
    {"order_panels", &order_panels::RegisterPanels, nullptr},
    {"tutorial", &tutorial::RegisterPanels, &tutorial::InstallPorts},    // its state, hints and gates
    {"shop", &shop::RegisterTemplateTypes, &shop::InstallPorts},         // purchases, orders, the balloons
    {"shop_panels", &shop_panels::RegisterPanels, nullptr},              // the purchase result panels
    {"offer_panels", &offer_panels::RegisterPanels, nullptr},            // the offer pack panels
    {"card_panels", &card_panels::RegisterPanels, nullptr},              // the diamond card panels
    {"events", nullptr, &events::InstallPorts},                          // the rush schedule and its record
    {"event_panels", &event_panels::RegisterPanels, nullptr},            // the rush's panels, the festival popups
    {"islands", &islands::RegisterTemplateTypes, &islands::InstallPorts},  // the island record and its energy
    {"cloudsave", &cloudsave::RegisterPanels, &cloudsave::InstallPorts},  // the social login, uploads, restores
    {"prompt_panels", &prompt_panels::RegisterPanels, nullptr},  // the rate, update and survey prompts
#if !GAME_RELEASE_BUILD
    {"dev_panels", &dev_panels::RegisterPanels, nullptr},  // the testers' developer panel; never in a release build
#endif
};

void RunEntry(const Subsystem& row, void (*entry)(), const char* kind) {
  if (!entry) return;
  engine::Use<BootRecord>().entries.push_back(std::string(row.name) + "." + kind);
  entry();
}

}  // namespace

std::span<const Subsystem> Subsystems() { return kSubsystems; }

void RegisterSubsystemsProgramWide() {
  for (const Subsystem& row : kSubsystems) RunEntry(row, row.registerProgramWide, "registerProgramWide");
}

void InstallSubsystemPorts() {
  for (const Subsystem& row : kSubsystems) RunEntry(row, row.installPorts, "installPorts");
}
