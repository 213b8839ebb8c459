// Each port's absent answers: what the game does while the answering subsystem is not in it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/App.h"
#include "game/ports/Board.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Codex.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Festival.h"
#include "game/ports/Firefly.h"
#include "game/ports/Hud.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Rewards.h"
#include "game/ports/Rush.h"
#include "game/ports/Season.h"
#include "game/ports/Shop.h"
#include "game/ports/Tutorial.h"

namespace {

TEST(Ports, AnUninstalledPortAnswersAbsentAndAnInstalledOneAnswersForItsRunOnly) {
  struct Running final : Tutorial::Absent {
    bool IsGuideFinished() override { return false; }
  };
  {
    engine::App app;
    EXPECT_FALSE(ports::Installed<Tutorial>());
    EXPECT_TRUE(ports::Use<Tutorial>().IsGuideFinished());
    ports::Install<Tutorial>(std::make_unique<Running>());
    EXPECT_TRUE(ports::Installed<Tutorial>());
    EXPECT_FALSE(ports::Use<Tutorial>().IsGuideFinished());
  }
  engine::App next;
  EXPECT_FALSE(ports::Installed<Tutorial>());
}

TEST(Ports, AnAbsentTutorialIsFinishedWithNoStepNoTipsAndAFreeCamera) {
  Tutorial::Absent t;
  EXPECT_TRUE(t.IsGuideFinished());
  EXPECT_FALSE(t.CurrentStep().has_value());
  EXPECT_FALSE(t.IsShowTips());
  EXPECT_FALSE(t.LocksCamera());
  EXPECT_FALSE(t.IsEarly());
}

TEST(Ports, AnAbsentShopHasNeverRefreshedKnowsNoPricesAndClearsNothing) {
  Shop::Absent shop;
  EXPECT_EQ(shop.LastRefreshTime(), 0);
  EXPECT_EQ(shop.LastADEnergyTime(), 0);
  EXPECT_TRUE(shop.StorePrices().empty());
  shop.ClearShopCapacity();
  shop.DailyReset();
  shop.OnDayCheck();
  shop.OnNewDay();
}

TEST(Ports, AnAbsentRushRunsNoneEndsNothingAndTakesNoTokens) {
  Rush::Absent rush;
  EXPECT_EQ(rush.CurrentRushNames().activity, "");
  EXPECT_EQ(rush.CurrentRushNames().event, "");
  EXPECT_EQ(rush.MainEventEndTime(), 0);
  rush.SetRushTutorialState(true);
  rush.DailyReset();
  rush.CreditRushToken(3);
  rush.CreditEventRushToken(3);
}

TEST(Ports, AnAbsentSeasonTakesNoTokens) {
  Season::Absent season;
  season.CreditSeasonToken(2);
}

TEST(Ports, AnAbsentCloudSaveMirrorsNothingAndHasNoSettingToChange) {
  CloudSave::Absent cloud;
  cloud.RegisterCloudData("DataUserSave");
  cloud.ClearDragOffset();
}

TEST(Ports, AnAbsentFestivalLeavesTheRefillAtItsPlainPace) {
  Festival::Absent festival;
  EXPECT_FLOAT_EQ(festival.EnergyRefillFactor(), 1.0f);
  festival.DailyReset();
}

TEST(Ports, AbsentFirefliesHaveNoDayToReset) { Firefly::Absent().DailyReset(); }

TEST(Ports, AbsentQuestsHaveNoDailyQuestsOrGreetingsToReset) {
  Quests::Absent quests;
  quests.DailyReset();
  quests.GreetingDailyReset();
}

TEST(Ports, AnAbsentCodexHasNoNextCharacter) { EXPECT_FALSE(Codex::Absent().NextCharacter().has_value()); }

TEST(Ports, AnAbsentEventIslandHasNoEnergyAndNoPointDue) {
  EventIsland::Absent island;
  EXPECT_EQ(island.EventEnergy(), 0);
  EXPECT_EQ(island.EventEnergyCapacity(), 0);
  EXPECT_LT(island.EventEnergyTime(), 0);
  island.UpdateEventEnergy(5, false);
  EXPECT_EQ(island.EventEnergy(), 0) << "credited nowhere";
  island.DailyReset();
  island.EndIslandInteraction();
}

TEST(Ports, AnAbsentBoardHasNoClearedAreasAndNoBusyOrRedWorkers) {
  Board::Absent board;
  EXPECT_EQ(board.ClearedAreaCount(), 0);
  EXPECT_EQ(board.BusyWorkers(), 0);
  EXPECT_TRUE(board.RedWorkerPieces().empty());
  board.ClearObstacleWait();
  board.EndMainBoardInteraction();
}

TEST(Ports, AnAbsentMainScreenHasNoBarsToShow) {
  Hud::Absent hud;
  hud.ShowMainBars(false);
}

TEST(Ports, AnAbsentPlayerRecordCreditsNothingReadsZeroAndLetsTheLevelRise) {
  PlayerRecord::Absent record;
  record.Credit(Define::Currency::COIN, 50, false);
  EXPECT_EQ(record.Figure(Define::Currency::COIN), 0);
  EXPECT_TRUE(record.CanLevelUp());
  EXPECT_EQ(record.UserLevel(), 0);
}

TEST(Ports, AbsentRewardsFlyNothingLandTokensAtOnceAndOfferNoExtraWorker) {
  Rewards::Absent rewards;
  EXPECT_FALSE(rewards.PushFlight(Define::Currency::COIN, 5, {}, false, 0));
  int landed = 0;
  rewards.FlyToken(Rewards::TokenKind::Season, {}, [&landed] { ++landed; }, 0);
  EXPECT_EQ(landed, 1) << "a token with nothing to fly lands at once, once";
  rewards.FlyToken(Rewards::TokenKind::Rush, {}, nullptr, 1);
  rewards.FlyPlant({}, "40101", 1);
  EXPECT_FALSE(rewards.ScreenToUi({3, 4, 0}).has_value());
  EXPECT_FALSE(rewards.AddWorkerBtnActive());
  EXPECT_FALSE(rewards.ExtraWorkerFreeUsed());
  EXPECT_EQ(rewards.ExtraWorkerStartTime(), 0);
  rewards.CheckExtraWorkerPeriod();
}

}  // namespace
