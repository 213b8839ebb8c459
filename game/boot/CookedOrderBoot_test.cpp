// A cooked order served in the booted game, with the real order panel and the real character view: the panel's
// claim and the character's collection read one cooking rule, so whenever the panel offers the claim the
// character drops the dish — on time and for a dish of an hour, which is cooked as soon as it starts; with the clock
// set back before the cooking started, the order counts as just started, and neither offers the dish.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/boot/testing/BootRun.h"
#include "game/foundation/Utils.h"
#include "game/orders/DataGameOrder.h"
#include "game/orders/panels/UIOrderLogic.h"
#include "game/panels/UIManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/pieceviews/UICharacter.h"
#include "game/pieceviews/UIFood.h"
#include "game/quests/DataQuest.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimeManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The network clock's fallback second: the clock reads it once the boot has given up on the server (3 s in), and
// moves on with the run's frames, so it reads a few seconds past it when the test looks.
constexpr int kServedNow = 1'780'000'000;
constexpr int kCharacterTile = 69;  // NPC_A's "grassIndex" in the saved board below

struct ServedCase {
  const char* name;
  int startedAgo;  // seconds before the clock's fallback second; negative: after it
  int castTime;    // fixed when the cooking started
};
void PrintTo(const ServedCase& c, std::ostream* os) { *os << c.name; }

class CookedOrderBoot : public BootTest, public ::testing::WithParamInterface<ServedCase> {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    TimeManager::SetFallbackTime(int64_t{kServedNow});
    // A player past the first dialogue, which would cover the panel while it is read.
    engine::PlayerPrefs::SetString(DataQuest::SaveName,
                                   R"({"questList": [{"questId": "2_ClearFog", "targetValue": 1}]})");
    engine::PlayerPrefs::SetString(DataMap::kKey, R"({"pieces": {"1": {"objectIndex": 1, "obid": "NPC_A",
        "grassIndex": 69, "dataType": 2, "level": 1}}, "areas": [{"areaId": "Fog 0_1", "fogStatus": 0}],
        "objectIndex": 1, "lootList": {}, "invalidPieceDic": {}})");
    const ServedCase& c = GetParam();
    engine::PlayerPrefs::SetString(DataGameOrder::SaveName,
                                   R"({"gameOrderList": [{"characterId": "NPC_A", "uid": "RC_A", "startTime": )" +
                                       std::to_string(kServedNow - c.startedAgo) + R"(, "castTime": )" +
                                       std::to_string(c.castTime) + R"(, "makeFinished": false}]})");
  }
  static UIMap* Map() { return BoardScene::Get().map.get(); }
  static UICharacter* Character() {
    UIMap* map = Map();
    return map ? dynamic_cast<UICharacter*>(map->GetPieceByGrass(map->GetGrassByIndex(kCharacterTile))) : nullptr;
  }
  static std::vector<std::string> Dishes() {
    std::vector<std::string> dishes;
    for (const auto& g : Map()->grassList)
      if (auto* food = dynamic_cast<UIFood*>(Map()->GetPieceByGrass(g.get()))) dishes.push_back(food->obid);
    return dishes;
  }
  static UIOrderLogic* Panel() {
    return dynamic_cast<UIOrderLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UIOrderLogic));
  }
};

TEST_P(CookedOrderBoot, TheClaimInTheCharactersOrderPanelPutsTheDishOnTheBoard) {
  EnterBoard();
  UICharacter* character = Character();
  ASSERT_NE(character, nullptr) << "NPC_A stands on its saved tile";
  ASSERT_NE(character->tips(), nullptr);
  EXPECT_TRUE(character->tips()->mIsGreen) << "the character shows the order cooked";

  // The character's order panel, as a tap on a character opens it.
  ASSERT_TRUE(UIManager::Instance()->OpenUI(ModuleEnum::UIOrderLogic, {std::any(std::string("NPC_A"))}));
  app.RunFor(0.5);
  UIOrderLogic* panel = Panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->m_BtnReward.get(), nullptr);
  EXPECT_TRUE(panel->m_BtnReward->gameObject()->activeInHierarchy());
  EXPECT_TRUE(panel->m_BtnReward->interactable()) << "the panel offers the claim";

  panels_testing::Tap(app, panel->m_BtnReward->gameObject());
  app.RunFor(1.0);
  EXPECT_EQ(Panel(), nullptr) << "the claim closes the panel";
  EXPECT_THAT(Dishes(), ElementsAre("RC_A")) << "the dish stands on the board";
  EXPECT_THAT(DataGameOrder::Instance()->GetOrderList(), IsEmpty()) << "the order is served";
  EXPECT_EQ(character->data->castTime, UICharacter::kRestSeconds) << "the character rests";
  EXPECT_FALSE(Logged("not cooked yet")) << "the character never refuses what the panel claimed";
}

class CookingOrderBoot : public CookedOrderBoot {};

TEST_P(CookingOrderBoot, NeitherThePanelNorTheCharacterOffersADishStillCooking) {
  EnterBoard();
  UICharacter* character = Character();
  ASSERT_NE(character, nullptr);
  ASSERT_NE(character->tips(), nullptr);
  EXPECT_FALSE(character->tips()->mIsGreen) << "the character shows the order cooking";
  ASSERT_TRUE(UIManager::Instance()->OpenUI(ModuleEnum::UIOrderLogic, {std::any(std::string("NPC_A"))}));
  app.RunFor(0.5);
  UIOrderLogic* panel = Panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->m_BtnReward.get(), nullptr);
  EXPECT_FALSE(panel->m_BtnReward->gameObject()->activeInHierarchy() && panel->m_BtnReward->interactable())
      << "the panel offers no claim";
  EXPECT_THAT(Dishes(), IsEmpty());
  EXPECT_THAT(DataGameOrder::Instance()->GetOrderList(), ::testing::SizeIs(1)) << "the order is kept";
}

INSTANTIATE_TEST_SUITE_P(Cooking, CookingOrderBoot,
                         ::testing::Values(ServedCase{"ClockSetBackBeforeTheStart", -600, 60},
                                           ServedCase{"HalfWay", 30, 60}),
                         [](const ::testing::TestParamInfo<ServedCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Served, CookedOrderBoot,
                         ::testing::Values(ServedCase{"OnTime", 120, 60},
                                           ServedCase{"DishOfAnHour", 10, 3600}),
                         [](const ::testing::TestParamInfo<ServedCase>& info) { return std::string(info.param.name); });

}  // namespace
