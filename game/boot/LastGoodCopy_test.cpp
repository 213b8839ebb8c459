// Every record the loading sequence reads, found damaged with a last good copy beside it, is taken up from that
// copy by its owner: the player stays at their level over their board, instead of a new player or an empty island.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/boot/testing/BootRun.h"
#include "game/economy/DataUser.h"
#include "game/orders/DataCollection.h"
#include "game/quests/DataQuest.h"
#include "game/tutorial/DataGuide.h"

namespace {

struct CopyCase {
  const char* key;
  const char* copy;               // the last text of the key that read back whole
  std::function<bool()> takenUp;  // the owner holds what the copy says
};

class LastGoodCopyBoot : public BootTest {};

TEST_F(LastGoodCopyBoot, EachDamagedRecordIsTakenUpFromItsLastGoodCopy) {
  const CopyCase cases[] = {
      {"DataUserSave", R"({"version":8,"exp":400,"coin":4321})",
       [] {
         const DataUserSave& user = DataUser::Instance()->GetDataUser();
         return user.coin == 4321 && user.exp == 400;
       }},
      {"DataMapSave", R"({"areas":[{"areaId":"Fog 0_1","fogStatus":0},{"areaId":"Fog 1_1","fogStatus":0}]})",
       [] { return DataMap::Instance()->IsClearArea("Fog 1_1"); }},
      {"DataGuideSave", R"({"guideId":[1,2],"isFinished":true})",
       [] { return DataGuide::Instance()->IsGuideFinish() && DataGuide::Instance()->CheckGuide(2); }},
      {"QuestDataSave", R"({"questList":[{"questId":"2_ClearFog","targetValue":1,"curValue":1,"status":3}]})",
       [] { return DataQuest::Instance()->CheckQuestState("2_ClearFog") == DataQuest::kRewarded; }},
      {"DataCollectionSave", R"({"plant":[{"obid":"PR_A1","id":0,"isRewarded":true}]})",
       [] { return DataCollection::Instance()->GetPlantById("PR_A1") != nullptr; }},
  };
  for (const CopyCase& c : cases) {
    engine::PlayerPrefs::SetString(std::string(c.key) + ".previous", c.copy);
    engine::PlayerPrefs::SetString(c.key, "{\"damaged");
  }
  RunBoot();
  ASSERT_TRUE(record().finished) << record().error;
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(c.takenUp());
    EXPECT_TRUE(Logged(std::string("Saved record \"") + c.key + "\" is damaged"));
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(c.key) + ".corrupt"), "{\"damaged") << "kept aside";
  }
  EXPECT_FALSE(Logged("reads as finished")) << "the tutorial record's own copy answers first";
}

}  // namespace
