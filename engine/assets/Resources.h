#pragma once
// Assets by path from loose files (folders searched in order), then from the packed content of the build (the
// packer's Resources.bundle, whose entries are paths such as "Prefabs/UI/UIShop.prefab"), plus assets added in
// memory. Loaded assets are
// cached by path and kind until UnloadUnusedAssets finds nobody else holding them. Main thread only; the state
// belongs to one run of the app.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/render/Texture.h"

namespace engine {

// The packer's file of built-in content, in the streaming-assets folder.
inline constexpr std::string_view kPackedResourcesFile = "Resources.bundle";

class Resources {
 public:
  static void AddSearchFolder(std::filesystem::path folder);
  static void ClearSearchFolders();
  static std::vector<std::filesystem::path> searchFolders();
  // Packed content searched after every folder; false, logged with the reason, when the file is no bundle.
  static bool AddPackedContent(const std::filesystem::path& bundleFile, std::string* error = nullptr);

  // An asset known by path without a file (generated art, tests); replaces an earlier one of that path.
  static void Add(std::string path, std::shared_ptr<Asset> asset);

  // `path` is relative to a search folder, with or without its extension ("Prefabs/UI/UIShop"). An absolute
  // path or one with a ".." part finds nothing.
  static std::shared_ptr<Asset> Load(std::string_view path, AssetKind kind = AssetKind::Any);
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(Load(path, KindOf<T>()));
  }
  // Every sprite of a folder (first search folder that has it): pictures as whole sprites, then each sheet's
  // sprites, files in name order.
  static std::vector<std::shared_ptr<Sprite>> LoadAllSprites(std::string_view folder);

  // A file anywhere, decoded as `kind` (not cached).
  static std::shared_ptr<Asset> LoadFile(const std::filesystem::path& file, AssetKind kind = AssetKind::Any);

  // The path `asset` was loaded by ("Sprites/coin"), or "<sheet path>/<sprite name>" for a sprite of a loaded
  // sheet; empty for an asset Resources did not load.
  static std::string PathOf(const Asset& asset);

  // Drops the asset from the cache and marks it unloaded.
  static void UnloadAsset(const std::shared_ptr<Asset>& asset);
  // Drops cached assets that nobody else holds; gives how many went.
  static int UnloadUnusedAssets();
};

// True for a relative path without "..", "." or empty parts: a name that stays inside the folder it is
// joined to.
bool IsContainedPath(std::string_view path);

}  // namespace engine
