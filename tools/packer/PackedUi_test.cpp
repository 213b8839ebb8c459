// The built content round trip: templates, art and a controller packed into the built-in resources, loaded by
// their paths, drawn headless and driven by scripted input. The game's own content, read as the game's records,
// is tested where those records live (game/panels).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/render/Display.h"
#include "engine/render/RenderPipeline.h"
#include "engine/templates/EngineTemplates.h"
#include "engine/templates/testing/UiArt.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestUtil.h"
#include "tools/packer/Packer.h"

namespace packer {
namespace {

namespace fs = std::filesystem;
using engine::testing::TempFolder;

// Packs a folder made by the test into `out` and adds the result to the engine's resources, so a
// test loads its assets from the packed archive and not from loose files.
class PackedContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterEngineTemplates();
    options.out = out.path();
    // Pack refuses an empty key before it looks at any content, so one is needed even though this
    // content has no tables to encipher.
    options.key = "Key0for0the0packed0content0tests";
  }
  // Returns void because the ASSERT macros need it; a failure leaves this helper, so nothing is
  // mounted after a failed pack.
  void PackAndUse(const fs::path& contentFolder) {
    options.content = contentFolder;
    ASSERT_TRUE(Pack(options, report, error)) << error;
    ASSERT_TRUE(engine::Resources::AddPackedContent(out / std::string(engine::kPackedResourcesFile), &error)) << error;
  }

  engine::App app;
  TempFolder out;
  Options options;
  Report report;
  std::string error;
};

// Screen pixels (bottom-left origin) to the picture's rows (top-left origin).
engine::Color PixelAt(const engine::Display& d, engine::Vector2 screen) {
  // With a height of 480, screen y 0 reads row 479 and y 479 reads row 0; y has to stay below the
  // height or the row goes negative.
  return d.ReadPixel(static_cast<int>(screen.x), d.height() - 1 - static_cast<int>(screen.y));
}

// Used both to read pixels and to aim taps, so the spot that is checked is the spot that is
// pressed.
engine::Vector2 CentreOf(engine::GameObject* g) {
  engine::Rect r = engine::test::ScreenRect(g->transformAs<engine::RectTransform>());
  return {r.x + r.width / 2, r.y + r.height / 2};
}

TEST_F(PackedContentTest, APanelWithEveryUiComponentLoadsDrawsAndAnswersClicks) {
  TempFolder content;
  // Art, templates and controllers are all default resource folders, and the archive drops the
  // folder name: "templates/Prefabs/UI/UIEverything.prefab" is stored as
  // "Prefabs/UI/UIEverything.prefab" and loaded below without its extension.
  engine::testing::WriteUiArt(content / "art");
  content.Write("templates/Prefabs/UI/UIEverything.prefab", TempFolder::Read(engine::testing::UiTemplateFile()));
  content.Write("controllers/Windows2.controller",
                TempFolder::Read(fs::path(PROJECT_SOURCE_DIR) / "content/controllers/Windows2.controller"));
  PackAndUse(content.path());

  auto display = engine::Display::CreateOffscreen(270, 480);
  ASSERT_TRUE(display);
  engine::RenderPipeline::SetRenderer(&display->renderer());
  engine::test::MakeEventSystem();
  auto panel = engine::Resources::Load<engine::GameObjectTemplate>("Prefabs/UI/UIEverything");
  ASSERT_TRUE(panel);
  engine::GameObject* root = panel->Instantiate();
  ASSERT_TRUE(root);
  // The result of Find is used unchecked, so every path given here must exist in the template.
  auto at = [root](const char* path) { return root->transform()->Find(path)->gameObject(); };
  app.Step();
  app.Step();
  ASSERT_TRUE(display->SavePng(out / "UIEverything.png"));

  EXPECT_EQ(PixelAt(*display, CentreOf(at("Icon"))), engine::Color(0, 1, 0)) << "the packed picture, drawn";
  EXPECT_EQ(PixelAt(*display, CentreOf(at("Gem"))), engine::Color(0, 0, 1)) << "a sprite of a packed sheet";
  engine::Rect label = engine::test::ScreenRect(at("Label")->transformAs<engine::RectTransform>());
  // Each comparison adds 0 or 1, so this counts the pixels of the label's rectangle that are
  // exactly pure red.
  int red = 0;
  for (int y = static_cast<int>(label.y); y < static_cast<int>(label.y + label.height); ++y)
    for (int x = static_cast<int>(label.x); x < static_cast<int>(label.x + label.width); ++x)
      red += PixelAt(*display, {static_cast<float>(x), static_cast<float>(y)}) == engine::Color(1, 0, 0);
  EXPECT_GT(red, 4) << "the label's inline sprite";

  int clicks = 0;
  at("OkBtn")->GetComponent<engine::Button>()->onClick().AddListener([&] { ++clicks; });
  // Keeps every reported value in order: two taps giving true then false also show that the toggle
  // starts off.
  std::vector<bool> sound;
  auto* toggle = at("Sound")->GetComponent<engine::Toggle>();
  toggle->onValueChanged().AddListener([&](bool on) { sound.push_back(on); });
  engine::test::Pointer finger{app};
  finger.Tap(CentreOf(at("OkBtn")));
  finger.Tap(CentreOf(at("Sound")));
  finger.Tap(CentreOf(at("Sound")));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sound, (std::vector<bool>{true, false})) << "its group allows all off";
  finger.Tap(CentreOf(at("Volume")));
  EXPECT_EQ(at("Volume")->GetComponent<engine::Slider>()->value(), 5.0f) << "the middle of 0..10";
  // The display owns the renderer and dies at the end of this test, so the pipeline must let go of
  // it first.
  engine::RenderPipeline::SetRenderer(nullptr);
}

}  // namespace
}  // namespace packer
