// The codex panel drawn headless over the main screen, as a player sees it: the building page with found,
// waiting and unknown pieces, and the character cards. Kept as screenshots/CodexBuildings.png and
// screenshots/CodexCharacters.png.
#include <gtest/gtest.h>

#include "engine/render/testing/OffscreenShots.h"
#include "game/orders/codexpanels/testing/CodexPanelRun.h"

namespace {

class CodexPanelsScreenshot : public codex_panels_testing::CodexPanelRun {
 protected:
  engine::testing::OffscreenShots shots{540, 960};
};

TEST_F(CodexPanelsScreenshot, TheBuildingPageShowsFoundWaitingAndUnknownPieces) {
  ASSERT_TRUE(shots.ready());
  for (const char* obid : {"A1", "A2", "A3", "B1", "B2"}) Found(obid, true);
  Found("A4");
  Found("B3");
  UICollectionLogic* panel = Open(true);
  run.app.RunFor(1.5);  // the scroll to the first gift has run
  EXPECT_EQ(panel->ContentOf(UICollectionLogic::Page::Building)->childCount(), 13);
  EXPECT_TRUE(shots.Take("CodexBuildings.png"));
}

TEST_F(CodexPanelsScreenshot, TheCharacterCardsShowTheFoundAndTheNextCharacter) {
  ASSERT_TRUE(shots.ready());
  Found("NPC_A1", true);
  Found("NPC_A", true);
  Found("NPC_B1");
  UICollectionLogic* panel = Open();
  run.app.RunFor(1.0);
  EXPECT_EQ(panel->ContentOf(UICollectionLogic::Page::Character)->childCount(), 13);
  EXPECT_TRUE(shots.Take("CodexCharacters.png"));
}

}  // namespace
