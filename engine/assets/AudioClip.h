#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// A sound file as stored ("wav", "mp3", "ogg"); the audio module decodes it when it plays.
class AudioClip final : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Audio;
  AudioClip(std::string name, std::string format, std::vector<uint8_t> data)
      : Asset(std::move(name)), format_(std::move(format)), data_(std::move(data)) {}
  AssetKind kind() const override { return kKind; }

  const std::string& format() const { return format_; }
  const std::vector<uint8_t>& data() const { return data_; }

 private:
  std::string format_;
  std::vector<uint8_t> data_;
};

}  // namespace engine
