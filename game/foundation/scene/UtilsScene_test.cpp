/*
 * Tests the Utils members that load a picture into an image, report screen sides and freeze
 * animations on their first frame. Pictures are written to a temporary folder and served by a
 * client that delays completion, so a test can look at the image in mid-download. The App drives
 * frames, which resume the loading routine and advance the animations. Install replaces the
 * current web client and must come before the routine starts, since the request is made at its
 * start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/assets/WebClient.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/foundation/LogCapture.h"
#include "game/foundation/Utils.h"

using namespace engine;

namespace {

// A w × h picture of one colour, written as a PNG through an off-screen display.
void WritePng(const std::filesystem::path& file, int w, int h, Color color) {
  // The ASSERT macros leave only this helper when they fail; the calling test runs on without a
  // file.
  auto display = Display::CreateOffscreen(w, h);
  ASSERT_TRUE(display);
  Renderer& r = display->renderer();
  r.BeginFrame(w, h);
  r.DrawRect(nullptr, {}, {0, 0, static_cast<float>(w), static_cast<float>(h)}, color);
  r.EndFrame();
  ASSERT_TRUE(display->SavePng(file));
}

// Serves local files like the built-in client, but each request is done only after `polls` checks, as a
// download would be; or, with `serves` off, makes no request at all.
class SlowClient final : public WebClient {
 public:
  SlowClient(int polls, bool serves) : polls_(polls), serves_(serves) {}
  std::unique_ptr<WebRequest> Get(std::string_view url) override {
    urls.emplace_back(url);
    if (!serves_) return nullptr;
    // The local request is made at once; only the report that it is done is held back.
    return std::make_unique<Slow>(local_.Get(url), polls_);
  }
  std::vector<std::string> urls;

 private:
  class Slow final : public WebRequest {
   public:
    Slow(std::unique_ptr<WebRequest> inner, int polls) : inner_(std::move(inner)), polls_(polls) {}
    // Each call uses up one poll. With polls at 2 the answers are false, false, true. The method
    // is const in the interface, which is why the counter is mutable.
    bool isDone() const override { return polls_-- <= 0; }
    // Asks isDone(), so reading the progress also uses up a poll and brings completion one check
    // nearer.
    float downloadProgress() const override { return isDone() ? 1.0f : 0.0f; }
    const std::string& error() const override { return inner_->error(); }
    const std::vector<uint8_t>& data() const override { return inner_->data(); }

   private:
    std::unique_ptr<WebRequest> inner_;
    mutable int polls_;
  };
  LocalFileClient local_;
  int polls_;
  bool serves_;
};

class UtilsSceneTest : public ::testing::Test {
 protected:
  // Builds a fresh canvas with the image beneath it on each call, so images from separate calls
  // share no parent.
  RawImage* MakeRawImage() {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    return GameObject::CreateWith<RectTransform>("icon", canvas->transform())->AddComponent<RawImage>();
  }
  // Returns the client as well as installing it, so a test can read the addresses it was asked
  // for.
  std::shared_ptr<SlowClient> Install(int polls, bool serves = true) {
    auto client = std::make_shared<SlowClient>(polls, serves);
    WebClient::Install(client);
    return client;
  }
  App app;
  engine::testing::TempFolder folder;
};

TEST_F(UtilsSceneTest, SetTextureWaitsForTheDownloadThenShowsThePicture) {
  const auto file = folder / "pic.png";
  WritePng(file, 4, 2, Color(1, 0, 0));
  RawImage* image = MakeRawImage();
  // With 2 polls the routine's check inside Start and its check in the first Step both answer
  // false; the third check, one frame later, answers true.
  auto client = Install(2);
  LogCapture log;
  Routines::Start(Utils::SetTexture(Ref<RawImage>(image), file.string()));
  // Checked before any frame runs: the routine has to make its request inside Start, and a plain
  // path has to gain the file scheme.
  ASSERT_EQ(client->urls, std::vector<std::string>{"file:///" + file.string()});
  app.Step();
  EXPECT_FALSE(image->texture()) << "still downloading";
  app.RunFrames(2);
  ASSERT_TRUE(image->texture());
  EXPECT_EQ(image->texture()->width(), 4);
  EXPECT_EQ(image->texture()->height(), 2);
  // The far corner of the 4 × 2 picture, so the pixel data is checked to its edge and not just the
  // size.
  EXPECT_EQ(image->texture()->GetPixel(3, 1), Color(1, 0, 0));
  EXPECT_EQ(log.Lines(), std::vector<std::string>{""}) << "the request's error text, empty on success";

  // An address with the scheme is kept as it is.
  Routines::Start(Utils::SetTexture(Ref<RawImage>(image), "file:///" + file.string()));
  // The request is recorded as soon as the routine starts, so no frame is needed to see the
  // address.
  EXPECT_EQ(client->urls.back(), "file:///" + file.string());
}

// Each failure leaves the picture already shown and says why.
TEST_F(UtilsSceneTest, SetTextureFailuresLeaveTheImageAndAreLogged) {
  const auto shown = Texture::Create(1, 1, "shown");
  const auto notAPicture = folder.Write("notes.png", "plain text");
  struct Case {
    std::string path;
    bool serves;
    std::string logged;  // the start of the last line
  };
  // The cases fail at three different stages: reading the file, decoding its bytes and making the
  // request at all.
  const Case cases[] = {
      {(folder / "missing.png").string(), true, "Cannot read file: "},
      {notAPicture.string(), true,
       "SetTexture: cannot decode picture file:///" + notAPicture.string() + ": not a PNG or JPEG picture"},
      {"cdn.example/x.png", false, "SetTexture: the web client makes no request for 'file:///cdn.example/x.png'"},
  };
  for (const Case& c : cases) {
    RawImage* image = MakeRawImage();
    image->SetTexture(shown);
    // One poll makes the first check fail and the next frame's succeed, so three frames are enough
    // to reach the error. With serves off the routine ends inside Start.
    Install(1, c.serves);
    LogCapture log;
    Routines::Start(Utils::SetTexture(Ref<RawImage>(image), c.path));
    app.RunFrames(3);
    // Compares the pointers: the very texture set before the load must still be there.
    EXPECT_EQ(image->texture(), shown) << c.path;
    ASSERT_FALSE(log.Lines().empty()) << c.path;
    // rfind with position 0 can match only at the start of the line, so this is a prefix test, and
    // the rest of the message may vary with the path.
    EXPECT_EQ(log.Lines().back().rfind(c.logged, 0), 0u) << log.Lines().back();
  }
}

TEST_F(UtilsSceneTest, SetTextureForAnImageDestroyedMeanwhileTouchesNothing) {
  const auto file = folder / "pic.png";
  WritePng(file, 2, 2, Color(0, 1, 0));
  RawImage* image = MakeRawImage();
  Ref<RawImage> ref(image);
  Install(2);
  Routines::Start(Utils::SetTexture(ref, file.string()));
  // The download is still pending here, so the routine outlives its image and has to find that out
  // from its reference when the data arrives.
  Object::DestroyImmediate(image->gameObject());
  app.RunFrames(4);  // under ASan a write to the destroyed image would show here
  EXPECT_FALSE(ref);
  // The routine must also run to its end and not linger because its image is gone.
  EXPECT_EQ(Routines::Count(), 0);
}

TEST_F(UtilsSceneTest, ScreenSidesAreTheLargerAndTheSmaller) {
  // Portrait and landscape give the same pair, because the larger side is reported as the height
  // whichever way the screen is turned.
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
    Screen::SetResolution(w, h);
    EXPECT_EQ(Utils::GetScreenHeightSide(), 1920.0f) << w << "x" << h;
    EXPECT_EQ(Utils::GetScreenWidthSide(), 1080.0f) << w << "x" << h;
  }
}

// A legacy player with a clip half way through and another playing: both forms leave it stopped at the start,
// and it stays there over the following frames.
TEST_F(UtilsSceneTest, ShowFirstFrameStopsALegacyPlayerAtTheStart) {
  auto* player = GameObject::Create("chest")->AddComponent<Animation>();
  player->AddClip(std::make_shared<AnimationClip>("Open", 1.0f));
  player->AddClip(std::make_shared<AnimationClip>("Spin", 2.0f, true));
  // Stopped and rewound are separate conditions: a clip halted part-way would pass the first and
  // fail the second.
  auto atStart = [&](const char* clip) {
    return !player->IsPlaying(clip) && player->GetState(clip)->time == 0.0f;
  };

  player->Play("Spin");
  app.RunFor(0.5);
  // Spin is 0.5 s in when Open is named. Playing Open stops and rewinds Spin, and Open itself is
  // stopped straight afterwards, so neither clip runs.
  Utils::ShowFirstFrame(*player, "Open");
  // Time passes before the checks, so a clip left playing would have moved off zero.
  app.RunFor(0.5);
  EXPECT_TRUE(atStart("Open"));
  EXPECT_TRUE(atStart("Spin")) << "playing the named clip stopped the other";

  player->Play("Spin");
  app.RunFor(0.5);
  Utils::ShowFirstFrame(*player, "Missing");
  EXPECT_TRUE(player->IsPlaying("Spin")) << "an unknown clip changes nothing";

  // Spin is still running after the unknown name, so this form has something to stop.
  Utils::ShowFirstFrame(*player);
  app.RunFor(0.5);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(atStart("Open"));
  EXPECT_TRUE(atStart("Spin"));
}

// Speed 0 holds the state at its start: time does not move and its exit-time transition never fires.
TEST_F(UtilsSceneTest, ShowFirstFrameHoldsAnAnimatorStateAtItsStart) {
  auto controller = std::make_shared<AnimatorController>("Chest");
  controller->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
  controller->AddState("Open", std::make_shared<AnimationClip>("Open", 0.5f));
  AnimatorTransition& back = controller->AddTransition("Open", "Idle");
  // Gives the state a way out when its clip ends, so a state that did advance would show up as a
  // return to Idle.
  back.hasExitTime = true;
  auto* animator = GameObject::Create("chest")->AddComponent<Animator>();
  animator->SetController(controller);
  app.RunFor(0.25);

  Utils::ShowFirstFrame(*animator, "Open");
  // Four times the length of the 0.5 s Open clip, which would be ample for the transition at
  // normal speed.
  app.RunFor(2.0);
  EXPECT_EQ(animator->currentStateName(), "Open");
  EXPECT_EQ(animator->normalizedTime(), 0.0f);
  EXPECT_EQ(animator->speed(), 0.0f);
}

}  // namespace
