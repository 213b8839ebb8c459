// The shop panel opened by the game's callers in the booted game on the shipped content: the main screen's shop,
// coin and energy buttons and the go-to of a market quest each open the real panel on their tab.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/boot/testing/BootRun.h"
#include "game/boot/testing/MainScreenOnly.h"
#include "game/economy/DataUser.h"
#include "game/hud/UIFrameLogic.h"
#include "game/panels/UIManager.h"
#include "game/quests/Quest.h"
#include "game/quests/panels/QuestPanelParts.h"
#include "game/shop/panels/ShopFrame.h"
#include "game/shop/panels/UIShopLogic.h"

namespace {

class ShopCallers : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    EnterBoard();
    boot_testing::CloseAllButTheMainScreen(app);
  }
  // The open shop's tab switched on (0 for none) and why it was asked for energy, after `open`.
  std::pair<int, int> Opened(const std::function<void()>& open) {
    open();
    app.RunFor(1.0);
    auto* shop = dynamic_cast<UIShopLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UIShopLogic));
    if (!shop) return {-1, -1};
    int on = 0;
    for (const shop_frame::TabRow& row : shop_frame::Tabs())
      if (shop->ToggleOf(row.index)->isOn()) on = row.index;
    const std::pair<int, int> result{on, static_cast<int>(shop->freeEnergyType)};
    UIManager::Instance()->CloseUI(ModuleEnum::UIShopLogic);
    app.RunFor(1.0);
    return result;
  }
  static void Tap(const std::string& button) { UIFrameLogic::instance()->RouteClick(button); }
};

TEST_F(ShopCallers, EachCallerOpensTheShopOnItsTab) {
  ASSERT_NE(UIFrameLogic::instance(), nullptr);
  DataUser::Instance()->GetDataUser().freebigEnergyPack = false;
  DataUser::Instance()->GetDataUser().freeScratchEnergyPack = true;
  Quest market;
  struct Case {
    const char* caller;
    std::function<void()> open;
    std::pair<int, int> tabAndReason;
  };
  const std::vector<Case> cases = {
      {"the shop button", [] { Tap("ShopBtn"); }, {shop_frame::kMaterials, 0}},
      {"the coin button", [] { Tap("AddCoinsBtn"); }, {shop_frame::kCoins, 0}},
      {"the energy button, the free scratch pack pending", [] { Tap("AddEnergyBtn"); }, {shop_frame::kEnergy, 2}},
      {"a market quest's go-to", [&market] { quest_panels::RunFind(quest_panels::FindAction::ShopSpecial, market); },
       {shop_frame::kSpecial, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caller);
    EXPECT_EQ(Opened(c.open), c.tabAndReason);
  }
}

}  // namespace
