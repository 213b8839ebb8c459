/*
 * Runs overlay passes in a real App with an offscreen display and checks the pixels of the saved
 * picture and the values the passes capture. Pointer samples are pushed into the input feed and
 * take effect when the app steps. The first test covers windows, scroll views and buttons, the
 * second text and wrapping.
 */
#include "engine/devgui/DevGui.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/input/feed/InputFeed.h"
#include "engine/render/Display.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// Allows a difference of 2 in each 8-bit channel, so rounding in blending or saving does not fail
// a test.
bool Near(Color a, Color b) {
  return std::abs(a.r8() - b.r8()) <= 2 && std::abs(a.g8() - b.g8()) <= 2 && std::abs(a.b8() - b.b8()) <= 2;
}

// A headless screen drawing the overlay; the picture is read back from the saved PNG.
class DevGuiTest : public ::testing::Test {
 protected:
  DevGuiTest() : display(Display::CreateOffscreen(kWidth, kHeight)) {
    RenderPipeline::SetRenderer(&display->renderer());
  }
  // The destructor body runs before the members are destroyed, so the pipeline lets go of the
  // renderer while display still owns it.
  ~DevGuiTest() override { RenderPipeline::SetRenderer(nullptr); }

  // The process id in the file name keeps test processes running in parallel from overwriting each
  // other's picture. The result may be null, so callers assert it first.
  std::shared_ptr<Texture> Shot() {
    auto file = std::filesystem::temp_directory_path() / ("devgui_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(display->SavePng(file));
    auto shot = Texture::Load(file);
    std::filesystem::remove(file);
    return shot;
  }
  // Screen pixels from the top left, as the overlay places things; the feed counts from the bottom.
  void Click(float x, float y) {
    // Both samples reach the overlay in the same batch, so this is a complete click within one
    // frame.
    InputFeed::PushPointer(PointerSample::Kind::Down, 0, {x, kHeight - y});
    InputFeed::PushPointer(PointerSample::Kind::Up, 0, {x, kHeight - y});
  }

  App app;
  std::unique_ptr<Display> display;
};

TEST_F(DevGuiTest, AWindowClipsItsScrolledContentAndItsButtonClicksOnce) {
  const Color red(1, 0, 0), green(0, 1, 0);
  int clicks = 0;
  float scroll = 0;
  // The pass captures locals by reference, which holds because frames run only inside this test's
  // body.
  DevGui::AddPass([&] {
    DevGui::Box({0, 0, 40, 40}, green);  // outside any window
    DevGui::BeginWindow({100, 50, 200, 200}, "Window", {.fontSize = 12});
    // On screen the view spans x 110 to 290 and y 90 to 190: the window corner (100, 50) plus (10,
    // 40). The returned position is passed in again next frame, which is how scrolling persists.
    scroll = DevGui::BeginScrollView({10, 40, 180, 100}, scroll, 400);
    DevGui::Box({0, 0, 180, 400}, red);  // taller than the view: clipped to it
    DevGui::EndScrollView();
    if (DevGui::Button({10, 150, 180, 40}, "OK")) ++clicks;
    DevGui::EndWindow();
  });
  app.RunFrames(2);
  auto shot = Shot();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Near(shot->GetPixel(20, 20), green));
  EXPECT_TRUE(Near(shot->GetPixel(200, 120), red)) << "inside the scroll view";
  EXPECT_FALSE(Near(shot->GetPixel(200, 60), red)) << "above the view: the window's title area";
  EXPECT_FALSE(Near(shot->GetPixel(200, 195), red)) << "below the view: the button";
  EXPECT_FALSE(Near(shot->GetPixel(350, 120), red)) << "outside the window";
  EXPECT_FALSE(Near(shot->GetPixel(5, 290), red)) << "the screen's corner stays clear";

  Click(200, 220);  // the button: window corner (100, 50) + (10, 150)
  app.Step();
  // The second step shows that the click is not reported again in the next frame.
  app.Step();
  EXPECT_EQ(clicks, 1);
  Click(20, 20);  // pressed and released away from the button
  app.Step();
  EXPECT_EQ(clicks, 1);
  InputFeed::PushPointer(PointerSample::Kind::Scroll, 0, {200, kHeight - 120.0f}, {0, -3});
  app.Step();
  EXPECT_GT(scroll, 0) << "the wheel over the view scrolls it";
  // Asks for 60 pixels a step, far more than the range. The end is the content's 400 minus the
  // view's 100, and clamping returns exactly that.
  for (int i = 0; i < 100; ++i) {
    InputFeed::PushPointer(PointerSample::Kind::Scroll, 0, {200, kHeight - 120.0f}, {0, -3});
    app.Step();
  }
  EXPECT_EQ(scroll, 300) << "no further than the content's end";
}

TEST_F(DevGuiTest, LabelsDrawTheirTextAndWrapInsideTheirWidth) {
  DevGuiStyle style{.color = Color(1, 1, 1), .fontSize = 20, .wordWrap = true};
  // Height depends on the number of lines and the font size, not on the words: one line is 20 *
  // 1.25 = 25.
  EXPECT_EQ(DevGui::WrappedHeight("one", 1000, style), DevGui::WrappedHeight("two", 1000, style));
  // More than twice a single line means at least three lines at this width.
  EXPECT_GT(DevGui::WrappedHeight("many words that cannot share one short line", 60, style),
            2 * DevGui::WrappedHeight("many", 60, style));
  DevGuiStyle plain = style;
  plain.wordWrap = false;
  // Without wrapping the width is ignored and both texts are one line.
  EXPECT_EQ(DevGui::WrappedHeight("many words that cannot share one short line", 60, plain),
            DevGui::WrappedHeight("many", 60, plain));

  DevGui::AddPass([&] { DevGui::Label({10, 10, 300, 100}, "WWWW", style); });
  app.RunFrames(2);
  auto shot = Shot();
  ASSERT_TRUE(shot);
  // Counts bright pixels around the first line, whose box starts at (10, 10) and is 25 high.
  int lit = 0;
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 120; ++x) lit += shot->GetPixel(x, y).r8() > 128;
  EXPECT_GT(lit, 20) << "the text's pixels";
  // The label's rectangle ends at y 110, so nothing from row 150 down may be lit. Every third
  // column is sampled.
  int elsewhere = 0;
  for (int y = 150; y < 300; ++y)
    for (int x = 0; x < kWidth; x += 3) elsewhere += shot->GetPixel(x, y).r8() > 128;
  EXPECT_EQ(elsewhere, 0);
}

}  // namespace
}  // namespace engine
