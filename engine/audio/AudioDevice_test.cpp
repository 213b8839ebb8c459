/*
 * Drives both audio devices through the shared interface and checks what they report. The
 * recording device is tested on its request list and its music and voice state. The mixer device
 * runs against WAV files written to a temporary folder, and its tests compare its own answers with
 * SDL_mixer's global state, read through Mix_Playing and Mix_VolumeMusic. The App test covers the
 * device's lifetime, which ends with the run.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Kind = AudioRequest::Kind;
using ::testing::ElementsAre;

// A mono 16-bit PCM WAV of `seconds` of a quiet tone.
void WriteWav(const fs::path& path, double seconds) {
  const uint32_t rate = 22050;
  // Truncated to whole samples: 0.05 s gives 1102 of 1102.5, so 2204 data bytes.
  const uint32_t samples = static_cast<uint32_t>(rate * seconds);
  const uint32_t dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // RIFF's size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36, then the samples.
  u32(36 + dataBytes);
  out << "WAVEfmt ";
  // A 16-byte fmt chunk: PCM, one channel, 22050 Hz, 44100 bytes per second, 2 bytes per sample
  // frame, 16 bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(dataBytes);
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(1000 * std::sin(i * 0.1))));
}

TEST(HeadlessAudioDevice, RecordsRequestsAndKeepsMusicState) {
  HeadlessAudioDevice device;
  device.PlayEffect("button_click");
  device.PlayMusic("VeloriaBgm1", 0.5f);
  device.PauseMusic();
  EXPECT_EQ(device.currentMusic(), "VeloriaBgm1");
  EXPECT_TRUE(device.isMusicPaused());
  device.ResumeMusic();
  EXPECT_FALSE(device.isMusicPaused());
  device.StopMusic();
  EXPECT_EQ(device.currentMusic(), "");
  // Equality covers volume and voice too, so the entries without them match only requests that
  // kept the defaults of 1 and -1.
  EXPECT_THAT(device.requests(), ElementsAre(AudioRequest{Kind::Effect, "button_click", 1.0f},
                                             AudioRequest{Kind::Music, "VeloriaBgm1", 0.5f},
                                             AudioRequest{Kind::PauseMusic, ""}, AudioRequest{Kind::ResumeMusic, ""},
                                             AudioRequest{Kind::StopMusic, ""}));

  int voice = device.AddVoice();
  EXPECT_FALSE(device.isVoicePlaying(voice));
  EXPECT_TRUE(device.PlayFileOnVoice(voice, "sound/a.wav"));
  EXPECT_TRUE(device.isVoicePlaying(voice));
  EXPECT_FALSE(device.PlayFileOnVoice(5, "sound/a.wav"));
  device.FinishVoices();
  EXPECT_FALSE(device.isVoicePlaying(voice));
}

TEST(HeadlessAudioDevice, VolumesCombineAndMutesSilence) {
  HeadlessAudioDevice device;
  device.SetMasterVolume(0.5f);
  device.SetMusicVolume(0.5f);
  device.SetEffectsVolume(2.0f);  // clamped
  // Master 0.5 × music 0.5; the effects below give 0.5 × 1 once their 2.0 is clamped.
  EXPECT_FLOAT_EQ(device.effectiveMusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(device.effectiveEffectsVolume(), 0.5f);
  device.SetMusicMuted(true);
  EXPECT_EQ(device.effectiveMusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(device.effectiveEffectsVolume(), 0.5f);
}

TEST(Audio, HeadlessAppGetsTheRecordingDeviceForOneRun) {
  Application::SetHeadless(true);
  {
    // The block ends the first App before the second is made; overlapping Apps would log an error,
    // and the run under test would not have ended.
    App app;
    auto* device = dynamic_cast<HeadlessAudioDevice*>(&Audio::device());
    ASSERT_NE(device, nullptr);
    device->PlayEffect("x");
    EXPECT_EQ(&Audio::device(), device);
  }
  App app;
  auto* fresh = dynamic_cast<HeadlessAudioDevice*>(&Audio::device());
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->requests().empty()) << "a new run starts with a new device";
  // The flag belongs to the process, not the App, so it would carry over into later tests.
  Application::SetHeadless(false);
}

// The mixer device on SDL's dummy output, which plays into nothing at real-time pace.
class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder_ = fs::temp_directory_path() / ("sdlaudio-" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "ui");
    // Long enough to be still sounding when a test asks Mix_Playing right after the start.
    WriteWav(folder_ / "ui" / "click.wav", 2.0);
    WriteWav(folder_ / "theme.wav", 5.0);
    WriteWav(folder_ / "short.wav", 0.05);
    std::string error;
    device_ = SdlAudioDevice::Open(folder_, &error);
    if (!device_) GTEST_SKIP() << "no SDL audio: " << error;
  }
  void TearDown() override {
    // Closes the mixer and its music file before the folder is deleted.
    device_.reset();
    fs::remove_all(folder_);
  }
  fs::path folder_;
  std::unique_ptr<SdlAudioDevice> device_;
};

TEST_F(SdlAudioDeviceTest, ItemsAreFilesOfTheSoundFolder) {
  EXPECT_EQ(device_->FindClip("ui/click"), folder_ / "ui" / "click.wav");
  EXPECT_EQ(device_->FindClip("theme.wav"), folder_ / "theme.wav");
  EXPECT_EQ(device_->FindClip("missing"), fs::path());
  // This path leads back to the real theme.wav, so the empty result comes from the ".." itself and
  // not from a missing file.
  EXPECT_EQ(device_->FindClip("../sdlaudio-" + std::to_string(::getpid()) + "/theme"), fs::path())
      << "a name never leaves the folder";
  EXPECT_EQ(device_->FindClip((folder_ / "theme").string()), fs::path());
}

TEST_F(SdlAudioDeviceTest, EffectsPlayAndAMissingOneIsNotedOnce) {
  std::vector<std::string> lines;
  Log::SetConsoleEnabled(false);
  int id = Log::AddListener([&](LogLevel level, std::string_view t) {
    if (level == LogLevel::Info) lines.emplace_back(t);
  });
  device_->PlayEffect("ui/click");
  EXPECT_EQ(Mix_Playing(-1), 1);
  device_->PlayEffect("nothing_here");
  // The first request cached a null for this name, so the second returns without another search or
  // log line.
  device_->PlayEffect("nothing_here");
  Log::RemoveListener(id);
  Log::SetConsoleEnabled(true);
  EXPECT_EQ(Mix_Playing(-1), 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], ::testing::HasSubstr("no sound for \"nothing_here\""));
}

TEST_F(SdlAudioDeviceTest, MusicPausesResumesAndFollowsVolumes) {
  device_->SetMasterVolume(0.5f);
  device_->PlayMusic("theme", 1.0f);
  EXPECT_EQ(device_->currentMusic(), "theme");
  // 0.5 master × 1 music × 1 request × 128 is 64; halving the music volume below gives 32 without
  // restarting the track.
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  device_->SetMusicVolume(0.5f);
  EXPECT_EQ(Mix_VolumeMusic(-1), 32);
  device_->SetMusicMuted(true);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  device_->SetMusicMuted(false);

  device_->PauseMusic();
  EXPECT_TRUE(device_->isMusicPaused());
  EXPECT_EQ(device_->currentMusic(), "theme");
  device_->ResumeMusic();
  EXPECT_FALSE(device_->isMusicPaused());
  device_->StopMusic();
  EXPECT_EQ(device_->currentMusic(), "");
  EXPECT_FALSE(device_->isMusicPaused());

  device_->PlayMusic("absent");
  EXPECT_EQ(device_->currentMusic(), "");
}

TEST_F(SdlAudioDeviceTest, VoicesPlayFilesOneAtATime) {
  int a = device_->AddVoice();
  int b = device_->AddVoice();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_TRUE(device_->PlayFileOnVoice(a, folder_ / "ui" / "click.wav"));
  EXPECT_TRUE(device_->isVoicePlaying(a));
  EXPECT_FALSE(device_->isVoicePlaying(b));
  device_->PlayEffect("theme");  // effects never take a voice
  EXPECT_FALSE(device_->isVoicePlaying(b));
  EXPECT_FALSE(device_->PlayFileOnVoice(b, folder_ / "none.wav"));
  EXPECT_FALSE(device_->PlayFileOnVoice(7, folder_ / "theme.wav"));
}

}  // namespace
}  // namespace engine
