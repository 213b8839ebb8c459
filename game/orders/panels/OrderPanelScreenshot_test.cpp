// The order panel drawn headless with three orders, as a player sees it: one waiting with its ingredients in
// stock (selected), one cooking and one ready to serve. The picture is kept as screenshots/OrderPanel.png.
#include <gtest/gtest.h>

#include "engine/render/testing/OffscreenShots.h"
#include "game/orders/panels/testing/OrderPanelRun.h"

namespace {

class OrderPanelScreenshot : public order_panels_testing::OrderPanelRun {
 protected:
  engine::testing::OffscreenShots shots{540, 960};
};

TEST_F(OrderPanelScreenshot, ThreeOrdersOneReadyToCookOneCookingAndOneToServe) {
  ASSERT_TRUE(shots.ready());
  const std::string orders = economy_testing::ContentTable("Orders");
  GameOrderManager::Instance()->LoadOrderData([orders](std::string_view) { return orders; });
  DataGameOrder::Instance()->Init();
  Stock("PR_A5", 3);
  Stock("PR_B5", 2);
  Order("NPC_A", "RC_E");
  Order("NPC_B", "RC_D", kNow - 40, 150);
  Order("NPC_C", "RC_B", kNow - 200, 90);
  UIOrderLogic* p = Open("NPC_A");
  ASSERT_NE(p, nullptr);
  fx.run.app.RunFor(1.0);
  ASSERT_EQ(p->Items().size(), 3u);
  EXPECT_TRUE(Shown(p->Items()[0]->transform(), "RedPoint"));
  EXPECT_TRUE(Shown(p->Items()[1]->transform(), "Wait"));
  EXPECT_TRUE(Shown(p->Items()[2]->transform(), "ImgFinish"));
  EXPECT_TRUE(shots.Take("OrderPanel.png"));
}

}  // namespace
