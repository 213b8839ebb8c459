#pragma once
// The version manifest of one release of the bundles: its version, the asset folders, every asset with its
// folder and bundle, every bundle with size, hash, CRC, dependencies and place, the active variants and the
// named patches. Stored as JSON (what the game reads) or in a byte form of its own.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/startup/manifest/BinaryStream.h"

namespace Parcelo {

struct AssetRef {
  std::string name;
  int32_t bundle = 0;  // position in `bundles`; outside the list: in no bundle
  int32_t dir = 0;     // position in `dirs`
  JSON_RECORD(AssetRef, name, bundle, dir)

  void Serialize(BinaryWriter& writer) const;
  void Deserialize(BinaryReader& reader);
  std::string ToString() const;
};

struct BundleRef {
  std::string name;
  std::vector<int32_t> children;
  int64_t len = 0;
  std::string hash;
  std::string crc;  // CRC-32 of the file, 8 hexadecimal digits
  int32_t id = 0;
  int32_t location = 0;  // 1: shipped in the app
  JSON_RECORD(BundleRef, name, children, len, hash, crc, id, location)

  // Same name, length, location and CRC (ignoring case).
  bool Equals(const BundleRef& other) const;
  // Same length and CRC (ignoring case).
  bool EqualsWithContent(const BundleRef& other) const;
  void Serialize(BinaryWriter& writer) const;
  void Deserialize(BinaryReader& reader);
  std::string ToString() const;

  // A name that stays inside the folder it is joined to: not empty, not absolute, no "/", "\" or "..".
  static bool IsSafeName(std::string_view name);
  static bool IsWellFormedCrc(std::string_view crc);
};

struct Patch {
  std::string name;
  std::vector<int32_t> files;
  JSON_RECORD(Patch, name, files)

  void Serialize(BinaryWriter& writer) const;
  void Deserialize(BinaryReader& reader);
  std::string ToString() const;
};

class Versions {
 public:
  std::string ver = "0.0.0";
  std::vector<std::string> activeVariants;
  std::vector<std::string> dirs;
  std::vector<AssetRef> assets;
  std::vector<BundleRef> bundles;
  std::vector<Patch> patches;
  bool outside = false;  // set before Deserialize: every bundle read is marked shipped in the app
  JSON_RECORD(Versions, ver, activeVariants, dirs, assets, bundles, patches)

  const BundleRef* GetBundle(std::string_view name) const;
  bool Contains(const BundleRef& bundle) const;
  std::vector<BundleRef> GetFiles(std::string_view patchName) const;
  std::vector<BundleRef> GetFilesInBuild() const;

  // The byte form; Deserialize appends to this manifest and fills the name lookups.
  void Serialize(BinaryWriter& writer) const;
  void Deserialize(BinaryReader& reader);
  // Replaces the file whole with the byte form; false, the old file untouched, when it cannot be written.
  [[nodiscard]] bool Save(const std::filesystem::path& path, std::string* error = nullptr) const;

  // The JSON form. FromJson fills the name lookups as well and raises engine::json::ReadError on bad text.
  std::string ToJson() const;
  static Versions FromJson(std::string_view text);
  // Rebuilds the name lookups from the lists (a later entry of the same name wins).
  void BuildLookups();

  std::string ToString() const;

  // Version order of dotted versions of two to four non-negative integers; a missing third or fourth part is
  // below any present one. Nothing when either text is no such version.
  static std::optional<int> CompareVersion(std::string_view a, std::string_view b);

 private:
  std::unordered_map<std::string, size_t> bundleLookup_;
  std::unordered_map<std::string, size_t> patchLookup_;
};

}  // namespace Parcelo
