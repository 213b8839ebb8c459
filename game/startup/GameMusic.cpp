#include "game/startup/GameMusic.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Module.h"
#include "game/startup/AudioManager.h"

namespace {
struct GameMusicState final : engine::Module {
  engine::Ref<GameMusic> instance;
};

engine::Routine Fade(float target, bool mute) {
  target = std::clamp(target, 0.0f, 1.0f);
  // The device is asked again after each wait: a test may have replaced it.
  while (engine::Audio::device().musicVolume() != target) {
    engine::AudioDevice& device = engine::Audio::device();
    const float volume = device.musicVolume();
    // Within one step the target is taken exactly, so a float walk always ends.
    device.SetMusicVolume(std::abs(target - volume) <= GameMusic::kStep
                              ? target
                              : std::clamp(volume + (target > volume ? GameMusic::kStep : -GameMusic::kStep), 0.0f,
                                           1.0f));
    engine::WaitForSeconds wait{GameMusic::kStep};
    co_await wait;
  }
  engine::NextFrame frame;
  co_await frame;
  engine::Audio::device().SetMusicMuted(mute);
}
}  // namespace

GameMusic* GameMusic::instance() { return engine::Use<GameMusicState>().instance.get(); }

void GameMusic::Awake() { engine::Use<GameMusicState>().instance = engine::Ref<GameMusic>(this); }

void GameMusic::Start() {
  if (AudioManager::GetMusic() && !acNormal.empty()) engine::Audio::device().PlayMusic(acNormal);
}

void GameMusic::OnDestroy() {
  GameMusicState& state = engine::Use<GameMusicState>();
  if (state.instance.get() == this) state.instance = nullptr;
}

void GameMusic::PlayMusic(bool isGame) {
  if (!AudioManager::GetMusic()) {
    StopMusic();
    return;
  }
  engine::Routines::StopTag(kFadeTag);
  engine::AudioDevice& device = engine::Audio::device();
  device.SetMusicMuted(false);
  device.PlayMusic(isGame ? acGame : acNormal, 1.0f);
  ChangeVolume(1, false, kFadeTag);
}

// One fade at a time: a stop during a fade-in would otherwise fight it for the rest of the run.
void GameMusic::StopMusic() {
  engine::Routines::StopTag(kFadeTag);
  ChangeVolume(0, true, kFadeTag);
}

engine::RoutineHandle GameMusic::ChangeVolume(float target, bool mute, std::string tag) {
  return StartCoroutine(Fade(target, mute), engine::RoutineOptions{.tag = std::move(tag), .name = "GameMusic"});
}
