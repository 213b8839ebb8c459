// A back end that keeps its picture is drawn only where a frame differs from the last: an unchanged frame not at
// all, a changed tile with what lies under and over it; and what it then shows is the frame drawn whole.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/render/Display.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

std::shared_ptr<Texture> Checker(const std::string& name, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> px;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool dark = (x / 4 + y / 4) % 2 == 0;
      px.insert(px.end(), {static_cast<uint8_t>(dark ? r / 2 : r), g, b, static_cast<uint8_t>(x == 0 ? 0 : a)});
    }
  return Texture::FromPixels(16, 16, std::move(px), name);
}

// An island in small: a 10 × 10 ground of 40 px tiles, fog over the far rows, a sprite that may move, a slanted
// mesh and a bar on top, all in the overlay pass (screen pixels, y up).
class KeptPicture : public ::testing::Test {
 protected:
  static constexpr int kSide = 400, kTile = 40;
  void SetUp() override {
    Screen::SetResolution(kSide, kSide);
    sand = Checker("sand", 220, 200, 120, 255);
    grass = Checker("grass", 60, 180, 60, 255);
    bush = Checker("bush", 30, 120, 40, 160);
    for (auto& row : ground) row.fill(sand.get());
    RenderPipeline::AddSource([this](const Camera* camera, DrawList& list) {
      if (camera) return;
      auto quad = [&](const Texture* t, float x, float y, float w, float h, Color c) {
        const Vector3 corners[4] = {{x, y, 0}, {x, y + h, 0}, {x + w, y + h, 0}, {x + w, y, 0}};
        list.AddQuad(t, {0, 0, 1, 1}, corners, c);
      };
      for (int ty = 0; ty < 10; ++ty)
        for (int tx = 0; tx < 10; ++tx) quad(ground[ty][tx], tx * kTile, ty * kTile, kTile, kTile, Color::white());
      for (int tx = 0; tx < 10; ++tx) quad(nullptr, tx * kTile, 320, kTile, 80, Color(0.8f, 0.85f, 0.9f, fog));
      if (showBush) quad(bush.get(), bushX, 130, 56, 56, bushColor);
      const WorldVertex slant[4] = {{{250, 40, 0}, 0, 1, Color::white()},
                                    {{270, 110, 0}, 0, 0, Color::white()},
                                    {{330, 100, 0}, 1, 0, Color(1, 1, 1, 0.7f)},
                                    {{310, 30, 0}, 1, 1, Color::white()}};
      const int triangles[6] = {0, 1, 2, 0, 2, 3};
      list.AddMesh(grass.get(), slant, 4, triangles, 6);
      list.SetSort(1, 0);
      quad(nullptr, 0, 380, kSide, 20, Color(0.1f, 0.1f, 0.2f, 1));
    });
  }
  void TearDown() override { RenderPipeline::SetRenderer(nullptr); }

  // The top-down device area of tile (tx, ty).
  static Rect TileArea(int tx, int ty) {
    return {static_cast<float>(tx * kTile), static_cast<float>(kSide - (ty + 1) * kTile), kTile, kTile};
  }

  App app;
  std::shared_ptr<Texture> sand, grass, bush;
  std::array<std::array<const Texture*, 10>, 10> ground{};
  float fog = 0.5f, bushX = 60;
  bool showBush = true;
  Color bushColor = Color::white();
};

TEST_F(KeptPicture, AnUnchangedFrameDrawsNothingAgainAndAChangedTileRedrawsWhatCoversIt) {
  RecordingRenderer rec;
  rec.SetKeepsPicture(true);
  RenderPipeline::SetRenderer(&rec);
  app.Step();
  const size_t whole = rec.draws().size();
  ASSERT_EQ(whole, 100u + 10u + 1u + 1u + 1u);
  EXPECT_EQ(rec.frames(), 1);

  app.Step();
  EXPECT_TRUE(RenderPipeline::lastFrame().unchanged);
  EXPECT_EQ(rec.frames(), 1) << "an unchanged frame reaches the back end not at all";

  ground[8][4] = grass.get();  // under the fog
  app.Step();
  EXPECT_EQ(rec.frames(), 2);
  EXPECT_EQ(RenderPipeline::lastFrame().areas, 1);
  const Rect tile = TileArea(4, 8);
  int tiles = 0, fogs = 0, others = 0;
  bool changedTile = false;
  for (const auto& d : rec.draws()) {
    ASSERT_TRUE(d.clipped);
    EXPECT_GE(d.clip.x, tile.x - 3);
    EXPECT_GE(d.clip.y, tile.y - 3);
    EXPECT_LE(d.clip.xMax(), tile.xMax() + 3);
    EXPECT_LE(d.clip.yMax(), tile.yMax() + 3);
    if (d.texture == "sand" || d.texture == "grass")
      ++tiles;
    else if (d.texture.empty() && d.color.a < 1)
      ++fogs;
    else
      ++others;
    changedTile |= d.texture == "grass" && d.dest == tile;
  }
  EXPECT_TRUE(changedTile);
  EXPECT_LE(tiles, 9) << "the tile and the edges of its neighbours, no more";
  EXPECT_GE(fogs, 1) << "the fog over it is drawn again";
  EXPECT_LE(fogs, 3);
  EXPECT_EQ(others, 0) << "nothing far from the tile";

  app.Step();
  EXPECT_TRUE(RenderPipeline::lastFrame().unchanged);
  RenderPipeline::Invalidate();
  app.Step();
  EXPECT_EQ(rec.draws().size(), whole) << "after a lost picture the frame is drawn whole";
}

// Back ends that keep nothing (the tests' recorder by default) see every frame whole, as before.
TEST_F(KeptPicture, ABackEndThatKeepsNothingIsGivenEveryFrameWhole) {
  RecordingRenderer rec;
  RenderPipeline::SetRenderer(&rec);
  for (int frame = 1; frame <= 3; ++frame) {
    if (frame == 3) ground[0][0] = grass.get();
    app.Step();
    EXPECT_EQ(rec.frames(), frame);
    EXPECT_EQ(rec.draws().size(), 113u);
    EXPECT_FALSE(RenderPipeline::lastFrame().unchanged);
  }
}

// After each change, and the frame that follows it, the off-screen picture drawn in parts is the one a fresh
// surface draws whole: every pixel.
TEST_F(KeptPicture, APictureDrawnInPartsIsTheFrameDrawnWhole) {
  auto display = Display::CreateOffscreen(kSide, kSide);
  ASSERT_TRUE(display);
  RenderPipeline::SetRenderer(&display->renderer());
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Change> changes = {
      {"nothing", [] {}},
      {"a tile under the fog", [&] { ground[9][2] = grass.get(); }},
      {"two far tiles", [&] { ground[0][0] = grass.get(), ground[5][9] = grass.get(); }},
      {"the sprite moves by a pixel and a half", [&] { bushX += 1.5f; }},
      {"the sprite moves onto the slant", [&] { bushX = 270; }},
      {"the sprite fades", [&] { bushColor = Color(1, 0.5f, 0.5f, 0.6f); }},
      {"the fog thins", [&] { fog = 0.3f; }},
      {"the sprite goes", [&] { showBush = false; }},
      {"a tile back to sand", [&] { ground[9][2] = sand.get(); }},
  };
  int drawnInParts = 0;
  for (const auto& change : changes) {
    change.make();
    app.Step();
    drawnInParts += RenderPipeline::lastFrame().areas > 0;
    app.Step();  // a first-time copy is drawn once more from its prepared one
    auto fresh = Display::CreateOffscreen(kSide, kSide);
    ASSERT_TRUE(fresh);
    RenderPipeline::RenderTo(fresh->renderer());
    RenderPipeline::RenderTo(fresh->renderer());
    int wrong = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        if (display->ReadPixel(x, y) != fresh->ReadPixel(x, y) && wrong++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(wrong, 0) << change.what << ": first at " << firstX << "," << firstY;
  }
  EXPECT_GE(drawnInParts, 6) << "the changes were drawn over the kept picture, not whole";
}

}  // namespace
}  // namespace engine
