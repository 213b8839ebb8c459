// The order book and the codex in the booted game: their tables and saved records load at their steps, what the
// board, the views and the chests ask of them is answered from those, and a piece found in play is saved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceManager.h"
#include "game/boot/testing/BootRun.h"
#include "game/foundation/EventDefine.h"
#include "game/orders/CollectionManager.h"
#include "game/orders/DataCollection.h"
#include "game/orders/DataGameOrder.h"
#include "game/orders/GameOrderManager.h"
#include "game/ports/Codex.h"
#include "game/ports/Orders.h"
#include "game/ports/Port.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The boot reads the tables and the saved records itself, so a test that wants an earlier run's
// data must write it before RunBoot. A test that skips SeedEarlierRun boots as a new player with
// an empty codex.
class OrdersCodexBoot : public BootTest {
 protected:
  // What an earlier run left: an order of NPC_A, one whose dish a later table dropped, NPC_A in the codex.
  void SeedEarlierRun() {
    // Of the two orders, RC_A is in the shipped Orders table and Order_1 is not. That difference
    // alone decides which one survives loading.
    engine::PlayerPrefs::SetString(DataGameOrder::SaveName,
                                   R"({"gameOrderList":[{"characterId":"NPC_A","uid":"RC_A","startTime":0,)"
                                   R"("castTime":0,"makeFinished":false},{"characterId":"NPC_B","uid":"Order_1",)"
                                   R"("startTime":0,"castTime":0,"makeFinished":false}]})");
    engine::PlayerPrefs::SetString(DataCollection::DataSaveName,
                                   R"({"character":[{"obid":"NPC_A","id":0,"isRewarded":false}]})");
  }
  // Compares whole names, so a call counts only under its exact "Owner.Method" spelling. The cast
  // is there because the fixture's record() is not callable on a const object.
  bool Ran(const std::string& call) const {
    const auto& calls = const_cast<OrdersCodexBoot*>(this)->record().calls;
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
};

TEST_F(OrdersCodexBoot, TheBootLoadsTheTablesAndRecordsAndThePortsAnswerFromThem) {
  SeedEarlierRun();
  RunBoot();
  ASSERT_TRUE(record().finished) << record().error;
  // A call is recorded as it starts, so finding it here proves only that it was reached; the
  // finished check above covers the sequence getting to its end.
  for (const char* call : {"GameOrderManager.LoadData", "CollectionManager.LoadData", "DataCollection.Init",
                           "DataGameOrder.Init"})
    EXPECT_TRUE(Ran(call)) << call;
  EXPECT_NE(GameOrderManager::Instance()->GetGameOrder("RC_A"), nullptr) << "the shipped Orders table";
  EXPECT_FALSE(CollectionManager::Instance()->GetChracterList().empty()) << "the shipped Collections table";

  Orders& orders = ports::Use<Orders>();
  EXPECT_TRUE(orders.CharacterHasOrder("NPC_A"));
  EXPECT_FALSE(orders.CharacterHasOrder("NPC_B")) << "the order the table no longer has was dropped";
  EXPECT_THAT(orders.OrderCharacters(), ElementsAre("NPC_A"));
  ASSERT_TRUE(orders.OrderOfCharacter("NPC_A").has_value());
  EXPECT_EQ(orders.OrderOfCharacter("NPC_A")->cooking, Orders::Cooking::Waiting);
  EXPECT_TRUE(orders.CookingSecondsLeft().empty()) << "a waiting order is no reminder";
  // The dropped order leaves a log line that quotes its uid.
  EXPECT_TRUE(Logged("\"Order_1\""));
  // Reads the store back rather than the order book, so the drop must have been saved and not just
  // made in memory.
  EXPECT_THAT(engine::PlayerPrefs::GetString(DataGameOrder::SaveName), Not(HasSubstr("Order_1")));

  Codex& codex = ports::Use<Codex>();
  EXPECT_TRUE(codex.Exists());
  EXPECT_THAT(codex.Characters(), ElementsAre("NPC_A"));
  // The next character is the first one not yet in the codex: with NPC_A seeded it is NPC_B, while
  // the empty codex of the second test gives NPC_A.
  EXPECT_EQ(codex.NextCharacter(), "NPC_B");
  EXPECT_EQ(PieceManager::Instance()->NextCharacter(), "NPC_B") << "the chests' and cuts' reader";
  // The long-press bubble's questions.
  EXPECT_TRUE(codex.HasCharacter("NPC_A"));
  EXPECT_FALSE(codex.HasCharacter("NPC_B"));
  // Asking with a piece from the middle of a line gives the whole line from its first piece. The
  // two asserts below must come before front() and back(), which are undefined on an empty list.
  const auto line = codex.CollectionObjectList("A3");
  ASSERT_TRUE(line);
  ASSERT_FALSE(line->empty());
  EXPECT_EQ(line->front(), "A1");
  EXPECT_EQ(line->back(), "AM") << "a building line ends with its castle";
  // An unknown piece gives a list that is present but empty; an absent result would not compare
  // equal.
  EXPECT_EQ(codex.CollectionObjectList("no such piece"), std::vector<std::string>{});
}

TEST_F(OrdersCodexBoot, APieceFoundInPlayIsSavedInTheCodex) {
  RunBoot();
  ASSERT_TRUE(record().finished) << record().error;
  Codex& codex = ports::Use<Codex>();
  EXPECT_EQ(codex.NextCharacter(), "NPC_A") << "a new player has found no character";
  // Checked before the event, so that the same question answered true afterwards can only come
  // from the broadcast.
  EXPECT_FALSE(codex.HasCollection("A3"));
  MergeObject piece;
  piece.obid = "A3";
  piece.type = Define::PieceType::BUILDING;
  // The test never adds the piece to the codex directly: the event alone must reach it, through
  // the listeners the boot set up. The piece lives on this test's stack, so its pointer is good
  // only until the test returns.
  GameEvent::ACTUAL_UNLOCK_PIECE.Broadcast(&piece);
  EXPECT_TRUE(codex.HasCollection("A3"));
  EXPECT_THAT(codex.CollectedBuildings(), ElementsAre("A3"));
  // The expected text stops right after the obid, which leaves the entry's other fields free to
  // vary.
  EXPECT_THAT(engine::PlayerPrefs::GetString(DataCollection::DataSaveName), HasSubstr(R"({"obid":"A3")"));
}

}  // namespace
