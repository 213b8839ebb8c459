/*
 * Tests the developer aids from the outside: overlay drawing is checked by saving a headless
 * screen as a PNG and probing its pixels, the board commands through a registered test board, and
 * preferences and the background picture through files in temporary folders. Frames are run by
 * hand, so a component's Start, its drawing and its coroutines happen only when a test steps the
 * App. Pixel positions follow from the window layout in AssertDialog::OnGUI and the label position
 * in ShowFPS::Start.
 */
#include "game/startup/DevTools.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/input/feed/InputFeed.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture.h"
#include "game/ports/Board.h"
#include "game/ports/Port.h"

namespace {

using engine::Color;

// Leaves a small tolerance per channel instead of demanding exact zeros.
bool IsBlack(Color c) { return c.r8() < 8 && c.g8() < 8 && c.b8() < 8; }

// A headless screen of the given size, saved and read back as a picture.
struct Screenshot {
  // Creating the display also sets the screen size that AssertDialog reads, so a Screenshot must
  // exist before the frames that place the window.
  Screenshot(int width, int height) : display(engine::Display::CreateOffscreen(width, height)) {
    engine::RenderPipeline::SetRenderer(&display->renderer());
  }
  // The pipeline lets go of the renderer here, before the `display` member that owns it is
  // destroyed.
  ~Screenshot() { engine::RenderPipeline::SetRenderer(nullptr); }
  std::shared_ptr<engine::Texture> Take() {
    auto file = folder.path() / "overlay.png";
    EXPECT_TRUE(display->SavePng(file));
    return engine::Texture::Load(file);
  }
  engine::testing::TempFolder folder;
  std::unique_ptr<engine::Display> display;
};

// Follows two messages from queueing to the empty queue. The repeated "first failure" is ignored,
// so two clicks on OK are enough to close the window.
TEST(AssertDialog, AWideScreenShowsQueuedMessagesOneAtATimeUntilTheLastOK) {
  engine::App app;
  Screenshot screen(800, 600);
  AssertDialog::AssertMessageBox("first failure");
  AssertDialog::AssertMessageBox("second failure");
  AssertDialog::AssertMessageBox("first failure");
  EXPECT_EQ(AssertDialog::m_txtArray(), (std::vector<std::string>{"first failure", "second failure"}));
  ASSERT_NE(AssertDialog::instance(), nullptr);
  EXPECT_EQ(AssertDialog::instance()->gameObject()->name(), "AssetDialog");
  // Gives the new component frames in which to start and to place and draw its window.
  app.RunFrames(3);

  ASSERT_TRUE(AssertDialog::instance()->windowRect());
  const engine::Rect r = *AssertDialog::instance()->windowRect();
  EXPECT_EQ(r.x, 200);
  EXPECT_EQ(r.y, 150);
  EXPECT_EQ(r.width, 400);
  EXPECT_EQ(r.height, 300);
  auto shot = screen.Take();
  ASSERT_TRUE(shot);
  // The window spans x from 200 to 600, so x = 210 is inside and x = 100 is beside it.
  EXPECT_FALSE(IsBlack(shot->GetPixel(210, 300))) << "the window";
  EXPECT_TRUE(IsBlack(shot->GetPixel(100, 300))) << "beside the window";
  int red = 0;  // the message's text, red on the window
  // The text area starts 5 right of and 35 below the window's corner at (200, 150), that is at
  // (205, 185). Counting reddish pixels there avoids depending on exact glyph shapes.
  for (int y = 185; y < 240; ++y)
    for (int x = 205; x < 590; ++x) {
      Color c = shot->GetPixel(x, y);
      red += c.r8() > 150 && c.g8() < 90;
    }
  EXPECT_GT(red, 30);

  auto clickOK = [&] {
    // Pointer y is counted from the bottom and window y from the top, hence 600 - 420. OK fills
    // the window's last 50 rows, 400 to 450, so 420 hits it.
    engine::InputFeed::PushPointer(engine::PointerSample::Kind::Down, 0, {400, 600 - 420.0f});
    engine::InputFeed::PushPointer(engine::PointerSample::Kind::Up, 0, {400, 600 - 420.0f});
    app.RunFrames(2);
  };
  clickOK();
  EXPECT_TRUE(AssertDialog::m_show());
  EXPECT_EQ(AssertDialog::m_txtIdx(), 1);
  clickOK();
  EXPECT_FALSE(AssertDialog::m_show());
  EXPECT_EQ(AssertDialog::m_txtIdx(), 0);
  EXPECT_TRUE(AssertDialog::m_txtArray().empty());
  app.RunFrames(2);
  shot = screen.Take();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(IsBlack(shot->GetPixel(210, 300))) << "hidden once the queue is done";
}

// Placement needs a width greater than the height, so at 300 × 600 no rectangle is ever set and
// the sampled grid must stay black, even with a message queued.
TEST(AssertDialog, ATallScreenNeverDrawsTheWindow) {
  engine::App app;
  Screenshot screen(300, 600);
  AssertDialog::AssertMessageBox("failure");
  app.RunFrames(3);
  EXPECT_FALSE(AssertDialog::instance()->windowRect());
  auto shot = screen.Take();
  ASSERT_TRUE(shot);
  for (int y = 0; y < 600; y += 7)
    for (int x = 0; x < 300; x += 7) ASSERT_TRUE(IsBlack(shot->GetPixel(x, y))) << x << "," << y;
}

TEST(ShowFPS, TheRateIsDrawnAsABlackLabel) {
  engine::App app;
  Screenshot screen(800, 600);
  // A white ground, so the black text shows.
  engine::DevGui::AddPass([] { engine::DevGui::Box({0, 0, 800, 600}, Color(1, 1, 1)); });
  auto* fps = engine::GameObject::Create("FPS")->AddComponent<ShowFPS>();
  app.RunFrames(3);
  // Set after the first frames and drawn on the next one; Update overwrites it only when an
  // averaging interval ends.
  fps->f_Fps = 59.5f;
  EXPECT_EQ(fps->Text(), "FPS:59.50");
  app.RunFrames(1);
  auto shot = screen.Take();
  ASSERT_TRUE(shot);
  int dark = 0;
  // A narrow area around the label's corner at (200, 20), where dark pixels can only come from the
  // text.
  for (int y = 18; y < 36; ++y)
    for (int x = 198; x < 280; ++x) dark += IsBlack(shot->GetPixel(x, y));
  EXPECT_GT(dark, 5);
  EXPECT_FALSE(IsBlack(shot->GetPixel(100, 300)));
}

TEST(DevTools, TestPieceCommandsReachTheRegisteredBoard) {
  engine::App app;
  engine::testing::LogCapture quiet;
  DevTools tools;
  tools.RandomPiece();  // no board yet: nothing
  std::vector<std::string> calls;
  // Deriving from Board::Absent means only the two commands under test need a body. The calls go
  // to an outside vector because the port takes ownership of the board.
  struct TestBoard final : Board::Absent {
    explicit TestBoard(std::vector<std::string>* calls) : calls(calls) {}
    void PutRandomPiece() override { calls->push_back("one"); }
    void PutTestRows() override { throw std::runtime_error("board failed"); }
    std::vector<std::string>* calls;
  };
  ports::Install<Board>(std::make_unique<TestBoard>(&calls));
  tools.RandomPiece();
  // The exception must stop inside RandomPiece2; the command after it shows that the board can
  // still be used.
  tools.RandomPiece2();  // contained
  tools.RandomPiece();
  EXPECT_EQ(calls, (std::vector<std::string>{"one", "one"}));
}

// The first commit stores a hash, the second has an empty field and must leave that hash alone
// while both toggles change. A second panel object then loads what was stored, so the values come
// from the preferences and not from the first panel's fields.
TEST(DevToolkit, CommitStoresTheSwitchesAndKeepsAStoredHashWhenTheFieldIsEmpty) {
  engine::testing::TempFolder folder;
  engine::App app;
  // A store of its own, so the ClearCache at the end wipes nothing but this test's preferences.
  engine::PlayerPrefs::Open(folder.path() / "prefs.sqlite");
  int hidden = 0;
  DevToolkit panel;
  panel.hide = [&] { ++hidden; };
  panel.Load();
  EXPECT_FALSE(panel.tgForTest);
  EXPECT_EQ(panel.inputHash, "");

  panel.tgForTest = true;
  panel.inputHash = "abc123";
  panel.CommitData();
  panel.tgForTest = false;
  panel.tgAdmobBidding = true;
  panel.inputHash = "";
  panel.CommitData();
  EXPECT_EQ(hidden, 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(DevToolkit::kTestAd), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(DevToolkit::kTestAdmobBidding), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString(DevToolkit::kTestDeviceHash), "abc123");

  DevToolkit reopened;
  reopened.Load();
  EXPECT_TRUE(reopened.tgAdmobBidding);
  EXPECT_EQ(reopened.inputHash, "abc123");

  reopened.ClearCache();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(DevToolkit::kTestDeviceHash));
  // Quitting is a recorded request, which is why the test can still check it after the call.
  EXPECT_TRUE(app.quitRequested());
}

// Ten level lines and one position line make 11. With 250, paying 0 and 100 leaves 150 at level 2,
// whose cost is 190, hence 150 / 190 = 0.7894737.
TEST(TestTime, TheWalkReachesLevelTenWithAFullShare) {
  engine::testing::LogCapture quiet;
  auto lines = TestTime::Walk();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "shown level: 0");
  EXPECT_EQ(lines[9], "shown level: 9");
  EXPECT_EQ(lines[10], "current position: 10    1");
  auto short_ = TestTime::Walk(250);  // 0 and 100 fit, 190 does not: every later index is skipped
  EXPECT_EQ(short_.back(), "current position: 2    0.7894737");
}

// The background picture: the game camera's view alone, at its own size, while the run's screen stays as it was.
class BackgroundPicture : public ::testing::Test {
 protected:
  BackgroundPicture() {
    engine::Application::SetPersistentDataPath(folder.path());
    tools = engine::GameObject::Create("DevTools")->AddComponent<DevTools>();
  }
  // The path is put back in the destructor body, before the `folder` member is removed.
  ~BackgroundPicture() override { engine::Application::SetPersistentDataPath(saved); }

  // Each camera clears its viewport to one plain colour, so a pixel tells which camera drew it. A
  // higher depth is drawn later.
  static engine::Camera* MakeCamera(const char* name, Color background, engine::Rect viewport, float depth) {
    auto* camera = engine::GameObject::Create(name)->AddComponent<engine::Camera>();
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(background);
    camera->SetRect(viewport);
    camera->SetDepth(depth);
    return camera;
  }
  std::filesystem::path file() const { return folder.path() / DevTools::kBackgroundFile; }

  engine::App app;
  // Initialised before the constructor body replaces the path, so it holds the earlier one.
  std::filesystem::path saved = engine::Application::persistentDataPath();
  engine::testing::TempFolder folder;
  DevTools* tools = nullptr;
};

// The game camera covers the left half and the blue one the full screen above it. In the picture
// the left must be orange and the right black; blue at either point would mean that the second
// camera had drawn too.
TEST_F(BackgroundPicture, IsTheGameCamerasViewAloneAtItsOwnSizeAndTheScreenIsGivenBack) {
  Screenshot screen(800, 600);
  const Color orange(1, 0.5f, 0);
  tools->gameCamera = MakeCamera("GameCamera", orange, {0, 0, 0.5f, 1}, 0);
  MakeCamera("UICamera", Color(0, 0, 1), {0, 0, 1, 1}, 3);  // drawn over it on the screen, never in the picture
  tools->MakeBackground(64);
  EXPECT_FALSE(std::filesystem::exists(file())) << "it waits for the next frame";
  // One step is the frame the coroutine waits for, and the picture is written within it.
  app.Step();
  ASSERT_TRUE(std::filesystem::exists(file()));
  auto picture = engine::Texture::Load(file());
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 64);
  EXPECT_EQ(picture->height(), 64);
  // x = 10 and x = 54 lie on either side of the middle of a picture 64 wide. Green at 0.5 may
  // round to a neighbour of 128.
  const Color left = picture->GetPixel(10, 32), right = picture->GetPixel(54, 32);
  EXPECT_EQ(left.r8(), 255);
  EXPECT_NEAR(left.g8(), 128, 1);
  EXPECT_EQ(left.b8(), 0) << "no other camera drew into it";
  EXPECT_TRUE(IsBlack(right)) << "the camera's viewport is half of the picture";

  EXPECT_EQ(engine::Screen::width(), 800);
  EXPECT_EQ(engine::Screen::height(), 600);
  // Rendering the picture must not leave its off-screen renderer in the pipeline, or later frames
  // would miss the screen.
  EXPECT_EQ(engine::RenderPipeline::renderer(), &screen.display->renderer());
  app.Step();
  auto shown = screen.Take();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->width(), 800);
  EXPECT_EQ(shown->GetPixel(700, 300).b8(), 255) << "the run's own frame still draws every camera";
}

// The missing camera must end the coroutine with one error line and no file.
TEST_F(BackgroundPicture, WithoutAGameCameraNothingIsWrittenAndTheReasonIsLogged) {
  engine::testing::LogCapture log(engine::LogLevel::Error);
  tools->MakeBackground(64);
  app.RunFrames(2);
  EXPECT_FALSE(std::filesystem::exists(file()));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("game camera"), std::string::npos);
}

}  // namespace
