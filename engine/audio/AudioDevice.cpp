/*
 * Keeps the app's single audio device and the volume settings that devices share. The device is
 * chosen at the first call to Audio::device and kept until SetDevice replaces it or the app's
 * state ends.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The device belongs to one run of the app: its teardown closes the audio output.
struct AudioState final : Module {
  std::unique_ptr<AudioDevice> device;
  std::filesystem::path folder;
};

AudioState& State() { return Use<AudioState>(); }

// Limits volumes to 0 to 1: 1.5 becomes 1 and -0.2 becomes 0.
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void AudioDevice::SetMasterVolume(float volume) {
  master_ = Clamp01(volume);
  // Called after the field is stored, so the device reads the new value.
  VolumesChanged();
}
void AudioDevice::SetMusicVolume(float volume) {
  music_ = Clamp01(volume);
  VolumesChanged();
}
void AudioDevice::SetEffectsVolume(float volume) {
  effects_ = Clamp01(volume);
  VolumesChanged();
}
void AudioDevice::SetMusicMuted(bool muted) {
  musicMuted_ = muted;
  VolumesChanged();
}
void AudioDevice::SetEffectsMuted(bool muted) {
  effectsMuted_ = muted;
  VolumesChanged();
}

AudioDevice& Audio::device() {
  auto& s = State();
  if (!s.device) {
    if (!Application::isHeadless()) {
      std::string error;
      // The folder is passed at opening, so call SetSoundFolder before the first use of the
      // device.
      s.device = SdlAudioDevice::Open(soundFolder(), &error);
      if (!s.device) Log::Warning("[Audio] no audio output (" + error + "): sounds are not played");
    }
    // Covers headless runs and a failed open; keeping this device also stops later calls from
    // retrying and warning again.
    if (!s.device) s.device = std::make_unique<HeadlessAudioDevice>();
  }
  return *s.device;
}

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
  // Ends references taken from device(); passing null makes the next call choose again.
  State().device = std::move(device);
}

std::filesystem::path Audio::soundFolder() {
  auto& s = State();
  return s.folder.empty() ? Application::streamingAssetsPath() / "Audio" : s.folder;
}

void Audio::SetSoundFolder(std::filesystem::path folder) { State().folder = std::move(folder); }

}  // namespace engine
