// Pictures and atlases loaded from files are drawn as they are by images, raw images and inline text: the loaded
// and the drawn sprite are one type.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestUtil.h"

namespace engine {
namespace {
using test::MakeCanvas;
using test::MakeImage;
using test::MakeUi;
using test::Rt;

// Columns of `colors`, each `columnWidth` wide, `h` high.
void WriteColumnsPng(const std::filesystem::path& file, int columnWidth, int h, std::initializer_list<Color> colors) {
  // The PNG writer does not create folders, so Art has to exist before the save below.
  std::filesystem::create_directories(file.parent_path());
  const int w = columnWidth * static_cast<int>(colors.size());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Integer division picks the column: with columnWidth 4 and two colours, x 0 to 3 gives the
      // first and x 4 to 7 the second.
      Color c = colors.begin()[x / columnWidth];
      // RGBA32 is red, green, blue, alpha in byte order on every platform, so the bytes can be set
      // by index. Rows are stepped by pitch, which can be wider than w * 4.
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = c.r8(), p[1] = c.g8(), p[2] = c.b8(), p[3] = c.a8();
    }
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

class LoadedSpritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(1080, 1920);
    WriteColumnsPng(folder / "Art/photo.png", 2, 2, {Color(0, 1, 0)});
    WriteColumnsPng(folder / "Art/icons.png", 4, 4, {Color(1, 0, 0), Color(0, 0, 1)});
    // Two 4 × 4 sprites side by side fill the 8 × 4 picture: ruby lies on the red columns,
    // sapphire on the blue ones.
    folder.Write("Art/icons.sheet", R"({"texture": "icons.png", "sprites": [
        {"name": "ruby", "x": 0, "y": 0, "width": 4, "height": 4},
        {"name": "sapphire", "x": 4, "y": 0, "width": 4, "height": 4}]})");
    Resources::AddSearchFolder(folder.path());
    RenderPipeline::SetRenderer(&rec);
    canvas = MakeCanvas();
  }
  // The pipeline holds a pointer to rec, a member of this fixture. It is cleared here, before the
  // members are destroyed.
  void TearDown() override { RenderPipeline::SetRenderer(nullptr); }

  // The draws of one object in the last frame.
  std::vector<RecordingRenderer::Call> DrawsOf(const std::string& source) const {
    std::vector<RecordingRenderer::Call> out;
    // Matches the name given to the object, so objects in one test need different names. Draw
    // order is kept, which the inline text test relies on.
    for (const auto& c : rec.draws())
      if (c.source == source) out.push_back(c);
    return out;
  }

  // Declared first, so it exists before SetUp builds the canvas and is destroyed after the folder
  // and the recorder.
  App app;
  engine::testing::TempFolder folder;
  RecordingRenderer rec;
  Canvas* canvas = nullptr;
};

TEST_F(LoadedSpritesTest, ImagesAndRawImagesDrawWhatResourcesLoad) {
  Image* picture = MakeImage("Picture", canvas->transform(), {0, 0}, {100, 100});
  picture->SetSprite(Resources::Load<Sprite>("Art/photo"));
  Image* gem = MakeImage("Gem", canvas->transform(), {0, 200}, {100, 100});
  gem->SetSprite(Resources::Load<SpriteSheet>("Art/icons")->GetSprite("sapphire"));
  auto* raw = MakeUi("Raw", canvas->transform())->AddComponent<RawImage>();
  Rt(raw->gameObject())->SetSizeDelta({100, 100});
  raw->SetTexture(Resources::Load<Texture>("Art/photo"));
  app.Step();

  // A wrong count is reported without ending the test, so an empty result must not be indexed; the
  // default Call lets the later checks run.
  auto drawn = [&](const std::string& source) {
    auto draws = DrawsOf(source);
    EXPECT_EQ(draws.size(), 1u) << source;
    return draws.empty() ? RecordingRenderer::Call{} : draws[0];
  };
  EXPECT_EQ(drawn("Picture").texture, "photo");
  EXPECT_EQ(drawn("Raw").texture, "photo");
  auto sapphire = drawn("Gem");
  EXPECT_EQ(sapphire.texture, "icons");
  // From the sheet's pixels: x 4 / 8 = 0.5, width 4 / 8 = 0.5, height 4 / 4 = 1.
  EXPECT_EQ(sapphire.uv, Rect(0.5f, 0, 0.5f, 1)) << "the atlas's right half";
  // The sprite's texture is the whole atlas, so x = 4 is the first blue column. Columns have one
  // colour from top to bottom, so the row's direction does not matter.
  EXPECT_EQ(gem->sprite()->texture()->GetPixel(4, 0), Color(0, 0, 1)) << "blue, as the file has it";
}

TEST_F(LoadedSpritesTest, InlineTextDrawsALoadedAtlasAndAFolderOfPictures) {
  auto sheet = std::make_shared<TextSpriteSheet>();
  // One call has to bring both kinds: sprites cut from the sheet and the plain picture, each found
  // by its bare name in the tags below.
  sheet->AddAll(Resources::LoadAllSprites("Art"));
  GameObject* g = MakeUi("Label", canvas->transform());
  Rt(g)->SetSizeDelta({800, 100});
  auto* label = g->AddComponent<Text>();
  label->SetSpriteSheet(sheet);
  label->SetText("<sprite name=ruby> and <sprite name=photo>");
  app.Step();

  std::vector<std::string> textures;
  // The word between the tags is drawn as Text and skipped; what remains is one draw per tag, in
  // reading order.
  for (const auto& c : DrawsOf("Label"))
    if (c.kind != RecordingRenderer::Kind::Text) textures.push_back(c.texture);
  EXPECT_EQ(textures, (std::vector<std::string>{"icons", "photo"}));
}

}  // namespace
}  // namespace engine
