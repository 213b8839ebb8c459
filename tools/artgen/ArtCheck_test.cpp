#include "tools/artgen/ArtCheck.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/render/Texture.h"
#include "game/panels/SpritesManager.h"
#include "tools/artgen/ArtPainter.h"

namespace {

using artgen::ArtSprite;
using artgen::ContentArt;

// A few catalogue entries of different families and a template's picture, painted into a folder that the
// resources read.
class ArtCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    artgen::AddCatalogue({PieceType{17000105, 1700, 3, 5, 5, "OB5_C"}, PieceType{18000204, 1800, 2, 4, 4, "HL4_B"},
                          PieceType{5000101, 500, 1, 1, 1, "CH1_A"}, PieceType{7200103, 720, 1, 3, 3, "Soft3"}},
                         art);
    artgen::AddTemplateNames("Prefabs/UI/X.prefab", R"({"components": [{"fields": {"sprite": "UI/Common/close"}}]})",
                             art);
  }
  std::vector<std::string> Check() {
    engine::Resources::AddSearchFolder(folder.path());
    engine::testing::LogCapture quiet;
    return artgen::MissingSprites(art.uses);
  }
  void Paint() {
    std::string error;
    ASSERT_TRUE(artgen::PaintArt(art.sprites, folder.path(), error)) << error;
  }

  engine::App app;
  engine::testing::TempFolder folder;
  ContentArt art;
};

TEST_F(ArtCheckTest, PaintedArtAnswersEveryLookupAtPieceSize) {
  Paint();
  EXPECT_EQ(Check(), std::vector<std::string>{});
  auto sprite = SpritesManager::Instance()->GetSpriteById("OB5_C");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name(), "OB_C2");
  EXPECT_EQ(sprite->rect().width, artgen::kTileSize);
  EXPECT_FLOAT_EQ(sprite->rect().width * 100 / sprite->pixelsPerUnit(), 128) << "native size: a board tile";
  EXPECT_EQ(SpritesManager::Instance()->GetLandSpriteById("HL4_B")->name(), "OB_B3");
}

TEST_F(ArtCheckTest, ListsNamesTheArtLacksOrHoldsTwice) {
  // One sprite left out, and a chest (looked up over every folder) drawn in two folders.
  art.sprites.erase(std::remove_if(art.sprites.begin(), art.sprites.end(),
                                   [](const ArtSprite& s) { return s.name == "Soft3"; }),
                    art.sprites.end());
  ArtSprite twice = *std::find_if(art.sprites.begin(), art.sprites.end(),
                                  [](const ArtSprite& s) { return s.name == "CH1_A"; });
  twice.folder = "Textures/UI";
  art.sprites.push_back(twice);
  Paint();
  EXPECT_EQ(Check(), (std::vector<std::string>{"catalogue 5000101: CH1_A", "catalogue 7200103: Soft3"}))
      << "each use once, in content order";
}

TEST_F(ArtCheckTest, ATemplatePictureMissingIsListed) {
  art.sprites.erase(std::remove_if(art.sprites.begin(), art.sprites.end(), [](const ArtSprite& s) { return !s.sheet; }),
                    art.sprites.end());
  Paint();
  EXPECT_EQ(Check(), std::vector<std::string>{"template Prefabs/UI/X.prefab: UI/Common/close"});
}

TEST_F(ArtCheckTest, TheSameSpritesGiveTheSameBytesAndARepaintDropsStaleFiles) {
  Paint();
  engine::testing::TempFolder again;
  std::string error;
  ASSERT_TRUE(artgen::PaintArt(art.sprites, again.path(), error)) << error;
  int files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path())) {
    if (!e.is_regular_file()) continue;
    ++files;
    const auto rel = std::filesystem::relative(e.path(), folder.path());
    EXPECT_EQ(engine::testing::TempFolder::Read(e.path()), engine::testing::TempFolder::Read(again.path() / rel))
        << rel;
  }
  EXPECT_GE(files, 4);

  const auto templatePicture = folder.path() / "UI/Common/close.png";
  ASSERT_TRUE(std::filesystem::exists(templatePicture));
  art.sprites.erase(std::remove_if(art.sprites.begin(), art.sprites.end(), [](const ArtSprite& s) { return !s.sheet; }),
                    art.sprites.end());
  Paint();
  EXPECT_FALSE(std::filesystem::exists(templatePicture));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Textures/Building/placeholder_0.sheet"));
}

// Tiles: opaque inside, clear in the corners, a light label over the family colour, and families told apart.
TEST(ArtTiles, FamiliesDifferAndTheLabelAndLevelAreDrawn) {
  std::string error;
  const ArtSprite a{"Textures/Building", "OB_C2", "OB_C2", 11, 2}, b{"Textures/Building", "OB_D2", "OB_D2", 200, 2};
  const auto pa = artgen::PaintTile(a, error), pb = artgen::PaintTile(b, error);
  ASSERT_FALSE(pa.empty()) << error;
  auto ta = engine::Texture::FromPixels(artgen::kTileSize, artgen::kTileSize, pa);
  auto tb = engine::Texture::FromPixels(artgen::kTileSize, artgen::kTileSize, pb);
  EXPECT_EQ(ta->GetPixel(0, 0).a, 0);
  const engine::Color fillA = ta->GetPixel(8, artgen::kTileSize - 10), fillB = tb->GetPixel(8, artgen::kTileSize - 10);
  EXPECT_EQ(fillA.a, 1.0f);
  EXPECT_GT(std::abs(fillA.r - fillB.r) + std::abs(fillA.g - fillB.g) + std::abs(fillA.b - fillB.b), 0.2f);
  int light = 0, lightInLevel = 0;
  for (int y = 0; y < artgen::kTileSize; ++y)
    for (int x = 0; x < artgen::kTileSize; ++x) {
      const engine::Color c = ta->GetPixel(x, y);
      if (c.r > 0.95f && c.g > 0.95f && c.b > 0.95f) {
        ++light;
        if (y > 24) ++lightInLevel;
      }
    }
  EXPECT_GT(light - lightInLevel, 10) << "the label";
  EXPECT_GT(lightInLevel, 30) << "the level";
  EXPECT_NE(pa, artgen::PaintTile({"Textures/Building", "OB_C3", "OB_C3", 11, 3}, error)) << "the level shows";
}

}  // namespace
