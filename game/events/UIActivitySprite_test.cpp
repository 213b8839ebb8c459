// Token sprites on a built fixture board, pressed and dragged through the real input: a drag moves the crown and
// its record, the release that ends it collects nothing, a later click collects once; the dragged place outlasts a
// reload of the record; the hint arrow shows once and hides on its timer only.
#include "game/events/UIActivitySprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestUtil.h"
#include "game/board/testing/BoardBuildRun.h"
#include "game/events/DataRush.h"
#include "game/events/EventsPorts.h"
#include "game/events/RushManager.h"
#include "game/events/SeasonRecord.h"
#include "game/pieceviews/BoardReads.h"

namespace {

// What one call of the collect callback handed over. The start point is left out, as no test
// compares it.
struct Collected {
  std::string obid;
  int index = 0;
};

class TokenSprite : public ::testing::Test {
 protected:
  TokenSprite() : fx(board::testing::LandJson(4, {1, 1, 1, 1, 1, 1, 1, 1})) {}
  // The board is built first, because a sprite can only be made under its canvas.
  void SetUp() override {
    ASSERT_TRUE(fx.Build());
    events::InstallPorts();
    DataRush::Instance()->Init();
  }
  // The record entry comes first, since its index ties the sprite to it: a drag updates the entry
  // with that index.
  UIActivitySprite* Make(engine::Vector3 at) {
    const int index = DataRush::Instance()->CreateActivitySprite("CH1_A", at.x, at.y, at.z);
    return UIActivitySprite::Create(
        "CH1_A", index, at, [this](const std::string& o, int i, engine::Vector3) { collected.push_back({o, i}); },
        RushManager::kCrownEffect);
  }
  // Goes through the root canvas, because the sprite carries a nested canvas of its own. The press
  // must use the same camera as the board, or it would miss the sprite.
  static engine::Vector2 Screen(engine::Transform* t, engine::Vector3 world) {
    auto* canvas = t->gameObject()->GetComponentInParent<engine::Canvas>();
    engine::Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
    return engine::RectTransformUtility::WorldToScreenPoint(camera, world);
  }
  // Counts active children only, so an arrow that was put away but still hangs under the canvas is
  // not counted. Without a board the answer is 0.
  int Arrows() const {
    int n = 0;
    engine::Transform* canvas = pieceviews::GameCanvas();
    for (int i = 0; canvas && i < canvas->childCount(); ++i) {
      engine::GameObject* c = canvas->GetChild(i)->gameObject();
      if (c->activeSelf() && c->name() == UIActivitySprite::kArrowKey) ++n;
    }
    return n;
  }

  BoardBuildRun fx;
  std::vector<Collected> collected;
};

TEST_F(TokenSprite, ADragMovesTheCrownAndItsRecordTheReleaseCollectsNothingALaterTapCollectsOnce) {
  UIActivitySprite* sprite = Make({0, 0, 0});
  ASSERT_NE(sprite, nullptr);
  fx.run.app.Step();
  // Turns false once the sprite is destroyed, which the plain pointer cannot show.
  const engine::Ref<UIActivitySprite> alive(sprite);
  const engine::Vector3 from = sprite->transform()->position();
  const engine::Vector2 press = Screen(sprite->transform(), from);
  engine::test::Pointer{fx.run.app}.Drag(press, press + engine::Vector2{40, 30}, 6);
  fx.run.app.Step();
  ASSERT_TRUE(alive) << "the release that ends the drag collected the crown";
  EXPECT_TRUE(collected.empty());
  // The flag must be down again after the drag, or the later tap would be refused.
  EXPECT_FALSE(sprite->isMove());
  const engine::Vector3 moved = sprite->transform()->position();
  // Makes sure the sprite really moved; otherwise the comparisons with the record would pass on
  // the starting place.
  EXPECT_GT(std::abs(moved.x - from.x) + std::abs(moved.y - from.y), 1.0f);
  const std::vector<DataRush::ActivitySpriteData> saved = DataRush::Instance()->GetActivitySpriteList();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_FLOAT_EQ(saved[0].x, moved.x);
  EXPECT_FLOAT_EQ(saved[0].y, moved.y);

  // The record read again, as after a restart, holds the dragged place; a sprite made from it stands there.
  DataRush::Instance()->Init();
  // Init has replaced what was in memory, so these values come from the saved text.
  const std::vector<DataRush::ActivitySpriteData> reloaded = DataRush::Instance()->GetActivitySpriteList();
  ASSERT_EQ(reloaded.size(), 1u);
  EXPECT_FLOAT_EQ(reloaded[0].x, moved.x);
  EXPECT_FLOAT_EQ(reloaded[0].y, moved.y);

  // Turned back into screen points, the sprite must lie 40 and 30 from the press, within 2, so it
  // moved by the finger's distance.
  const engine::Vector2 at = Screen(sprite->transform(), moved);
  EXPECT_NEAR(at.x, press.x + 40, 2) << "the crown follows the finger";
  EXPECT_NEAR(at.y, press.y + 30, 2);
  // A later tap (the button's click) collects once.
  sprite->OnTap();
  // Repeated before the next frame, while the pointer can still be used, so it is the collected
  // flag that has to stop it.
  sprite->OnTap();
  fx.run.app.Step();
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected[0].obid, "CH1_A");
  EXPECT_EQ(collected[0].index, reloaded[0].spriteIndex);
  EXPECT_FALSE(alive);
}

TEST_F(TokenSprite, TheHintArrowShowsOnceAndOnlyItsTimerOrAHideTakesItAway) {
  UIActivitySprite* sprite = Make({0, 0, 0});
  ASSERT_NE(sprite, nullptr);
  // The second call must find the first arrow showing and add none. A negative delay starts no
  // timer.
  sprite->ShowArrow(-1);
  sprite->ShowArrow(-1);
  fx.run.app.Step();
  EXPECT_EQ(Arrows(), 1);
  fx.run.app.RunFor(8);
  EXPECT_EQ(Arrows(), 1) << "no delay: the arrow stays";
  EXPECT_TRUE(sprite->isShowArrow());
  sprite->HideArrow();
  fx.run.app.Step();
  EXPECT_EQ(Arrows(), 0);

  // Shown again after a hide, now for 2 seconds: after 1 second it still stands, and after 2.5 in
  // all it is gone without a call to HideArrow.
  sprite->ShowArrow(2);
  fx.run.app.RunFor(1);
  EXPECT_EQ(Arrows(), 1);
  fx.run.app.RunFor(1.5);
  EXPECT_EQ(Arrows(), 0);
  EXPECT_FALSE(sprite->isShowArrow());
}


// A season crown's drag goes to the season record; the rush record is left as it was.
TEST_F(TokenSprite, ADraggedSeasonCrownKeepsItsPlaceInTheSeasonRecord) {
  // The fixture loads the rush record only, so the season record is loaded here.
  DataSeason::Instance()->Init();
  const int index = DataSeason::Instance()->CreateActivitySprite("SN_A3", 0, 0, 0);
  // Made directly and not through Make, which would add a rush entry and pass the rush effect. The
  // season effect is what sends the drag to the season record.
  UIActivitySprite* sprite = UIActivitySprite::Create(
      "SN_A3", index, {0, 0, 0}, [this](const std::string& o, int i, engine::Vector3) { collected.push_back({o, i}); },
      UIActivitySprite::kSeasonCrown);
  ASSERT_NE(sprite, nullptr);
  fx.run.app.Step();
  const engine::Vector3 from = sprite->transform()->position();
  const engine::Vector2 press = Screen(sprite->transform(), from);
  engine::test::Pointer{fx.run.app}.Drag(press, press + engine::Vector2{40, 30}, 6);
  fx.run.app.Step();
  const engine::Vector3 moved = sprite->transform()->position();
  // Stops the test if the drag missed, since the saved place would then equal the untouched start.
  ASSERT_GT(std::abs(moved.x - from.x) + std::abs(moved.y - from.y), 1.0f);
  const std::vector<DataSeason::ActivitySpriteData> saved = DataSeason::Instance()->GetActivitySpriteList();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_FLOAT_EQ(saved[0].x, moved.x);
  EXPECT_FLOAT_EQ(saved[0].y, moved.y);
  // The rush record had no entry to begin with, so a place written there under the same index
  // would have to add one to be seen.
  EXPECT_TRUE(DataRush::Instance()->GetActivitySpriteList().empty());
  EXPECT_TRUE(collected.empty());
}

}  // namespace
