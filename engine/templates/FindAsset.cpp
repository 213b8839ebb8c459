/*
 * Turns the asset names in templates into assets and back into names. The Find functions give null
 * for a name that leads nowhere. The NameOf functions for sprites, textures and materials prefer
 * the resource path and fall back on the asset's own name; a null asset gives "", which
 * FieldTable::Asset saves as null. Text sheets are built here, so both of their directions go
 * through the map in TextSheets.
 */
#include "engine/templates/FindAsset.h"

#include <map>

#include "engine/assets/ControllerAsset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/core/App.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"

namespace engine::templates {
namespace {

// Inline-sprite sheets made for labels, by the name templates give them.
struct TextSheets final : Module {
  // Holds just the names that yielded sprites; a name that found none is looked up again on the
  // next call.
  std::map<std::string, std::shared_ptr<TextSpriteSheet>, std::less<>> byName;
};

}  // namespace

std::shared_ptr<AnimatorController> FindController(const std::string& name) {
  auto asset = Resources::Load<ControllerAsset>(name);
  // The name is joined onto a folder here, so it must first pass IsContainedPath.
  if (!asset && IsContainedPath(name)) asset = Resources::Load<ControllerAsset>("Controllers/" + name);
  return asset ? asset->controller() : nullptr;
}

std::shared_ptr<Sprite> FindSprite(const std::string& name) {
  // A picture wins over a sheet's sprite of the same path. Without a slash there is no sheet part
  // to split off, and the search ends.
  if (auto sprite = Resources::Load<Sprite>(name)) return sprite;
  auto slash = name.rfind('/');
  if (slash == std::string::npos) return nullptr;
  auto sheet = Resources::Load<SpriteSheet>(name.substr(0, slash));
  return sheet ? sheet->GetSprite(name.substr(slash + 1)) : nullptr;
}

std::string NameOf(const std::shared_ptr<Sprite>& sprite) {
  if (!sprite) return {};
  std::string path = Resources::PathOf(*sprite);
  return path.empty() ? sprite->name() : path;
}

std::shared_ptr<Texture> FindTexture(const std::string& name) { return Resources::Load<Texture>(name); }

std::string NameOf(const std::shared_ptr<Texture>& texture) {
  if (!texture) return {};
  std::string path = Resources::PathOf(*texture);
  return path.empty() ? texture->name() : path;
}

std::shared_ptr<Material> FindMaterial(const std::string& name) { return Resources::Load<Material>(name); }

std::string NameOf(const std::shared_ptr<Material>& material) {
  if (!material) return {};
  std::string path = Resources::PathOf(*material);
  return path.empty() ? material->name() : path;
}

std::shared_ptr<TextSpriteSheet> FindTextSheet(const std::string& name) {
  auto& sheets = Use<TextSheets>().byName;
  // Handing back the same object matters beyond saving work: NameOf finds a sheet's name by
  // comparing pointers.
  if (auto it = sheets.find(name); it != sheets.end()) return it->second;
  std::vector<std::shared_ptr<Sprite>> sprites;
  if (auto sheet = Resources::Load<SpriteSheet>(name)) sprites = sheet->sprites();
  else sprites = Resources::LoadAllSprites(name);
  // Returning before the map is touched keeps empty sheets out of it.
  if (sprites.empty()) return nullptr;
  auto made = std::make_shared<TextSpriteSheet>();
  made->AddAll(sprites);
  sheets.emplace(name, made);
  return made;
}

std::string NameOf(const std::shared_ptr<TextSpriteSheet>& sheet) {
  if (!sheet) return {};
  // A sheet that FindTextSheet did not make has no entry, so it gets "" and is saved as null.
  for (const auto& [name, s] : Use<TextSheets>().byName)
    if (s == sheet) return name;
  return {};
}

}  // namespace engine::templates
