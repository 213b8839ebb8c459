/*
 * Checks the music fader against a headless audio device, stepping game time by hand and reading
 * volume, mute and current clip. Each fade takes its first step inside the call that starts it, so
 * volumes change before any time is run.
 */
#include "game/startup/GameMusic.h"

#include <gtest/gtest.h>

#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace {

class GameMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = std::make_unique<engine::HeadlessAudioDevice>();
    // Audio takes ownership of the device; this plain pointer is kept for reading it.
    device_ = device.get();
    engine::Audio::SetDevice(std::move(device));
    music = engine::GameObject::Create("Music")->AddComponent<GameMusic>();
    music->acNormal = "calm";
    music->acGame = "busy";
    app.Step(0.01f);  // Start
  }
  float volume() const { return device_->musicVolume(); }

  engine::App app;
  engine::HeadlessAudioDevice* device_ = nullptr;
  GameMusic* music = nullptr;
};

TEST_F(GameMusicTest, FadesOutInTenthsThenMutesAFrameLater) {
  EXPECT_EQ(GameMusic::instance(), music);
  music->StopMusic();  // 1.0 → 0.9 at once, then a tenth every 0.1 s
  EXPECT_NEAR(volume(), 0.9f, 1e-5f);
  // Waits end at 0.1, 0.2, 0.3 and 0.4 s, taking 0.9 to 0.5; 0.45 s lies clear of the next step.
  app.RunFor(0.45);
  EXPECT_NEAR(volume(), 0.5f, 1e-5f);
  EXPECT_FALSE(device_->musicMuted());
  app.RunFor(0.6);
  EXPECT_EQ(volume(), 0.0f);
  app.RunFor(0.2);  // the last step's wait, then a frame
  EXPECT_TRUE(device_->musicMuted());
}

TEST_F(GameMusicTest, PlayRightAfterStopCancelsTheFadeOutAndFadesTheNewClipInFromWhereItWas) {
  music->StopMusic();
  app.RunFor(0.25);
  const float low = volume();
  ASSERT_LT(low, 0.8f);
  music->PlayMusic(true);
  EXPECT_EQ(device_->currentMusic(), "busy");
  EXPECT_FALSE(device_->musicMuted());
  EXPECT_NEAR(volume(), low + 0.1f, 1e-5f);  // rising, not falling
  app.RunFor(1.0);
  EXPECT_EQ(volume(), 1.0f);
  // Gives the finished fade the frame after which it sets the mute, here to false.
  app.Step(0.01f);
  app.Step(0.01f);
  EXPECT_FALSE(device_->musicMuted());
}

TEST_F(GameMusicTest, StopDuringAFadeInStillFadesOutAndMutes) {
  music->StopMusic();
  app.RunFor(0.45);
  music->PlayMusic(false);  // fading in from about 0.5
  app.RunFor(0.15);
  music->StopMusic();
  app.RunFor(1.5);
  EXPECT_EQ(volume(), 0.0f);
  EXPECT_TRUE(device_->musicMuted());
}

}  // namespace
