/*
 * Gives asset kinds their printable names and turns a text asset's stored bytes into UTF-8 text.
 */
#include "engine/assets/TextAsset.h"

#include "engine/text/Utf8.h"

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
    case AssetKind::Material: return "Material";
    case AssetKind::Controller: return "Controller";
    case AssetKind::Tuning: return "Tuning";
  }
  // Reached when the value matches no case, such as a kind added without a name here.
  return "?";
}

// Builds a new string on each call and leaves bytes_ unchanged.
std::string TextAsset::text() const { return utf8::Sanitize(bytes_); }

}  // namespace engine
