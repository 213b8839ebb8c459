// Which models carry a worker task and that the task writes the model's own fields.
#include "game/pieceviews/WorkerTaskOf.h"

#include <gtest/gtest.h>

#include "game/board/MergeObject.h"

namespace {

// Start and Finish work through the Task while the checks read the model, so a Task pointing at
// copies would fail here. The run is a red worker's, hence Ended::NoWorker.
template <class M>
void ExpectTaskOnOwnFields(M& model) {
  worker_task::Task t = worker_task::Of(&model);
  ASSERT_TRUE(t);
  worker_task::Start(t, 500, 120, true);
  EXPECT_EQ(model.startBuildingTime, 500);
  EXPECT_EQ(model.castTime, 120);
  EXPECT_TRUE(model.isRedWorker);
  EXPECT_EQ(worker_task::Finish(t), worker_task::Ended::NoWorker);
  EXPECT_TRUE(model.isBuildingActive);
  EXPECT_EQ(model.startBuildingTime, 0);
}

TEST(WorkerTaskOf, ABuildingAndASeasonSpecialKeepTheirTaskOnTheirOwnFields) {
  Building building("A3");
  ExpectTaskOnOwnFields(building);
  Special special("SN_A3");
  ExpectTaskOnOwnFields(special);
}

// A castle has a startBuildingTime too, but that alone earns no Task: Of goes by the model's type.
TEST(WorkerTaskOf, OtherKindsAndNoModelHaveNoTask) {
  Chest chest;
  EXPECT_FALSE(worker_task::Of(&chest));
  Castle castle;
  EXPECT_FALSE(worker_task::Of(&castle)) << "a castle's build is its own";
  EXPECT_FALSE(worker_task::Of(nullptr));
}

}  // namespace
