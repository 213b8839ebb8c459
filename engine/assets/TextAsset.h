#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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
  // Decoded as UTF-8; broken sequences become U+FFFD.
  std::string text() const;

 private:
  std::vector<uint8_t> bytes_;
};

// UTF-8 with every ill-formed sequence replaced by U+FFFD (one per maximal bad subpart); well-formed text comes
// back unchanged, a byte-order mark included.
std::string DecodeUtf8(std::span<const uint8_t> bytes);

}  // namespace engine
