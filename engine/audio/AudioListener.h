#pragma once
// Marks the object that hears the game's sound. The game's sound is not positional, so the listener only has to
// exist (on the UI camera); it carries no settings.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Cloneable<AudioListener, Behaviour> {
 public:
  AudioListener() = default;
};

}  // namespace engine
