// A fog bubble and the clear-fog panel drawn headless on the fixture board, kept as screenshots/FogBubble.png
// and screenshots/ClearFogPanel.png; their pixels show the bubble's parts and the panel's button.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/testing/OffscreenShots.h"
#include "game/board/UIBar.h"
#include "game/board/UIClearFogLogic.h"
#include "game/board/UIFogUnlock.h"
#include "game/board/UIGrass.h"
#include "game/pieceviews/testing/FogBoardRun.h"

namespace {

using P = FogBoardRun;
// The height also serves to turn screen y into a picture row, so the shots and the pixel lookups
// must share this constant.
constexpr int kFogWidth = 540, kFogHeight = 960;

// Sums the red, green and blue differences and leaves alpha out: 0.05 apart in each of the three
// gives 0.15.
float Diff(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Keeps a reference to the fixture, so it is declared after it and must not outlive it.
struct Shot {
  explicit Shot(P& fx) : fx(fx), shots(kFogWidth, kFogHeight) {}

  // Runs two frames first, so that what the test has just changed goes through the app's loop
  // before the picture. A failed save does not end the test here: the null is returned and the
  // caller has to assert on it.
  std::shared_ptr<engine::Texture> Take(const std::string& name) {
    fx.run.app.RunFrames(2);
    auto picture = shots.Take(name);
    EXPECT_TRUE(picture) << name << " was saved and read back";
    return picture;
  }
  // How many pixels of the object's rectangle (its middle half) are near `colour`.
  int Near(const engine::Texture& shot, engine::Component* part, engine::Color colour) {
    // Corners 0 and 2 serve as the ends of a diagonal, enough to span the rectangle. The part must
    // sit on a RectTransform, as the cast's result is used at once.
    engine::Vector3 c[4];
    dynamic_cast<engine::RectTransform*>(part->transform())->GetWorldCorners(c);
    const engine::Vector3 a = fx.camera()->WorldToScreenPoint(c[0]), b = fx.camera()->WorldToScreenPoint(c[2]);
    int near = 0;
    // u and v each take 11 values, 0.25 to 0.75, so 121 points are sampled and the callers' limits
    // count out of that. The bound 0.76 lets 0.75 in despite float rounding.
    for (float u = 0.25f; u < 0.76f; u += 0.05f)
      for (float v = 0.25f; v < 0.76f; v += 0.05f) {
        // Picture rows run from the top, so y is turned over: screen y 300 becomes row 960 - 1 -
        // 300 = 659.
        const int x = static_cast<int>(a.x + (b.x - a.x) * u), y = kFogHeight - 1 - static_cast<int>(a.y + (b.y - a.y) * v);
        near += Diff(shot.GetPixel(x, y), colour) < 0.15f;
      }
    return near;
  }

  P& fx;
  engine::testing::OffscreenShots shots;
};

// extra goes in just before the closing brace, so it has to begin with its own comma.
std::string ManaArea(const std::string& id, int level, const std::string& extra = "") {
  return "{\"Uid\": \"" + id + "\", \"Level\": " + std::to_string(level) + ", \"Center\": " + P::Pos(3, 2) +
         ", \"Positions\": [" + P::Pos(2, 1) + ", " + P::Pos(3, 1) + ", " + P::Pos(2, 2) + ", " + P::Pos(3, 2) +
         "], \"Price\": {\"Currency\": \"Mana\", \"Amount\": 30}" + extra + "}";
}

void LookAtTheArea(P& fx) {
  const engine::Vector3 at = fx.Grass(3, 2)->transform()->position();
  fx.camera()->transform()->SetPosition({at.x, at.y, fx.camera()->transform()->position().z});
}

TEST(FogScreenshot, ALockedAreasBubbleShowsItsRequirementsOverTheCloud) {
  P fx("[" + ManaArea("Fog 5", 5, R"(, "Piece": "NPC_C")") + "]");
  Shot shot(fx);
  UIFogUnlock* bubble = UIFogUnlock::Create("Fog 5");
  ASSERT_NE(bubble, nullptr);
  LookAtTheArea(fx);
  auto picture = shot.Take("FogBubble.png");
  ASSERT_TRUE(picture);
  EXPECT_GT(shot.Near(*picture, bubble->uiCharacterLock->uiLock->transform(), {0.62f, 0.62f, 0.62f, 1}), 60)
      << "the character line shows locked";
  EXPECT_GT(shot.Near(*picture, bubble->uiLevelLock->uiLock->transform(), {0.62f, 0.62f, 0.62f, 1}), 60)
      << "the level line shows locked";
}

TEST(FogScreenshot, TheClearFogPanelShowsItsPriceButtonBesideTheBubble) {
  P fx("[" + ManaArea("Fog 1", 1) + "]");
  Shot shot(fx);
  // 45 mana covers the price of 30, which the full bar checked below depends on.
  P::SetMana(45);
  UIFogUnlock* bubble = UIFogUnlock::Create("Fog 1");
  ASSERT_NE(bubble, nullptr);
  UIClearFogLogic* panel = bubble->uIClearFogLogic.get();
  ASSERT_NE(panel, nullptr);
  LookAtTheArea(fx);
  fx.run.app.RunFor(1);  // the open animation
  auto picture = shot.Take("ClearFogPanel.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(panel->m_ManaCount->text(), "30");
  EXPECT_GT(shot.Near(*picture, panel->m_ClearFogBtn.get(), {0.30f, 0.68f, 0.32f, 1}), 30) << "the green button shows";
  EXPECT_GT(shot.Near(*picture, bubble->uiBar->uiBar.get(), {0.35f, 0.62f, 1, 1}), 40) << "the bar is full";
}

// A tile freed from purple is drawn as ground again, not as the sea under it.
TEST(FogScreenshot, ATileFreedFromPurpleStillShowsItsGround) {
  P fx("[]");
  Shot shot(fx);
  LookAtTheArea(fx);
  UIGrass* tile = fx.Grass(3, 2);
  engine::Image* ground = tile->uiMain[tile->mainIndex].get();
  ASSERT_NE(ground, nullptr);
  auto before = shot.Take("GroundBefore.png");
  ASSERT_TRUE(before);
  const engine::Vector3 middle = fx.camera()->WorldToScreenPoint(ground->transform()->position());
  const int x = static_cast<int>(middle.x), y = kFogHeight - 1 - static_cast<int>(middle.y);
  const engine::Color groundColour = before->GetPixel(x, y);
  // Without this difference the last check would prove nothing, since a hidden ground could leave
  // the same colour.
  EXPECT_GT(Diff(groundColour, fx.camera()->backgroundColor()), 0.15f) << "the ground stands out from the sea";

  tile->SetPurple(true);
  tile->SetPurple(false);
  fx.run.app.RunFrames(2);
  auto after = shot.Take("GroundAfter.png");
  ASSERT_TRUE(after);
  EXPECT_TRUE(ground->gameObject()->activeInHierarchy());
  EXPECT_GT(shot.Near(*after, ground, groundColour), 60) << "the freed tile shows its ground";
}

}  // namespace
