/*
 * Appends a record of each accepted request and updates a small model of the music and voices, so
 * code under test sees believable state without any sound.
 */
#include "engine/audio/HeadlessAudioDevice.h"

namespace engine {

void HeadlessAudioDevice::PlayEffect(const std::string& name, float volume) {
  requests_.push_back({AudioRequest::Kind::Effect, name, volume});
}

void HeadlessAudioDevice::PlayMusic(const std::string& name, float volume, bool /*loop*/) {
  requests_.push_back({AudioRequest::Kind::Music, name, volume});
  // An empty name counts as no track, since currentMusic() returns this string and PauseMusic()
  // tests it.
  music_ = name;
  paused_ = false;
}

void HeadlessAudioDevice::StopMusic() {
  requests_.push_back({AudioRequest::Kind::StopMusic, {}});
  music_.clear();
  paused_ = false;
}

void HeadlessAudioDevice::PauseMusic() {
  requests_.push_back({AudioRequest::Kind::PauseMusic, {}});
  // With no track the request is still recorded, but the device does not become paused.
  if (!music_.empty()) paused_ = true;
}

void HeadlessAudioDevice::ResumeMusic() {
  requests_.push_back({AudioRequest::Kind::ResumeMusic, {}});
  paused_ = false;
}

int HeadlessAudioDevice::AddVoice() {
  voices_.push_back(false);
  return static_cast<int>(voices_.size()) - 1;
}

bool HeadlessAudioDevice::isVoicePlaying(int voice) const {
  return voice >= 0 && voice < voiceCount() && voices_[voice];
}

bool HeadlessAudioDevice::PlayFileOnVoice(int voice, const std::filesystem::path& file, float volume) {
  // A refused request leaves no record.
  if (voice < 0 || voice >= voiceCount()) return false;
  requests_.push_back({AudioRequest::Kind::VoiceFile, file.string(), volume, voice});
  voices_[voice] = true;
  return true;
}

// Keeps the voices and their numbers; only their playing flags drop.
void HeadlessAudioDevice::FinishVoices() { voices_.assign(voices_.size(), false); }

}  // namespace engine
