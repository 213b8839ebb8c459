#pragma once
// Plays nothing and records what was asked, in order. Music and voice state behave as on a real device,
// except that nothing ever ends on its own: a voice plays until FinishVoices().
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

struct AudioRequest {
  enum class Kind { Effect, Music, StopMusic, PauseMusic, ResumeMusic, VoiceFile };
  Kind kind;
  std::string name;  // item name or file path; empty for stop, pause and resume
  float volume = 1;
  int voice = -1;
  bool operator==(const AudioRequest&) const = default;
};

class HeadlessAudioDevice : public AudioDevice {
 public:
  void PlayEffect(const std::string& name, float volume = 1.0f) override;
  void PlayMusic(const std::string& name, float volume = 1.0f, bool loop = true) override;
  void StopMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  std::string currentMusic() const override { return music_; }
  bool isMusicPaused() const override { return paused_; }

  int AddVoice() override;
  bool isVoicePlaying(int voice) const override;
  bool PlayFileOnVoice(int voice, const std::filesystem::path& file, float volume = 1.0f) override;

  const std::vector<AudioRequest>& requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }
  void FinishVoices();
  int voiceCount() const { return static_cast<int>(voices_.size()); }

 private:
  std::vector<AudioRequest> requests_;
  std::string music_;
  bool paused_ = false;
  std::vector<bool> voices_;
};

}  // namespace engine
