/*
 * Checks the icon names, the placement of icons by their rows, and the authored icon table. The
 * names are tested against the loaded piece catalogue. The setters run on an image inside a slot
 * of chosen width, with two sprites and a few rows made up for the purpose. The managers are
 * singletons, so each group loads the rows or catalogue it needs before it starts.
 */
#include "game/panels/IconsManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/panels/SpritesManager.h"

namespace {

using engine::testing::LogCapture;

// The catalogue must be loaded first: without it each id would come back as it went in, and only
// the unchanged cases would pass.
TEST(IconNames, ObstaclesAndResourcesMapByTheirLevel) {
  PieceTypesManager::Instance()->Init();
  const std::pair<const char*, const char*> cases[] = {
      {"OB1_TT", "OB_A1"}, {"OB2_TT", "OB_A2"}, {"OB7_D", "OB_D3"},  {"OB2_B", "OB_B1"},  // B is not the sprite's B2
      {"OB5_C", "OB_C2"},  {"OB12_J", "OB_J4"}, {"HL5_K", "HL5_K"},  {"HL6_K", "OB_K4"},
      {"HL2_A", "OB_A2"},  {"HL4_A", "OB_A3"},  {"E1_OB2_A", "E1_OB2_A"},  // island obstacles keep their name
      {"A3", "A3"},        {"not_in_the_catalogue", "not_in_the_catalogue"},
  };
  for (const auto& [obid, name] : cases) EXPECT_EQ(IconsManager::IconName(obid), name) << obid;
}

// An image in a slot of a given width, the store holding "A3" (40 x 60 pixels) and "B2".
class IconSetterTest : public ::testing::Test {
 protected:
  // Builds the chain SetIcon needs: an image whose parent is a rectangle, a store with sprites,
  // and a table with rows.
  void SetUp() override {
    PieceTypesManager::Instance()->Init();
    SpritesManager::Instance()->LoadSprites([](std::string_view folder) {
      SpritesManager::Sprites out;
      // Just this folder yields sprites. The rest come back empty, so a land sprite asked for
      // below is a miss.
      if (folder == "Textures/Building")
        for (const char* name : {"A3", "B2"})
          out.push_back(engine::Sprite::Create(engine::Texture::Create(40, 60, name)));
      return out;
    });
    icons = IconsManager::Instance();
    // The second "A3" row has values far from the first, so a lookup that took the last match
    // would show at once.
    icons->LoadRows(R"([{"SpriteName": "A3", "X": 10, "Y": 20, "Scale": 1.0},
                        {"SpriteName": "A3", "X": 99, "Y": 99, "Scale": 9.0},
                        {"SpriteName": "B2", "X": 5, "Y": 7, "Scale": 0.8}])");
    slot = engine::GameObject::CreateWith<engine::RectTransform>("slot")->GetComponent<engine::RectTransform>();
    auto* icon = engine::GameObject::CreateWith<engine::RectTransform>("icon", slot);
    image = icon->AddComponent<engine::Image>();
    rect = icon->GetComponent<engine::RectTransform>();
  }
  // The size delta equals the width only while the slot is not stretched over a parent.
  void SlotWidth(float w) { slot->SetSizeDelta({w, 100}); }

  IconsManager* icons = nullptr;
  engine::RectTransform* slot = nullptr;
  engine::RectTransform* rect = nullptr;
  engine::Image* image = nullptr;
};

TEST_F(IconSetterTest, RowPlacesTheIconScaledToItsSlot) {
  // Half of the 280 the rows are written for, so f is 0.5: Y goes from 20 to 10 and the scale from
  // 1 to 0.5.
  SlotWidth(140);
  SetImageIcon(image, "A3");
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_EQ(image->sprite()->name(), "A3");
  EXPECT_FLOAT_EQ(rect->sizeDelta().x, 40);  // native size
  EXPECT_FLOAT_EQ(rect->sizeDelta().y, 60);
  EXPECT_FLOAT_EQ(rect->localPosition().x, 10);  // the first row wins; X is not scaled
  EXPECT_FLOAT_EQ(rect->localPosition().y, 10);
  EXPECT_FLOAT_EQ(rect->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(rect->localScale().z, 0.5f);

  // At full width f is 1, and the row's numbers arrive unchanged.
  SlotWidth(280);
  SetImageIcon(image, "B2");
  EXPECT_FLOAT_EQ(rect->localPosition().x, 5);
  EXPECT_FLOAT_EQ(rect->localPosition().y, 7);
  EXPECT_FLOAT_EQ(rect->localScale().y, 0.8f);

  // A slot stretched over a holder of 140 is 140 wide, though its own size delta is nothing.
  auto* holder = engine::GameObject::CreateWith<engine::RectTransform>("holder")->GetComponent<engine::RectTransform>();
  holder->SetSizeDelta({140, 140});
  slot->SetParent(holder, false);
  // Anchors at opposite corners make the slot as wide as its holder plus the size delta: 140 + 0 =
  // 140. Measured by the delta alone, the icon would be scaled to 0. The 0.8 left by "B2" shows
  // that the placement was done again.
  slot->SetAnchorMin({0, 0});
  slot->SetAnchorMax({1, 1});
  slot->SetSizeDelta({0, 0});
  SetImageIcon(image, "A3");
  EXPECT_FLOAT_EQ(rect->localScale().x, 0.5f);
}

TEST_F(IconSetterTest, ANameWithoutARowKeepsThePlacementAndTheMissIsBlankOrFallback) {
  SlotWidth(140);
  SetImageIcon(image, "A3");
  LogCapture log;
  // The board's sprites have no fallback, so the picture goes blank, while the 0.5 and 10 below
  // are what the "A3" row left behind. The land setter gets the default sprite for the same miss.
  SetImageIcon(image, "A4");  // no sprite, no row
  EXPECT_EQ(image->sprite(), nullptr);
  EXPECT_FLOAT_EQ(rect->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(rect->localPosition().y, 10);
  SetLandImageIcon(image, "A4");
  EXPECT_EQ(image->sprite(), SpritesManager::Instance()->GetDefaultSprite());
}

// A resource of an even level is drawn with an obstacle sprite: its row is the sprite's when the table has one, else
// the resource's own.
TEST_F(IconSetterTest, AResourceDrawnWithAnObstacleSpriteFallsBackToItsOwnRow) {
  // Replaces the fixture's rows. "HL2_A" maps to "OB_A2", which has no row, so its own serves.
  // "HL4_A" maps to "OB_A3" and takes that row although its own stands earlier in the table.
  icons->LoadRows(R"([{"SpriteName": "HL2_A", "X": 1, "Y": 2, "Scale": 0.8},
                      {"SpriteName": "HL4_A", "X": 3, "Y": 4, "Scale": 0.7},
                      {"SpriteName": "OB_A3", "X": 5, "Y": 6, "Scale": 0.9}])");
  const IconObject* own = icons->GetIconObject("HL2_A");
  ASSERT_NE(own, nullptr) << "no OB_A2 row";
  EXPECT_EQ(own->SpriteName, "HL2_A");
  const IconObject* sprite = icons->GetIconObject("HL4_A");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->SpriteName, "OB_A3") << "the sprite's row first";
  EXPECT_EQ(icons->GetIconObject("HL6_A"), nullptr);
}

// Two refusals, two warnings: one for the null image, one for the image under a plain transform. A
// land miss would give the default sprite, so the null sprite shows that the setter stopped before
// touching the image.
TEST_F(IconSetterTest, NoImageOrAParentThatIsNoRectangleLogsAndChangesNothing) {
  LogCapture log(engine::LogLevel::Warning);
  SetImageIcon(nullptr, "A3");
  auto* plain = engine::GameObject::Create("plain");
  auto* loose = engine::GameObject::CreateWith<engine::RectTransform>("loose", plain->transform());
  auto* looseImage = loose->AddComponent<engine::Image>();
  SetLandImageIcon(looseImage, "A3");
  EXPECT_EQ(looseImage->sprite(), nullptr);
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace

namespace {

// Reads the plain JSON from the source tree, not the enciphered copy LoadData uses. The check for
// rows comes first because the loop would pass on an empty table. A scale of 0 would make an icon
// vanish and a negative one would mirror it.
TEST(IconTable, TheAuthoredTableReads) {
  IconsManager* icons = IconsManager::Instance();
  icons->LoadRows(engine::testing::TempFolder::Read(PROJECT_SOURCE_DIR "/content/tables/Icon.json"));
  ASSERT_FALSE(icons->iconObjects().empty());
  for (const IconObject& row : icons->iconObjects()) {
    EXPECT_FALSE(row.SpriteName.empty());
    EXPECT_GT(row.Scale, 0) << row.SpriteName;
  }
}

}  // namespace
