/*
 * Turns a short name into an asset name, by a suffix or the template lookup, and asks the asset
 * manager for it. Tables and user data go through LoadTextAsset, which loads at once and throws
 * when there is no text asset; tables are then deciphered. The other loaders hand back the request
 * itself, so the caller has to look there for a failure.
 */
#include "game/startup/ResourceManager.h"

#include "engine/assets/TextAsset.h"
#include "engine/assets/Xxtea.h"
#include "engine/text/Utf8.h"
#include "game/startup/assets/Assets.h"

namespace {

using Parcelo::Assets;
using engine::AssetKind;

// The request is dropped here without an unload, so its reference count stays raised; the returned
// pointer shares the asset itself.
std::shared_ptr<engine::TextAsset> LoadTextAsset(const std::string& assetName) {
  auto request = Assets::LoadAsset(assetName, AssetKind::Text);
  // A failed load leaves no asset; the request's own error goes into the message if it has one.
  if (!request->asset)
    throw NullReferenceException("Object reference not set to an instance of an object. (" + assetName + ": " +
                                 (request->hasError() ? request->error() : "no such asset") + ")");
  auto text = std::dynamic_pointer_cast<engine::TextAsset>(request->asset);
  if (!text)
    throw InvalidCastException("Specified cast is not valid. (" + assetName + " is a " +
                               engine::AssetKindName(request->asset->kind()) + ")");
  return text;
}

std::string WithSuffix(std::string_view name, std::string_view suffix) {
  return std::string(name) + std::string(suffix);
}

}  // namespace

std::string ResourceManager::LoadXxteaJson(std::string_view fileName) {
  // "CloudSaveSwitch" becomes "CloudSaveSwitch.json.bytes"; a folder in the name is kept.
  const std::string assetName = WithSuffix(fileName, ".json.bytes");
  auto table = LoadTextAsset(assetName);
  const std::string& key = Assets::DecodeKey();
  // Checked after the load, so a missing table raises NullReferenceException even when the key is
  // empty.
  if (key.empty()) throw ArgumentNullException("Value cannot be null. Parameter name: key (" + assetName + ")");
  auto plain = engine::Xxtea::Decrypt(table->bytes(), key);
  // This tests for a missing result, not an empty one: a blank table deciphers to empty data and
  // returns empty text.
  if (!plain) throw ArgumentNullException("Value cannot be null. Parameter name: bytes (" + assetName + ")");
  return engine::utf8::Sanitize(*plain);
}

std::vector<uint8_t> ResourceManager::LoadUserData(std::string_view fileName) {
  // No deciphering here: the bytes are returned as the asset holds them.
  return LoadTextAsset(WithSuffix(fileName, ".bin.bytes"))->bytes();
}

ResourceManager::Request ResourceManager::LoadObjectTemplate(std::string_view name) {
  // Any kind is accepted, so the caller finds out what it got when it asks the request for a
  // GameObjectTemplate.
  return Assets::LoadAsset(Parcelo::R::GetTemplate(name), AssetKind::Any);
}
ResourceManager::Request ResourceManager::LoadObjectTemplateAsync(std::string_view name) {
  return Assets::LoadAssetAsync(Parcelo::R::GetTemplate(name), AssetKind::Any);
}
ResourceManager::Request ResourceManager::LoadJson(std::string_view name) {
  return Assets::LoadAsset(WithSuffix(name, ".json"), AssetKind::Text);
}
ResourceManager::Request ResourceManager::LoadJsonAsync(std::string_view name) {
  return Assets::LoadAssetAsync(WithSuffix(name, ".json"), AssetKind::Text);
}
ResourceManager::Request ResourceManager::LoadCvs(std::string_view name) {
  return Assets::LoadAsset(WithSuffix(name, ".cvs"), AssetKind::Text);
}
ResourceManager::Request ResourceManager::LoadCvsAsync(std::string_view name) {
  return Assets::LoadAssetAsync(WithSuffix(name, ".cvs"), AssetKind::Text);
}
ResourceManager::Request ResourceManager::LoadSpriteWithPNG(std::string_view name) {
  return Assets::LoadAsset(WithSuffix(name, ".png"), AssetKind::Sprite);
}
ResourceManager::Request ResourceManager::LoadSpriteAsyncWithPNG(std::string_view name) {
  return Assets::LoadAssetAsync(WithSuffix(name, ".png"), AssetKind::Sprite);
}
ResourceManager::Request ResourceManager::LoadSpriteWithJPG(std::string_view name) {
  return Assets::LoadAsset(WithSuffix(name, ".jpg"), AssetKind::Sprite);
}
ResourceManager::Request ResourceManager::LoadSpriteAsyncWithJPG(std::string_view name) {
  return Assets::LoadAssetAsync(WithSuffix(name, ".jpg"), AssetKind::Sprite);
}
ResourceManager::Request ResourceManager::LoadSound(std::string_view name) {
  return Assets::LoadAsset(WithSuffix(name, ".mp3"), AssetKind::Any);
}
ResourceManager::Request ResourceManager::LoadSoundAsync(std::string_view name) {
  return Assets::LoadAssetAsync(WithSuffix(name, ".mp3"), AssetKind::Any);
}
