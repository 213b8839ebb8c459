// A label in Simplified Chinese, drawn headless into a picture: its characters come from the fallback font, so
// they are drawn as glyphs, not as the empty boxes of a font without them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/testing/TempFolder.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Display.h"
#include "engine/render/Font.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestUtil.h"

namespace engine {
namespace {

using test::MakeCanvas;
using test::MakeImage;
using test::MakeUi;
using test::Rt;

constexpr int kWidth = 1080, kHeight = 1920;
const Color kBackground(0.1f, 0.3f, 0.5f);

// The label's box in the picture, y down: centred, 600 × 160 canvas units on a 1080-wide reference.
constexpr int kLeft = 240, kTop = 880, kRight = 840, kBottom = 1040;

struct Shot {
  std::shared_ptr<Texture> picture;
  int ink = 0;  // pixels inside the label that are not the background
};

class LocalizedLabel : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::Open(data / "prefs.sqlite");
    LocalizationManager::SetTableLoader([](std::string_view) {
      return std::string(R"([{"Key": "window.settings.title", "English": "Settings", "Simplified": "设置"},
                              {"Key": "window.shop.title", "English": "Shop", "Simplified": "商店"}])");
    });
    ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("Simplified"));
  }
  void TearDown() override { RenderPipeline::SetRenderer(nullptr); }

  // Draws a label of the key's text over a plain background and reads the written PNG back.
  Shot Draw(const std::string& key) {
    auto display = Display::CreateOffscreen(kWidth, kHeight);
    EXPECT_TRUE(display);
    if (!display) return {};
    RenderPipeline::SetRenderer(&display->renderer());
    Canvas* canvas = MakeCanvas("Canvas");
    MakeImage("Background", canvas->transform(), {0, 0}, {kWidth, kHeight}, kBackground);
    GameObject* go = MakeUi("Label", canvas->transform());
    Rt(go)->SetSizeDelta({600, 160});
    auto* label = go->AddComponent<Text>();
    label->SetText(LocalizationManager::GetTranslation(key));
    label->SetFontSize(120);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(Color::white());
    app.RunFrames(2);
    auto file = data / (key + ".png");
    EXPECT_TRUE(display->SavePng(file));
    RenderPipeline::SetRenderer(nullptr);
    Object::DestroyImmediate(canvas->gameObject());
    Shot shot{Texture::Load(file)};
    if (!shot.picture) return shot;
    for (int y = kTop; y < kBottom; ++y)
      for (int x = kLeft; x < kRight; ++x) shot.ink += IsBackground(shot.picture->GetPixel(x, y)) ? 0 : 1;
    return shot;
  }

  static bool IsBackground(Color c) {
    return std::abs(c.r - kBackground.r) < 0.02f && std::abs(c.g - kBackground.g) < 0.02f &&
           std::abs(c.b - kBackground.b) < 0.02f;
  }

  testing::TempFolder data;
  App app;
};

TEST_F(LocalizedLabel, SimplifiedChineseIsDrawnInGlyphs) {
  ASSERT_TRUE(Font::Default()->available()) << "the main font is installed (tools/setup.sh)";
  const Font* han = Font::Default()->FontFor(U'设');
  ASSERT_NE(han, Font::Default()) << "the main font lacks Chinese; a fallback has it (fonts-wqy-microhei)";
  EXPECT_TRUE(han->Provides(U'设'));
  EXPECT_EQ(Font::Default()->FontFor(U'A'), Font::Default());

  Shot settings = Draw("window.settings.title");
  Shot shop = Draw("window.shop.title");
  ASSERT_TRUE(settings.picture && shop.picture);
  EXPECT_TRUE(IsBackground(settings.picture->GetPixel(20, 20))) << "the picture shows the background";
  EXPECT_GT(settings.ink, 1000) << "the label's pixels differ from the background";
  EXPECT_GT(shop.ink, 1000);
  // Boxes of a font without the characters would look the same for any two words; glyphs do not.
  int differing = 0;
  for (int y = kTop; y < kBottom; ++y)
    for (int x = kLeft; x < kRight; ++x)
      differing += IsBackground(settings.picture->GetPixel(x, y)) != IsBackground(shop.picture->GetPixel(x, y));
  EXPECT_GT(differing, 500);
}

TEST_F(LocalizedLabel, MixedTextKeepsLatinInTheMainFontAndChineseInTheFallback) {
  const Font* main = Font::Default();
  auto pieces = main->Pieces("VIP 会员 7");
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].text, "VIP ");
  EXPECT_EQ(pieces[0].font, main);
  EXPECT_EQ(pieces[1].text, "会员");
  EXPECT_NE(pieces[1].font, main);
  EXPECT_EQ(pieces[2].text, " 7");
  EXPECT_EQ(pieces[2].font, main);
  EXPECT_FLOAT_EQ(main->MeasureWidth("会员", 40, false), pieces[1].font->MeasureWidth("会员", 40, false))
      << "layout measures a character by the font that draws it";
}

}  // namespace
}  // namespace engine
