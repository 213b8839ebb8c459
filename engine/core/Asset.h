#pragma once
// Loaded content: text, pictures, sprites, sounds, object templates, scenes, bundles, animator controllers and
// tuning assets. Assets are shared
// (std::shared_ptr). Unloading an asset (its bundle closed with its contents, Resources::UnloadAsset) marks it
// not alive, so Ref<T> handles to it read null while holders of a shared_ptr keep valid memory. The base sits in
// core because what render draws (textures, sprites) is loaded content too; engine/assets decodes into it.
#include <string>

#include "engine/core/Object.h"

namespace engine {

// What a load asks for. Any takes the file's own kind, decided by its extension.
enum class AssetKind { Any, Text, Texture, Sprite, SpriteSheet, Audio, Template, Scene, Bundle, Material, Controller, Tuning };

class Asset : public Object {
 public:
  explicit Asset(std::string name) : Object(std::move(name)) {}
  virtual AssetKind kind() const = 0;
  void MarkUnloaded() { life()->alive = false; }
};

// The kind a typed load asks for: Load<TextAsset>(...) asks for AssetKind::Text.
template <class T>
constexpr AssetKind KindOf() {
  return T::kKind;
}

}  // namespace engine
