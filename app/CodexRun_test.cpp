// The codex in the running game: a new player's first minutes (app/testdata/FirstMinutesScript.json) fill it with
// the pieces made in play, and the next start of the game reads the same record back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using ::testing::Contains;

class CodexRun : public GameRun {
 protected:
  // The record's obids of one list, as the store holds them after the game ended.
  std::vector<std::string> Stored(const std::string& list) const {
    engine::Application::SetPersistentDataPath(data_);
    std::string text;
    {
      engine::App app;
      text = engine::PlayerPrefs::GetString("DataCollectionSave");
    }
    engine::PlayerPrefs::Close();
    std::vector<std::string> ids;
    if (text.empty()) return ids;
    const engine::json::Json tree = engine::json::ParseTree(text);
    for (const auto& entry : tree.at(list)) ids.push_back(entry.at("obid").get<std::string>());
    return ids;
  }
};

TEST_F(CodexRun, PiecesMadeInPlayEnterTheCodexAndTheNextStartKeepsThem) {
  std::string output;
  const std::string script = (std::filesystem::path(APP_TESTDATA_DIR) / "FirstMinutesScript.json").string();
  ASSERT_EQ(RunCapturing(Args(6000, {}, script), output), 0) << output;
  const std::vector<std::string> plants = Stored("plant");
  EXPECT_THAT(plants, Contains("PR_A2")) << "merged from the first area's plants";
  EXPECT_THAT(plants, Contains("PR_A3"));
  const std::vector<std::string> currency = Stored("currency");
  EXPECT_FALSE(currency.empty());

  ASSERT_EQ(Run(420), 0);
  EXPECT_EQ(Stored("plant"), plants);
  EXPECT_EQ(Stored("currency"), currency);
}

}  // namespace
