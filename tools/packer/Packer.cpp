/*
 * Turns a content folder into bundles, a built-in resources archive, plain copies and a manifest.
 * Pack first gathers the table and asset folders into in-memory builders keyed by bundle name,
 * then writes the resources and the copies, then each bundle, and the manifest last. Every step
 * walks its folders through FilesByFolder, whose sorted result fixes the order of entries and so
 * keeps the output repeatable. The first failure ends the pack with false and a reason; files
 * written before it stay on disk.
 */
#include "tools/packer/Packer.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetDecode.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Xxtea.h"
#include "engine/hash/Hash.h"
#include "engine/io/AtomicFile.h"
#include "engine/json/JsonRecord.h"
#include "game/startup/manifest/Versions.h"

namespace fs = std::filesystem;

namespace packer {
namespace {

// A bundle being gathered. The assets wait beside the builder because their manifest rows need the
// bundle's id, which is given only when the bundles are written.
struct PendingBundle {
  engine::AssetBundleBuilder builder;
  std::vector<std::pair<std::string, std::string>> assets;  // dir, entry name
};

// The character is taken as unsigned because std::tolower is undefined for negative values, which
// bytes of non-ASCII names can be.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Reads in binary so the bytes, and the sizes and checksums taken from them, match the file
// exactly. An empty file is a success with empty text; a file that won't open leaves `out`
// untouched.
bool ReadFile(const fs::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Files of a category folder, by sub-folder ("" for the top), each list in name order.
std::map<std::string, std::vector<fs::path>> FilesByFolder(const fs::path& root) {
  std::map<std::string, std::vector<fs::path>> out;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return out;
  for (const auto& e : fs::recursive_directory_iterator(root, ec)) {
    if (!e.is_regular_file()) continue;
    std::string name = e.path().filename().string();
    if (name.starts_with(".")) continue;  // editor and system droppings
    // The key is the parent folder relative to the root, with forward slashes on every platform:
    // "Prefabs/UI" for root/Prefabs/UI/UIShop.prefab.
    out[fs::relative(e.path().parent_path(), root).generic_string()].push_back(e.path());
  }
  // Directory iteration has no defined order, so without this sort the same content could pack to
  // different bytes.
  for (auto& [folder, files] : out) std::sort(files.begin(), files.end());
  // A file directly in the root has the relative folder ".". It is renamed to "" so that bundle
  // names and asset paths gain no extra part; the list is moved out before the erase destroys it.
  if (auto it = out.find("."); it != out.end()) {
    auto files = std::move(it->second);
    out.erase(it);
    out[""] = std::move(files);
  }
  return out;
}

// "tables" with "ActivityConfig" gives "tables_activityconfig.bundle". Lowering case and turning
// slashes into underscores can bring two folders to one name ("a/b" and "a_b"), which Pack's
// addFolder reports as an error.
std::string BundleNameOf(const std::string& category, const std::string& folder) {
  std::string name = Lower(category);
  if (!folder.empty()) {
    std::string sub = Lower(folder);
    std::replace(sub.begin(), sub.end(), '/', '_');
    name += "_" + sub;
  }
  return name + ".bundle";
}

// Parsing is the check and dumping is the compaction. The text is replaced only when both succeed;
// a parse exception becomes an error that starts with the file's path.
bool CompactJson(std::string& text, const fs::path& file, std::string& error) {
  try {
    text = engine::json::ParseTree(text).dump();
    return true;
  } catch (const std::exception& e) {
    error = file.generic_string() + ": " + e.what();
    return false;
  }
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Matches the extension in any letter case. PackResources compacts these kinds and stores the rest
// byte for byte.
bool IsJsonKind(const fs::path& file) {
  static constexpr std::string_view kJson[] = {".prefab", ".scene", ".sheet", ".controller", ".asset", ".mat", ".json"};
  std::string ext = Lower(file.extension().string());
  for (auto k : kJson)
    if (ext == k) return true;
  return false;
}

// The built-in resources: one archive of every resource folder's files by their path inside the folder.
bool PackResources(const Options& options, Report& report, std::string& error) {
  engine::AssetBundleBuilder builder;
  std::map<std::string, std::string> source;  // resource path → folder that gave it
  std::vector<std::pair<std::string, fs::path>> roots;  // a name for the error text, the folder
  for (const auto& category : options.resourceFolders) roots.emplace_back(category, options.content / category);
  for (const auto& root : options.resourceRoots) roots.emplace_back(root.generic_string(), root);
  for (const auto& [category, root] : roots) {
    for (const auto& [folder, files] : FilesByFolder(root)) {
      for (const fs::path& file : files) {
        std::string path = fs::relative(file, root).generic_string();
        // Paths leave out the folder they came from, so two roots can offer the same one. The
        // first keeps its place in the map, and the error names both.
        if (auto [it, fresh] = source.emplace(path, category); !fresh) {
          error = "folders " + it->second + " and " + category + " both hold " + path;
          return false;
        }
        std::string bytes;
        if (!ReadFile(file, bytes)) {
          error = "cannot read " + file.generic_string();
          return false;
        }
        bool json = IsJsonKind(file);
        if (json && !CompactJson(bytes, file, error)) return false;
        // The JSON flag also asks for compression: text shrinks well, while the other kinds go in
        // uncompressed.
        builder.Add(path, Bytes(bytes), json);
        ++report.resources;
      }
    }
  }
  return builder.Write(options.out / std::string(engine::kPackedResourcesFile), &error);
}

bool CopyFolders(const Options& options, Report& report, std::string& error) {
  for (const auto& category : options.copyFolders) {
    const fs::path root = options.content / category;
    for (const auto& [folder, files] : FilesByFolder(root)) {
      for (const fs::path& file : files) {
        std::string bytes;
        if (!ReadFile(file, bytes)) {
          error = "cannot read " + file.generic_string();
          return false;
        }
        // Only this copy is compacted, to prove that the JSON parses; the target gets the original
        // bytes, spacing included.
        std::string checked = bytes;
        if (file.extension() == ".json" && !CompactJson(checked, file, error)) return false;
        const fs::path target = options.out / category / fs::relative(file, root);
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (!engine::AtomicFile::Write(target, bytes, &error)) return false;
        ++report.copied;
      }
    }
  }
  return true;
}

}  // namespace

// Raises only the first letter and keeps the rest as given; an empty category gives "Assets/".
std::string AssetDirOf(const std::string& category) {
  std::string dir = category;
  if (!dir.empty()) dir[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(dir[0])));
  return "Assets/" + dir;
}

bool Pack(const Options& options, Report& report, std::string& error) {
  error.clear();
  report = Report{};
  if (options.key.empty()) {
    error = "no table key given";
    return false;
  }
  std::map<std::string, PendingBundle> bundles;  // by bundle name: manifest order is name order
  std::map<std::string, std::string> bundleSource;  // bundle name → folder that made it

  // Adds one category's folders to the pending bundles. Nothing is written here, so a bad table or
  // template stops the pack before any output. FilesByFolder lists only folders that hold files,
  // so no bundle starts out empty.
  auto addFolder = [&](const std::string& category, bool tables) -> bool {
    for (const auto& [folder, files] : FilesByFolder(options.content / category)) {
      std::string bundleName = BundleNameOf(category, folder);
      std::string source = category + "/" + folder;
      // The source keeps its letter case while the bundle name does not, so "templates/Prefabs/UI"
      // and "templates/prefabs/ui" are caught here instead of being mixed in one bundle.
      if (auto [it, fresh] = bundleSource.emplace(bundleName, source); !fresh && it->second != source) {
        error = "folders " + it->second + " and " + source + " would both make " + bundleName;
        return false;
      }
      PendingBundle& bundle = bundles[bundleName];
      std::string dir = AssetDirOf(category) + (folder.empty() ? "" : "/" + folder);
      for (const fs::path& file : files) {
        std::string text;
        if (!ReadFile(file, text)) {
          error = "cannot read " + file.generic_string();
          return false;
        }
        std::string entry = file.filename().string();
        if (tables) {
          if (file.extension() != ".json") {
            error = file.generic_string() + ": a table folder holds only .json tables";
            return false;
          }
          if (!CompactJson(text, file, error)) return false;
          // "Pieces.json" is stored as "Pieces.json.bytes". The text is compacted before it is
          // enciphered, and the entry is not compressed because enciphered bytes hardly shrink.
          entry = file.stem().string() + ".json.bytes";
          bundle.builder.Add(entry, engine::Xxtea::Encrypt(engine::Xxtea::Bytes(text), options.key), false);
          ++report.tables;
        } else {
          auto kind = engine::KindForFileName(entry);
          if (kind == engine::AssetKind::Template || kind == engine::AssetKind::Scene ||
              kind == engine::AssetKind::SpriteSheet) {
            if (!CompactJson(text, file, error)) return false;
          }
          // Pictures and sounds usually come in formats that are already compressed, so a second
          // pass would gain little.
          bool compress = kind != engine::AssetKind::Texture && kind != engine::AssetKind::Audio;
          bundle.builder.Add(entry, Bytes(text), compress);
          ++report.assets;
        }
        // Records the entry's name inside the bundle, not the file's name, since that is what the
        // manifest must list.
        bundle.assets.emplace_back(dir, entry);
      }
    }
    return true;
  };
  for (const auto& category : options.tableFolders)
    if (!addFolder(category, true)) return false;
  for (const auto& category : options.assetFolders)
    if (!addFolder(category, false)) return false;

  const fs::path bundleDir = options.out / "Bundles";
  std::error_code ec;
  // This also makes `out` itself, into which PackResources writes next.
  fs::create_directories(bundleDir, ec);
  if (ec) {
    error = "cannot make " + bundleDir.string() + ": " + ec.message();
    return false;
  }
  if (!PackResources(options, report, error)) return false;
  if (!CopyFolders(options, report, error)) return false;

  Parcelo::Versions manifest;
  manifest.ver = options.version;
  // Gives each asset folder one place in the manifest's list; assets refer to it by index instead
  // of repeating the path.
  std::map<std::string, int32_t> dirIndex;
  for (auto& [name, bundle] : bundles) {
    fs::path file = bundleDir / name;
    if (!bundle.builder.Write(file, &error)) return false;
    // Size, hash and CRC are taken from the file read back, so they describe what is on disk.
    std::string bytes;
    if (!ReadFile(file, bytes)) {
      error = "cannot read back " + file.string();
      return false;
    }
    Parcelo::BundleRef ref;
    ref.name = name;
    ref.len = static_cast<int64_t>(bytes.size());
    try {
      ref.hash = engine::Md5Hex(bytes);
    } catch (const std::exception& e) {
      error = file.string() + ": " + e.what();
      return false;
    }
    ref.crc = engine::CrcText(engine::Crc32(bytes));
    // Taken before the push below, so a bundle's id is its index in the manifest's list. Asset
    // rows rely on that.
    ref.id = static_cast<int32_t>(manifest.bundles.size());
    ref.location = 1;
    for (const auto& [dir, entry] : bundle.assets) {
      auto [it, fresh] = dirIndex.emplace(dir, static_cast<int32_t>(manifest.dirs.size()));
      if (fresh) manifest.dirs.push_back(dir);
      manifest.assets.push_back({entry, ref.id, it->second});
    }
    manifest.bundles.push_back(std::move(ref));
    report.bundles.push_back(name);
  }

  // Bundles an earlier pack made that this one did not.
  for (const auto& e : fs::directory_iterator(bundleDir, ec)) {
    std::string n = e.path().filename().string();
    // The manifest shares the extension but is not among the packed bundles, so it has to be
    // spared by name. Files with other extensions are left alone.
    if (e.path().extension() == ".bundle" && n != "versions.bundle" && !bundles.count(n)) fs::remove(e.path(), ec);
  }
  return engine::AtomicFile::Write(bundleDir / "versions.bundle", manifest.ToJson(), &error);
}

}  // namespace packer
