/*
 * Broadcasts the worker and gift-bag events and checks the records they leave in the singleton and
 * the reports that reach a recording analytics port. The red-worker time is read through the board
 * port, first without a board and then with a fake.
 */
#include "game/startup/GamingData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/Analytics.h"
#include "game/ports/Board.h"
#include "game/ports/Port.h"

namespace {

class GamingDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = GamingData::Instance();
    // Registers the listeners; without it the broadcasts below would not reach the records.
    data->Init();
    struct Sent final : Analytics::Absent {
      // The list lives in the fixture, because the port owns the fake.
      explicit Sent(std::vector<std::string>* sent) : sent(sent) {}
      void Send(Channel, std::string_view name, const nlohmann::ordered_json& props) override {
        sent->push_back(std::string(name) + " " + props.dump());
      }
      std::vector<std::string>* sent;
    };
    ports::Install<Analytics>(std::make_unique<Sent>(&sent));
  }
  engine::App app;
  GamingData* data = nullptr;
  std::vector<std::string> sent;
};

TEST_F(GamingDataTest, EventsReplaceTheirRecordsAndTheGiftBagReportEmptiesItsRecord) {
  GameEvent::WORKER_WORKING_EVENT.Broadcast(WorkerWorking{"mine_1", 1, 5, 40, 60});
  GameEvent::WORKER_WORKING_EVENT.Broadcast(WorkerWorking{"mine_2", 2, 6, 34, 90});
  ASSERT_TRUE(data->wwData);
  // The second broadcast replaces the whole record; nothing of mine_1 is kept.
  EXPECT_EQ(data->wwData->id, "mine_2");
  GameEvent::WORKER_RUBY_TIMING_EVENT.Broadcast(WorkerRubyTiming{.change_type = "speed_up", .red_worker = 2});
  ASSERT_TRUE(data->wrtData);
  EXPECT_EQ(data->wrtData->red_worker, 2);
  ASSERT_TRUE(data->userMapResourceData.map_worker && data->userMapResourceData.map_magic &&
              data->userMapResourceData.map_rushChest);

  GameEvent::OFFER_PROCESS_DATA_SEND.Broadcast();  // nothing set yet: zeros and absent texts
  OfferProcessData offer;
  offer.change_type = 3;
  offer.id = "pack_9";
  offer.btn_click = 1;
  offer.cur_coin = 500;  // not part of the report
  // The inner pair of key and text makes nlohmann build an object, so the list holds one map.
  offer.order_pieces = std::vector<nlohmann::ordered_json>{nlohmann::ordered_json{{"pieceId", "apple_1"}}};
  GameEvent::OFFER_PROCESS_DATA_SET.Broadcast(offer);
  GameEvent::OFFER_PROCESS_DATA_SEND.Broadcast();
  EXPECT_THAT(sent, ::testing::ElementsAre(
                        R"(giftbag_event {"change_type":0,"id":null,"btn_click":0,"succeed":0,"order_pieces":null})",
                        R"(giftbag_event {"change_type":3,"id":"pack_9","btn_click":1,"succeed":0,)"
                        R"("order_pieces":[{"pieceId":"apple_1"}]})"));
  EXPECT_FALSE(data->offProcessData.id);
  // The 500 set above is gone too: sending resets the whole record, including fields the report
  // leaves out.
  EXPECT_EQ(data->offProcessData.cur_coin, 0);
}

TEST_F(GamingDataTest, RedWorkersRemainingTimeIsZeroWithoutABoard) {
  EXPECT_EQ(data->GetAllRedWorkersRemainTime(), 0);
  struct RedWorkers final : Board::Absent {
    int64_t RedWorkersRemainTime() override { return 450; }
  };
  // The board is looked up on each call, so one installed after Init is still used.
  ports::Install<Board>(std::make_unique<RedWorkers>());
  EXPECT_EQ(data->GetAllRedWorkersRemainTime(), 450);
}

}  // namespace
