// The season's crowns and trade tip on a built fixture board with the piece views and the flights: the first crown
// offers the first mist and keeps its arrow, a crown pays its special's tokens once, the switch turned off takes
// every token sprite away (the rush's too) and keeps the tokens, and the trade tip sells a special of another
// season for a third of its value, moving the camera only when the bubble would not show whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/board/MergeObject.h"
#include "game/economy/EconomyPorts.h"
#include "game/events/EventsPorts.h"
#include "game/events/RushManager.h"
#include "game/events/ScheduleTime.h"
#include "game/events/SeasonManager.h"
#include "game/events/SeasonRecord.h"
#include "game/events/SeasonTradeTip.h"
#include "game/events/UIActivitySprite.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/pieceviews/UISeasonPiece.h"
#include "game/pieceviews/testing/FogBoardRun.h"
#include "game/ports/Port.h"
#include "game/ports/Season.h"
#include "game/rewards/AnimateManager.h"
#include "game/rewards/Rewards.h"

namespace season_crowns {
namespace {

using P = FogBoardRun;
constexpr int64_t kNow = 1773144000;  // 2026-03-10 12:00 UTC
constexpr int64_t kDay = 86400;

// Each test starts with the managers and ports set up but no season running; a season begins when
// the test calls Schedule. Tests then act through the manager or the Season port and check the
// sprites, the token count and the stored records separately, because these do not always change
// together.
class SeasonBoard : public ::testing::Test {
 protected:
  // The board is described by two JSON lists: one island centred on (5, 3), and two mists at (5,
  // 3) and (4, 3) costing 10 and 20 MistMana. "Mist 1" is the one the first crown is expected to
  // offer.
  SeasonBoard()
      : fx("[" + std::string(R"({"Uid": "Island4", "Level": 99, "Center": )") + P::Pos(5, 3) +
               R"(, "Positions": [)" + P::Pos(5, 3) + R"(], "Price": {"Currency": "Crystals", "Amount": 1}})" + "]",
           R"([{"Uid": "Mist 1", "Position": )" + P::Pos(5, 3) +
               R"(, "Price": {"Currency": "MistMana", "Amount": 10}}, {"Uid": "Mist 2", "Position": )" +
               P::Pos(4, 3) + R"(, "Price": {"Currency": "MistMana", "Amount": 20}}])") {}
  // The manual clock stands at kNow, which is what puts the window written by Schedule around the
  // present. The season's tables are fetched by name through the callback given to Init.
  void SetUp() override {
    GameClock::SetSource(clock);
    P::SetLevel(8);
    economy::InstallPorts();
    events::InstallPorts();
    AnimateManager::Instance()->Init();
    rewards::InstallPorts();
    engine::Templates::RegisterComponent<UITradeTipsLogic>("UITradeTipsLogic");
    SeasonManager::Instance()->Init([](std::string_view table) { return economy_testing::ContentTable(table); });
    DataSeason::Instance()->Init();
    heard = GameEvent::FOG_CLEARED.AddListener([this](const std::string& id) { fogCleared.push_back(id); });
  }
  // The listener captures `this`, so it has to go before the fixture does; a later broadcast would
  // otherwise write into a destroyed vector.
  void TearDown() override { GameEvent::FOG_CLEARED.RemoveListener(heard); }

  // Broadcasts a config with one event that began a day ago and ends in twenty days. Passing 0 for
  // `on` keeps the same event and window and turns just the switch off, so a test can tell the
  // switch apart from a season running out.
  static void Schedule(const std::string& season, int on = 1) {
    GameEvent::SEASON_EVENT_CONFIG.Broadcast(R"({"on": )" + std::to_string(on) + R"(, "eventList": [{"rushName": ")" +
                                             season + R"(", "startTime": ")" + rush_schedule::WriteTime(kNow - kDay) +
                                             R"(", "endTime": ")" + rush_schedule::WriteTime(kNow + 20 * kDay) +
                                             R"("}]})");
  }
  static SeasonManager& Manager() { return *SeasonManager::Instance(); }
  static int Tokens() { return ports::Use<Season>().Tokens(); }
  // Searches the whole scene rather than asking the manager, so sprites made outside it, such as
  // the rush's, count as well. Inactive ones are left out.
  static std::vector<UIActivitySprite*> TokenSprites() {
    std::vector<UIActivitySprite*> out;
    for (UIActivitySprite* s : engine::FindObjectsOfType<UIActivitySprite>())
      if (s->gameObject()->activeInHierarchy()) out.push_back(s);
    return out;
  }

  // The clock counts in milliseconds while the schedule's timestamps are in seconds.
  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(kNow * 1000);
  P fx;
  std::vector<std::string> fogCleared;
  PubSub::Token heard;
};

TEST_F(SeasonBoard, TheFirstCrownOffersTheFirstMistAndKeepsItsArrowAndLaterCrownsHaveNone) {
  Manager().CreateSeasonActivitySprite("SN_A3", {0, 0, 0});
  EXPECT_TRUE(TokenSprites().empty()) << "no season runs yet";
  Schedule("SeasonA");
  ASSERT_TRUE(Manager().IsActiveSeason());
  Manager().CreateSeasonActivitySprite("SN_Z9", {0, 0, 0});
  EXPECT_TRUE(TokenSprites().empty()) << "a piece the season has no value for wears no crown";

  Manager().CreateSeasonActivitySprite("SN_A3", {0, 0, 0});
  ASSERT_EQ(Manager().ShownSprites().size(), 1u);
  UIActivitySprite* first = Manager().ShownSprites()[0];
  // The crown was asked for at y 0, so its height equals the raise itself.
  EXPECT_FLOAT_EQ(first->transform()->position().y, SeasonManager::kCrownRaise) << "70 above the point it was given";
  EXPECT_EQ(fogCleared, std::vector<std::string>{"Mist 1"});
  EXPECT_TRUE(ports::Use<Season>().IsTutorialShown()) << "the mist bubbles may be offered now";
  EXPECT_TRUE(first->isShowArrow());
  fx.run.app.RunFor(8);
  EXPECT_TRUE(first->isShowArrow()) << "no time limit";

  Manager().CreateSeasonActivitySprite("SN_A2", {200, 0, 0});
  ASSERT_EQ(Manager().ShownSprites().size(), 2u);
  // The second crown gets neither an arrow nor another mist: the event count stays at one.
  EXPECT_FALSE(Manager().ShownSprites()[1]->isShowArrow());
  EXPECT_EQ(fogCleared.size(), 1u) << "once ever";

  // The go-to guidance sees the standing crowns in index order and shows its arrow on one.
  const std::vector<Season::Sprite> sprites = ports::Use<Season>().Sprites();
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_TRUE(sprites[1].exists);
  // Index 1 is the crown just seen without an arrow, so the arrow checked next can come only from
  // this call.
  ports::Use<Season>().ShowSpriteArrow(1, 5);
  EXPECT_TRUE(Manager().ShownSprites()[1]->isShowArrow());
}

TEST_F(SeasonBoard, ACrownPaysItsSpecialsTokensOnceAndItsArrowGoesWithIt) {
  Schedule("SeasonA");
  Manager().CreateSeasonActivitySprite("SN_A3", {0, 0, 0});
  ASSERT_EQ(Manager().ShownSprites().size(), 1u);
  UIActivitySprite* crown = Manager().ShownSprites()[0];
  // Read while the crown still stands; the pointer is not used again once the taps have had time
  // to play out.
  const int index = crown->spriteIndex();
  crown->OnTap();
  // The second tap comes before any frame has run, while the first payment is still under way.
  // Paying twice would leave 20 tokens instead of 10.
  crown->OnTap();
  fx.run.app.RunFor(3);
  EXPECT_EQ(Tokens(), 10) << "SN_A3's value in the season's table";
  // Removal names the crown by uid and index together. It must clear the shown sprite and the
  // stored record, and leave the tokens already paid alone.
  Manager().RemoveActivitySprite("SN_A3", index, {});
  fx.run.app.RunFor(3);
  EXPECT_EQ(Tokens(), 10) << "a crown whose record is gone pays nothing";
  EXPECT_TRUE(Manager().ShownSprites().empty());
  EXPECT_TRUE(DataSeason::Instance()->GetActivitySpriteList().empty());
}

TEST_F(SeasonBoard, TheSwitchTurnedOffMidSeasonTakesEveryTokenSpriteTheRushsTooAndKeepsTheTokens) {
  Schedule("SeasonA");
  // A balance other than zero is needed here, or keeping the tokens would look the same as
  // resetting them.
  ports::Use<Season>().UpdateTokens(6);
  Manager().CreateSeasonActivitySprite("SN_A3", {0, 0, 0});
  Manager().CreateSeasonActivitySprite("SN_A2", {100, 0, 0});
  // This sprite is created directly with the rush's effect and not through the season manager, so
  // it makes the third beside the two season crowns.
  ASSERT_NE(UIActivitySprite::Create("CH1_A", 1, {-100, 0, 0}, {}, RushManager::kCrownEffect), nullptr);
  ASSERT_EQ(TokenSprites().size(), 3u);
  Schedule("SeasonA", 0);
  // The sprites are looked for a frame after the switch goes off, not in the same call.
  fx.run.app.Step();
  EXPECT_TRUE(TokenSprites().empty()) << "the season's crowns and the rush's";
  EXPECT_EQ(DataSeason::Instance()->GetSeasonData().currSeason, "");
  EXPECT_EQ(Tokens(), 6);
  EXPECT_FALSE(Manager().IsActiveSeason());
  EXPECT_EQ(DataSeason::Instance()->GetActivitySpriteList().size(), 2u) << "the reset keeps the crown records";

  // A restart with the switch on again brings the kept crowns back only once a season runs.
  Schedule("SeasonA");
  // Both records are still stored, yet a running season alone does not turn them back into
  // sprites.
  EXPECT_EQ(TokenSprites().size(), 0u) << "the login pass ran already in this run";
}

TEST_F(SeasonBoard, ASpecialOfAnotherSeasonIsSoldThroughItsTradeTipOnce) {
  Schedule("SeasonA");
  auto* special = dynamic_cast<UISpecial*>(fx.Put("SN_B2", 2, 1, 41));
  ASSERT_NE(special, nullptr);
  auto* model = dynamic_cast<Special*>(P::Model(special));
  ASSERT_NE(model, nullptr);
  // Both specials are marked active, so the season they belong to is what decides which one gets a
  // tip.
  model->isBuildingActive = true;
  auto* own = dynamic_cast<UISpecial*>(fx.Put("SN_A2", 3, 1, 42));
  ASSERT_NE(own, nullptr);
  dynamic_cast<Special*>(P::Model(own))->isBuildingActive = true;
  fx.run.app.Step();

  own->CheckBuildingTips();
  EXPECT_EQ(Manager().TradeTip(), nullptr) << "the season's own special is not for sale";
  special->CheckBuildingTips();
  UITradeTipsLogic* tip = Manager().TradeTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(special->uiTradeTipsLogic);
  // Asking again must return the same tip, not open a second one over it.
  special->CheckBuildingTips();
  EXPECT_EQ(Manager().TradeTip(), tip) << "one tip at a time";
  fx.run.app.Step();
  EXPECT_EQ(tip->token, 1) << "not in the season's table: one token";
  ASSERT_NE(tip->m_Num.get(), nullptr);
  EXPECT_EQ(tip->m_Num->text(), "1");

  // Selling takes the piece off the board and may destroy its view, so the raw pointer cannot be
  // read afterwards. The check below passes either way: the view is gone, or it remains with its
  // tip flag cleared.
  engine::Ref<UISpecial> held(special);
  tip->OnClick("SellBtn");
  // A second click on the tip before any frame has run: the sale must not be paid again, so the
  // total is 1 and not 2.
  tip->OnClick("Border");
  fx.run.app.RunFor(3);
  EXPECT_EQ(Tokens(), 1) << "paid once";
  EXPECT_EQ(fx.PieceAt(2, 1), nullptr) << "the special is gone";
  EXPECT_FALSE(held && held->uiTradeTipsLogic) << "the view forgot its tip";
}

// Schedule is deliberately not called. The port has to refuse by returning false and must not run
// the sale callback, which would remove a piece without paying for it.
TEST_F(SeasonBoard, WithoutARecordedSeasonNoTradeTipOpensSoNothingIsSoldForNothing) {
  int sold = 0;
  EXPECT_FALSE(ports::Use<Season>().ShowTradeTip("SN_B2", {0, 0, 0}, [&sold] { ++sold; }));
  EXPECT_EQ(Manager().TradeTip(), nullptr);
  EXPECT_EQ(sold, 0);
}

TEST_F(SeasonBoard, TheTradeTipMovesTheCameraOnlyWhenTheBubbleWouldNotShowWhole) {
  Schedule("SeasonA");
  engine::Transform* camera = fx.camera()->transform();
  // The view runs for a while before its position is noted, so movement left over from building
  // the board is not blamed on the tip.
  fx.run.app.RunFor(1);
  const engine::Vector3 before = camera->position();
  ASSERT_TRUE(ports::Use<Season>().ShowTradeTip("SN_B2", before, {}));
  fx.run.app.RunFor(1);
  EXPECT_FLOAT_EQ(camera->position().x, before.x) << "a tip in the middle of the view";
  EXPECT_FLOAT_EQ(camera->position().y, before.y);
  // One tip stands at a time, so the first is closed before the next is asked for.
  ports::Use<Season>().CloseTradeTip();
  fx.run.app.RunFor(1);

  ASSERT_TRUE(ports::Use<Season>().ShowTradeTip("SN_B2", {before.x + 5000, before.y, before.z}, {}));
  fx.run.app.RunFor(1);
  // The margin of 100 rules out a small drift without fixing where the glide ends.
  EXPECT_GT(camera->position().x, before.x + 100) << "the camera glides towards a tip off the right edge";
}

}  // namespace
}  // namespace season_crowns
