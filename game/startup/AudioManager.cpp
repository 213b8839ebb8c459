/*
 * Plays music and sound effects through the engine's audio device, subject to the player's saved
 * settings. AudioManager handles named effects and the single music track, and follows the
 * settings events between Init and OnDestroy. AudioSourcePool plays sound files from the streaming
 * assets on voices it reuses.
 */
#include "game/startup/AudioManager.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/foundation/EventDefine.h"
#include "game/ports/Port.h"
#include "game/ports/Settings.h"
#include "game/startup/GameManager.h"

namespace {

// Whether the loading sound holds others back, for this run.
struct Readers final : engine::Module {
  bool isLoading = false;
};

Readers& R() { return engine::Use<Readers>(); }

}  // namespace

void AudioManager::Init() {
  // A repeated Init must not add the listeners twice, or one switch would be handled twice.
  if (listening_) return;
  listening_ = true;
  GameEvent::SOUND_ON_OFF.AddListener(this, &AudioManager::OnSoundOnOff);
  GameEvent::MUSIC_ON_OFF.AddListener(this, &AudioManager::OnMusicOnOff);
}

void AudioManager::OnDestroy() {
  if (listening_) {
    GameEvent::SOUND_ON_OFF.RemoveListener(this, &AudioManager::OnSoundOnOff);
    GameEvent::MUSIC_ON_OFF.RemoveListener(this, &AudioManager::OnMusicOnOff);
    listening_ = false;
  }
  Singleton<AudioManager>::OnDestroy();
}

bool AudioManager::GetGameSound() { return ports::Use<Settings>().GameSound(); }
bool AudioManager::GetMusic() { return ports::Use<Settings>().Music(); }

void AudioManager::PlaySound(const std::string& name) {
  if (!GetGameSound() || isLoading()) return;
  engine::Audio::device().PlayEffect(name);
}

void AudioManager::PlayMusic(const std::string& name) {
  if (!GetMusic() || name.empty()) return;
  auto& device = engine::Audio::device();
  const std::string current = device.currentMusic();
  if (!current.empty()) {
    // Asking for the track that is already current leaves it running instead of restarting it.
    if (current == name) return;
    device.StopMusic();
  }
  device.PlayMusic(name, 1.0f, true);
}

void AudioManager::StopMusic() { engine::Audio::device().StopMusic(); }

void AudioManager::SetLoadingSound(bool loading) { R().isLoading = loading; }
bool AudioManager::isLoading() { return R().isLoading; }

std::string AudioManager::currentMusic() { return engine::Audio::device().currentMusic(); }

void AudioManager::OnMusicOnOff() {
  auto& device = engine::Audio::device();
  if (!GetMusic()) {
    device.PauseMusic();
  } else if (device.isMusicPaused()) {
    // Paused music carries on from where it stopped.
    device.ResumeMusic();
  } else if (GameManager* game = GameManager::Existing()) {
    // Nothing is paused when music was off from the start, since PlayMusic returned early then.
    // Switching it on has to start the current island's track.
    const std::string& bgm = game->GetCurrentActivityModel().Bgm;
    if (!bgm.empty()) PlayMusic(bgm);
  }
}

void AudioSourcePool::PlaySound(const std::string& fileName) {
  if (!AudioManager::GetGameSound() || fileName.empty()) return;
  const std::filesystem::path file = engine::Application::streamingAssetsPath() / (defaultPath + fileName);
  std::error_code ec;
  // The error_code overload does not throw; a path that cannot be examined counts as missing.
  if (!std::filesystem::is_regular_file(file, ec)) {
    engine::Log::Info("[Audio] no sound file " + file.string());
    return;
  }
  auto& device = engine::Audio::device();
  // Held from the search to the start of playback, so two threads cannot pick the same idle voice.
  std::lock_guard lock(sourcesLock_);
  int source = -1;
  for (int voice : sources_) {
    if (!device.isVoicePlaying(voice)) {
      source = voice;
      break;
    }
  }
  // The pool grows only when every voice is busy: with three playing, the next sound adds a
  // fourth, which is reused later.
  if (source < 0) {
    source = device.AddVoice();
    sources_.push_back(source);
  }
  device.PlayFileOnVoice(source, file, 1.0f);
}

int AudioSourcePool::sourceCount() const {
  std::lock_guard lock(sourcesLock_);
  return static_cast<int>(sources_.size());
}
