#pragma once
// What the game asks of sound: one-shot effects and one music track by audio item name, plus file voices for
// a pool of sound sources. Names are content: an item without a sound file logs once and plays nothing.
//
//   engine::Audio::device().PlayEffect("button_click");
//   engine::Audio::device().PlayMusic("VeloriaBgm1");           // loops; replaces the current track
//   engine::Audio::device().SetMusicMuted(true);
//
// Audio::device() is the SDL2_mixer device, or in headless mode (or with no sound hardware) a device that plays
// nothing and records every request. Tests install their own with Audio::SetDevice.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual void PlayEffect(const std::string& name, float volume = 1.0f) = 0;
  // From the start of the track.
  virtual void PlayMusic(const std::string& name, float volume = 1.0f, bool loop = true) = 0;
  virtual void StopMusic() = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  // The track playing or paused; empty when none.
  virtual std::string currentMusic() const = 0;
  virtual bool isMusicPaused() const = 0;

  // A voice plays one sound file at a time; voices are numbered from 0 and never removed.
  virtual int AddVoice() = 0;
  virtual bool isVoicePlaying(int voice) const = 0;
  virtual bool PlayFileOnVoice(int voice, const std::filesystem::path& file, float volume = 1.0f) = 0;

  // Volumes in [0, 1]. What is heard is master × group × the volume of the request; a muted group is silent.
  void SetMasterVolume(float volume);
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  void SetMusicMuted(bool muted);
  void SetEffectsMuted(bool muted);
  float masterVolume() const { return master_; }
  float musicVolume() const { return music_; }
  float effectsVolume() const { return effects_; }
  bool musicMuted() const { return musicMuted_; }
  bool effectsMuted() const { return effectsMuted_; }
  float effectiveMusicVolume() const { return musicMuted_ ? 0.0f : master_ * music_; }
  float effectiveEffectsVolume() const { return effectsMuted_ ? 0.0f : master_ * effects_; }

 protected:
  virtual void VolumesChanged() {}

 private:
  float master_ = 1, music_ = 1, effects_ = 1;
  bool musicMuted_ = false, effectsMuted_ = false;
};

class Audio {
 public:
  // Made on first use; lives until the app is torn down.
  static AudioDevice& device();
  static void SetDevice(std::unique_ptr<AudioDevice> device);
  // Where the mixer device looks for audio items: <streaming assets>/Audio unless set.
  static std::filesystem::path soundFolder();
  static void SetSoundFolder(std::filesystem::path folder);
};

}  // namespace engine
