// The magic ball on a real board with scripted fingers: its glow, the use tip a tap toggles and its popup, and
// the confirm panel the board opens when the ball would complete a merge: its result count and picture, yes
// merging the group and no leaving the board as it was.
#include "game/pieceviews/PieceMotion.h"
#include "game/pieceviews/UIBoostCR.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/board/testing/MapTables.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/startup/GamingData.h"

namespace {

// The smallest tables these tests need: A1 with its next level A2, the magic ball, and the booster
// one level below it. The lists that play no part are present but empty.
const board::testing::Tables kUIBoostCRTables = {
    {"Pieces", R"([
      {"Uid": "A1", "Delay": 0, "CreateRewards": []},
      {"Uid": "A2", "Delay": 0, "CreateRewards": []},
      {"Uid": "Boost_CR3", "Delay": 0, "CreateRewards": []},
      {"Uid": "Boost_CR", "Delay": 0, "CreateRewards": []}
    ])"},
    {"Obstacles", "[]"},
    {"CharacterLoot", R"({"PieceWeights": [{"Weight": 1}], "ChestWeights": [{"Weight": 1}]})"},
    {"Castle", "[]"},
    {"piecesSpawn", "[]"},
    {"EventItemTemp", "[]"},
    {"CastleExchange", "[]"},
};

class MagicBall : public ::testing::Test {
 protected:
  void SetUp() override {
    // Removes an over-GUI test set earlier, so it has no say in these touches.
    engine::Gestures::SetOverGuiTest(nullptr);
    PieceManager::Instance()->LoadData(board::testing::MapTables(kUIBoostCRTables));
    // The confirm text is built from a translation with placeholders, so the checks for "A2" and
    // "2" in it need the content tables.
    engine::LocalizationManager::SetTableLoader(
        [](std::string_view name) { return economy_testing::ContentTable(name); });
    b.views.run.manager->Init();
  }
  void TapTile(int x, int y) {
    b.Press(b.At(x, y));
    b.Release();
  }
  // Null when the panel is not open, as the cast of a null pointer is null; the tests use that to
  // check that the ball asked.
  UIConfirmPopupLogic* Confirm() const {
    return dynamic_cast<UIConfirmPopupLogic*>(UIManager::Instance()->GetOpenedUI(ModuleEnum::UIConfirmPopupLogic));
  }
  // Two A1 side by side and the magic ball dropped on one of them.
  UIBoostCR* DropBallBesideTwoBuildings() {
    // The ball starts at (4, 4), away from both buildings, so the group of three comes about only
    // through the drop on (2, 1). The wait lets the drop play out before the panel is looked for.
    b.Put("A1", 1, 1);
    b.Put("A1", 2, 1);
    auto* ball = dynamic_cast<UIBoostCR*>(b.Put("Boost_CR", 4, 4));
    EXPECT_NE(ball, nullptr);
    b.Drag(b.At(4, 4), b.At(2, 1));
    b.Wait(0.3f);
    return ball;
  }

  // Built anew for each test, so pieces placed by one are not on the board of the next.
  FingerBoard b{6, 6};
};

TEST(ConfirmPopup, TheResultCountFollowsTheMergeRule) {
  // Covers each branch: 5 by its own line, 10 and 15 at two per five, the others as a third
  // rounded down, which is why 6, 7 and 8 agree.
  const std::vector<std::pair<int, int>> cases = {{3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {10, 4}, {15, 6}};
  for (auto [total, count] : cases) EXPECT_EQ(UIConfirmPopupLogic::ResultCount(total), count) << total;
}

TEST_F(MagicBall, GlowsOnlyAtItsTopLevelOnAnAvailableTile) {
  auto* ball = dynamic_cast<UIBoostCR*>(b.Put("Boost_CR", 1, 1));
  auto* small = dynamic_cast<UIBoostCR*>(b.Put("Boost_CR3", 2, 2));
  ASSERT_NE(ball, nullptr);
  ASSERT_NE(small, nullptr);
  // Called directly so that both views try their glow on a clear tile, whatever placing them did
  // before.
  ball->Init();
  small->Init();
  ASSERT_TRUE(ball->lightEffect);
  // `rfind` from position 0 is a test for the beginning only, as an instance's name may carry a
  // suffix.
  EXPECT_EQ(ball->lightEffect->name().rfind("eff_Boost_CR_light", 0), 0u) << ball->lightEffect->name();
  EXPECT_FALSE(small->lightEffect) << "a booster below level 4 does not glow";
  engine::GameObject* glow = ball->lightEffect.get();
  ball->ShowLightEffect();
  EXPECT_EQ(ball->lightEffect.get(), glow) << "never a second glow";
  ball->SetPurple(true);
  EXPECT_FALSE(ball->lightEffect) << "a purple tile puts it out";
}

TEST_F(MagicBall, ATapTogglesItsUseTipWhoseButtonOpensThePopup) {
  auto* ball = dynamic_cast<UIBoostCR*>(b.Put("Boost_CR", 2, 2));
  ASSERT_NE(ball, nullptr);
  TapTile(2, 2);
  UIMagicUseTipsLogic* tip = ball->mUIMagicUseTipsLogic.get();
  ASSERT_NE(tip, nullptr);
  // The tolerance of 1 is for the bob, which starts with the tip and may already have moved it a
  // little.
  EXPECT_NEAR(tip->transform()->localPosition().y,
              ball->transform()->localPosition().y + pieceviews::LootTipsHeight(Define::PieceType::BOOST_CR), 1)
      << "clear above the booster, bobbing from there";
  b.Wait(0.3f);
  TapTile(2, 2);
  EXPECT_FALSE(ball->mUIMagicUseTipsLogic) << "the next tap hides it";
  // The ball lets go of the tip at once, but the object lives until its 0.1 s shrinking ends, so
  // its absence can be checked only after a wait.
  b.Wait(0.3f);
  EXPECT_EQ(engine::GameObject::Find("UIMagicUseTips(Clone)"), nullptr) << "and it is gone";

  TapTile(2, 2);
  tip = ball->mUIMagicUseTipsLogic.get();
  ASSERT_NE(tip, nullptr);
  // Clicks the button itself rather than its place on the screen, so the test does not depend on
  // the layout.
  tip->m_Button->onClick().Invoke();
  b.Step();
  auto* popup = UIManager::Instance()->GetOpenedUI(ModuleEnum::UIMagicBallPopUpLogic);
  ASSERT_NE(popup, nullptr) << "the tip's button opens the popup";
  dynamic_cast<UIMagicBallPopUpLogic*>(popup)->m_Mask->onClick().Invoke();
  // Longer than `kOutSeconds`, 0.5 s, after which the timer clears the module.
  b.Wait(0.6f);
  EXPECT_FALSE(UIManager::Instance()->IsExistAndOpenedUI(ModuleEnum::UIMagicBallPopUpLogic));
  EXPECT_NE(UIManager::Instance()->OpenUI(ModuleEnum::UIMagicBallPopUpLogic), nullptr) << "released: it opens again";
}

TEST_F(MagicBall, ADragClosesItsTipAndABoosterBelowTheTopLevelShowsNone) {
  auto* ball = dynamic_cast<UIBoostCR*>(b.Put("Boost_CR", 2, 2));
  auto* small = dynamic_cast<UIBoostCR*>(b.Put("Boost_CR3", 4, 4));
  TapTile(4, 4);
  EXPECT_FALSE(small->mUIMagicUseTipsLogic);
  TapTile(2, 2);
  ASSERT_TRUE(ball->mUIMagicUseTipsLogic);
  // Ends on an empty tile, so the drag cannot turn into a merge with the other booster.
  b.Drag(b.At(2, 2), b.At(0, 5));
  b.Wait(0.3f);
  EXPECT_FALSE(ball->mUIMagicUseTipsLogic);
}

TEST_F(MagicBall, NoSendsTheBallBackAndMergesNothing) {
  UIBoostCR* ball = DropBallBesideTwoBuildings();
  UIConfirmPopupLogic* panel = Confirm();
  ASSERT_NE(panel, nullptr) << "the ball asks before it is used up";
  // Two buildings and the ball itself.
  EXPECT_EQ(panel->total, 3);
  // `OnCreate` fills the text on a later frame than the one that opens the panel.
  b.Step();
  EXPECT_THAT(panel->m_Text->text(), ::testing::HasSubstr("A2")) << "the result's picture is named in the text";
  panel->m_NoBtn->onClick().Invoke();
  b.Wait(0.6f);
  // Compares the views themselves: the same ball has returned, not a new one of its kind.
  EXPECT_EQ(b.PieceOn(4, 4), ball) << "the ball is back on its tile";
  ASSERT_NE(b.PieceOn(1, 1), nullptr);
  EXPECT_EQ(b.PieceOn(1, 1)->data->obid, "A1");
  EXPECT_EQ(b.PieceOn(2, 1)->data->obid, "A1");
  EXPECT_TRUE(panel->UIIsClose());
}

TEST_F(MagicBall, YesMergesTheGroupAndCountsTheBallUsed) {
  UserMapResourceData tally = GamingData::Instance()->GetUserMapResourceData();
  tally.map_magic.emplace();
  (*tally.map_magic)["Boost_CR"] = 2;
  GamingData::Instance()->SetMapResourceData(tally);
  DropBallBesideTwoBuildings();
  UIConfirmPopupLogic* panel = Confirm();
  ASSERT_NE(panel, nullptr);
  // Read after the drop, since placing the ball may change the 2 set above; the check at the end
  // is relative to this value.
  const int before = GamingData::Instance()->GetUserMapResourceData().map_magic->at("Boost_CR");  // the ball counted in
  panel->m_YesBtn->onClick().Invoke();
  b.Wait(0.6f);
  std::vector<std::string> left;
  // Scans the whole board, so a leftover building or ball would fail the test as well as a missing
  // A2.
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 6; ++y)
      if (UIPiece* p = b.PieceOn(x, y)) left.push_back(p->data->obid);
  EXPECT_THAT(left, ::testing::ElementsAre("A2")) << "three pieces made one of the next level";
  EXPECT_EQ(GamingData::Instance()->GetUserMapResourceData().map_magic->at("Boost_CR"), before - 1);
}

TEST_F(MagicBall, AYesWithoutAMagicBallEntryAddsNone) {
  DropBallBesideTwoBuildings();
  UserMapResourceData tally = GamingData::Instance()->GetUserMapResourceData();
  // The map is emptied after the ball is placed; done earlier, placing could put the entry back
  // and the test would miss its case.
  tally.map_magic.emplace();
  GamingData::Instance()->SetMapResourceData(tally);
  UIConfirmPopupLogic* panel = Confirm();
  ASSERT_NE(panel, nullptr);
  panel->m_YesBtn->onClick().Invoke();
  b.Wait(0.6f);
  EXPECT_FALSE(GamingData::Instance()->GetUserMapResourceData().map_magic->contains("Boost_CR"));
}

TEST_F(MagicBall, TheResultPictureDropsFakeFromItsName) {
  b.Put("A1", 1, 1);
  // `std::any` hands a value back only as the exact type it was stored as, hence the cast to
  // `BoardPiece*`.
  auto* panel = dynamic_cast<UIConfirmPopupLogic*>(
      UIManager::Instance()->OpenUI(ModuleEnum::UIConfirmPopupLogic, {static_cast<BoardPiece*>(b.PieceOn(1, 1)), 5}));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->id, "A2");
  // Works because `OnCreate` has not run yet; the next step runs it with this name.
  panel->id = "MN_A1Fake";
  b.Step();
  EXPECT_EQ(panel->id, "MN_A1");
  EXPECT_THAT(panel->m_Text->text(), ::testing::Not(::testing::HasSubstr("Fake")));
  EXPECT_THAT(panel->m_Text->text(), ::testing::HasSubstr("2")) << "a group of 5 makes 2";
}

}  // namespace
