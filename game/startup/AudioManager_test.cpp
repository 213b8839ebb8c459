/*
 * These tests drive AudioManager and AudioSourcePool against a headless audio device that records
 * the requests it receives. The fixture installs a Settings port backed by two bools and gives
 * GameManager a two-land table, so a test sets the switches and the land, calls the static
 * functions and compares the device's request list. That list is compared whole and in order, so
 * an extra or missing request fails a test just as a wrong one does.
 */
#include "game/startup/AudioManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/Port.h"
#include "game/ports/Settings.h"
#include "game/startup/GameManager.h"

namespace {

using engine::AudioRequest;
using Kind = engine::AudioRequest::Kind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds the request expected for an effect; Music does the same for a track, so the expectations
// read as a list of sounds.
AudioRequest Effect(const char* name) { return {Kind::Effect, name, 1.0f}; }
AudioRequest Music(const char* name) { return {Kind::Music, name, 1.0f}; }
// Stop, pause and resume requests carry an empty name: they act on whatever music is on.
const AudioRequest kStop{Kind::StopMusic, ""};
const AudioRequest kPause{Kind::PauseMusic, ""};
const AudioRequest kResume{Kind::ResumeMusic, ""};

// The settings record's two switches as the fixture sets them.
struct FixtureSwitches final : Settings {
  // Binds to the caller's bools and does not copy them, so a test flips a switch by assigning its
  // variable. The bools must outlive this object's use, and a temporary must not be passed.
  FixtureSwitches(const bool& sound, const bool& music) : sound(sound), music(music) {}
  bool GameSound() override { return sound; }
  bool Music() override { return music; }
  const bool& sound;
  const bool& music;
};

// `app` is the first member, so the engine is up before SetUp reaches any singleton.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = std::make_unique<engine::HeadlessAudioDevice>();
    // The raw pointer is taken before the device is moved into the engine, which owns it from then
    // on.
    device_ = device.get();
    engine::Audio::SetDevice(std::move(device));
    ports::Install<Settings>(std::make_unique<FixtureSwitches>(sound, music));
    // The land's "Bgm" comes from this table, so it must be loaded and a land chosen before a test
    // switches music on.
    GameManager::Instance()->InitWithActivities(
        R"([{"Name": "Main", "Bgm": "MainBgm"}, {"Name": "Halloween", "Bgm": "Halloween_Bgm"}])");
    GameManager::Instance()->SwapLand("Main");
    manager = AudioManager::Instance();
    manager->Init();
  }
  const std::vector<AudioRequest>& requests() const { return device_->requests(); }

  // What the settings record does when the player flips the music switch.
  void FlipMusic(bool on) {
    // The flag changes before the broadcast because the manager reads the switch while handling
    // the event; the other order would show it the old value.
    music = on;
    PubSub::Broadcast(EventDefine::MUSIC_ON_OFF);
  }

  engine::App app;
  bool sound = true;
  bool music = true;
  AudioManager* manager = nullptr;
  engine::HeadlessAudioDevice* device_ = nullptr;
};

// Four effects are asked for and two arrive: "FoodFly" falls in the loading time and the first
// "get_xp" in the time with sound off.
TEST_F(AudioManagerTest, EffectsNeedTheSoundSwitchAndNoLoadingScreen) {
  AudioManager::PlaySound("button_click");
  AudioManager::SetLoadingSound(true);
  AudioManager::PlaySound("FoodFly");
  AudioManager::SetLoadingSound(false);
  sound = false;
  AudioManager::PlaySound("get_xp");
  sound = true;
  AudioManager::PlaySound("get_xp");
  EXPECT_THAT(requests(), ElementsAre(Effect("button_click"), Effect("get_xp")))
      << "a sound asked for during loading is dropped, not deferred";
}

// The repeated "VeloriaBgm1" adds no request, while the change to "VeloriaBgm2" sends a stop
// before the new start. With the switch off, asking for "VeloriaBgm1" starts nothing, and the last
// two calls together yield a single stop.
TEST_F(AudioManagerTest, SameTrackGoesOnAndAnotherReplacesIt) {
  AudioManager::PlayMusic("VeloriaBgm1");
  AudioManager::PlayMusic("VeloriaBgm1");
  AudioManager::PlayMusic("VeloriaBgm2");
  EXPECT_EQ(AudioManager::currentMusic(), "VeloriaBgm2");
  music = false;
  AudioManager::PlayMusic("VeloriaBgm1");
  AudioManager::StopMusic();
  EXPECT_THAT(requests(), ElementsAre(Music("VeloriaBgm1"), kStop, Music("VeloriaBgm2"), kStop));
  EXPECT_EQ(AudioManager::currentMusic(), "");
}

// The track's name must survive the pause, since currentMusic also covers paused music.
TEST_F(AudioManagerTest, MusicSwitchPausesAndResumesTheSameTrack) {
  AudioManager::PlayMusic("MainBgm");
  FlipMusic(false);
  EXPECT_TRUE(device_->isMusicPaused());
  FlipMusic(true);
  EXPECT_FALSE(device_->isMusicPaused());
  EXPECT_EQ(AudioManager::currentMusic(), "MainBgm");
  EXPECT_THAT(requests(), ElementsAre(Music("MainBgm"), kPause, kResume)) << "resumed, not restarted";
}

// With nothing paused, switching on looks up the land at that moment. The land changed in between,
// so "Halloween_Bgm" plays and not the "MainBgm" refused earlier.
TEST_F(AudioManagerTest, MusicSwitchedOnAfterAStartWithoutMusicPlaysTheLandsTrack) {
  music = false;
  AudioManager::PlayMusic("MainBgm");  // the loading screen closing with music off
  EXPECT_THAT(requests(), IsEmpty());
  GameManager::Instance()->SwapLand("Halloween");
  FlipMusic(true);
  EXPECT_THAT(requests(), ElementsAre(Music("Halloween_Bgm")));
}

// SetUp has already called Init, so this is the second call. A doubled listener that sent a second
// pause would lengthen the list.
TEST_F(AudioManagerTest, SoundSwitchEventChangesNothingAndInitListensOnce) {
  manager->Init();
  AudioManager::PlayMusic("MainBgm");
  PubSub::Broadcast(EventDefine::SOUND_ON_OFF);
  FlipMusic(false);
  EXPECT_THAT(requests(), ElementsAre(Music("MainBgm"), kPause));
  EXPECT_EQ(manager->defaultMusic, "VeloriaBgm");
}

// A plain TEST, because the fixture would install its own Settings. The first App ends with the
// loading flag on and both switches off; the second must start with neither, which the effect and
// the music reaching the device show.
TEST(AudioManagerDefaults, WithoutTheSettingsRecordBothSwitchesReadOnAndARestartForgetsTheLoadingFlag) {
  {
    // Declared before the App so that it outlives the switches that refer to it.
    const bool off = false;
    engine::App app;
    engine::Audio::SetDevice(std::make_unique<engine::HeadlessAudioDevice>());
    AudioManager::Instance()->Init();
    AudioManager::SetLoadingSound(true);
    ports::Install<Settings>(std::make_unique<FixtureSwitches>(off, off));
    EXPECT_FALSE(AudioManager::GetGameSound());
  }
  engine::App app;
  auto device = std::make_unique<engine::HeadlessAudioDevice>();
  auto* headless = device.get();
  engine::Audio::SetDevice(std::move(device));
  EXPECT_FALSE(AudioManager::isLoading());
  AudioManager::PlaySound("button_click");
  AudioManager::PlayMusic("MainBgm");
  EXPECT_THAT(headless->requests(), ElementsAre(Effect("button_click"), Music("MainBgm")));
}

// Adds a streaming-assets folder holding one sound file. The process id in its name keeps test
// processes running side by side apart.
class AudioSourcePoolTest : public AudioManagerTest {
 protected:
  void SetUp() override {
    AudioManagerTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() / ("sourcepool-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "sound");
    std::ofstream(folder_ / "sound" / "btn_normal.wav") << "RIFF";
    engine::Application::SetStreamingAssetsPath(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string file(const char* name) const { return (folder_ / "sound" / name).string(); }
  std::filesystem::path folder_;
};

// The last number of each request is the source used. The second sound finds source 0 busy and
// adds source 1; once the voices finish, the third goes back to 0 and the count stays 2.
TEST_F(AudioSourcePoolTest, GrowsWhileAllSourcesPlayAndReusesIdleOnes) {
  auto* pool = AudioSourcePool::Instance();
  pool->PlaySound("btn_normal.wav");
  pool->PlaySound("btn_normal.wav");
  EXPECT_EQ(pool->sourceCount(), 2) << "the first source was still playing";
  device_->FinishVoices();
  pool->PlaySound("btn_normal.wav");
  EXPECT_EQ(pool->sourceCount(), 2);
  EXPECT_THAT(requests(), ElementsAre(AudioRequest{Kind::VoiceFile, file("btn_normal.wav"), 1.0f, 0},
                                      AudioRequest{Kind::VoiceFile, file("btn_normal.wav"), 1.0f, 1},
                                      AudioRequest{Kind::VoiceFile, file("btn_normal.wav"), 1.0f, 0}));
}

// Three refusals, of which just the missing file is logged. None may create a source, so the count
// stays 0.
TEST_F(AudioSourcePoolTest, SilentWithSoundOffAnEmptyNameOrAMissingFile) {
  std::vector<std::string> lines;
  engine::Log::SetConsoleEnabled(false);
  // The listener refers to the local `lines`, so it is removed before the test ends.
  int id = engine::Log::AddListener([&](engine::LogLevel level, std::string_view t) {
    if (level == engine::LogLevel::Info) lines.emplace_back(t);
  });
  auto* pool = AudioSourcePool::Instance();
  sound = false;
  pool->PlaySound("btn_normal.wav");
  sound = true;
  pool->PlaySound("");
  pool->PlaySound("combo1.mp3");
  engine::Log::RemoveListener(id);
  engine::Log::SetConsoleEnabled(true);
  EXPECT_THAT(requests(), IsEmpty());
  EXPECT_EQ(pool->sourceCount(), 0);
  EXPECT_THAT(lines, ElementsAre("[Audio] no sound file " + file("combo1.mp3")));
}

}  // namespace
