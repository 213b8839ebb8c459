#include "engine/render/SdlRenderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The SDL back end on a software surface, as the game has it: off screen (drawing most pixels itself), or as a
// window without a graphics driver (through SDL textures). The caches must hold their bounds either way.
class SdlCaches : public ::testing::TestWithParam<bool> {
 protected:
  static constexpr int kW = 320, kH = 240;
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface_);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_TRUE(sdl_);
    renderer = std::make_unique<SdlRenderer>(sdl_);
    if (GetParam()) renderer->SetTarget(surface_);
  }
  void TearDown() override {
    renderer.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  void Frame(const std::function<void(SdlRenderer&)>& draw) {
    renderer->BeginFrame(kW, kH);
    draw(*renderer);
    renderer->EndFrame();
  }
  static TextRun Run(const std::string& text, float size = 24) {
    TextRun run;
    run.text = text;
    run.font = Font::Default();
    run.pixelSize = size;
    run.color = Color::white();
    run.x = 4;
    run.y = 4;
    return run;
  }
  static bool Fonts() { return Font::Default()->available(); }
  // The picture's colour at a point of the surface.
  Color At(int x, int y) const {
    const uint32_t v = static_cast<const uint32_t*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
    return Color::FromBytes((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff, 255);
  }

  std::unique_ptr<SdlRenderer> renderer;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Backends, SdlCaches, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Offscreen" : "SoftwareTextures"; });

TEST_P(SdlCaches, ATextKeepsItsPictureWhileItIsUnchangedAndTheOldOneGoesOnceUnused) {
  if (!Fonts()) GTEST_SKIP() << "no font on this machine";
  for (int frame = 0; frame < 120; ++frame) Frame([](SdlRenderer& r) { r.DrawText(Run("Coins 120")); });
  const auto once = renderer->cacheSizes();
  EXPECT_EQ(once.texts, 1u) << "one picture for two seconds of the same text";
  EXPECT_GT(once.textBytes, 0u);
  Frame([](SdlRenderer& r) { r.DrawText(Run("Coins 121")); });
  EXPECT_EQ(renderer->cacheSizes().texts, 2u);
  for (int frame = 0; frame < 400; ++frame) Frame([](SdlRenderer& r) { r.DrawText(Run("Coins 121")); });
  EXPECT_EQ(renderer->cacheSizes().texts, 1u) << "the text no longer shown has gone";
}

// A countdown, a counter or a tween gives new texts every frame; what they leave stays under the bound, while the
// text shown every frame keeps its picture.
TEST_P(SdlCaches, TextsThatKeepComingStayUnderTheBound) {
  if (!Fonts()) GTEST_SKIP() << "no font on this machine";
  size_t most = 0;
  for (int frame = 0; frame < 150; ++frame) {
    Frame([frame](SdlRenderer& r) {
      r.DrawText(Run("Energy"));
      for (int i = 0; i < 4; ++i) r.DrawText(Run("Ready in 00:" + std::to_string(frame * 4 + i) + " left", 72));
    });
    most = std::max(most, renderer->cacheSizes().textBytes);
  }
  EXPECT_LE(most, SdlRenderer::kTextBytes);
  EXPECT_GT(most, SdlRenderer::kTextBytes / 2) << "the bound was reached, so it was tested";
  const size_t texts = renderer->cacheSizes().texts;
  Frame([](SdlRenderer& r) { r.DrawText(Run("Energy")); });
  EXPECT_EQ(renderer->cacheSizes().texts, texts) << "the label drawn every frame was kept";
}

TEST_P(SdlCaches, ATextScaledEveryFrameKeepsFewFacesOpen) {
  if (!Fonts()) GTEST_SKIP() << "no font on this machine";
  for (int size = 8; size < 200; ++size) Frame([size](SdlRenderer& r) { r.DrawText(Run("Level up", size)); });
  EXPECT_LE(renderer->cacheSizes().fonts, SdlRenderer::kFonts);
  EXPECT_GT(renderer->cacheSizes().fonts, 0u);
}

// A picture shown at a new size every two frames (a zoom): each size is copied once it repeats, and the copies
// stay under their bound.
TEST_P(SdlCaches, SizedCopiesThatKeepComingStayUnderTheBound) {
  auto texture = Texture::Create(256, 256, "ground");
  texture->Fill(Color(0.2f, 0.8f, 0.3f));
  size_t most = 0;
  for (int frame = 0; frame < 240; ++frame) {
    const float side = 200.0f + static_cast<float>(frame / 2) * 2.0f;
    Frame([&](SdlRenderer& r) { r.DrawRect(texture.get(), {0, 0, 1, 1}, {0, 0, side, side}, Color(1, 1, 1, 0.9f)); });
    most = std::max(most, renderer->cacheSizes().derivedBytes);
  }
  EXPECT_LE(most, SdlRenderer::kDerivedBytes);
  EXPECT_GT(most, SdlRenderer::kDerivedBytes / 2) << "the bound was reached, so it was tested";
}

// A sheet 2048 wide goes up in bands through a small buffer, and every band lands.
TEST_P(SdlCaches, ABigPictureUploadsWholeThroughASmallStagingBuffer) {
  auto sheet = Texture::Create(2048, 1024, "sheet");
  // Whole rows of one colour: the top 1000 red, the last 24 blue.
  auto& px = sheet->mutablePixels();
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 2048; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * 2048 + static_cast<size_t>(x)) * 4];
      p[0] = y < 1000 ? 255 : 0, p[1] = 0, p[2] = y < 1000 ? 0 : 255, p[3] = 255;
    }
  sheet->Apply();
  const DeviceVertex v[4] = {{0, 0, 0, 0, Color::white()},
                             {kW, 0, 1, 0, Color::white()},
                             {kW, kH, 1, 1, Color::white()},
                             {0, kH, 0, 1, Color::white()}};
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  Frame([&](SdlRenderer& r) { r.DrawMesh(sheet.get(), v, quad); });
  EXPECT_LE(renderer->cacheSizes().stagingBytes, 256u * 1024);
  EXPECT_EQ(renderer->cacheSizes().uploads, 1u);
  if (!GetParam()) return;  // drawn into the surface only on the off-screen target's flush
  EXPECT_EQ(At(kW / 2, 2).r8(), 255) << "the first band";
  EXPECT_EQ(At(kW / 2, kH - 2).b8(), 255) << "the last band";
}

// A sheet drawn every frame from its upload needs its decoded pixels no more: they go back to the file after a
// few seconds, and come back the same when read.
TEST_P(SdlCaches, ASheetDrawnFromItsUploadLetsItsDecodedPixelsGo) {
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 30, 200, 90, 255));
  std::vector<uint8_t> png(1 << 16);
  SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  ASSERT_EQ(IMG_SavePNG_RW(picture, rw, 0), 0);
  png.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(picture);
  auto sheet = Texture::DecodeLater("sheet", png);
  ASSERT_TRUE(sheet);
  const DeviceVertex v[4] = {{0, 0, 0, 0, Color::white()},
                             {64, 0, 1, 0, Color::white()},
                             {64, 32, 1, 1, Color::white()},
                             {0, 32, 0, 1, Color::white()}};
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  Frame([&](SdlRenderer& r) { r.DrawMesh(sheet.get(), v, quad); });
  EXPECT_TRUE(sheet->decoded()) << "read for its upload";
  for (int frame = 0; frame < 400; ++frame) Frame([&](SdlRenderer& r) { r.DrawMesh(sheet.get(), v, quad); });
  EXPECT_FALSE(sheet->decoded()) << "drawn all along from its upload";
  EXPECT_EQ(renderer->cacheSizes().uploads, 1u);
  if (GetParam()) {
    EXPECT_EQ(At(10, 10).g8(), 200) << "and still drawn";
  }
  EXPECT_EQ(sheet->GetPixel(3, 3), Color::FromBytes(30, 200, 90, 255)) << "decoded again when read";
}

}  // namespace
}  // namespace engine
