#pragma once
// Sound through SDL2_mixer. Audio items are files in the sound folder named after the item, with the first of
// the extensions .ogg, .wav, .mp3, .flac that exists ("ui/click" → <folder>/ui/click.ogg). Effects are decoded
// once and kept; music streams from its file.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudioDevice : public AudioDevice {
 public:
  // Null, with the reason in `error`, when there is no audio output.
  static std::unique_ptr<SdlAudioDevice> Open(std::filesystem::path soundFolder, std::string* error = nullptr);
  ~SdlAudioDevice() override;

  void PlayEffect(const std::string& name, float volume = 1.0f) override;
  void PlayMusic(const std::string& name, float volume = 1.0f, bool loop = true) override;
  void StopMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  std::string currentMusic() const override;
  bool isMusicPaused() const override;

  int AddVoice() override;
  bool isVoicePlaying(int voice) const override;
  bool PlayFileOnVoice(int voice, const std::filesystem::path& file, float volume = 1.0f) override;

  // The file of an item, or empty when it has none (a name may not leave the folder).
  std::filesystem::path FindClip(const std::string& name) const;

 protected:
  void VolumesChanged() override;

 private:
  explicit SdlAudioDevice(std::filesystem::path soundFolder);
  void AllocateChannels();
  Mix_Chunk* LoadChunk(const std::filesystem::path& file);
  void NoteMissing(const std::string& name);

  std::filesystem::path folder_;
  std::map<std::string, Mix_Chunk*> effects_;  // by item name; null when the item has no sound
  std::map<std::string, Mix_Chunk*> files_;    // voice files by path
  std::set<std::string> missing_;
  Mix_Music* music_ = nullptr;
  std::string musicName_;
  float musicRequestVolume_ = 1;
  int voices_ = 0;  // channels 0 .. voices_-1 are the voices, the rest play effects
};

}  // namespace engine
