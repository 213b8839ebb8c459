#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// Raw bytes of a file (tables, JSON, CSV, enciphered data), readable as UTF-8 text.
class TextAsset final : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Text;
  TextAsset(std::string name, std::vector<uint8_t> bytes) : Asset(std::move(name)), bytes_(std::move(bytes)) {}
  AssetKind kind() const override { return kKind; }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // Decoded as UTF-8; each ill-formed subpart becomes U+FFFD (engine/text/Utf8.h).
  std::string text() const;

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
