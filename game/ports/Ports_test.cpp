// Each port's absent answers: what the game does while the answering subsystem is not in it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/App.h"
#include "game/ports/Analytics.h"
#include "game/ports/Board.h"
#include "game/ports/CloudSave.h"
#include "game/ports/CrossPromotion.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Festival.h"
#include "game/ports/Hud.h"
#include "game/ports/Orders.h"
#include "game/ports/Panels.h"
#include "game/ports/PlayerRecord.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Reminders.h"
#include "game/ports/Rush.h"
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

TEST(Ports, AnAbsentBoardHoldsNoPiecesNoClearedAreasAndNoBusyWorkers) {
  Board::Absent b;
  EXPECT_TRUE(b.Buildings().empty());
  EXPECT_TRUE(b.Plants().empty());
  EXPECT_TRUE(b.Castles().empty());
  EXPECT_TRUE(b.Mines().empty());
  EXPECT_TRUE(b.Obstacles().empty());
  EXPECT_EQ(b.ClearedAreaCount(), 0);
  EXPECT_EQ(b.BusyWorkers(), 0);
  EXPECT_EQ(b.BusyWorkersRemainTime(), 0);
  EXPECT_EQ(b.RedWorkers(), 0);
  EXPECT_EQ(b.RedWorkersRemainTime(), 0);
  b.PutRandomPiece();
  b.PutTestRows();
}

TEST(Ports, AnAbsentPlayerRecordHoldsNothingSavesNothingAndLeavesAConstantsCopyToTheCaller) {
  PlayerRecord::Absent r;
  const PlayerRecord::Figures f = r.Holdings();
  EXPECT_EQ(f.level + f.energy + f.coin + f.crystal + f.mana + f.worker, 0);
  const PlayerRecord::Energy e = r.EnergyRefill();
  EXPECT_EQ(e.current + e.cap + e.countdown, 0);
  EXPECT_EQ(r.FreeWorkers(), 0);
  EXPECT_FALSE(r.SaveConstantLocally("rushEventTime", "x"));
  r.StoreSnapshot(UserDataRecord{.user_level = 3});
  EXPECT_FALSE(r.StoredSnapshot().has_value()) << "a snapshot is not kept without the record";
  EXPECT_FALSE(r.Ingredients().has_value());
}

TEST(Ports, AbsentOrdersHaveNoOrder) { EXPECT_TRUE(Orders::Absent().SavedOrders().empty()); }

TEST(Ports, AbsentQuestsHaveNoDailyQuest) { EXPECT_FALSE(Quests::Absent().HasUnrewardedDailyQuest()); }

TEST(Ports, AnAbsentShopHasNoRefreshAndNoFreeEnergy) {
  Shop::Absent shop;
  EXPECT_EQ(shop.FreeRefreshDelay(), 0);
  EXPECT_FALSE(shop.HoldsFreeEnergyPack());
  EXPECT_FALSE(shop.FreeEnergySlots().has_value());
  EXPECT_FALSE(shop.IsSlotTaken(0));
  EXPECT_EQ(shop.EnergySlotDelay(), 0.0);
}

TEST(Ports, AnAbsentFestivalLeavesTheEnergyRefillAtItsUsualPace) {
  EXPECT_EQ(Festival::Absent().EnergyRefillFactor(), 1.0f);
}

TEST(Ports, AbsentRushesRunNoStepAndKeepNoRemoteSchedule) {
  Rush::Absent rush;
  EXPECT_EQ(rush.LastRushStep(), 0);
  const Rush::Progress p = rush.CurrentProgress();
  EXPECT_EQ(p.activityRush, "");
  EXPECT_EQ(p.eventRush, "");
  EXPECT_EQ(p.activitySteps + p.eventSteps, 0);
  rush.SetRemoteTutorialEvent(true);
}

TEST(Ports, AnAbsentEventIslandHasNoNameNoEnergyAndNoAreas) {
  EventIsland::Absent island;
  EXPECT_EQ(island.CurrentName(), "");
  EXPECT_EQ(island.CurrentLand().curEnergy + island.CurrentLand().clearedAreaCount, 0);
}

TEST(Ports, AnAbsentHudShowsNothing) { Hud::Absent().ShowLandTips("tip"); }

TEST(Ports, AnAbsentCloudSaveRegistersNothingAndKnowsNoLogin) {
  CloudSave::Absent cloud;
  cloud.RegisterKey("VideoDataSave");
  EXPECT_EQ(cloud.SocialLoginId(), "");
}

TEST(Ports, AbsentRemindersHaveNothingToStartOrDismiss) {
  Reminders::Absent reminders;
  reminders.Start();
  reminders.DismissShown();
}

TEST(Ports, AbsentAnalyticsSendsNothingAndHasNoDeviceId) {
  Analytics::Absent a;
  a.Send(Analytics::Channel::Analytics, "game_start", nlohmann::ordered_json::object());
  EXPECT_EQ(a.DeviceId(), "");
}

TEST(Ports, AbsentPanelsOpenNothingAndKnowNoTip) {
  Panels::Absent p;
  p.Open("UIUpdateTipLogic", nullptr);
  p.Close("UIUpdateTipLogic");
  EXPECT_FALSE(p.IsOpenOrQueued("UIWaitLoadingLogic"));
  EXPECT_FALSE(p.FindTip(7).has_value());
}

TEST(Ports, AnAbsentCrossPromotionHasNothingToShowAndNoQuitOrConsentDialog) {
  CrossPromotion::Absent c;
  EXPECT_FALSE(c.SelfAdShowable());
  EXPECT_FALSE(c.RewardBoardReady());
  EXPECT_FALSE(c.OpenQuitDialog(nullptr, true));
  EXPECT_FALSE(c.OpenConsentDialog(nullptr));
}

}  // namespace
