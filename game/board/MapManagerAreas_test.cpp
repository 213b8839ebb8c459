// The map model's area rules on a built fixture board: which unlock bubbles stand, the quest islands and their
// balloons, the island purchase answers and the character repair. The board's own bubbles and fog moves run for
// real; the quests, the codex and the shop are answered by fakes installed as their ports.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/board/BoardPiece.h"
#include "engine/json/JsonRecord.h"
#include "game/economy/DataUser.h"
#include "game/services/analytics/AnalyticsLog.h"
#include "game/board/DataMap.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/board/UIFogUnlock.h"
#include "game/board/UIGrass.h"
#include "game/board/testing/BoardBuildRun.h"
#include "game/board/testing/TestPiece.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Shop.h"

namespace {

using board::testing::LandJson;
using board::testing::TestPiece;
using board::testing::TestPieceViews;
using Calls = std::vector<std::string>;

// One area row on one cell (x, y) of a 4 x 2 land (editor position x + 1, 4 - y).
std::string Area(const std::string& uid, int level, const std::string& currency, int x,
                 const std::string& extra = "") {
  // Y stays at 4, which is board row 0 on this land, so each area lies in the first row; x 3
  // becomes X 4. The one cell serves as both centre and only position. The extra text must bring
  // its own leading comma, since it follows a finished field.
  const std::string at = "{\"X\":" + std::to_string(x + 1) + ",\"Y\":4}";
  return "{\"Uid\":\"" + uid + "\",\"Level\":" + std::to_string(level) + ",\"Price\":{\"Currency\":\"" + currency +
         "\",\"Amount\":40},\"Center\":" + at + ",\"Positions\":[" + at + "]" + extra + "}";
}

std::string Rows(const std::vector<std::string>& rows) {
  std::string out = "[";
  // A size above 1 means a row already follows the bracket, so the comma goes between rows and not
  // before the first.
  for (const std::string& r : rows) out += (out.size() > 1 ? "," : "") + r;
  return out + "]";
}

// The shop's balloons, orders and popup, recorded.
struct RecordingShop final : Shop::Absent {
  // Both references lead to the fixture's vectors, so a test can read and clear the record while
  // the port owns this object.
  RecordingShop(Calls& calls, std::vector<std::string>& balloons) : calls(calls), balloons(balloons) {}
  std::vector<std::string> BalloonAreas() override { return balloons; }
  void CreateBalloon(const std::string& id, int grassIndex) override {
    // The new balloon is also listed as standing, so the next check finds it through BalloonAreas.
    balloons.push_back(id);
    calls.push_back("balloon " + id + (grassIndex >= 0 ? " at tile " + std::to_string(grassIndex) : " nowhere"));
  }
  void CloseBalloon(const std::string& id) override { calls.push_back("close balloon " + id); }
  std::optional<std::string> OrderProduct(const std::string& order) override {
    // One order is known and sells the product of Island3; other ids take the unknown order path.
    if (order == "order-7") return "island.pack";
    return std::nullopt;
  }
  void SetOrderDelivered(const std::string& order) override { calls.push_back("delivered " + order); }
  void OpenPurchasePopup(const std::string& key) override { calls.push_back("popup " + key); }
  Calls& calls;
  std::vector<std::string>& balloons;
};

struct DoneQuests final : Quests::Absent {
  // Holds a reference, so a quest that a test adds to the fixture's list later counts as completed
  // at the next check.
  explicit DoneQuests(const std::vector<std::string>& done) : done(done) {}
  std::vector<std::string> CompletedQuests() override { return done; }
  const std::vector<std::string>& done;
};

struct CodexOf final : Codex::Absent {
  explicit CodexOf(std::vector<std::string> characters) : characters(std::move(characters)) {}
  std::vector<std::string> Characters() override { return characters; }
  std::vector<std::string> characters;
};

class AreaRules : public ::testing::Test {
 protected:
  // The land is 4 columns by 2 rows, all ground. The fakes are installed here because Build, which
  // the tests call later, already runs the area checks against them.
  explicit AreaRules(std::string areas = "[]") : fx(LandJson(4, {1, 1, 1, 1, 1, 1, 1, 1}), std::move(areas)) {
    ports::Install<Shop>(std::make_unique<RecordingShop>(calls, balloons));
    ports::Install<Quests>(std::make_unique<DoneQuests>(quests));
  }

  static std::vector<std::string> Bubbles() { return FogBubbles::Get().BubbleAreas(); }
  float CameraX() const { return fx.map()->gameCamera->transform()->position().x; }
  float CellX(int x) const { return fx.map()->GetGrassByXY(x, 0)->transform()->position().x; }
  // Builds the same text the shop fake records, with the tile index read from the board so that no
  // test depends on a fixed number.
  std::string BalloonAt(const std::string& area, int x) const {
    return "balloon " + area + " at tile " + std::to_string(fx.map()->GetGrassIndex(fx.map()->GetGrassByXY(x, 0)));
  }

  Calls calls;
  std::vector<std::string> balloons, quests;
  // Declared last, so it is destroyed first, while the lists the fakes refer to still exist.
  BoardBuildRun fx;
};

class ManaBubbles : public AreaRules {
 protected:
  // The rows are out of level order, so the expected order can only come from sorting. The level 1
  // area would lead the list if its price were not in another currency than Mana.
  ManaBubbles()
      : AreaRules(Rows({Area("Fog 9_1", 9, "Mana", 3), Area("Fog 3_1", 3, "Mana", 0), Area("Fog 5_1", 5, "Mana", 1),
                        Area("Fog 7_1", 7, "Mana", 2), Area("Gems", 1, "Crystals", 3)})) {}
};

TEST_F(ManaBubbles, AtMostThreeStandOnLockedAreasAndTheFourthWaitsForAnUnlock) {
  ASSERT_TRUE(fx.Build());
  EXPECT_EQ(Bubbles(), (std::vector<std::string>{"Fog 3_1", "Fog 5_1", "Fog 7_1"})) << "in unlock-level order";
  // The cleared area's name matches no row. The event still reruns the check, which finds three
  // bubbles on locked areas and adds none.
  PubSub::Broadcast(EventDefine::FOG_CLEARED, std::string("elsewhere"));
  EXPECT_EQ(Bubbles().size(), 3u) << "three locked-area bubbles stand";
  // Unlocking leaves the bubble of Fog 3_1 in place but takes it out of the count, which falls
  // from 3 to 2. That makes room for Fog 9_1, so four bubbles stand, three of them on locked
  // areas.
  DataMap::Instance()->UnlockArea("Fog 3_1");
  GameEvent::FOG_CLEARED.Broadcast("Fog 3_1");
  EXPECT_EQ(Bubbles(), (std::vector<std::string>{"Fog 3_1", "Fog 5_1", "Fog 7_1", "Fog 9_1"}));
}

class CappedBubbles : public AreaRules {
 protected:
  // Sorted by level the walk meets Bought, Low, Capped and Open. Bought is passed over for its
  // currency, Low gets a bubble, and Capped at level 40 is out of reach.
  CappedBubbles()
      : AreaRules(Rows({Area("Low", 3, "Mana", 0), Area("Capped", 40, "Mana", 1), Area("Open", 50, "Mana", 2),
                        Area("Bought", 2, "Crystals", 3)})) {}
};

TEST_F(CappedBubbles, ALockedAreaAboveTheCapEndsTheWalkBeforeLaterUnlockedOnes) {
  // Open is unlocked before the build, yet the walk ends at Capped and does not get as far as
  // reading its state.
  DataMap::Instance()->UnlockArea("Open");
  ASSERT_TRUE(fx.Build());
  EXPECT_EQ(Bubbles(), (std::vector<std::string>{"Low"})) << "not the capped area, nor the unlocked one after it";
}

class QuestIslands : public AreaRules {
 protected:
  // None of the prices is in Mana, so the fog bubble walk leaves these areas alone. Island3
  // carries the purchase key that the shop fake returns for its order.
  QuestIslands()
      : AreaRules(Rows({Area("Island1", 1, "Crystals", 1, ",\"Quest\":\"q1\""),
                        Area("Island2", 1, "Crystals", 2, ",\"Quest\":\"q2\""),
                        Area("Island3", 1, "Cash", 3, ",\"Quest\":\"q3\",\"PurchaseKey\":\"island.pack\"")})) {}
};

TEST_F(QuestIslands, ARewardedQuestUnlocksAndClearsItsIslandAtOnceWithABalloon) {
  // Set before Build, so the island is opened by the check that runs at the start and needs no
  // reward event.
  quests = {"q1"};
  ASSERT_TRUE(fx.Build());
  EXPECT_TRUE(DataMap::Instance()->IsClearArea("Island1")) << "unlocked and cleared on the board";
  EXPECT_FALSE(DataMap::Instance()->IsExistArea("Island2"));
  EXPECT_EQ(calls, (Calls{BalloonAt("Island1", 1)}));
  fx.run.app.RunFor(1);
  // A glide ends where the island's open ground and the next area show around its cell.
  const float glided = CameraX();
  EXPECT_FLOAT_EQ(glided, fx.map()->FramedOn({CellX(1), 0}, fx.map()->gameCamera->orthographicSize()).x)
      << "the camera glides to the first island";
  calls.clear();
  // The list has to grow before the broadcast, because the handler asks the port and ignores the
  // id in the event.
  quests.push_back("q2");
  GameEvent::QUEST_REWARD.Broadcast("q2");
  fx.run.app.RunFor(1);
  EXPECT_TRUE(DataMap::Instance()->IsClearArea("Island2"));
  EXPECT_EQ(calls, (Calls{BalloonAt("Island2", 2)}));
  EXPECT_FLOAT_EQ(CameraX(), glided) << "no camera glide";
}

TEST_F(QuestIslands, ACutOffIslandGetsOneBalloonWhileItsCellIsPurple) {
  // An area already in the save goes down the other branch, where only an unavailable cell asks
  // for a balloon.
  DataMap::Instance()->ClearArea("Island3");
  ASSERT_TRUE(fx.Build());
  EXPECT_TRUE(calls.empty()) << "a reachable island needs no balloon";
  // Turning the cell purple makes it unavailable, which cuts the island off.
  fx.map()->GetGrassByXY(3, 0)->SetPurple(true);
  // The quest named here is not the island's own; the event just reruns the check. The second
  // broadcast finds the balloon in the shop's list and adds nothing.
  GameEvent::QUEST_REWARD.Broadcast("other");
  GameEvent::QUEST_REWARD.Broadcast("other");
  EXPECT_EQ(calls, (Calls{BalloonAt("Island3", 3)}));
}

TEST_F(QuestIslands, PurchaseAnswersForAnIslandProductReachItsAreaOnly) {
  ASSERT_TRUE(fx.Build());
  calls.clear();
  // A success carries an order id, while the other two events carry a product id. The unknown
  // order and coins.pack lead to no area, so no shop call may be recorded for them.
  struct Case {
    const char* event;
    const char* argument;
    Calls expected;
    bool freed;  // the island's purple tiles are freed
  } cases[] = {
      {EventDefine::PURCHASE_SUCCESS, "order-7", {"close balloon Island3", "delivered order-7"}, true},
      {EventDefine::PURCHASE_SUCCESS, "order-unknown", {}, false},
      {EventDefine::PURCHASE_FAIL, "island.pack", {"popup window.offer.buy.fail"}, false},
      {EventDefine::PURCHASE_USERCANCELLED, "island.pack", {"popup window.purchase.cancel.text"}, false},
      {EventDefine::PURCHASE_FAIL, "coins.pack", {}, false},
  };
  const int island = fx.map()->GetGrassIndex(fx.map()->GetGrassByXY(3, 0));
  for (const Case& c : cases) {
    calls.clear();
    // Put back before each case, because a successful purchase removes it. Each case so starts
    // with the island's tile held, and the check below sees whether that case freed it.
    DataMapFull::Instance()->AddTileByGrassIndex(island);
    PubSub::Broadcast(c.event, std::string(c.argument));
    EXPECT_EQ(calls, c.expected) << c.event << " " << c.argument;
    EXPECT_EQ(DataMapFull::Instance()->TileIsExist(island), !c.freed) << c.event << " " << c.argument;
  }
}

TEST_F(QuestIslands, APurchaseAnswerReportsThePlayersCurrentEnergy) {
  ASSERT_TRUE(fx.Build());
  // The two energy values differ, so reporting the capacity by mistake would show 100 instead of
  // 7.
  DataUserSave& user = DataUser::Instance()->GetDataUser();
  user.energy = 100;  // the capacity
  user.curEnergy = 7;
  PubSub::Broadcast(EventDefine::PURCHASE_FAIL, std::string("island.pack"));
  std::optional<engine::json::Json> sent;
  std::ifstream in(AnalyticsLog::FilePath());
  // Reads the whole log and keeps the last purchase_event, so events written earlier in the run do
  // not matter.
  for (std::string line; std::getline(in, line);) {
    engine::json::Json j = engine::json::ParseTree(line);
    if (j.value("name", "") == "purchase_event") sent = j;
  }
  ASSERT_TRUE(sent) << "no purchase_event in " << AnalyticsLog::FilePath();
  EXPECT_EQ((*sent)["properties"]["user_energy"], 7);
}

class CharacterRepair : public AreaRules {};

TEST_F(CharacterRepair, EveryCodexCharacterWithoutAPieceOnTheBoardDropsAgain) {
  // The board is built before the codex fake and the records below exist, so they are seen only by
  // the direct calls to CheckNpcPieces.
  ASSERT_TRUE(fx.Build());
  std::deque<TestPiece*> made;
  TestPieceViews::Install(made);
  // Lists the ids of the pieces made so far and checks on the way that each was created as a
  // loaded piece.
  auto dropped = [&made] {
    std::vector<std::string> out;
    for (const TestPiece* p : made) {
      out.push_back(p->data->obid);
      EXPECT_EQ(p->data->createPieceSource, CreatePieceSource::LoadData) << p->data->obid;
    }
    return out;
  };
  ports::Install<Codex>(std::make_unique<CodexOf>(std::vector<std::string>{"NPC_A", "NPC_B", "NPC_C"}));
  DataMapSave& save = DataMap::Instance()->GetDataMap();
  // Writes straight into the save. The map key and objectIndex must agree, because the repair
  // deletes a record by its objectIndex.
  auto record = [&](int index, const char* obid, int grassIndex) {
    PieceSaveData r;
    r.obid = obid;
    r.objectIndex = index;
    r.grassIndex = grassIndex;
    r.dataType = Define::PieceType::CHARACTER;
    save.pieces.Set(index, r);
  };
  // A stands on tile 3, B has a record but no tile, and C has no record, which covers the three
  // cases the repair tells apart.
  record(1, "NPC_A", 3);
  record(2, "NPC_B", -1);
  MapManager::Instance()->CheckNpcPieces();
  EXPECT_EQ(dropped(), (std::vector<std::string>{"NPC_B", "NPC_C"})) << "dropped onto the board as loaded pieces";
  for (const auto& [index, r] : save.pieces)
    EXPECT_NE(r.grassIndex, -1) << "the record on no tile is deleted; " << r.obid << " at " << index;
  // The piece that was already on a tile keeps its record.
  EXPECT_NE(save.pieces.Find(1), nullptr);

  made.clear();
  GameManager::Instance()->currentLandName = "Island";
  MapManager::Instance()->CheckNpcPieces();
  EXPECT_TRUE(dropped().empty()) << "only on the main island";
}

}  // namespace
