#pragma once
// Assets that template fields name, found through Resources, and the names a saved template gives them back.
#include <memory>
#include <string>

namespace engine {
class AnimatorController;
class Material;
class Sprite;
class Texture;
class TextSpriteSheet;
}  // namespace engine

namespace engine::templates {

// A controller by name: at the top of the resources ("Windows2"), else in their "Controllers" folder.
std::shared_ptr<AnimatorController> FindController(const std::string& name);

// A sprite by resource path: a picture ("Sprites/coin"), else a sprite of a sheet ("Sprites/icons/gem" is "gem"
// of the sheet "Sprites/icons").
std::shared_ptr<Sprite> FindSprite(const std::string& name);
std::string NameOf(const std::shared_ptr<Sprite>& sprite);

std::shared_ptr<Texture> FindTexture(const std::string& name);
std::string NameOf(const std::shared_ptr<Texture>& texture);

// A material file (".mat") by resource path ("Materials/Gray").
std::shared_ptr<Material> FindMaterial(const std::string& name);
std::string NameOf(const std::shared_ptr<Material>& material);

// The inline sprites of labels: a sheet ("UI/Icons") or every sprite of a folder. One sheet per name and run,
// shared by the labels that name it.
std::shared_ptr<TextSpriteSheet> FindTextSheet(const std::string& name);
std::string NameOf(const std::shared_ptr<TextSpriteSheet>& sheet);

}  // namespace engine::templates
