#pragma once
// Bundles: zip archives of named assets. An entry's name is the asset's file name ("Pieces.json.bytes");
// assets read from a bundle are decoded once and shared until the bundle is unloaded.
//
// Asynchronous opens and reads finish on the first check made in a later frame than their start (or at once
// through Wait), so a run stepped frame by frame sees the same order every time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;

class AssetBundle final : public Asset, public std::enable_shared_from_this<AssetBundle> {
 public:
  static constexpr AssetKind kKind = AssetKind::Bundle;
  struct Impl;
  AssetBundle(std::string name, std::unique_ptr<Impl> impl);
  ~AssetBundle() override;
  AssetKind kind() const override { return kKind; }

  // Null when the file is missing or no archive. The bundle's name is the file name.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file);
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<uint8_t> data, std::string name = "memory");
  // Null when the open cannot start (no readable file at the path).
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& file);

  bool isOpen() const;
  bool Contains(std::string_view name) const;
  std::vector<std::string> GetAllAssetNames() const;
  // Entries that are scenes (".scene"); while the bundle is open, each is known to the scene manager by its
  // name without extension.
  std::vector<std::string> GetAllScenePaths() const;
  // The largest entry read; a bigger one is damage or an attack, not an asset.
  static constexpr uint64_t kMaxEntryBytes = uint64_t{256} << 20;
  // Nothing when there is no such entry, or (logged with the reason) when it is larger than kMaxEntryBytes or
  // than its compressed size can yield, shorter or longer than it claims, or fails its CRC.
  std::optional<std::vector<uint8_t>> ReadBytes(std::string_view name) const;

  // The entry decoded as `kind`; null when there is no such entry or it is not of that kind.
  std::shared_ptr<Asset> LoadAsset(std::string_view name, AssetKind kind = AssetKind::Any);
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view name) {
    return std::dynamic_pointer_cast<T>(LoadAsset(name, KindOf<T>()));
  }
  // Null when the bundle is closed.
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name, AssetKind kind = AssetKind::Any);

  // Closes the archive. With unloadAllLoadedObjects, every asset read from it is unloaded as well.
  void Unload(bool unloadAllLoadedObjects);

 private:
  std::unique_ptr<Impl> impl_;
};

class AssetBundleCreateRequest {
 public:
  explicit AssetBundleCreateRequest(std::filesystem::path file);
  bool isDone();
  float progress() const { return done_ ? 1.0f : 0.0f; }
  // Null until done; null after when the file was no archive.
  std::shared_ptr<AssetBundle> assetBundle();
  // Finishes the open within the call.
  void Wait();

 private:
  std::filesystem::path file_;
  int startFrame_;
  bool done_ = false;
  std::shared_ptr<AssetBundle> bundle_;
};

class AssetBundleRequest {
 public:
  AssetBundleRequest(std::weak_ptr<AssetBundle> bundle, std::string name, AssetKind kind);
  bool isDone();
  float progress() const { return done_ ? 1.0f : 0.0f; }
  std::shared_ptr<Asset> asset();
  void Wait();

 private:
  std::weak_ptr<AssetBundle> bundle_;
  std::string name_;
  AssetKind kind_;
  int startFrame_;
  bool done_ = false;
  std::shared_ptr<Asset> asset_;
};

// Writes a bundle: entries in name order, fixed timestamps, so the same content gives the same bytes.
class AssetBundleBuilder {
 public:
  // compress: deflate the entry (worth it for text; enciphered data does not shrink).
  void Add(std::string name, std::vector<uint8_t> data, bool compress = true);
  bool Contains(std::string_view name) const;
  // Replaces `file`. False, with the reason in `error`, when it cannot be written.
  bool Write(const std::filesystem::path& file, std::string* error = nullptr) const;

 private:
  struct Entry {
    std::string name;
    std::vector<uint8_t> data;
    bool compress;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
