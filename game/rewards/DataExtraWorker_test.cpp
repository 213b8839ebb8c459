// The extra worker's period against the shipped constants, on a clock that moves only when told.
#include "game/rewards/DataExtraWorker.h"

#include <gtest/gtest.h>

#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/Utils.h"
#include "game/rewards/Rewards.h"

namespace {

class ExtraWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConstantsManager::Instance()->LoadFrom(economy_testing::ContentTable(ConstantsManager::kTableName));
    DataUser::Instance()->Init();
    workers->Init();
  }
  static int Constant(const char* key) { return std::stoi(ConstantsManager::Instance()->GetConstantsData(key)); }
  DataExtraWorkerSave Stored() const {
    return GameSaveData::Instance()->Load<DataExtraWorkerSave>(DataExtraWorker::SaveName).value_or(DataExtraWorkerSave{});
  }

  economy_testing::EconomyRun run;
  DataExtraWorker* workers = DataExtraWorker::Instance();
  DataUserSave& user = DataUser::Instance()->GetDataUser();
};

TEST_F(ExtraWorkerTest, APeriodRunsForItsConstantAndItsEndTakesTheThirdWorkerBack) {
  struct Case {
    int id;
    const char* length;
  };
  for (const Case& c : {Case{-1, "ExtraWorkerDelayTrail"}, Case{701000, "ExtraWorkerDelay"}}) {
    SCOPED_TRACE(c.id);
    if (c.id == -1) workers->SetUseFree();
    else workers->BuyWorker(c.id);
    DataUser::Instance()->UpdateMaxWorker(1);
    const DataExtraWorkerSave started = Stored();
    EXPECT_EQ(started.id, c.id);
    EXPECT_TRUE(started.isUseFree);  // the trial stays used
    EXPECT_EQ(started.endTime - started.startTime, Constant(c.length));
    EXPECT_EQ(started.startTime, Utils::GetTimeStamp());

    run.Advance(Constant(c.length) - 1);
    workers->CheckExpire();
    EXPECT_EQ(user.worker, 3) << "a second before the end";
    run.Advance(1);
    workers->CheckExpire();
    EXPECT_EQ(user.worker, 2);
    EXPECT_EQ(Stored().startTime, 0);
    EXPECT_EQ(Stored().endTime, 0);
  }
}

TEST_F(ExtraWorkerTest, NoRunningPeriodMeansTheDayCheckChangesNothing) {
  DataUser::Instance()->UpdateMaxWorker(1);
  workers->datasave.id = 5;  // not saved: a check that saves would write it
  workers->CheckExpire();
  EXPECT_EQ(user.worker, 3);
  EXPECT_EQ(Stored().id, 0);
}

// The game was closed across the end: the record still says 3 until the first day check of the next run.
TEST_F(ExtraWorkerTest, APeriodThatEndedWhileClosedEndsAtTheFirstDayCheck) {
  workers->SetUseFree();
  DataUser::Instance()->UpdateMaxWorker(1);
  run.Restart();
  ConstantsManager::Instance()->LoadFrom(economy_testing::ContentTable(ConstantsManager::kTableName));
  run.Advance(Constant("ExtraWorkerDelayTrail") + 60);
  DataUser::Instance()->Init();
  DataExtraWorker::Instance()->Init();
  rewards::InstallPorts();  // the economy's day check reaches the period through the rewards' port
  EXPECT_EQ(DataUser::Instance()->GetDataUser().worker, 3);
  DataUser::Instance()->DayCheck();
  EXPECT_EQ(DataUser::Instance()->GetDataUser().worker, 2);
}

}  // namespace
