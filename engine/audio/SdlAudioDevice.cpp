/*
 * Maps item names to files and plays them through SDL_mixer's process-wide channels and its one
 * music stream. Open() starts SDL audio and the mixer, and the destructor shuts them down. Voices
 * own the lowest channels and effects share the 16 above them. Decoded chunks stay in two maps
 * until destruction, while a music track is loaded at its request and freed when it is stopped or
 * replaced. Volume changes reach playing music through VolumesChanged().
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kEffectChannels = 16;
constexpr const char* kExtensions[] = {".ogg", ".wav", ".mp3", ".flac"};

// Maps [0, 1] onto the mixer's 0 to 128 after clamping: 0.25 gives 32, and 1.5 gives 128.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::filesystem::path soundFolder, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(std::move(soundFolder)));
  device->AllocateChannels();
  return device;
}

SdlAudioDevice::SdlAudioDevice(std::filesystem::path soundFolder) : folder_(std::move(soundFolder)) {}

SdlAudioDevice::~SdlAudioDevice() {
  // Playback stops before the chunks are freed, since the mixer reads from them while they sound.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [name, chunk] : effects_)
    if (chunk) Mix_FreeChunk(chunk);
  for (auto& [path, chunk] : files_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::AllocateChannels() {
  // With 2 voices there are 18 channels, and reserving the first 2 keeps Mix_PlayChannel(-1) from
  // picking them for effects. New channels start at full volume, so VolumesChanged() then applies
  // a mute to them.
  Mix_AllocateChannels(voices_ + kEffectChannels);
  Mix_ReserveChannels(voices_);
  VolumesChanged();
}

std::filesystem::path SdlAudioDevice::FindClip(const std::string& name) const {
  const std::filesystem::path relative(name);
  if (name.empty() || relative.is_absolute()) return {};
  for (const auto& part : relative)
    if (part == "..") return {};
  std::error_code ec;
  const std::filesystem::path base = folder_ / relative;
  if (relative.has_extension() && std::filesystem::is_regular_file(base, ec)) return base;
  for (const char* ext : kExtensions) {
    std::filesystem::path candidate = base;
    // Appends rather than replaces: "v1.2" without a file of that exact name goes on to
    // "v1.2.ogg".
    candidate += ext;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

void SdlAudioDevice::NoteMissing(const std::string& name) {
  // Sounds are content: a missing one is worth a line while developing, not an error.
  if (missing_.insert(name).second) Log::Info("[Audio] no sound for \"" + name + "\" in " + folder_.string());
}

Mix_Chunk* SdlAudioDevice::LoadChunk(const std::filesystem::path& file) {
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) Log::Warning("[Audio] cannot read " + file.string() + ": " + Mix_GetError());
  return chunk;
}

void SdlAudioDevice::PlayEffect(const std::string& name, float volume) {
  auto it = effects_.find(name);
  if (it == effects_.end()) {
    std::filesystem::path file = FindClip(name);
    // A missing or unreadable sound is stored as null, so the disk is not tried again for this
    // name.
    it = effects_.emplace(name, file.empty() ? nullptr : LoadChunk(file)).first;
    if (file.empty()) NoteMissing(name);
  }
  // Comes after the lookup, so a muted effect is still loaded or noted as missing.
  if (!it->second || effectiveEffectsVolume() <= 0) return;
  // Gives -1 when the effect channels are all busy; the effect is then dropped.
  int channel = Mix_PlayChannel(-1, it->second, 0);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume * effectiveEffectsVolume()));
}

void SdlAudioDevice::PlayMusic(const std::string& name, float volume, bool loop) {
  // The old track goes first, so a missing or unreadable new one leaves silence.
  StopMusic();
  std::filesystem::path file = FindClip(name);
  if (file.empty()) {
    NoteMissing(name);
    return;
  }
  music_ = Mix_LoadMUS(file.c_str());
  if (!music_) {
    Log::Warning("[Audio] cannot read " + file.string() + ": " + Mix_GetError());
    return;
  }
  musicName_ = name;
  musicRequestVolume_ = volume;
  Mix_VolumeMusic(MixVolume(volume * effectiveMusicVolume()));
  // Here the count is of plays, -1 for endless and 1 for once; Mix_PlayChannel counts repeats, so
  // its 0 plays once.
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
    Log::Warning("[Audio] cannot play " + name + ": " + Mix_GetError());
    StopMusic();
  }
}

void SdlAudioDevice::StopMusic() {
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  musicName_.clear();
}

void SdlAudioDevice::PauseMusic() { Mix_PauseMusic(); }
void SdlAudioDevice::ResumeMusic() { Mix_ResumeMusic(); }

std::string SdlAudioDevice::currentMusic() const {
  // A track that was not looped ends by itself.
  return music_ && Mix_PlayingMusic() ? musicName_ : std::string();
}

bool SdlAudioDevice::isMusicPaused() const { return music_ && Mix_PausedMusic(); }

int SdlAudioDevice::AddVoice() {
  ++voices_;
  AllocateChannels();
  return voices_ - 1;
}

bool SdlAudioDevice::isVoicePlaying(int voice) const { return voice >= 0 && voice < voices_ && Mix_Playing(voice); }

bool SdlAudioDevice::PlayFileOnVoice(int voice, const std::filesystem::path& file, float volume) {
  if (voice < 0 || voice >= voices_) return false;
  auto it = files_.find(file.string());
  if (it == files_.end()) {
    std::error_code ec;
    // A missing path is not cached, so a file that appears later can play; an unreadable one is
    // kept as null.
    if (!std::filesystem::is_regular_file(file, ec)) {
      NoteMissing(file.string());
      return false;
    }
    it = files_.emplace(file.string(), LoadChunk(file)).first;
  }
  if (!it->second) return false;
  Mix_Volume(voice, MixVolume(volume * effectiveEffectsVolume()));
  return Mix_PlayChannel(voice, it->second, 0) == voice;
}

void SdlAudioDevice::VolumesChanged() {
  if (music_) Mix_VolumeMusic(MixVolume(musicRequestVolume_ * effectiveMusicVolume()));
  // Effects already sounding follow a mute at once; their own volumes are set again at the next play.
  if (effectiveEffectsVolume() <= 0) Mix_Volume(-1, 0);
}

}  // namespace engine
