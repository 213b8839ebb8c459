#include "engine/assets/TextAsset.h"

namespace engine {

const char* AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Any: return "Any";
    case AssetKind::Text: return "TextAsset";
    case AssetKind::Texture: return "Texture2D";
    case AssetKind::Sprite: return "Sprite";
    case AssetKind::SpriteSheet: return "SpriteSheet";
    case AssetKind::Audio: return "AudioClip";
    case AssetKind::Template: return "GameObjectTemplate";
    case AssetKind::Scene: return "SceneAsset";
    case AssetKind::Bundle: return "AssetBundle";
  }
  return "?";
}

std::string TextAsset::text() const { return DecodeUtf8(bytes_); }

std::string DecodeUtf8(std::span<const uint8_t> s) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    uint8_t b = s[i];
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    size_t len = 0;
    uint8_t lo = 0x80, hi = 0xBF;  // range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    }
    if (len == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    size_t j = 1;
    for (; j < len && i + j < n; ++j) {
      uint8_t c = s[i + j];
      if (j == 1 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF)) break;
    }
    if (j == len) {
      out.append(reinterpret_cast<const char*>(s.data() + i), len);
    } else {
      out += kReplacement;  // the valid prefix is one bad subpart
    }
    i += j;
  }
  return out;
}

}  // namespace engine
