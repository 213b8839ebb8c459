#pragma once
// The game's one gate to sound: every effect and music change goes through it. It applies the player's two
// switches (read at every call), keeps effects silent while the loading screen is up, and on the music switch
// pauses, resumes or starts the current land's music.
//
//   AudioManager::Instance()->Init();              // loading step 2, after the settings record
//   AudioManager::PlaySound("button_click");       // dropped while loading or with sound off
//   AudioManager::PlayMusic("VeloriaBgm1");        // the same track again goes on uninterrupted
//
// The switches belong to the settings record, higher up, and are read through its port (`Settings`: both on while
// the record is not in the game). Switched back on with nothing paused, the music is the current land's ("Bgm" of
// its activity row, from the game controller).
#include <mutex>
#include <string>
#include <vector>

#include "game/foundation/Singleton.h"

class AudioManager : public Singleton<AudioManager> {
 public:
  std::string defaultMusic = "VeloriaBgm";
  // On while the loading screen is up.
  static bool isLoading();

  // Listens to "Sound_On_Off" and "Music_On_Off".
  void Init();
  static void PlaySound(const std::string& name);
  static void PlayMusic(const std::string& name);
  static void StopMusic();
  static void SetLoadingSound(bool loading);
  // The music item playing or paused; empty when none.
  static std::string currentMusic();

  static bool GetGameSound();
  static bool GetMusic();

 protected:
  void OnDestroy() override;

 private:
  void OnSoundOnOff() {}
  void OnMusicOnOff();
  bool listening_ = false;
};

// Plays sound files from <streaming assets>/sound/ on a pool of sources that grows while all of them play and
// never shrinks. Nothing in the game calls it.
class AudioSourcePool : public Singleton<AudioSourcePool> {
 public:
  std::string defaultPath = "sound/";

  void PlaySound(const std::string& fileName);
  int sourceCount() const;

 private:
  mutable std::mutex sourcesLock_;
  std::vector<int> sources_;  // voices of the audio device
};
