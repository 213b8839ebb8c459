/*
 * Resolves asset paths to shared assets in stages: assets added in memory, the cache, loose files
 * in folder order, then packed bundles in the order they were added. The first candidate that
 * decodes as the asked kind is cached and returned. The folders, bundles, added assets and cache
 * sit in one State reached through S(). Loose files and bundle entries both go through
 * DecodeAsset, each with its own reader for neighbouring files such as a sheet's picture.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetDecode.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct State final : Module {
  std::vector<std::filesystem::path> folders;
  std::vector<std::shared_ptr<AssetBundle>> packed;  // searched after the folders
  // Keyed by path alone, so a path has one added asset whatever its kind. std::less<> lets Load
  // look up a string_view without building a string.
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> added;
  // Keyed by the path as it was asked for and by kind: "Sprites/coin" can be held as a texture and
  // as a sprite at once, and "Sprites/coin.png" makes a further entry.
  std::map<std::pair<std::string, AssetKind>, std::shared_ptr<Asset>> cache;
};

State& S() { return Use<State>(); }

// The order is the search order within a folder. The empty extension comes first, so a path that
// already has its extension is tried as it stands. Where files share a stem the earlier extension
// wins: under Any, "icons" tries icons.png before icons.sheet.
std::vector<std::string_view> ExtensionsFor(AssetKind kind) {
  switch (kind) {
    case AssetKind::Text: return {"", ".txt", ".json", ".bytes", ".csv"};
    case AssetKind::Texture:
    case AssetKind::Sprite: return {"", ".png", ".jpg", ".jpeg"};
    case AssetKind::SpriteSheet: return {"", ".sheet"};
    case AssetKind::Audio: return {"", ".wav", ".mp3", ".ogg"};
    case AssetKind::Template: return {"", ".prefab"};
    case AssetKind::Scene: return {"", ".scene"};
    case AssetKind::Bundle: return {"", ".bundle"};
    case AssetKind::Material: return {"", ".mat"};
    case AssetKind::Controller: return {"", ".controller"};
    case AssetKind::Tuning: return {"", ".asset"};
    case AssetKind::Any: break;
  }
  return {"", ".prefab", ".png", ".jpg", ".jpeg", ".sheet", ".txt", ".json", ".bytes", ".csv", ".wav", ".mp3",
          ".ogg", ".scene", ".mat", ".controller", ".asset"};
}

std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code overload turns a failed lookup into false instead of a throw, and folders are
  // refused here too. An empty file still gives an empty vector, not nullopt.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return data;
}

bool KindMatches(const Asset& asset, AssetKind kind) { return kind == AssetKind::Any || asset.kind() == kind; }

// Keeps the slash so a sibling's name can be appended directly: "Sprites/icons.sheet" gives
// "Sprites/", and an entry at the top gives "".
std::string FolderOf(std::string_view entry) {
  auto slash = entry.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(entry.substr(0, slash + 1));
}

std::shared_ptr<Asset> LoadPacked(const std::shared_ptr<AssetBundle>& bundle, const std::string& entry, AssetKind kind) {
  auto bytes = bundle->ReadBytes(entry);
  if (!bytes) return nullptr;
  const std::string dir = FolderOf(entry);
  const AssetBundle* b = bundle.get();  // the reader runs inside DecodeAsset only
  return DecodeAsset(entry, std::move(*bytes), kind, [b, dir](std::string_view sibling) {
    // The check keeps a sibling name such as "../x.png" from climbing out of the entry's own
    // folder.
    return IsContainedPath(sibling) ? b->ReadBytes(dir + std::string(sibling)) : std::nullopt;
  });
}

}  // namespace

bool IsContainedPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
  size_t start = 0;
  // The <= lets the loop see the empty part behind a trailing slash. For "a/" (size 2) the first
  // part is "a" and start becomes 2; the next part is empty, so the path is refused. Without a
  // trailing slash start ends at size + 1 and the loop stops.
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

void Resources::AddSearchFolder(std::filesystem::path folder) { S().folders.push_back(std::move(folder)); }
void Resources::ClearSearchFolders() { S().folders.clear(); }
std::vector<std::filesystem::path> Resources::searchFolders() { return S().folders; }

void Resources::Add(std::string path, std::shared_ptr<Asset> asset) { S().added[std::move(path)] = std::move(asset); }

std::shared_ptr<Asset> Resources::Load(std::string_view path, AssetKind kind) {
  State& s = S();
  // An added asset that is null or of another kind does not block the search below. The path check
  // comes after this, so an added name need not be a valid relative path.
  if (auto it = s.added.find(path); it != s.added.end() && it->second && KindMatches(*it->second, kind))
    return it->second;
  if (!IsContainedPath(path)) return nullptr;
  auto key = std::make_pair(std::string(path), kind);
  if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
  for (const auto& folder : s.folders) {
    for (std::string_view ext : ExtensionsFor(kind)) {
      std::filesystem::path file = folder / (std::string(path) + std::string(ext));
      auto asset = LoadFile(file, kind);
      // A file that is missing or does not decode as this kind is passed over, and a later
      // extension, folder or bundle may still answer. Failures are not cached, so a path that
      // found nothing is searched again on the next call.
      if (!asset) continue;
      // Moving the key is fine only because the function returns right after; the failed
      // candidates before it leave the key whole.
      s.cache.emplace(std::move(key), asset);
      return asset;
    }
  }
  for (const auto& bundle : s.packed) {
    for (std::string_view ext : ExtensionsFor(kind)) {
      std::string entry = std::string(path) + std::string(ext);
      if (!bundle->Contains(entry)) continue;
      auto asset = LoadPacked(bundle, entry, kind);
      if (!asset) continue;
      s.cache.emplace(std::move(key), asset);
      return asset;
    }
  }
  return nullptr;
}

bool Resources::AddPackedContent(const std::filesystem::path& bundleFile, std::string* error) {
  auto bundle = AssetBundle::LoadFromFile(bundleFile);
  if (!bundle) {
    std::string why = "no packed content at " + bundleFile.string();
    Log::Error("Resources: " + why);
    if (error) *error = std::move(why);
    return false;
  }
  S().packed.push_back(std::move(bundle));
  return true;
}

std::shared_ptr<Asset> Resources::LoadFile(const std::filesystem::path& file, AssetKind kind) {
  auto bytes = ReadFile(file);
  if (!bytes) return nullptr;
  std::filesystem::path dir = file.parent_path();
  return DecodeAsset(file.filename().string(), std::move(*bytes), kind, [dir](std::string_view sibling) {
    return IsContainedPath(sibling) ? ReadFile(dir / std::string(sibling)) : std::nullopt;
  });
}

namespace {

// File names directly inside `folder`: in the first search folder that has it, else in the first packed
// content that has any; in name order.
std::vector<std::string> NamesInFolder(std::string_view folder) {
  std::vector<std::string> names;
  for (const auto& root : S().folders) {
    std::filesystem::path dir = root / std::string(folder);
    std::error_code ec;
    // The first root that has the directory settles the answer even when it holds no files; later
    // roots and the packed content are then not asked.
    if (!std::filesystem::is_directory(dir, ec)) continue;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
      if (e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Bundles are matched by entry name, so a folder is a prefix here: for "Sprites",
  // "Sprites/icons.sheet" gives "icons.sheet", while "Sprites/Deeper/skip.sheet" is dropped for
  // its second slash.
  const std::string prefix = std::string(folder) + "/";
  for (const auto& bundle : S().packed) {
    for (const auto& entry : bundle->GetAllAssetNames())
      if (entry.starts_with(prefix) && entry.find('/', prefix.size()) == std::string::npos)
        names.push_back(entry.substr(prefix.size()));
    if (names.empty()) continue;
    std::sort(names.begin(), names.end());
    break;
  }
  return names;
}

}  // namespace

std::vector<std::shared_ptr<Sprite>> Resources::LoadAllSprites(std::string_view folder) {
  std::vector<std::shared_ptr<Sprite>> out;
  if (!IsContainedPath(folder)) return out;
  {
    std::vector<std::string> names = NamesInFolder(folder);
    std::string prefix = std::string(folder) + "/";
    for (const auto& n : names) {
      // A picture that also serves a sheet shows up whole and cut: icons.png gives "icons", then
      // icons.sheet gives its own sprites. Files of other kinds, and files that fail to load, are
      // left out.
      AssetKind k = KindForFileName(n);
      if (k == AssetKind::Texture) {
        if (auto sprite = Load<Sprite>(prefix + n)) out.push_back(sprite);
      } else if (k == AssetKind::SpriteSheet) {
        if (auto sheet = Load<SpriteSheet>(prefix + n))
          out.insert(out.end(), sheet->sprites().begin(), sheet->sprites().end());
      }
    }
  }
  return out;
}

std::string Resources::PathOf(const Asset& asset) {
  // Compares addresses over the whole cache, in key order, and gives the path in the spelling it
  // was asked for. Assets that were only added in memory are not looked at.
  for (const auto& [key, cached] : S().cache) {
    if (cached.get() == &asset) return key.first;
    if (auto* sheet = dynamic_cast<const SpriteSheet*>(cached.get()))
      for (const auto& sprite : sheet->sprites())
        if (sprite.get() == &asset) return key.first + "/" + sprite->name();
  }
  return {};
}

void Resources::UnloadAsset(const std::shared_ptr<Asset>& asset) {
  if (!asset) return;
  State& s = S();
  // The entry is found by pointer, since the caller gives no path or kind. Other holders keep
  // their shared_ptr; the mark set afterwards is what tells them the asset is gone.
  for (auto it = s.cache.begin(); it != s.cache.end();) it = it->second == asset ? s.cache.erase(it) : std::next(it);
  asset->MarkUnloaded();
}

int Resources::UnloadUnusedAssets() {
  State& s = S();
  int dropped = 0;
  for (auto it = s.cache.begin(); it != s.cache.end();) {
    // A count of 1 means the cache is the last owner. The count can be relied on only while no
    // other thread copies these pointers.
    if (it->second.use_count() == 1) {
      it = s.cache.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

}  // namespace engine
