/*
 * Turns the raw bytes of a named file into an asset object. The file name decides the kind, and
 * the kind the caller asks for can only accept or reject that choice, except that a picture may
 * also be taken as a sprite. DecodeAsset then hands the bytes to the matching type; materials are
 * parsed here, through a plain record filled from JSON. A sprite sheet needs a second file, which
 * it gets through the caller's reader, so this code does not need to know where assets are stored.
 */
#include "engine/assets/AssetDecode.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/assets/AssetBundle.h"
#include "engine/animation/AnimatorControllerFile.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/ControllerAsset.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Material.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/assets/TuningAsset.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Gives the last extension with its dot, in lower case: "art/Hero.PNG" becomes ".png", and a name
// without a dot gives an empty string. The folder part goes first so that a dot in a folder name
// is not taken for an extension.
std::string LowerExtension(std::string_view fileName) {
  auto slash = fileName.find_last_of("/\\");
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  auto dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string ext(fileName.substr(dot));
  // The parameter is unsigned because std::tolower is undefined for negative values, which a plain
  // char above 127 can have.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

// The view borrows the bytes and has no terminating zero, so the vector must outlive it and stay
// unmoved.
std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

struct MaterialFile {
  std::string shader;
  std::map<std::string, float> floats;
  // The lists may have any length as far as this type goes; ParseMaterial checks them before
  // indexing.
  std::map<std::string, std::vector<float>> colors, vectors;
  std::vector<std::string> keywords;
  int renderQueue = -1;
  JSON_RECORD(MaterialFile, shader, floats, colors, vectors, keywords, renderQueue)
};

// Null (logged) when the text is no material file or names a shader the engine does not draw.
std::shared_ptr<Material> ParseMaterial(std::string name, std::string_view text) {
  MaterialFile file;
  auto fail = [&name](const std::string& why) -> std::shared_ptr<Material> {
    Log::Error("Material '" + name + "': " + why);
    return nullptr;
  };
  if (auto result = json::TryFromText(text, file); !result) return fail(result.error);
  const Shader* shader = Shader::Find(file.shader);
  if (!shader) return fail("no shader '" + file.shader + "'");
  // Values are set as they are checked, so a bad colour or vector can stop halfway. The caller
  // then gets null, not the partly filled material.
  auto material = Material::Create(shader, std::move(name));
  for (const auto& [property, value] : file.floats) material->SetFloat(property, value);
  for (const auto& [property, c] : file.colors) {
    if (c.size() != 3 && c.size() != 4) return fail("colour '" + property + "' needs 3 or 4 numbers");
    // Alpha is optional: [1, 0, 0] becomes opaque red with alpha 1.
    material->SetColor(property, Color(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f));
  }
  for (const auto& [property, v] : file.vectors) {
    if (v.size() != 4) return fail("vector '" + property + "' needs 4 numbers");
    material->SetVector(property, {v[0], v[1], v[2], v[3]});
  }
  for (const auto& keyword : file.keywords) material->EnableKeyword(keyword);
  material->SetRenderQueue(file.renderQueue);
  return material;
}

}  // namespace

// Only the last extension counts, and an unknown or absent one means Text, so this never fails. It
// never answers Sprite, which exists only as a request for a picture.
AssetKind KindForFileName(std::string_view fileName) {
  std::string ext = LowerExtension(fileName);
  if (ext == kTemplateExtension) return AssetKind::Template;
  if (ext == kSceneExtension) return AssetKind::Scene;
  if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") return AssetKind::Texture;
  if (ext == ".sheet") return AssetKind::SpriteSheet;
  if (ext == ".mat") return AssetKind::Material;
  if (ext == ".wav" || ext == ".mp3" || ext == ".ogg") return AssetKind::Audio;
  if (ext == ".bundle") return AssetKind::Bundle;
  if (ext == kControllerExtension) return AssetKind::Controller;
  if (ext == kTuningExtension) return AssetKind::Tuning;
  return AssetKind::Text;
}

// Removes folders and the last extension only: "Pieces.json.bytes" becomes "Pieces.json". A name
// whose sole dot comes first, such as ".hidden", is kept whole, as cutting there would leave
// nothing.
std::string AssetNameOf(std::string_view fileName) {
  auto slash = fileName.find_last_of("/\\");
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  auto dot = fileName.rfind('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot));
}

std::shared_ptr<Asset> DecodeAsset(std::string_view fileName, std::vector<uint8_t> bytes, AssetKind kind,
                                   const SiblingReader& sibling) {
  const AssetKind natural = KindForFileName(fileName);
  const bool spriteOfPicture = kind == AssetKind::Sprite && natural == AssetKind::Texture;
  // A mismatch ends here, before the bytes are parsed: asking for a ".png" as Text gives null, as
  // Any a texture, as Sprite a sprite around that texture.
  if (kind != AssetKind::Any && kind != natural && !spriteOfPicture) return nullptr;
  std::string name = AssetNameOf(fileName);
  // Pictures decode when first drawn or read: a boot mounts every sheet but draws a few.
  if (spriteOfPicture) return Sprite::Create(Texture::DecodeLater(std::move(name), std::move(bytes)));
  switch (natural) {
    case AssetKind::Text:
      return std::make_shared<TextAsset>(std::move(name), std::move(bytes));
    case AssetKind::Texture:
      return Texture::DecodeLater(std::move(name), std::move(bytes));
    case AssetKind::SpriteSheet: {
      // The sheet is consulted twice: first for its picture's file name, then in full by Parse.
      // With no name, no reader or no such file, the texture stays null and Parse is still called.
      std::string textureFile = SpriteSheet::TextureName(AsText(bytes));
      std::shared_ptr<Texture> texture;
      if (!textureFile.empty() && sibling) {
        if (auto data = sibling(textureFile)) texture = Texture::DecodeLater(AssetNameOf(textureFile), std::move(*data));
      }
      return SpriteSheet::Parse(std::move(name), AsText(bytes), std::move(texture));
    }
    case AssetKind::Audio: {
      std::string ext = LowerExtension(fileName);
      // The clip gets its format without the dot, such as "wav". Dropping one character is valid
      // because only names with a known audio extension reach this case.
      return std::make_shared<AudioClip>(std::move(name), ext.substr(1), std::move(bytes));
    }
    case AssetKind::Template:
      return GameObjectTemplate::Parse(std::move(name), AsText(bytes));
    case AssetKind::Scene:
      return SceneAsset::Parse(std::move(name), AsText(bytes));
    case AssetKind::Bundle:
      // A bundle takes the full file name, extension included, where the other kinds take the
      // shortened one. This matches bundles opened from disk.
      return AssetBundle::LoadFromMemory(std::move(bytes), std::string(fileName));
    case AssetKind::Material:
      return ParseMaterial(std::move(name), AsText(bytes));
    case AssetKind::Controller:
      return ControllerAsset::Parse(std::move(name), AsText(bytes));
    case AssetKind::Tuning:
      return TuningAsset::Parse(std::move(name), AsText(bytes));
    // KindForFileName returns none of the kinds left over, so this matters only when a new kind is
    // added there without a case here.
    default:
      return nullptr;
  }
}

}  // namespace engine
