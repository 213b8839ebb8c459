// Each port's absent answers: what the game does while the answering subsystem is not in it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/ports/Codex.h"
#include "game/ports/Orders.h"
#include "game/ports/PieceViews.h"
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

TEST(Ports, AbsentPieceViewsOwnNoComponentOfAPooledObject) {
  engine::App app;
  PieceViews::Absent v;
  engine::GameObject* go = engine::GameObject::Create("piece");
  EXPECT_FALSE(v.IsPieceView(*go->transform())) << "the pool keeps every component";
  v.PreloadCharacterPieces();
  v.CreateShip(1);
  EXPECT_EQ(go->transform()->childCount(), 0) << "and the board's build makes nothing";
}

TEST(Ports, AbsentRewardsFlyNothingAndNeverLand) {
  Rewards::Absent r;
  int landed = 0;
  r.WorkerAnimate({1, 2, 0}, [&landed] { ++landed; }, 1);
  EXPECT_EQ(landed, 0);
}

TEST(Ports, AbsentOrdersHaveNoOrderAndNoUselessOne) {
  Orders::Absent o;
  EXPECT_FALSE(o.CharacterHasOrder("NPC_A"));
  EXPECT_FALSE(o.CharacterOrderUseless("NPC_A"));
}

TEST(Ports, AnAbsentShopOpensNoOffer) {
  Shop::Absent s;
  EXPECT_FALSE(s.OpenBalloonOffer("A1", nullptr));
}

TEST(Ports, AnAbsentCodexHasNoWorkerEntriesToForget) {
  engine::App app;
  Codex::Absent c;
  c.ClearWorkers();
  EXPECT_TRUE(engine::FindObjectsOfType<engine::Transform>().empty()) << "nothing made";
}

TEST(Ports, AnAbsentRushMakesNoSprites) {
  engine::App app;
  Rush::Absent r;
  r.RefreshSprites();
  EXPECT_TRUE(engine::FindObjectsOfType<engine::Transform>().empty());
}

TEST(Ports, AbsentQuestsCompleteNoQuestAndEndTheChestTutorial) {
  Quests::Absent q;
  EXPECT_TRUE(q.CompletedQuests().empty()) << "no quest island unlocks";
  EXPECT_TRUE(q.IsQuestFinished("21_OpenChest"));
  EXPECT_TRUE(q.IsQuestRewarded("10_OpenChest"));
}

TEST(Ports, AnAbsentCodexHoldsNoCharacterAndNothingIsNewToIt) {
  Codex::Absent c;
  EXPECT_TRUE(c.Characters().empty());
  EXPECT_TRUE(c.HasCollection("A3")) << "no piece flies to it";
  c.CollectionAnimate({}, "A3");
}

TEST(Ports, AnAbsentSeasonHasNoTutorialNoAreaStateNoTokensAndNoSprites) {
  Season::Absent s;
  EXPECT_FALSE(s.IsTutorialShown());
  EXPECT_EQ(s.AreaState("Mist 1"), -1);
  s.UnlockArea("Mist 1");
  EXPECT_EQ(s.AreaState("Mist 1"), -1) << "its moves change nothing";
  s.UpdateTokens(5);
  EXPECT_EQ(s.Tokens(), 0);
  EXPECT_FALSE(s.IsFirstOpen());
  EXPECT_TRUE(s.Sprites().empty());
  EXPECT_FALSE(s.IsActivityPanelFirstOpen());
}

TEST(Ports, AbsentOrdersHaveNoOrder) {
  Orders::Absent o;
  EXPECT_FALSE(o.OrderWithNoReward().has_value());
  EXPECT_FALSE(o.OrderMinDelay().has_value());
  EXPECT_FALSE(o.OrderCanMake().has_value());
  EXPECT_TRUE(o.OrderCharacters().empty());
}

TEST(Ports, AnAbsentShopHasNoBalloonAndKnowsNoOrder) {
  Shop::Absent s;
  s.CreateBalloon("Island1", nullptr);
  EXPECT_TRUE(s.BalloonAreas().empty()) << "no balloon is made";
  EXPECT_FALSE(s.OrderProduct("order-7").has_value());
}

TEST(Ports, AnAbsentRushNeverRuns) {
  Rush::Absent r;
  EXPECT_FALSE(r.IsChestRushActive());
  r.CreateChestActivitySprite("Event_CH5_Token", {});
}

// The absent chest roll needs a chest, which this library cannot make: UIChest_test's ChestLooks checks it.
TEST(Ports, AbsentRewardsFlyNothing) {
  engine::App app;
  ports::Use<Rewards>().PlayCurrencyAnimate(Define::Currency::COIN, 5, {}, "Soft3");
  EXPECT_FALSE(ports::Installed<Rewards>());
}

}  // namespace
