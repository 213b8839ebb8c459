/*
 * Drives the tips through a PanelRun whose frames are stepped by hand, using the project's own
 * tips table. Tests send texts by broadcast, direct call or a preference-store notice, then read
 * the notice layer for what is visible and the pool's counts for what came back. Frame counts are
 * chosen against the two-second life of a tip, so a changed duration in TipsManager means checking
 * them too.
 */
#include "game/panels/TipsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/testing/TempFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/panels/SceneObjectPool.h"
#include "game/panels/testing/PanelRun.h"

namespace {

class TipsManagerTest : public ::testing::Test {
 protected:
  // Members are built before SetUp, so `run` already stands when the manager is fetched.
  void SetUp() override {
    tips = TipsManager::Instance();
    tips->LoadFrom(engine::testing::TempFolder::Read(PROJECT_SOURCE_DIR "/content/tables/Tips.json"));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) run.app.Step();
  }
  // The tip objects currently on the notice layer.
  std::vector<engine::GameObject*> Shown() const {
    std::vector<engine::GameObject*> out;
    engine::Transform* layer = LayerManager::Instance()->GetTransformLayer(CoreUILayer::Notice);
    // A child called "Content" marks a tip; other children of the layer are passed over.
    for (int i = 0; i < layer->childCount(); ++i)
      if (layer->GetChild(i)->Find("Content")) out.push_back(layer->GetChild(i)->gameObject());
    return out;
  }
  static engine::Text* Label(engine::GameObject* tip) {
    return tip->transform()->Find("Content")->gameObject()->GetComponent<engine::Text>();
  }

  PanelRun run;
  TipsManager* tips = nullptr;
};

TEST_F(TipsManagerTest, TheTableHoldsEveryTipTheGameAsksFor) {
  for (int id : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12}) {
    const TipsObject* row = tips->GetTipsObject(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_FALSE(row->Tips.empty() && row->LocalizationID.empty()) << id;
  }
  // Id 6 is a gap in the table, and a gap gives null.
  EXPECT_EQ(tips->GetTipsObject(6), nullptr);
  EXPECT_EQ(tips->pool()->idleCount(), 5u);
}

TEST_F(TipsManagerTest, ATipRisesFadesAndGoesBackToThePool) {
  PubSub::Broadcast(TipsManager::kShowTip, std::string("Not enough coins"));
  auto shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  engine::Text* label = Label(shown[0]);
  EXPECT_EQ(label->text(), "Not enough coins");
  EXPECT_FLOAT_EQ(label->color().a, 1);
  // At 60 steps a second, 95 frames are about 1.58 s: past the 1.5 s rise, before the fade starts
  // at 1.7 s.
  Frames(95);  // past the rise
  EXPECT_NEAR(shown[0]->transform()->position().y, TipsManager::kRiseTo, 0.5f);
  Frames(30);  // past the fade
  EXPECT_LT(label->color().a, 0.05f);
  Frames(10);
  EXPECT_TRUE(Shown().empty());
  // The pooled tip is kept, not destroyed, which is why the old pointer can still be read.
  EXPECT_FALSE(shown[0]->activeSelf());
  EXPECT_EQ(tips->pool()->idleCount(), 5u);

  // Reused, the tip is opaque again in the tips' colour.
  PubSub::Broadcast(TipsManager::kShowTip, std::string("No free tile"));
  ASSERT_EQ(Shown().size(), 1u);
  // The fade left alpha near 0, so equality here proves the colour was reset; its red, 0x8e, is
  // 142.
  EXPECT_EQ(Label(Shown()[0])->color(), tips->originalColor());
  EXPECT_FLOAT_EQ(tips->originalColor().r, 142 / 255.0f);
}

TEST_F(TipsManagerTest, TipsShownTogetherOverlapAndTheSixthGrowsThePool) {
  for (int i = 0; i < 6; ++i) PubSub::Broadcast(TipsManager::kShowTip, "tip " + std::to_string(i));
  auto shown = Shown();
  ASSERT_EQ(shown.size(), 6u);
  // No frame has run since the broadcasts, so none has begun to rise.
  for (auto* tip : shown) EXPECT_FLOAT_EQ(tip->transform()->localPosition().y, 0);  // one place, no stacking
  EXPECT_EQ(tips->pool()->maxCount(), 6);
  Frames(140);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(tips->pool()->idleCount(), 6u);
}

TEST_F(TipsManagerTest, SavingThatStopsAndStartsAgainIsToldOnceEachInThePlayersWords) {
  engine::testing::TempFolder folder;
  std::ofstream(folder.path() / "blocker") << "a file where the data folder should be";
  engine::PlayerPrefs::Open(folder.path() / "blocker" / "prefs.sqlite");  // cannot be made: memory only
  Frames(1);
  auto shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  const std::string told = Label(shown[0])->text();
  EXPECT_EQ(told, SaveNoticeText(engine::PrefsNotice::CannotWrite));
  for (const char* internal : {"prefs", "sqlite", "Preference", "store"}) EXPECT_EQ(told.find(internal), std::string::npos);

  engine::PlayerPrefs::SetInt("level", 2);
  EXPECT_FALSE(engine::PlayerPrefs::Save());
  Frames(140);
  EXPECT_TRUE(Shown().empty()) << "a second failure is not told again";

  // With a real folder in place of the file, the store can save without being opened again.
  std::filesystem::remove(folder.path() / "blocker");
  std::filesystem::create_directories(folder.path() / "blocker");
  EXPECT_TRUE(engine::PlayerPrefs::Save());
  Frames(1);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Label(Shown()[0])->text(), SaveNoticeText(engine::PrefsNotice::SavedAgain));
  // Closed while `folder` still exists; it is destroyed when the test ends.
  engine::PlayerPrefs::Close();
  Frames(140);

  // Each notice reads whole on the tip's one line.
  for (auto notice : {engine::PrefsNotice::OutOfSpace, engine::PrefsNotice::CannotWrite, engine::PrefsNotice::InUse,
                      engine::PrefsNotice::SavedAgain}) {
    // No frame runs in this loop, so earlier tips stay on the layer and back() is the newest.
    tips->ShowTip(SaveNoticeText(notice));
    engine::Text* label = Label(Shown().back());
    auto* rect = static_cast<engine::RectTransform*>(label->transform());
    // A label measured as 0 wide would pass the fit checks below without proving anything.
    EXPECT_GT(label->preferredWidth(), 0.0f);
    EXPECT_LE(label->preferredWidth(), rect->rect().width) << label->text();
    EXPECT_LE(label->preferredHeight(), rect->rect().height) << label->text();
  }
}

}  // namespace
