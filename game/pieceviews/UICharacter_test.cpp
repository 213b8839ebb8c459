// Characters on a real board with an order book of the test's own, whose answer says how far each order has
// cooked: the bubble's look by that answer, the cooking timer to the collection of the dish, the 15 s rest before
// the next order, a full board, the bubble's height by character, and the celebration of a newly made character.
#include "game/pieceviews/UICharacter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/board/DataMap.h"
#include "game/board/MergeObject.h"
#include "game/board/UIMap.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameClock.h"
#include "game/foundation/Utils.h"
#include "game/foundation/testing/TimerCases.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/UIFood.h"
#include "game/pieceviews/testing/FingerBoard.h"
#include "game/ports/Orders.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Tutorial.h"
#include "game/services/analytics/AnalyticsLog.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kCharacterNow = 1'700'000'000;

// The order book's answers for the dish "RC_A".
Orders::CharacterOrder WaitingOrder(bool canMake) { return {"RC_A", Orders::Cooking::Waiting, 0, canMake}; }
Orders::CharacterOrder CookingOrder(int secondsLeft) { return {"RC_A", Orders::Cooking::Cooking, secondsLeft, true}; }
Orders::CharacterOrder CookedOrder() { return {"RC_A", Orders::Cooking::Cooked, 0, true}; }

// The order book as the character views ask it: one order per character, handed to the board's idle
// characters on every CreateOrder. How far an order has cooked is what the test sets: the view only reads it.
struct Book final : Orders::Absent {
  std::map<std::string, CharacterOrder> orders;  // by character
  std::vector<std::string> removed;
  int createCalls = 0;
  std::string nextDish = "RC_B";

  bool CharacterHasOrder(std::string_view obid) override { return orders.count(std::string(obid)) > 0; }
  std::optional<CharacterOrder> OrderOfCharacter(std::string_view obid) override {
    const auto it = orders.find(std::string(obid));
    return it == orders.end() ? std::nullopt : std::optional<CharacterOrder>(it->second);
  }
  void CreateOrder() override {
    ++createCalls;
    UIMap* map = BoardScene::Get().map.get();
    if (!map) return;
    for (BoardPiece* idle : map->GetAllOrderCharacter())
      if (MergeObject* m = BoardPiece::DataOf(idle); m && m->obid != "Worker1")
        orders[m->obid] = {nextDish, Orders::Cooking::Waiting, 0, false};
    GameEvent::ORDER_REDPOINT.Broadcast();
  }
  void RemoveOrder(const std::string& uid) override {
    removed.push_back(uid);
    for (auto it = orders.begin(); it != orders.end(); ++it)
      if (it->second.uid == uid) {
        orders.erase(it);
        break;
      }
    GameEvent::ORDER_REDPOINT.Broadcast();
  }
  std::vector<std::pair<std::string, int>> DishRewards(std::string_view) override { return {{"Soft1", 2}}; }
};

struct QuestLog final : Quests::Absent {
  std::vector<std::string> newCharacters;
  std::map<std::string, QuestState> states;
  void SetNewUnlockCharacter(const std::string& obid) override { newCharacters.push_back(obid); }
  QuestState StateOf(std::string_view quest) override {
    const auto it = states.find(std::string(quest));
    return it == states.end() ? QuestState::NotInPlay : it->second;
  }
};

enum class Look { None, Plain, Red, Wait, Green };

Look LookOf(const UICharacter* view) {
  const UICharacterLootTips* t = view ? view->tips() : nullptr;
  if (!t) return Look::None;
  if (t->mIsGreen) return Look::Green;
  if (t->mIsWait) return Look::Wait;
  if (t->mIsRed) return Look::Red;
  return Look::Plain;
}

// The order tests use "NPC_A", whom no celebration greets: a queued panel holds the player's taps.
class CharacterBoard : public ::testing::Test {
 protected:
  explicit CharacterBoard(int cols = 4, int rows = 4) : b(cols, rows) {}

  void SetUp() override {
    GameClock::SetSource(clock);
    b.views.run.manager->Init();
    auto book = std::make_unique<Book>();
    orders = book.get();
    ports::Install<Orders>(std::move(book));
    auto quests = std::make_unique<QuestLog>();
    questLog = quests.get();
    ports::Install<Quests>(std::move(quests));
    created = GameEvent::CHARACTER_CREATED.AddListener([this](Character* c) { made.push_back(c ? c->obid : "?"); });
  }
  void TearDown() override { GameEvent::CHARACTER_CREATED.RemoveListener(created); }

  UICharacter* PutCharacter(const std::string& obid, int x, int y) {
    auto* view = dynamic_cast<UICharacter*>(b.Put(obid, x, y));
    EXPECT_NE(view, nullptr) << obid << " is made as a character view";
    b.Step();  // its listeners start with the view
    return view;
  }
  // Game time and the clock move together, a frame at a time (the clock by whole milliseconds of the sum, so
  // it does not fall behind the frames).
  void Wait(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      ++frames;
      clock->SetUnixMs(int64_t{kCharacterNow} * 1000 + frames * 1000 / 60);
      b.Step();
    }
  }
  int64_t frames = 0;
  void Tap(int x, int y) {
    b.Press(b.At(x, y));
    b.Release();
  }
  int Now() const { return Utils::GetTimeStamp(); }
  // The dishes standing on the board, as ids.
  std::vector<std::string> Dishes() const {
    std::vector<std::string> out;
    for (const auto& g : b.map()->grassList)
      if (auto* food = dynamic_cast<UIFood*>(b.map()->GetPieceByGrass(g.get()))) out.push_back(food->obid);
    return out;
  }

  std::shared_ptr<ManualGameClock> clock = std::make_shared<ManualGameClock>(int64_t{kCharacterNow} * 1000);
  FingerBoard b;
  Book* orders = nullptr;
  QuestLog* questLog = nullptr;
  std::vector<std::string> made;
  PubSub::Token created{};
};

// Each answer of the order book re-derived on "Order_RedPoint": the look, and the dish the bubble shows.
TEST_F(CharacterBoard, TheBubbleShowsTheOrderState) {
  UICharacter* view = PutCharacter("NPC_A", 1, 1);
  ASSERT_NE(view, nullptr);
  orders->orders.clear();
  GameEvent::ORDER_REDPOINT.Broadcast();
  struct Case {
    const char* what;
    std::optional<Orders::CharacterOrder> order;
    Look look;
  };
  const Case cases[] = {
      {"no order", std::nullopt, Look::None},
      {"ingredients missing", WaitingOrder(false), Look::Plain},
      {"ready to cook", WaitingOrder(true), Look::Red},
      {"cooking", CookingOrder(50), Look::Wait},
      {"cooked", CookedOrder(), Look::Green},
      {"cooking again: the book's answer, not the last look", CookingOrder(3000), Look::Wait},
      {"no order again", std::nullopt, Look::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.order) orders->orders["NPC_A"] = *c.order;
    else orders->orders.erase("NPC_A");
    GameEvent::ORDER_REDPOINT.Broadcast();
    EXPECT_EQ(LookOf(view), c.look);
    if (c.order) {
      ASSERT_EQ(view->data->loots.size(), 1u);
      EXPECT_EQ(view->data->loots.begin()->first, "RC_A") << "the bubble shows the order's dish";
    }
  }
}

TEST_F(CharacterBoard, ReDerivingTheSameLookKeepsTheBubble) {
  orders->orders["NPC_A"] = WaitingOrder(true);
  UICharacter* view = PutCharacter("NPC_A", 1, 1);
  ASSERT_NE(view, nullptr);
  const UICharacterLootTips* first = view->tips();
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 3; ++i) GameEvent::ORDER_REDPOINT.Broadcast();
  EXPECT_EQ(view->tips(), first) << "no out and in again for an unchanged look";
}

// The wait look lasts the seconds the order book gave; then the book says cooked and a tap drops the dish.
TEST_F(CharacterBoard, CookingTurnsGreenWhenItsTimeIsUpAndATapThenDropsTheDish) {
  orders->orders["NPC_A"] = CookingOrder(60);
  UICharacter* view = PutCharacter("NPC_A", 1, 1);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(LookOf(view), Look::Wait);
  Wait(58);
  EXPECT_EQ(LookOf(view), Look::Wait);
  orders->orders["NPC_A"] = CookingOrder(2);
  Tap(1, 1);  // still cooking: the order panel's turn, which is not in the game
  EXPECT_THAT(orders->removed, IsEmpty());
  EXPECT_THAT(Dishes(), IsEmpty());
  Wait(3);
  EXPECT_EQ(LookOf(view), Look::Green) << "the cooking timer has fired";
  orders->orders["NPC_A"] = CookedOrder();

  const int collectedAt = Now();
  Tap(1, 1);
  Wait(0.5f);
  EXPECT_THAT(orders->removed, ElementsAre("RC_A"));
  EXPECT_THAT(Dishes(), ElementsAre("RC_A")) << "the dish stands beside the character";
  EXPECT_EQ(LookOf(view), Look::None);
  EXPECT_TRUE(view->data->loots.empty());
  EXPECT_EQ(view->data->startTime, collectedAt);
  EXPECT_EQ(view->data->castTime, UICharacter::kRestSeconds);
  const PieceSaveData* saved = b.Saved(view);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->startTime, collectedAt) << "the rest is saved with the piece";
}

// The rest: orders are asked for at once for the others, but this character takes none for 15 s; then its rest
// is cleared, saved, and it gets the next order.
TEST_F(CharacterBoard, AfterTheDishTheCharacterRestsFifteenSecondsBeforeItsNextOrder) {
  orders->orders["NPC_A"] = CookedOrder();
  UICharacter* view = PutCharacter("NPC_A", 1, 1);
  ASSERT_NE(view, nullptr);
  const int before = orders->createCalls;
  Tap(1, 1);
  EXPECT_GT(orders->createCalls, before) << "other idle characters are served at once";
  EXPECT_FALSE(orders->CharacterHasOrder("NPC_A")) << "a resting character is not idle";
  Wait(14);
  EXPECT_FALSE(orders->CharacterHasOrder("NPC_A"));
  EXPECT_EQ(LookOf(view), Look::None);
  Wait(1.5f);
  EXPECT_TRUE(orders->CharacterHasOrder("NPC_A")) << "the rest is over";
  EXPECT_EQ(view->data->startTime, 0);
  EXPECT_EQ(view->data->castTime, 0);
  ASSERT_NE(b.Saved(view), nullptr);
  EXPECT_EQ(b.Saved(view)->startTime, 0) << "the cleared rest is saved";
  EXPECT_EQ(LookOf(view), Look::Plain) << "the new order shows";
}

// A restored character whose rest has run out while the game was closed asks for an order when it starts.
TEST_F(CharacterBoard, ARestThatEndedWhileClosedEndsAtInit) {
  Character fields(Define::Character::A);
  fields.startTime = kCharacterNow - 100;
  fields.castTime = UICharacter::kRestSeconds;
  auto* view = dynamic_cast<UICharacter*>(b.Put("NPC_A", 1, 1, &fields));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->data->startTime, 0);
  EXPECT_TRUE(orders->CharacterHasOrder("NPC_A"));
}

// The rest before the next order, restored at each case's clock: a clock set back or a start far ahead never
// holds the character longer than its rest, and a rest never ends early.
class CharacterRestLimits : public CharacterBoard, public ::testing::WithParamInterface<timer_cases::Case> {};

TEST_P(CharacterRestLimits, TheRestStaysWithinItsLengthAtTheIntegerLimitsAndWithTheClockSetBack) {
  const timer_cases::Case& c = GetParam();
  clock->SetUnixSeconds(c.now);
  Character fields(Define::Character::A);
  fields.startTime = c.start;
  fields.castTime = UICharacter::kRestSeconds;
  auto* view = dynamic_cast<UICharacter*>(b.Put("NPC_A", 1, 1, &fields));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(orders->CharacterHasOrder("NPC_A"), c.left == 0) << "resting while time is left";
  for (int frame = 0; frame < (UICharacter::kRestSeconds + 1) * 4; ++frame) b.Step(0.25f);  // the clock stands
  EXPECT_TRUE(orders->CharacterHasOrder("NPC_A")) << "a rest lasts at most its length";
}

INSTANTIATE_TEST_SUITE_P(Clock, CharacterRestLimits, ::testing::ValuesIn(timer_cases::Cases(UICharacter::kRestSeconds)),
                         [](const ::testing::TestParamInfo<timer_cases::Case>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// The dish is collected only when the order book says cooked, whoever asks ("Create_Food_Order" from the order
// panel, or a tap): the view has no rule of its own that could refuse what the panel has claimed.
TEST_F(CharacterBoard, TheDishIsCollectedOnlyWhenTheOrderBookSaysCooked) {
  orders->orders["NPC_A"] = CookingOrder(3600);
  UICharacter* view = PutCharacter("NPC_A", 1, 1);
  ASSERT_NE(view, nullptr);
  for (const Orders::CharacterOrder& notYet : {CookingOrder(3600), CookingOrder(1), WaitingOrder(true)}) {
    orders->orders["NPC_A"] = notYet;
    GameEvent::CREATE_FOOD_ORDER.Broadcast(std::string("NPC_A"));
    Tap(1, 1);
    Wait(0.5f);
  }
  EXPECT_THAT(orders->removed, IsEmpty());
  EXPECT_THAT(Dishes(), IsEmpty());
  orders->orders["NPC_A"] = CookedOrder();
  GameEvent::CREATE_FOOD_ORDER.Broadcast(std::string("NPC_B"));  // another character's dish
  EXPECT_THAT(orders->removed, IsEmpty());
  GameEvent::CREATE_FOOD_ORDER.Broadcast(std::string("NPC_A"));
  Wait(0.5f);
  EXPECT_THAT(orders->removed, ElementsAre("RC_A"));
  EXPECT_THAT(Dishes(), ElementsAre("RC_A"));
}

TEST_F(CharacterBoard, DraggingClosesTheBubbleAndTheDropBringsItBack) {
  orders->orders["NPC_A"] = WaitingOrder(true);
  UICharacter* view = PutCharacter("NPC_A", 1, 1);
  ASSERT_NE(view, nullptr);
  view->BeginDrag();
  EXPECT_EQ(LookOf(view), Look::None);
  view->EndDrag();
  EXPECT_EQ(LookOf(view), Look::Red);
}

TEST_F(CharacterBoard, TheBubbleSitsAboveTheCharacterByItsKind) {
  const std::pair<Define::Character, float> heights[] = {
      {Define::Character::C, 130}, {Define::Character::D, 160}, {Define::Character::E, 120},
      {Define::Character::G, 120}, {Define::Character::B, 150}, {Define::Character::M, 150}};
  for (const auto& [kind, height] : heights) {
    SCOPED_TRACE(Character::GetObid(kind));
    EXPECT_EQ(UICharacterLootTips::Height(static_cast<int>(kind)), height);
  }
  orders->orders["NPC_D"] = WaitingOrder(true);
  UICharacter* view = PutCharacter("NPC_D", 2, 2);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->tips(), nullptr);
  EXPECT_FLOAT_EQ(view->tips()->transform()->position().y, view->transform()->localPosition().y + 160);
}

// A newly made story character queues its celebration and becomes the newest for the greetings; the first
// character and the worker do not; every one is announced to the codex and the order book.
TEST_F(CharacterBoard, ANewCharacterIsCelebratedOnce) {
  UIManager* manager = UIManager::Instance();
  auto queued = [manager] {
    int n = 0;
    for (const auto& r : manager->executeQueue) n += r->moduleName == ModuleEnum::UICharacterUnlockedLogic;
    return n;
  };
  UICharacter* npcB = PutCharacter("NPC_B", 1, 1);
  ASSERT_NE(npcB, nullptr);
  EXPECT_EQ(queued(), 1);
  ASSERT_FALSE(manager->executeQueue.empty());
  EXPECT_EQ(std::any_cast<std::string>(manager->executeQueue.back()->args.at(0)), "NPC_B");
  EXPECT_THAT(questLog->newCharacters, ElementsAre("NPC_B"));
  npcB->ActualUnlockPiece();  // the board unlocks it again
  EXPECT_EQ(queued(), 1) << "a view celebrates its character once";

  PutCharacter("NPC_A", 2, 2);
  PutCharacter("Worker1", 3, 3);
  EXPECT_EQ(queued(), 1);
  EXPECT_THAT(questLog->newCharacters, ElementsAre("NPC_B"));
  EXPECT_THAT(made, ElementsAre("NPC_B", "NPC_B", "NPC_A", "Worker1")) << "\"character_created\" every time";
}

// The tutorial at a step of the test's choosing, and what the views tell it about orders.
struct GuideAt final : Tutorial::Absent {
  int step = 0;
  bool finished = false;
  bool canMackOrder = true;
  bool openOrder = true;
  bool IsGuideFinished() override { return finished; }
  bool IsOpenOrder() override { return openOrder; }
  std::optional<Step> CurrentStep() override {
    if (finished || step == 0) return std::nullopt;
    Step s;
    s.id = step;
    return s;
  }
  bool CanMackOrder() override { return canMackOrder; }
  void SetCanMackOrder(bool can) override { canMackOrder = can; }
};

// A character whose order is ready points at itself at the tutorial's order steps, and from then no other
// character takes an order until the tutorial allows it again.
TEST_F(CharacterBoard, PointingAtItsOrderDuringTheTutorialHoldsBackNewOrders) {
  struct Case {
    const char* what;
    int step;
    bool finished;
    bool arrow;
  };
  const Case cases[] = {
      {"the step that opens the order", 13, false, true},
      {"the later order step", 18, false, true},
      {"a step before the orders", 12, false, false},
      {"the tutorial is over", 13, true, false},
  };
  int column = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto guide = std::make_unique<GuideAt>();
    GuideAt* g = guide.get();
    g->step = c.step;
    g->finished = c.finished;
    ports::Install<Tutorial>(std::move(guide));
    orders->orders["NPC_A"] = {"RC_B", Orders::Cooking::Waiting, 0, true};
    // Each case's character on a tile of its own; the earlier ones keep their bubbles and ask nothing more.
    UICharacter* view = PutCharacter("NPC_A", column++, 1);
    ASSERT_NE(view, nullptr);
    GameEvent::ORDER_REDPOINT.Broadcast();
    EXPECT_EQ(view->isShowArrow, c.arrow);
    EXPECT_EQ(g->canMackOrder, !c.arrow);
    ports::Install<Tutorial>(std::make_unique<Tutorial::Absent>());
  }
}

// How many "order_process" events the analytics file holds.
int OrderProcessEvents() {
  std::ifstream in(AnalyticsLog::FilePath());
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.find("\"order_process\"") != std::string::npos;
  return n;
}

// Before the tutorial opens the orders a tap serves nothing and opens nothing, whatever the order's state: it
// only sends the camera to the plant of the first order's ingredient, which points at itself.
TEST_F(CharacterBoard, BeforeTheOrdersOpenATapOnlyShowsTheIngredientsPlant) {
  UIPiece* plant = b.Put(UICharacter::kOrderLessonPlant, 3, 3);
  ASSERT_NE(plant, nullptr);
  UICharacter* view = PutCharacter("NPC_A", 1, 1);
  ASSERT_NE(view, nullptr);
  for (const Orders::CharacterOrder& order : {CookedOrder(), WaitingOrder(true)}) {
    SCOPED_TRACE(order.cooking == Orders::Cooking::Cooked ? "cooked" : "waiting");
    auto guide = std::make_unique<GuideAt>();
    guide->step = 8;
    guide->openOrder = false;
    ports::Install<Tutorial>(std::move(guide));
    orders->orders["NPC_A"] = order;
    plant->HideArrowDelay();
    const int sent = OrderProcessEvents();
    Tap(1, 1);
    Wait(0.5f);
    EXPECT_THAT(orders->removed, IsEmpty()) << "nothing is served";
    EXPECT_THAT(Dishes(), IsEmpty());
    EXPECT_EQ(OrderProcessEvents(), sent) << "no order is processed";
    EXPECT_TRUE(plant->isShowArrow) << "the camera went to the plant, which points at itself";
  }
  ports::Install<Tutorial>(std::make_unique<Tutorial::Absent>());
  orders->orders["NPC_A"] = CookedOrder();
  Tap(1, 1);
  Wait(0.5f);
  EXPECT_THAT(orders->removed, ElementsAre("RC_A")) << "once the orders are open the tap serves the dish";
}

TEST(CharacterQuest, ACharacterFindsTheQuestThatAsksForIt) {
  EXPECT_EQ(UICharacter::CharacterQuest("NPC_C"), "76_CreatePiece_NPC_C");
  EXPECT_EQ(UICharacter::CharacterQuest("NPC_M"), "329_CreatePiece_NPC_M");
  EXPECT_EQ(UICharacter::CharacterQuest("Worker1"), "71_CreatePiece_NPC_B") << "none: the first";
  EXPECT_EQ(UICharacter::CharacterQuest(""), "71_CreatePiece_NPC_B");
}

// A full board keeps the dish inside: the order, its loot and the green bubble wait for the next tap.
class FullCharacterBoard : public CharacterBoard {
 protected:
  FullCharacterBoard() : CharacterBoard(2, 1) {}
};

TEST_F(FullCharacterBoard, AFullBoardKeepsTheCookedOrderForTheNextTap) {
  orders->orders["NPC_A"] = CookedOrder();
  UICharacter* view = PutCharacter("NPC_A", 0, 0);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(b.Put("A1", 1, 0), nullptr);
  std::vector<std::string> tips;
  const PubSub::Token tip = GameEvent::SHOW_TIP.AddListener([&](const std::string& t) { tips.push_back(t); });
  GameEvent::CREATE_FOOD_ORDER.Broadcast(std::string("NPC_A"));
  GameEvent::SHOW_TIP.RemoveListener(tip);
  EXPECT_THAT(orders->removed, IsEmpty());
  EXPECT_EQ(LookOf(view), Look::Green);
  ASSERT_EQ(view->data->loots.size(), 1u);
  EXPECT_EQ(view->data->startTime, 0) << "no rest begins";
}

}  // namespace
