// The three spend boxes on their shipped templates: a yes runs the opener's callback once and closes the box;
// cancel, the mask and the close button close it without; a second tap while it closes does nothing; the purchase
// box shows "x" and the count with no blank, and the price as a plain number.
#include "game/shop/panels/UISpendBoxes.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>

#include "game/panels/UIManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/pieceviews/testing/TestDataFolder.h"
#include "game/shop/panels/ShopPanels.h"

namespace {

class SpendBoxes : public ::testing::Test {
 protected:
  UIBase* Open(ModuleEnum module, std::vector<std::any> args) {
    UIBase* box = run.manager->OpenUI(module, std::move(args));
    run.app.Step();
    run.app.Step();
    return box;
  }
  std::function<void()> Count() {
    return [this] { ++calls; };
  }
  bool IsOpen(ModuleEnum m) const { return run.manager->IsExistAndOpenedUI(m); }

  struct Registered {
    Registered() { shop_panels::RegisterPanels(); }
  } registered;
  TestDataFolder folder;
  PanelRun run;
  int calls = 0;
};

TEST_F(SpendBoxes, CancelTheMaskAndTheCloseButtonCloseEitherCrystalBoxWithoutItsCallback) {
  for (ModuleEnum module : {ModuleEnum::UISpendNotDiamondBoxLogic, ModuleEnum::UISpendDiamondBoxLogic}) {
    for (const char* control : {"Cancel", "Mask", "CloseBtn"}) {
      SCOPED_TRACE(control);
      auto* box = dynamic_cast<UISpendDiamondBox*>(
          module == ModuleEnum::UISpendDiamondBoxLogic ? Open(module, {std::any(Count()), std::any(12)})
                                                       : Open(module, {std::any(Count())}));
      ASSERT_NE(box, nullptr);
      box->RouteClick(control);
      run.app.RunFor(1.0);
      EXPECT_FALSE(IsOpen(module));
      EXPECT_EQ(calls, 0);
    }
  }
}

TEST_F(SpendBoxes, OkRunsTheCallbackOnceAndASecondTapWhileClosingDoesNothing) {
  auto* refresh = dynamic_cast<UISpendDiamondBoxLogic*>(
      Open(ModuleEnum::UISpendDiamondBoxLogic, {std::any(Count()), std::any(12)}));
  ASSERT_NE(refresh, nullptr);
  EXPECT_EQ(refresh->m_Amount->text(), "12");
  panels_testing::Tap(run.app, refresh->m_Ok->gameObject());
  panels_testing::Tap(run.app, refresh->m_Ok->gameObject());
  refresh->RouteClick("Ok");
  run.app.RunFor(1.0);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(IsOpen(ModuleEnum::UISpendDiamondBoxLogic));

  // The shortage box's callback closes the box itself (it opens the crystal shop first): still once.
  auto* shortage = dynamic_cast<UISpendNotDiamondBoxLogic*>(Open(
      ModuleEnum::UISpendNotDiamondBoxLogic, {std::any(std::function<void()>([this] {
        ++calls;
        run.manager->CloseUI(ModuleEnum::UISpendNotDiamondBoxLogic);
      }))}));
  ASSERT_NE(shortage, nullptr);
  shortage->RouteClick("Ok");
  shortage->RouteClick("Ok");
  run.app.RunFor(1.0);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(IsOpen(ModuleEnum::UISpendNotDiamondBoxLogic));

  // Opened without a callback, a yes only closes.
  auto* bare = Open(ModuleEnum::UISpendNotDiamondBoxLogic, {});
  ASSERT_NE(bare, nullptr);
  dynamic_cast<UIViewBase*>(bare)->RouteClick("Ok");
  run.app.RunFor(1.0);
  EXPECT_FALSE(IsOpen(ModuleEnum::UISpendNotDiamondBoxLogic));
}

TEST_F(SpendBoxes, ThePurchaseBoxShowsTheCountAndPriceAndOnlyItsConfirmationBuys) {
  auto* box = dynamic_cast<UISpendDiamondBox2Logic*>(Open(
      ModuleEnum::UISpendDiamondBox2Logic, {std::any(Count()), std::any(35), std::any(10), std::any(std::string("PR_A3"))}));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->m_Text_02->text(), "x10");
  EXPECT_EQ(box->m_PriceText->text(), "35");
  box->RouteClick("CloseBtn");
  run.app.RunFor(1.0);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(IsOpen(ModuleEnum::UISpendDiamondBox2Logic));

  box = dynamic_cast<UISpendDiamondBox2Logic*>(Open(
      ModuleEnum::UISpendDiamondBox2Logic, {std::any(Count()), std::any(35), std::any(1), std::any(std::string("PR_A3"))}));
  ASSERT_NE(box, nullptr);
  panels_testing::Tap(run.app, box->m_ConfirmBtn->gameObject());
  panels_testing::Tap(run.app, box->m_ConfirmBtn->gameObject());
  run.app.RunFor(1.0);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(IsOpen(ModuleEnum::UISpendDiamondBox2Logic));
}

}  // namespace
