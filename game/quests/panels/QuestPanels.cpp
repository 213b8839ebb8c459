/*
 * Ties each quest and tutorial panel's name to its component class and to the function that
 * creates it. The first block fills the template registry and the second the module registry, with
 * the same eight names in both, so a new panel needs a line in each block.
 */
#include "game/quests/panels/QuestPanels.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "game/panels/UIModules.h"
#include "game/quests/panels/UIGuideTipsLogic.h"
#include "game/quests/panels/UIStoryLogic.h"
#include "game/quests/panels/UITaskCompletedLogic.h"
#include "game/quests/panels/UITaskDailyLogic.h"
#include "game/quests/panels/UITaskMainInfoLogic.h"
#include "game/quests/panels/UITaskNewLogic.h"

void quest_panels::RegisterPanels() {
  using Callback = std::function<void()>;
  engine::Templates::RegisterComponent<UIStoryLogic>("UIStoryLogic");
  engine::Templates::RegisterComponent<UITaskNewLogic>("UITaskNewLogic");
  engine::Templates::RegisterComponent<UITaskMainInfoLogic>("UITaskMainInfoLogic");
  engine::Templates::RegisterComponent<UITaskDailyLogic>("UITaskDailyLogic");
  engine::Templates::RegisterComponent<UITaskCompletedLogic>("UITaskCompletedLogic");
  engine::Templates::RegisterComponent<UIGuideTaskTipLogic>("UIGuideTaskTipLogic");
  engine::Templates::RegisterComponent<UIGuideDailyTipLogic>("UIGuideDailyTipLogic");
  engine::Templates::RegisterComponent<UIExtraWorkerBuyGuideLogic>("UIExtraWorkerBuyGuideLogic");
  UIModules::Register("UIStoryLogic", &UIStoryLogic::Create, std::string(), true);
  UIModules::Register("UITaskNewLogic", &UITaskNewLogic::Create, Callback{});
  UIModules::Register("UITaskMainInfoLogic", &UITaskMainInfoLogic::Create);
  UIModules::Register("UITaskDailyLogic", &UITaskDailyLogic::Create);
  UIModules::Register("UITaskCompletedLogic", &UITaskCompletedLogic::Create, Callback{});
  // The trailing values line up with the last parameters of Create: here cb and step, while
  // questId has none. Callback{} is an empty std::function, which Finish tests before calling, so
  // a tip opened without a callback just closes.
  UIModules::Register("UIGuideTaskTipLogic", &UIGuideTaskTipLogic::Create, Callback{}, 0);
  UIModules::Register("UIGuideDailyTipLogic", &UIGuideDailyTipLogic::Create);
  UIModules::Register("UIExtraWorkerBuyGuideLogic", &UIExtraWorkerBuyGuideLogic::Create);
}
