// Each port's absent answers: what the game does while the answering subsystem is not in it. One test per port,
// and one typed test over every port in the list.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/AllPorts.h"

namespace {

// What every port in the list holds by construction: nothing installed at the start of a run, the absent answers
// given while nothing is, asking installing nothing, and an install lasting for its run only.
template <class P>
class EveryPort : public ::testing::Test {};

// Drops its first argument and hands the rest to GoogleTest's type list. The port macro below puts
// a comma before each name, so the expanded list starts with a comma and needs a filler in front:
// `AfterFirst<void , Analytics , Board, ...>` gives `Types<Analytics, Board, ...>`.
template <class Ignored, class... P>
struct AfterFirst {
  using Types = ::testing::Types<P...>;
};
// The comma leads because a macro entry cannot tell whether it is the last one, and a trailing
// comma would not compile in a template argument list. The library name plays no part here.
#define PORT_TYPE(Port, library) , Port
using ListedPorts = AfterFirst<void GAME_PORTS(PORT_TYPE)>::Types;
#undef PORT_TYPE

// GoogleTest calls GetName once per type to label the typed tests, so a failure reads
// `EveryPort/Codex` and not a bare position such as `EveryPort/3`, which would shift whenever a
// port is added to the list.
class PortName {
 public:
  template <class P>
  static std::string GetName(int) {
// Each list entry becomes one `if` that compares types and returns the port's name as text through
// `#Port`. For Codex the earlier comparisons are false, and its own returns "Codex". The return
// after the chain covers a type that matches no entry.
#define PORT_NAME(Port, library) \
  if (std::is_same_v<P, Port>) return #Port;
    GAME_PORTS(PORT_NAME)
#undef PORT_NAME
    return "unlisted";
  }
};
TYPED_TEST_SUITE(EveryPort, ListedPorts, PortName);

// Runs once per listed port, with `P` as the port. It uses only what each port has, a nested
// Absent that can be built, so it checks the holder's rules and leaves the ports' own answers to
// the tests below.
TYPED_TEST(EveryPort, StartsEachRunAbsentAndAnswersAbsentUntilInstalled) {
  using P = TypeParam;
  // Inherits the absent answers, so it needs no overrides and fits any port whatever its methods.
  // What matters is that it is a distinct type that `typeid` can tell from Absent.
  struct Installed final : P::Absent {};
  {
    // The block ends this run: the App, its holder and the implementation installed in it are gone
    // before the second App below is built, so the two never stand together.
    engine::App app;
    EXPECT_FALSE(ports::Installed<P>());
    P& absent = ports::Use<P>();
    // On a reference to a polymorphic class `typeid` gives the object's real type, not the
    // reference's. That is how the test sees which object answers behind a plain `P&`.
    EXPECT_EQ(typeid(absent), typeid(typename P::Absent));
    // The absent object is a member of the holder, so repeated calls must give the same address. A
    // holder that built a new one per call would leave callers with references to different
    // objects.
    EXPECT_EQ(&ports::Use<P>(), &absent) << "the run's one absent object";
    EXPECT_FALSE(ports::Installed<P>()) << "asking installs nothing";
    // Ownership moves into the holder. From here Use picks the installed object, although the
    // absent one still exists beside it.
    ports::Install<P>(std::make_unique<Installed>());
    EXPECT_TRUE(ports::Installed<P>());
    EXPECT_EQ(typeid(ports::Use<P>()), typeid(Installed));
  }
  // Asks the same questions of a fresh App. An implementation kept in a global or static would
  // survive the block above and fail here.
  engine::App next;
  EXPECT_FALSE(ports::Installed<P>()) << "a second run starts absent again";
  EXPECT_EQ(typeid(ports::Use<P>()), typeid(typename P::Absent));
}

// Repeats the rule through a real answer where the typed test compares types: the absent tutorial
// says the guide is finished and the installed one says it is not, so the returned value alone
// shows who answered.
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
  // Compares the two answers with each other and not with a number, so the figure may change as
  // long as both change together.
  EXPECT_EQ(t.SavedStep(), t.MaxGuideStep()) << "as many steps done as there are";
  EXPECT_TRUE(t.ShownModules().empty()) << "nothing is hidden, so nothing to show";
  EXPECT_TRUE(t.IsOpenOrder());
  EXPECT_TRUE(t.CanMackOrder());
  EXPECT_TRUE(t.CanCalDaily()) << "daily quests count from the start";
}

// The absent view making needs the board's request, which this library cannot make: BoardPiece_test checks it.
TEST(Ports, AbsentPieceViewsMakeNothingAndOwnNoComponentOfAPooledObject) {
  engine::App app;
  PieceViews::Absent v;
  engine::GameObject* go = engine::GameObject::Create("piece");
  // The transform serves as a sample component. A `true` here would tell the pool to strip it from
  // the object, as it does with piece views.
  EXPECT_FALSE(v.IsPieceView(*go->transform())) << "the pool keeps every component";
  v.PreloadCharacterPieces();
  v.CreateShip(1);
  EXPECT_EQ(go->transform()->childCount(), 0) << "and the board's build makes nothing";
  v.ReleaseView(*go);
  // The step comes between the release and the check so that a deactivation put off to the next
  // frame would show too.
  app.Step();
  EXPECT_TRUE(go->activeSelf()) << "a released object is pooled nowhere";
}

// The absent chest roll needs a chest, which this library cannot make: UIChest_test's ChestLooks checks it.
TEST(Ports, AbsentRewardsFlyNothingLandEveryFlightAtOnceAndOfferNoExtraWorker) {
  engine::App app;
  // Makes sure the reference taken next is the absent object, since the checks below hold only for
  // that one.
  EXPECT_FALSE(ports::Installed<Rewards>());
  Rewards& rewards = ports::Use<Rewards>();
  // Nothing flies, so every flight that takes a landing callback lands in the call, once; one without a callback
  // is no fault.
  using Land = std::function<void()>;
  // One row per call that takes a landing callback. The lambdas capture nothing, so they convert
  // to plain function pointers, and the differing signatures are wrapped into one shape that the
  // loop can call.
  struct Flight {
    const char* what;
    void (*fly)(Rewards&, Land);
  };
  const Flight flights[] = {
      {"worker", [](Rewards& r, Land l) { r.WorkerAnimate({1, 2, 0}, std::move(l), 1); }},
      {"rush token", [](Rewards& r, Land l) { r.FlyToken(Rewards::TokenKind::Rush, {}, std::move(l), 0); }},
      {"season token", [](Rewards& r, Land l) { r.FlyToken(Rewards::TokenKind::Season, {}, std::move(l), 1); }},
      {"event rush token", [](Rewards& r, Land l) { r.FlyToken(Rewards::TokenKind::EventRush, {}, std::move(l), 2); }},
  };
  for (const Flight& f : flights) {
    SCOPED_TRACE(f.what);
    // Declared inside the loop so each row counts from 0: it is 1 right after the call, because
    // the landing runs before the call returns, and still 1 after a step of 1.0, which would
    // expose a second, delayed landing.
    int landed = 0;
    f.fly(rewards, [&landed] { ++landed; });
    EXPECT_EQ(landed, 1);
    app.Step(1.0f);
    EXPECT_EQ(landed, 1) << "and never again";
    // `nullptr` becomes an empty std::function, and calling one throws std::bad_function_call. The
    // absent flights must therefore test the callback before they run it.
    f.fly(rewards, nullptr);
  }
  rewards.PlayCurrencyAnimate(Define::Currency::COIN, 5, {}, "Soft3");
  EXPECT_FALSE(rewards.PushFlight(Define::Currency::COIN, 5, {}, false, 0));
  rewards.FlyPlant({}, "40101", 1);
  EXPECT_FALSE(rewards.ScreenToUi({3, 4, 0}).has_value());
  EXPECT_FALSE(rewards.AddWorkerBtnActive());
  rewards.SetAddWorkerBtnActive();
  EXPECT_FALSE(rewards.AddWorkerBtnActive()) << "nothing to put on offer";
  EXPECT_FALSE(rewards.ExtraWorkerFreeUsed());
  EXPECT_EQ(rewards.ExtraWorkerStartTime(), 0);
  rewards.CheckExtraWorkerPeriod();
}

TEST(Ports, AbsentOrdersHaveNoOrder) {
  Orders::Absent o;
  EXPECT_FALSE(o.CharacterHasOrder("NPC_A"));
  EXPECT_FALSE(o.CharacterOrderUseless("NPC_A"));
  EXPECT_FALSE(o.OrderWithNoReward().has_value());
  EXPECT_FALSE(o.OrderMinDelay().has_value());
  EXPECT_FALSE(o.OrderCanMake().has_value());
  EXPECT_TRUE(o.OrderCharacters().empty());
  EXPECT_TRUE(o.CookingSecondsLeft().empty()) << "no reminder is due";
  EXPECT_FALSE(o.OrderOfCharacter("NPC_A").has_value()) << "no bubble, no collection";
  // Creating and removing come before the last question, so the empty rewards also hold after both
  // calls.
  o.CreateOrder();
  o.RemoveOrder("RC_A");
  EXPECT_TRUE(o.DishRewards("RC_A").empty()) << "a dish pays nothing";
}

TEST(Ports, AnAbsentShopOpensNothingKnowsNothingAndClearsNothing) {
  Shop::Absent s;
  EXPECT_FALSE(s.OpenBalloonOffer("A1", 12));
  s.CreateBalloon("Island1", 3);
  EXPECT_TRUE(s.BalloonAreas().empty()) << "no balloon is made";
  s.CloseBalloon("Island1");
  EXPECT_FALSE(s.OrderProduct("order-7").has_value());
  EXPECT_EQ(s.LastRefreshTime(), 0);
  EXPECT_EQ(s.LastADEnergyTime(), 0);
  EXPECT_TRUE(s.StorePrices().empty());
  s.ClearShopCapacity();
  s.DailyReset();
  s.OnDayCheck();
  s.OnNewDay();
  EXPECT_EQ(s.FreeRefreshDelay(), 0);
  EXPECT_FALSE(s.HoldsFreeEnergyPack());
  EXPECT_FALSE(s.FreeEnergySlots().has_value());
  EXPECT_FALSE(s.IsSlotTaken(0));
  EXPECT_EQ(s.EnergySlotDelay(), 0.0);
  EXPECT_TRUE(s.MainSpecial().empty()) << "no free market chest";
  EXPECT_TRUE(s.ActiveOffers().empty()) << "no offer pack button";
  EXPECT_FALSE(s.SpecialOfferItem("card_a").has_value()) << "no diamond card";
  EXPECT_FALSE(s.IsOpenEnergyPack()) << "a player short of energy is sent to the shop";
  EXPECT_FALSE(s.ShopWorker(701000).has_value()) << "no extra worker is sold";
  // Collects each answer in a list, so the one comparison below checks both the text and the
  // count: no answer, a second answer or another message would all fail. It is read straight after
  // BuyProduct, so the answer has to come within the call.
  std::vector<std::string> answers;
  s.BuyProduct("worker_offer", [&](const std::string& error) { answers.push_back(error); });
  EXPECT_EQ(answers, std::vector<std::string>{"not available"}) << "answered once, nothing bought";
}

TEST(Ports, AnAbsentCodexHoldsNothingAndNothingIsNewToIt) {
  engine::App app;
  Codex::Absent c;
  c.ClearWorkers();
  // A new App starts without transforms, so any object found here would have been made by
  // ClearWorkers.
  EXPECT_TRUE(engine::FindObjectsOfType<engine::Transform>().empty()) << "nothing made";
  EXPECT_TRUE(c.Characters().empty());
  EXPECT_FALSE(c.NextCharacter().has_value());
  // The absent answers are not all `false`. Here and for HasCharacter it is `true`, because a
  // `false` would make callers treat the thing as new and start a flight or show it as
  // undiscovered.
  EXPECT_TRUE(c.HasCollection("A3")) << "no piece flies to it";
  c.CollectionAnimate({}, "A3");
  EXPECT_FALSE(c.HasDecoration("NPC_C1")) << "no decoration recorded";
  EXPECT_TRUE(c.CollectedBuildings().empty());
  EXPECT_FALSE(c.CollectionObjectList("A3").has_value()) << "no codex: the bubble reads the catalogue";
  EXPECT_TRUE(c.HasCharacter("NPC_C")) << "nothing shows as undiscovered";
  EXPECT_FALSE(c.CollectionNotReward()) << "no gift waits";
  EXPECT_EQ(c.RedWorkerEntries(), 0);
}

TEST(Ports, AnAbsentRushNeverRuns) {
  engine::App app;
  Rush::Absent r;
  r.RefreshSprites();
  r.SetOpenAnimationEnd(true);  // no schedule to mark
  EXPECT_TRUE(engine::FindObjectsOfType<engine::Transform>().empty()) << "no sprites";
  EXPECT_FALSE(r.IsChestRushActive());
  EXPECT_FALSE(r.IsActiveOrder()) << "dishes wear no crown";
  r.CreateOrderActivitySprite("RC_A", {});
  r.CreateChestActivitySprite("Event_CH5_Token", {});
  EXPECT_FALSE(r.IsActiveGnome()) << "no builder rush: no crowns";
  r.AddBuildingIndex(7);
  r.CreateGnomeActivitySprite("A3", {});
  EXPECT_EQ(r.LastRushStep(), 0);
  const Rush::Progress p = r.CurrentProgress();
  EXPECT_EQ(p.activityRush, "") << "no rush runs on the main island, so no piece maps to an event template";
  EXPECT_EQ(p.eventRush, "");
  // Both counters are read as one sum, as the absent progress leaves each at 0.
  EXPECT_EQ(p.activitySteps + p.eventSteps, 0);
  EXPECT_EQ(r.MainEventEndTime(), 0);
  r.SetRemoteTutorialEvent(true);
  r.SetRushTutorialState(true);
  r.DailyReset();
  r.CreditRushToken(3);
  r.CreditEventRushToken(3);
  EXPECT_FALSE(r.UpdateEventLooks("A1", 2)) << "no event keeps loot for the main board";
  EXPECT_TRUE(r.TakeEventLooks().empty());
  // The braced list holds copies of both slots for as long as the loop runs, so the reference
  // stays valid, and both token buttons are held to the same checks.
  for (const Rush::Slot& slot : {r.ActivitySlot(), r.EventSlot()}) {
    EXPECT_EQ(slot.currentRush, "") << "no token button shows";
    EXPECT_TRUE(slot.stepCosts.empty());
    EXPECT_EQ(slot.eventLooks, 0);
  }
  EXPECT_FALSE(r.CheckStepRewardState("Main"));
  r.DataProcess();
}

TEST(Ports, AbsentQuestsCompleteNoQuestEndTheChestTutorialAndResetNothing) {
  Quests::Absent q;
  EXPECT_TRUE(q.CompletedQuests().empty()) << "no quest island unlocks";
  // The absent quests answer `true` for any id, whether or not such a quest exists. QuestIsExist
  // below says `false` for this same id, so a finished quest must not be taken as proof that it
  // has a record.
  EXPECT_TRUE(q.IsQuestFinished("21_OpenChest"));
  EXPECT_TRUE(q.IsQuestRewarded("10_OpenChest"));
  q.DailyReset();
  q.GreetingDailyReset();
  q.SetNewUnlockCharacter("NPC_B");
  EXPECT_FALSE(q.HasUnrewardedDailyQuest());
  EXPECT_FALSE(q.HasCompletedDailyQuest());
  EXPECT_TRUE(q.ShownTasks().empty()) << "an empty task list";
  EXPECT_FALSE(q.ShownTask("2_ClearFog").has_value());
  EXPECT_FALSE(q.QuestIsExist("21_OpenChest")) << "the shop stays shut";
  EXPECT_EQ(q.StateOf("71_CreatePiece_NPC_B"), QuestState::NotInPlay);
  EXPECT_TRUE(q.QuestRewards("71_CreatePiece_NPC_B").empty());
  // No value means the claim was refused and nothing changed. An empty list would instead mean a
  // claim that went through and pays nothing, so callers have to test for the value first.
  EXPECT_FALSE(q.ClaimQuest("71_CreatePiece_NPC_B").has_value()) << "nothing is paid";
}

TEST(Ports, AnAbsentSeasonHasNoTutorialNoAreaStateNoTokensAndNoSprites) {
  Season::Absent s;
  EXPECT_FALSE(s.IsTutorialShown());
  EXPECT_EQ(s.AreaState("Mist 1"), -1);
  s.UnlockArea("Mist 1");
  // The state is read before and after the unlock. Staying at -1 shows that the call left no
  // record behind.
  EXPECT_EQ(s.AreaState("Mist 1"), -1) << "its moves change nothing";
  s.UpdateTokens(5);
  s.CreditSeasonToken(2);
  EXPECT_EQ(s.Tokens(), 0);
  EXPECT_FALSE(s.IsFirstOpen());
  EXPECT_TRUE(s.Sprites().empty());
  EXPECT_FALSE(s.IsActivityPanelFirstOpen());
  EXPECT_FALSE(s.IsActiveSeason());
  EXPECT_EQ(s.CurrentSeason(), "");
  EXPECT_FALSE(s.IsActivityPanelShown()) << "no season row joins the special tab";
  s.AddBuildingIndex(7);
  s.CreateSeasonActivitySprite("SN_A3", {});
  s.SetQuestId("305_CreatePiece_SN_A");
  // Counts runs of the sale callback. It is checked only after CloseTradeTip, so a callback fired
  // on closing would be caught as well as one fired on showing.
  int sold = 0;
  EXPECT_FALSE(s.ShowTradeTip("SN_A3", {}, [&sold] { ++sold; })) << "no trade tip";
  s.CloseTradeTip();
  EXPECT_EQ(sold, 0);
  EXPECT_TRUE(s.TakeQuestReward().empty()) << "no season quest reward";
  EXPECT_EQ(s.EventGameInProgress(), "");
  EXPECT_TRUE(engine::FindObjectsOfType<engine::Transform>().empty()) << "no sprites";
}

TEST(Ports, AnAbsentCloudSaveMirrorsNothingAndHasNoSettingToChange) {
  CloudSave::Absent cloud;
  cloud.RegisterCloudData("DataUserSave");
  cloud.ClearDragOffset();
  EXPECT_EQ(cloud.SocialLoginId(), "");
  // Compared through the named constant, so the test does not repeat its value.
  EXPECT_EQ(cloud.SocialLogin(), CloudSave::Absent::kNoLogin) << "a sign-in that cannot start says so";
  EXPECT_FALSE(cloud.AutoCollect()) << "a tap collects only the produce tapped";
  EXPECT_FALSE(cloud.ShowResetNotices()) << "no reset is owed";
}

TEST(Ports, AnAbsentFestivalLeavesTheRefillAtItsPlainPace) {
  Festival::Absent festival;
  // A factor of 1 changes nothing: a wait of 60 seconds stays 60 whether it is multiplied or
  // divided by it. A default of 0 would wipe out the wait or divide by zero.
  EXPECT_FLOAT_EQ(festival.EnergyRefillFactor(), 1.0f);
  EXPECT_FLOAT_EQ(festival.BuildingDelayModifier(), 1.0f) << "builds take their plain time";
  EXPECT_FLOAT_EQ(festival.ShortenHarvestTimeFactor(), 1.0f) << "growths take their plain time";
  EXPECT_FLOAT_EQ(festival.OrderDelayModifier(), 1.0f) << "orders cook for their table delay";
  // Unlike the factors above, this one rests at 0. Multiplying a price by it directly would give
  // 0, so it cannot be used as if 1 were its neutral value.
  EXPECT_FLOAT_EQ(festival.TimersPriceModifier(), 0.0f) << "speed-ups cost diamonds";
  festival.DailyReset();
  EXPECT_EQ(festival.CurrentFestival().name, "") << "no festival button shows";
  // Compared with `nullopt` and not with 0, so a reward that is present but worth nothing would
  // fail.
  EXPECT_EQ(festival.ShoppingEnergyReward(), std::nullopt) << "a purchase pays no bonus energy";
}

TEST(Ports, AbsentFirefliesHaveNoDayToResetAndNoTestBatch) {
  // This line compiles only if Absent overrides every pure virtual method, and the two calls then
  // have only to return.
  Firefly::Absent fireflies;
  fireflies.DailyReset();
  fireflies.SpawnTestBatch();
}

TEST(Ports, AnAbsentEventIslandHasNoEnergyAndNoPointDue) {
  EventIsland::Absent island;
  EXPECT_EQ(island.EventEnergy(), 0);
  EXPECT_EQ(island.EventEnergyCapacity(), 0);
  // Only the sign is checked: a negative time stands for no point on its way, while 0 could be
  // read as one due now.
  EXPECT_LT(island.EventEnergyTime(), 0);
  island.UpdateEventEnergy(5, false);
  EXPECT_EQ(island.EventEnergy(), 0) << "credited nowhere";
  island.DailyReset();
  island.EndIslandInteraction();
  island.EnterIsland("TutorialIsland_event");
  EXPECT_EQ(island.CurrentName(), "") << "no island is entered";
  EXPECT_EQ(island.CurrentLand().curEnergy + island.CurrentLand().clearedAreaCount, 0);
  EXPECT_TRUE(island.ShipLoots(1).empty());
  EXPECT_EQ(island.CurrentLand().areaCount, 0);
  EXPECT_FALSE(island.CollectionNotReward());
  EXPECT_FALSE(island.SpecialChests("Halloween_event").has_value());
  EXPECT_TRUE(island.ExchangeGuide().empty());
  EXPECT_FALSE(island.StandsOnIsland("NPC_H1"));
  EXPECT_FALSE(island.ShopChestType().has_value()) << "no island chest found for the market";
  EXPECT_EQ(island.BigEnergyPackCount(), 0);
  // The update returns the count, which must stay 0 and not step up to 1.
  EXPECT_EQ(island.UpdateBigEnergyPackCount(), 0);
  EXPECT_FALSE(island.ExchangeNeeds(0).has_value()) << "no exchange is tradeable";
  EXPECT_EQ(island.PieceNumByObid("H_A1"), 0);
  island.ClearAllData();  // the schedule's resets of an island that is not there do nothing
  island.NewEvent();
  island.ClearAllTile();
  island.ReLoadConfig();
  EXPECT_EQ(island.EventEnergy(), 0) << "a new event fills no energy";
  EXPECT_FALSE(island.IslandCollectionClaimed("H_A1").has_value()) << "the island codex holds nothing";
  island.ClaimIslandCollection("H_A1");
  // The find and the claim before it both name the id that is then looked up again, so a kept
  // entry would show up in the next check.
  island.FindIslandPiece("H_A1", 1000101);
  EXPECT_FALSE(island.IslandCollectionClaimed("H_A1").has_value()) << "a find is kept nowhere";
  island.CreateShip(1);
  EXPECT_EQ(island.StoreShip({{"H_A1", 2}}, -1), -1) << "no island ship is stored";
  island.AddShipLoots(1, {{"H_A1", 1}});
  EXPECT_TRUE(island.ShipLoots(1).empty());
  island.SetZoomSpeed(1, 0.5f);  // no island camera to set
  island.DropPiece("H_A1");
  EXPECT_EQ(island.PieceNumByObid("H_A1"), 0) << "no island board to drop onto";
  EXPECT_EQ(island.FireflyCanvas(), nullptr) << "no island wave starts";
  EXPECT_EQ(island.FireflyCamera(), nullptr);
  // Agrees with the reservation below: a full land and no reserved tile both say that there is no
  // place to put a piece.
  EXPECT_TRUE(island.IsLandFull()) << "an island firefly finds no tile";
  EXPECT_FALSE(island.ReserveEmptyTile({0, 0, 0}).has_value());
  island.CreateFireflyPiece("E1_A1", 3);
}

TEST(Ports, AnAbsentBoardHoldsNoPiecesNoClearedAreasAndNoBusyOrRedWorkers) {
  engine::App app;
  Board::Absent b;
  EXPECT_TRUE(b.Buildings().empty());
  EXPECT_TRUE(b.Plants().empty());
  EXPECT_TRUE(b.Castles().empty());
  EXPECT_TRUE(b.Mines().empty());
  EXPECT_TRUE(b.Obstacles().empty());
  EXPECT_EQ(b.ClearedAreaCount(), 0);
  EXPECT_EQ(b.BusyWorkers(), 0);
  EXPECT_EQ(b.BusyWorkersRemainTime(), 0);
  EXPECT_EQ(b.RedWorkersRemainTime(), 0);
  int told = 0;
  // The token is kept because the listener has to be removed again. It holds a reference to the
  // local `told`, and the event does not belong to this test, so a listener left behind would
  // write to a dead variable when the event next fires.
  const PubSub::Token heard =
      GameEvent::RED_WORKER_FINISHED_TIP.AddListener([&told](const std::vector<BoardPiece*>&) { ++told; });
  b.TellRedWorkers();
  GameEvent::RED_WORKER_FINISHED_TIP.RemoveListener(heard);
  EXPECT_EQ(told, 0) << "no work site to tell";
  b.ClearObstacleWait();
  b.EndMainBoardInteraction();
  b.PutRandomPiece();
  b.PutTestRows();
}

TEST(Ports, AnAbsentMainScreenShowsNothing) {
  Hud::Absent hud;
  hud.ShowMainBars(false);
  hud.ShowLandTips("tip");
  EXPECT_FALSE(hud.TravelButtonPosition().has_value());
  hud.PressTravelButton();
  hud.ShowAddWorkerBtn();
  EXPECT_FALSE(hud.ShopIsActive());
  // No value is different from an empty area: it lets the caller fall back to the whole screen,
  // where an empty rectangle would leave the board no room.
  EXPECT_FALSE(hud.BoardArea().has_value()) << "no bars: the board has the whole screen";
  EXPECT_FALSE(hud.WorkersLeaveTheBoard());
}

TEST(Ports, AnAbsentPlayerRecordCreditsNothingReadsZeroAndLetsTheLevelRise) {
  PlayerRecord::Absent record;
  record.Credit(Define::Currency::COIN, 50, false);
  EXPECT_EQ(record.Figure(Define::Currency::COIN), 0);
  EXPECT_TRUE(record.CanLevelUp());
  EXPECT_EQ(record.UserLevel(), 0);
  const PlayerRecord::Figures f = record.Holdings();
  // Figures and Energy set their members to 0 by default, so the absent `{}` yields zeros
  // throughout, and a figure added later without such a default would not be covered by that.
  EXPECT_EQ(f.level + f.energy + f.coin + f.crystal + f.mana + f.worker, 0);
  const PlayerRecord::Energy e = record.EnergyRefill();
  EXPECT_EQ(e.current + e.cap + e.countdown, 0);
  EXPECT_EQ(record.FreeWorkers(), 0);
  // The return value matters to the caller: `false` says nothing was kept, and ignoring it would
  // lose the constant's value for the next start.
  EXPECT_FALSE(record.SaveConstantLocally("rushEventTime", "x")) << "the caller keeps the copy itself";
  // Sets a level of 3 so that the record handed over differs from a default one. Reading back must
  // still give no record at all, not one filled with zeros.
  record.StoreSnapshot(UserDataRecord{.user_level = 3});
  EXPECT_FALSE(record.StoredSnapshot().has_value()) << "a snapshot is not kept without the record";
  EXPECT_FALSE(record.Ingredients().has_value());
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
  EXPECT_FALSE(c.SelfAdInitialised());
  EXPECT_FALSE(c.RewardBoardReady());
  EXPECT_FALSE(c.OpenQuitDialog(nullptr, true));
  // `false` tells the caller that no dialog opened, so it must not wait for an answer from one.
  EXPECT_FALSE(c.OpenConsentDialog(nullptr));
}

TEST(Ports, AbsentSettingsLeaveBothSwitchesOn) {
  Settings::Absent settings;
  // The switches default to on, so a game without the settings still plays sound and music. A
  // `false` here would silence it.
  EXPECT_TRUE(settings.GameSound());
  EXPECT_TRUE(settings.Music());
}

TEST(Ports, AnAbsentSurveyRecordHoldsNoSurveyAndKeepsNothing) {
  SurveyRecord::Absent record;
  OpenUrlActiveUserData data;
  // Each setter below is handed `true`, the opposite of what is expected back, so a record that
  // kept the value would be noticed.
  data.hasClicked = true;
  record.SetOpenUrlActiveUserData(data);
  record.SetOpenUrlActiveTodayShow(true);
  record.SetOpenUrlActiveNotiBool(true);
  EXPECT_FALSE(record.GetOpenUrlActiveUserData().has_value());
  EXPECT_FALSE(record.GetOpenUrlActiveTodayShow());
  EXPECT_FALSE(record.GetOpenUrlActiveNotiBool());
}

TEST(Ports, AbsentSurveyPanelsAreNeverOpenWhateverIsPushed) {
  engine::App app;
  SurveyPanels::Absent panels;
  engine::OrderedMap<std::string, int> rewards;
  // One real entry, so the panels are offered something to show and staying closed is not just the
  // result of an empty list.
  rewards["coin"] = 100;
  panels.PushSurveyPanel(OpenUrlActiveClass{});
  panels.PushSurveyRewardPanel(rewards, 0);
  panels.OpenSurveyRewardPanel(rewards, 0);
  EXPECT_FALSE(panels.IsSurveyPanelOpenOrQueued());
  EXPECT_TRUE(panels.IsKnownReward("anything")) << "nothing shows, so nothing is refused for it";
  // Needs the App made at the top, which starts without objects, so a transform found here could
  // only come from one of the three panel calls.
  EXPECT_TRUE(engine::FindObjectsOfType<engine::Transform>().empty()) << "no panel made";
}

}  // namespace
