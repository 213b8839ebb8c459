/*
 * Drives the save layer against a real preferences file in a temporary folder. Text enters through
 * Save and DefaultSave, or raw through PlayerPrefs when a test needs old or damaged content, and
 * is read back through Load, Peek and GetData. Beside a record's own key the tests watch two
 * companion keys, ".previous" for the last text that loaded whole and ".corrupt" for the last
 * damaged one, and the "corrupt" folder of kept files. Flushes run on a writer thread, so a test
 * waits for it or reopens the store before it judges what is on disk.
 */
#include "game/foundation/GameSaveData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/json/OrderedMap.h"
#include "engine/prefs/testing/PowerCutFiles.h"
#include "game/foundation/Define.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/LogCapture.h"
#include "game/foundation/SdkGameSaveData.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The order in JSON_RECORD is the order of the members in the stored text, which the round trip
// test matches literally. A member absent from a text keeps its initializer, so level reads as 1.
struct PieceSave {
  std::string obid;
  int objectIndex = 0;
  Define::PieceType dataType = Define::PieceType::UNKNOW;
  int level = 1;
  float x = 0;
  JSON_RECORD(PieceSave, obid, objectIndex, dataType, level, x)
};

struct BoardSave {
  // Keeps insertion order through saving and loading, and its int keys become JSON strings: key 5
  // is stored as "5".
  engine::OrderedMap<int, PieceSave> pieces;
  int objectIndex = 0;
  int version = 3;  // a newer member than most stored texts have
  JSON_RECORD(BoardSave, pieces, objectIndex, version)
};

// Gives each test its own app, folder and error list.
class GameSaveDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes running at the same time out of each
    // other's folders.
    dir_ = fs::temp_directory_path() /
           ("savedata-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A crashed run may have left a folder of the same name, and its store would make absent keys
    // exist.
    fs::remove_all(dir_);
    engine::Application::SetPersistentDataPath(dir_);
    engine::Log::SetConsoleEnabled(false);
    logId_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
      // Only Error and above are collected, so tests can count exact failures without being upset
      // by info lines.
      if (level >= engine::LogLevel::Error) errors_.emplace_back(text);
    });
  }
  void TearDown() override {
    // The listener captures this, so it must go before the fixture does. The store is closed
    // before its folder is deleted.
    engine::Log::RemoveListener(logId_);
    engine::PlayerPrefs::Close();
    fs::remove_all(dir_);
  }

  // Stands in for a restart: what is read afterwards comes from the file and not from memory.
  void Reopen() {
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(dir_ / engine::PlayerPrefs::kFileName);
  }
  std::vector<fs::path> CorruptFiles() const {
    std::vector<fs::path> files;
    // The folder is absent until a damaged record is kept, and directory_iterator throws on a
    // missing path. The order of the result is unspecified.
    if (fs::exists(dir_ / "corrupt"))
      for (auto& e : fs::directory_iterator(dir_ / "corrupt")) files.push_back(e.path());
    return files;
  }
  static std::string ReadFile(const fs::path& p) {
    // Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Members are built in declaration order, so the app exists before save_ asks for the instance,
  // and it is destroyed last.
  engine::App app_;
  fs::path dir_;
  int logId_ = 0;
  std::vector<std::string> errors_;
  GameSaveData* save_ = GameSaveData::Instance();
};

// A key that was never set and one holding empty text both mean "no record", which is normal on a
// first start and must not log an error.
TEST_F(GameSaveDataTest, AbsentOrEmptyKeysLoadAsNone) {
  EXPECT_FALSE(save_->Load<BoardSave>("DataMapSave"));
  engine::PlayerPrefs::SetString("DataMapSave", "");
  EXPECT_FALSE(save_->Load<BoardSave>("DataMapSave"));
  EXPECT_EQ(save_->GetData("nothing"), "");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(GameSaveDataTest, RecordsRoundTripThroughStorage) {
  BoardSave board;
  // Keys go in as 5, 1, 3 so that a map that sorts would come back as 1, 3, 5 and fail the order
  // check below.
  for (int i : {5, 1, 3}) board.pieces[i] = {"Piece" + std::to_string(i), i, Define::PieceType::CASTLE, i, i * 0.1f};
  board.objectIndex = 5;
  save_->Save("DataMapSave", board);
  EXPECT_THAT(save_->GetData("DataMapSave"), HasSubstr(R"("5":{"obid":"Piece5","objectIndex":5,"dataType":10,)"));

  Reopen();  // Save flushed: the record is in the file
  auto back = save_->Load<BoardSave>("DataMapSave");
  ASSERT_TRUE(back);
  std::vector<int> order;
  for (auto& [key, piece] : back->pieces) order.push_back(key);
  EXPECT_THAT(order, ElementsAre(5, 1, 3));
  EXPECT_EQ(back->pieces[3].dataType, Define::PieceType::CASTLE);
  // Compared exactly on purpose: the text must carry enough digits to restore the same float.
  EXPECT_EQ(back->pieces[3].x, 3 * 0.1f);
  // Writing the loaded record again must give the identical text, so nothing is lost or reordered
  // by a round trip.
  EXPECT_EQ(save_->GetData("DataMapSave"), engine::json::ToText(*back));
}

// The text lacks version and level, which fall back to 3 and 1, and has two members the records
// don't know, "removed" and "futureField", which are skipped without an error.
TEST_F(GameSaveDataTest, OlderAndNewerTextsLoad) {
  engine::PlayerPrefs::SetString("DataMapSave", R"({"pieces":{"2":{"obid":"Tree","removed":true}},"futureField":[1]})");
  auto board = save_->Load<BoardSave>("DataMapSave");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->version, 3);
  EXPECT_EQ(board->pieces[2].obid, "Tree");
  EXPECT_EQ(board->pieces[2].level, 1);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(GameSaveDataTest, NoneRecordsExistAndLoadAsNone) {
  // An empty optional is stored as the text "null", so the key exists although Load returns
  // nothing. That differs from a key that was never written.
  save_->Save("ForceUpdateData", std::optional<std::vector<int>>{});
  // Save's flush is the store's writer thread's: the file is read once it ended.
  engine::PlayerPrefs::store().WaitForBackground();
  save_->DefaultSave("AdRewardSave", std::shared_ptr<BoardSave>{});
  EXPECT_TRUE(save_->Exist("ForceUpdateData"));
  EXPECT_TRUE(save_->Exist("AdRewardSave"));
  EXPECT_EQ(save_->GetData("ForceUpdateData"), "null");
  EXPECT_FALSE(save_->Load<std::vector<int>>("ForceUpdateData"));
  EXPECT_FALSE(save_->Load<BoardSave>("AdRewardSave"));
  EXPECT_FALSE(save_->Exist("DataUserSave"));

  save_->DefaultSave("lastDT", std::string("2024-03-05 14:07:09"));
  EXPECT_EQ(save_->Load<std::string>("lastDT"), "2024-03-05 14:07:09");
  // DefaultSave does not flush: only what Save wrote is on disk until the next Save takes the rest along.
  EXPECT_TRUE(engine::PrefsStore::Open(dir_ / engine::PlayerPrefs::kFileName)->HasKey("ForceUpdateData"));
  EXPECT_FALSE(engine::PrefsStore::Open(dir_ / engine::PlayerPrefs::kFileName)->HasKey("AdRewardSave"));
  // The value is irrelevant. This Save is here for its flush, which must also carry the two
  // records DefaultSave left in memory.
  save_->Save("DataUserSave", 1);
  engine::PlayerPrefs::store().WaitForBackground();
  auto onDisk = engine::PrefsStore::Open(dir_ / engine::PlayerPrefs::kFileName);
  EXPECT_TRUE(onDisk->HasKey("AdRewardSave"));
  EXPECT_TRUE(onDisk->HasKey("lastDT"));
}

// Owners save on every change, from the frame: Save returns while the disk is still inside the flush's sync, and
// the record is in the file, synced, once the writer thread ends it.
TEST_F(GameSaveDataTest, SaveReturnsWhileItsFlushIsStillSyncing) {
  engine::testing::PowerCutFiles files;
  save_->Save("DataUserSave", 1);
  // The first flush has to end before the hold is set, otherwise the sync caught below could
  // belong to it and not to the Save under test.
  engine::PlayerPrefs::store().WaitForBackground();
  files.HoldSyncOffThread(std::this_thread::get_id());
  BoardSave board;
  board.pieces[1] = {"BuildingA_1", 1, Define::PieceType::UNKNOW, 2, 0.5f};
  save_->Save("DataMapSave", board);
  // A default thread id means no sync was held. The store is closed here too, because FAIL returns
  // and files goes out of scope.
  if (files.WaitForHeldSync() == std::thread::id()) {  // the writer is inside the sync, and the frame goes on
    engine::PlayerPrefs::Close();
    FAIL() << "the frame waited for the disk's sync";
  }
  // The record is readable from memory although its flush has not ended.
  EXPECT_EQ(save_->Load<BoardSave>("DataMapSave")->pieces.at(1).level, 2);
  // Saved while the earlier flush is still held. The file must end up with "2", so a change made
  // during a flush may not be dropped.
  save_->Save("DataUserSave", 2);
  files.ReleaseSync();
  engine::PlayerPrefs::store().WaitForBackground();
  auto onDisk = engine::PrefsStore::Open(dir_ / engine::PlayerPrefs::kFileName);
  EXPECT_EQ(onDisk->GetString("DataUserSave"), "2");
  EXPECT_NE(onDisk->GetString("DataMapSave").find("BuildingA_1"), std::string::npos);
  onDisk.reset();
  // TearDown would close the store only after the local files object is gone, so the store has to
  // be closed here.
  engine::PlayerPrefs::Close();  // before the file layer goes
}

TEST_F(GameSaveDataTest, DamagedRecordIsKeptAnnouncedAndLoadsAsNone) {
  std::vector<std::string> announced;
  auto token = GameEvent::SAVE_DATA_CORRUPT.AddListener([&](const std::string& key) { announced.push_back(key); });

  // Valid JSON with a string where level needs an int. Together with the bare "{" this covers both
  // wrong types and broken syntax.
  const std::string damaged = R"({"pieces":{"1":{"obid":"Tree","level":"high"}},"objectIndex":1})";
  for (const std::string& text : {std::string("{"), damaged}) {
    SCOPED_TRACE(text);
    // Both lists are emptied per round, since each load must announce once and log once.
    announced.clear();
    errors_.clear();
    engine::PlayerPrefs::SetString("DataMapSave", text);
    EXPECT_FALSE(save_->Load<BoardSave>("DataMapSave"));
    EXPECT_THAT(announced, ElementsAre("DataMapSave"));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_THAT(errors_[0], HasSubstr("\"DataMapSave\""));
    EXPECT_EQ(save_->GetData("DataMapSave"), text);  // nothing deleted
    EXPECT_EQ(save_->GetData("DataMapSave.corrupt"), text);
  }
  std::vector<std::string> kept;
  // Two rounds leave two files, while the ".corrupt" key holds just the latest text. The folder is
  // therefore the place where earlier damage survives.
  for (auto& f : CorruptFiles()) kept.push_back(ReadFile(f));
  EXPECT_THAT(kept, ::testing::UnorderedElementsAre("{", damaged));
  EXPECT_THAT(CorruptFiles()[0].filename().string(), ::testing::StartsWith("DataMapSave-"));

  // Loading the same damaged text again keeps no second copy, and the copy survives a restart.
  EXPECT_FALSE(save_->Load<BoardSave>("DataMapSave"));
  EXPECT_EQ(CorruptFiles().size(), 2u);
  Reopen();
  EXPECT_EQ(save_->GetData("DataMapSave.corrupt"), damaged);

  // The owner's defaults then replace the record as usual.
  save_->Save("DataMapSave", BoardSave{});
  EXPECT_TRUE(save_->Load<BoardSave>("DataMapSave"));
  // The callback refers to the local announced, so it must not outlive this test.
  GameEvent::SAVE_DATA_CORRUPT.RemoveListener(token);
}

// A text becomes the fallback copy by being loaded whole, not by being written. Level 6 is saved,
// reopened and loaded, so it is the copy; level 7 is saved but never loaded, so after the damage
// Load returns 6, not 7.
TEST_F(GameSaveDataTest, ADamagedRecordFallsBackToItsLastCopyThatReadBackWhole) {
  BoardSave level6;
  level6.objectIndex = 6;
  save_->Save("DataMapSave", level6);
  EXPECT_FALSE(save_->Exist("DataMapSave.previous")) << "a text only written is no good copy yet";
  Reopen();
  ASSERT_TRUE(save_->Load<BoardSave>("DataMapSave"));  // the next start reads it back whole
  BoardSave level7;
  level7.objectIndex = 7;
  save_->Save("DataMapSave", level7);  // the copy rides along with this flush
  Reopen();
  EXPECT_EQ(save_->GetData("DataMapSave.previous"), engine::json::ToText(level6));

  std::vector<std::string> announced;
  auto token = GameEvent::SAVE_DATA_CORRUPT.AddListener([&](const std::string& key) { announced.push_back(key); });
  // Cut off in the middle, as an incomplete write would leave it.
  engine::PlayerPrefs::SetString("DataMapSave", "{\"pieces\":");
  errors_.clear();
  auto back = save_->Load<BoardSave>("DataMapSave");
  ASSERT_TRUE(back) << "the last good copy, not defaults";
  EXPECT_EQ(back->objectIndex, 6);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], HasSubstr("goes on with its last good copy (\"DataMapSave.previous\")"));
  EXPECT_THAT(announced, ElementsAre("DataMapSave"));
  EXPECT_EQ(save_->GetData("DataMapSave.corrupt"), "{\"pieces\":") << "the damaged text is still kept aside";
  EXPECT_EQ(CorruptFiles().size(), 1u);
  EXPECT_EQ(save_->GetData("DataMapSave.previous"), engine::json::ToText(level6)) << "the copy is not replaced";
  GameEvent::SAVE_DATA_CORRUPT.RemoveListener(token);
}

TEST_F(GameSaveDataTest, WithoutAWholeCopyADamagedRecordLoadsAsNone) {
  struct Case {
    const char* name;
    const char* copy;  // nullptr: an older store without copies
    size_t errors;
  };
  // The error count tells whether a copy was tried: one error for the record alone, two when the
  // copy "[" fails as well. An empty copy counts as absent and adds none.
  for (const Case& c : {Case{"an older store without copies", nullptr, 1}, Case{"a damaged copy", "[", 2},
                        Case{"an empty copy", "", 1}}) {
    SCOPED_TRACE(c.name);
    // Clears the companion keys of the round before, or the first case would not be a store
    // without copies.
    engine::PlayerPrefs::DeleteAll();
    if (c.copy) engine::PlayerPrefs::SetString("DataMapSave.previous", c.copy);
    engine::PlayerPrefs::SetString("DataMapSave", "{");
    errors_.clear();
    EXPECT_FALSE(save_->Load<BoardSave>("DataMapSave"));
    ASSERT_EQ(errors_.size(), c.errors);
    EXPECT_THAT(errors_.back(), HasSubstr("goes on with a new one"));
    if (c.errors == 2) {
      EXPECT_THAT(errors_[0], HasSubstr("is damaged too"));
    }
  }
}

// The copy is the stored text itself. Writing the record out again would add the members this text
// leaves out, and the comparison would fail.
TEST_F(GameSaveDataTest, AWholeLoadKeepsItsTextAsTheCopyAndANullRecordLeavesIt) {
  engine::PlayerPrefs::SetString("DataUserSave", "{\"objectIndex\":2}");
  ASSERT_TRUE(save_->Load<PieceSave>("DataUserSave"));
  EXPECT_EQ(save_->GetData("DataUserSave.previous"), "{\"objectIndex\":2}");
  // "null" is no record: it leaves the copy of the last record that was one.
  engine::PlayerPrefs::SetString("DataUserSave", "null");
  EXPECT_FALSE(save_->Load<PieceSave>("DataUserSave"));
  EXPECT_EQ(save_->GetData("DataUserSave.previous"), "{\"objectIndex\":2}");
}

// Peek falls back to the copy as Load does, here from the damaged "{" to the 2 in ".previous", but
// it writes no companion key, keeps no file and logs nothing.
TEST_F(GameSaveDataTest, APeekReadsLikeLoadAndLeavesNoTrace) {
  engine::PlayerPrefs::SetString("DataUserSave", "{\"objectIndex\":3}");
  EXPECT_EQ(save_->Peek<PieceSave>("DataUserSave")->objectIndex, 3);
  EXPECT_FALSE(save_->Exist("DataUserSave.previous"));
  engine::PlayerPrefs::SetString("DataUserSave.previous", "{\"objectIndex\":2}");
  engine::PlayerPrefs::SetString("DataUserSave", "{");
  EXPECT_EQ(save_->Peek<PieceSave>("DataUserSave")->objectIndex, 2) << "the last good copy";
  EXPECT_FALSE(save_->Peek<PieceSave>("QuestDataSave"));
  EXPECT_FALSE(save_->Exist("DataUserSave.corrupt"));
  EXPECT_TRUE(CorruptFiles().empty());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(GameSaveDataTest, ACopyThatCannotBeWrittenIsReportedAndTheRecordStillKept) {
  // ofstream does not create folders, so the data folder must exist before the blocking file can
  // be placed in it.
  fs::create_directories(dir_);
  std::ofstream(dir_ / "corrupt") << "a file where the folder should be";
  engine::PlayerPrefs::SetString("DataMapSave", "{");
  EXPECT_FALSE(save_->Load<BoardSave>("DataMapSave"));
  // The failed copy is reported first, then the damage itself. The copy under the ".corrupt" key
  // does not depend on the folder and is still made.
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_THAT(errors_[0], HasSubstr("Could not keep a copy of the damaged record \"DataMapSave\": Cannot write"));
  EXPECT_THAT(errors_[1], ::testing::Not(HasSubstr(" and in ")));
  EXPECT_EQ(save_->GetData("DataMapSave.corrupt"), "{");
  EXPECT_EQ(ReadFile(dir_ / "corrupt"), "a file where the folder should be");
}

// Writes through one class and reads through the other, then damages a record to show that the
// second class keeps it aside under the same ".corrupt" key.
TEST_F(GameSaveDataTest, TheSdkCopySharesTheStoreAndItsRules) {
  auto* sdk = ZenkorSDK::GameSaveData::Instance();
  ASSERT_NE(sdk, nullptr);
  sdk->Save("RateCtrlSaveDate", PieceSave{"rate", 2});
  EXPECT_EQ(save_->Load<PieceSave>("RateCtrlSaveDate")->objectIndex, 2);
  EXPECT_TRUE(sdk->Exist("RateCtrlSaveDate"));
  engine::PlayerPrefs::SetString("AdRewardSave", "[{]");
  EXPECT_FALSE(sdk->Load<std::vector<PieceSave>>("AdRewardSave"));
  EXPECT_EQ(sdk->GetData("AdRewardSave.corrupt"), "[{]");
  EXPECT_EQ(GameSaveData::Instance(), save_);
}

// A record a failing disk or a hostile cloud copy nested 100,000 deep: reading it must not overflow the stack.
// It is kept aside like any unreadable record, and the next start of the game reads the store and goes on with
// defaults.
TEST(GameSaveDataDamaged, ARecordNestedPastTheReaderIsKeptAsideAndTheNextStartLoadsDefaults) {
  // Works without the fixture, because the test needs two app lifetimes over one folder. Each
  // block below is one run of the game.
  const fs::path dir = fs::temp_directory_path() / ("savedata-deep-" + std::to_string(getpid()));
  fs::remove_all(dir);
  // The brackets sit where objectIndex expects an int, so the reader meets them inside a known
  // member, far past its limit of 512 levels.
  const std::string deep =
      R"({"pieces":{"1":{"objectIndex":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}}}";
  {
    engine::App first;
    engine::Application::SetPersistentDataPath(dir);
    LogCapture errors(engine::LogLevel::Error);
    GameSaveData::Instance()->Save("DataMapSave", BoardSave{});
    engine::PlayerPrefs::SetString("DataMapSave", deep);
    // The raw text must be on disk before this app ends, since the next block finds it there.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    EXPECT_FALSE(GameSaveData::Instance()->Load<BoardSave>("DataMapSave"));
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_THAT(errors.Lines()[0], HasSubstr("Saved record \"DataMapSave\" is damaged (nested deeper than 512 levels)"));
    EXPECT_EQ(GameSaveData::Instance()->GetData("DataMapSave.corrupt"), deep);
    ASSERT_TRUE(fs::exists(dir / "corrupt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "corrupt"), fs::directory_iterator()), 1);
  }
  {
    engine::App next;
    engine::Application::SetPersistentDataPath(dir);
    LogCapture errors(engine::LogLevel::Error);
    auto board = GameSaveData::Instance()->Load<BoardSave>("DataMapSave");
    EXPECT_FALSE(board) << "the damaged text is still the record until the owner saves over it";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "corrupt"), fs::directory_iterator()), 1)
        << "the same text is not kept twice";
    // A failed EXPECT does not stop the test, hence the check. The defaults are then saved as an
    // owner would do, which ends the damage.
    if (!board) board.emplace();
    GameSaveData::Instance()->Save("DataMapSave", *board);
    auto again = GameSaveData::Instance()->Load<BoardSave>("DataMapSave");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->version, 3);
    EXPECT_TRUE(again->pieces.empty());
    // No TearDown runs for this test, so the store is closed by hand before the folder is removed.
    engine::PlayerPrefs::Close();
  }
  fs::remove_all(dir);
}

}  // namespace
