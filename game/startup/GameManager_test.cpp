#include "game/startup/GameManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/localization/LocalizationManager.h"
#include "game/foundation/EventDefine.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::LocalizationManager::SetTableLoader([](std::string_view) {
      return std::string(R"([{"Key": "tip.full", "English": "Storage full"},
                             {"Key": "two.lines", "English": "first\\nsecond \\ n\\"}])");
    });
    GameEvent::SHOW_TIP.AddListener([this](const std::string& text) { heard.push_back("tip:" + text); });
    GameEvent::APPLICATION_PAUSE.AddListener([this] { heard.push_back("pause"); });
    GameEvent::APPLICATION_FOCUS.AddListener([this] { heard.push_back("focus"); });
    manager = GameManager::Instance();
    manager->Init();
  }

  engine::App app;
  GameManager* manager = nullptr;
  std::vector<std::string> heard;
};

TEST_F(GameManagerTest, TranslationTurnsEachBackslashNIntoALineBreak) {
  EXPECT_EQ(GameManager::GetTranslation("two.lines"), "first\nsecond \\ n\\");
  EXPECT_EQ(GameManager::GetTranslation("no.such.key"), "");
}

TEST_F(GameManagerTest, TipsFloatTheirTextOrTheirTranslationAndNothingWhenEmpty) {
  GameManager::ShowTip(7);  // no tips table registered yet: nothing
  GameManager::SetTipLookup([](int id) -> std::optional<GameManager::TipText> {
    if (id == 1) return GameManager::TipText{"Plain text", ""};
    if (id == 2) return GameManager::TipText{"ignored", "tip.full"};
    if (id == 3) return GameManager::TipText{"ignored", "no.such.key"};
    return std::nullopt;
  });
  GameManager::ShowTip(1);
  GameManager::ShowTip(2);
  GameManager::ShowTip(3);
  GameManager::ShowTip(4);
  GameManager::ShowTip(std::string());
  GameManager::ShowTip(std::string("direct"));
  GameManager::ShowTipByKey("tip.full");
  GameManager::ShowTipByKey("no.such.key");
  EXPECT_THAT(heard, ElementsAre("tip:Plain text", "tip:Storage full", "tip:direct", "tip:Storage full"));
}

TEST_F(GameManagerTest, PauseAndResumeReachThePanelsOnlyOnceTheGameIsEntered) {
  std::vector<bool> bookkeeping;
  GameManager::SetPauseHandler([&](bool paused) { bookkeeping.push_back(paused); });
  app.EnterBackground();
  app.ReturnToForeground();
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_THAT(bookkeeping, IsEmpty());
  EXPECT_FALSE(manager->enterGame);
  EXPECT_EQ(manager->currentLandName, "Main");

  PubSub::Broadcast(EventDefine::GAME_START);
  EXPECT_TRUE(manager->enterGame);
  app.EnterBackground();
  app.ReturnToForeground();
  EXPECT_THAT(heard, ElementsAre("pause", "focus"));
  EXPECT_THAT(bookkeeping, ElementsAre(true, false));
}

}  // namespace
