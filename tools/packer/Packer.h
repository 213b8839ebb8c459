#pragma once
// Packs content/ into the app's built-in bundles:
//   - each table folder (JSON, reviewable) becomes enciphered entries "<name>.json.bytes", compact JSON
//     enciphered with the table key, exactly as the game reads them;
//   - each asset folder (templates, scenes, pictures, sounds) is stored as it is, templates and scenes checked
//     and compacted;
//   - one bundle per folder: "<category>[_<sub>_<folder>].bundle", lower case; the asset paths are
//     "Assets/<Category>[/<sub>/<folder>]/<entry>", which the game's search paths cover;
//   - the version manifest "versions.bundle" (JSON) lists every asset and bundle, all marked shipped in the
//     app, with their sizes and CRCs.
//   - each copied folder (the local store's products file) is checked and written as it is to out/<folder>,
//     where the platform's stand-ins read it;
//   - the built-in resources "Resources.bundle" (beside Bundles/): every file of the resource folders under its
//     path inside its folder ("Prefabs/UI/UIShop.prefab", "Windows2.controller", "MaterialData.asset"), which
//     engine::Resources reads once the app adds it; JSON kinds (templates, scenes, sheets, controllers, tuning
//     assets, materials, text) are checked and compacted, pictures and sounds kept as they are.
// The same content gives the same bytes. Bundles of an earlier pack that are no longer made are removed.
#include <filesystem>
#include <string>
#include <vector>

namespace packer {

struct Options {
  std::filesystem::path content;  // the content folder
  std::filesystem::path out;      // the streaming-assets folder; bundles go to out/Bundles
  std::string key;                // the table key; never printed
  std::string version = "1.0.0";
  std::vector<std::string> tableFolders{"tables"};
  std::vector<std::string> assetFolders{"templates"};
  // Folders of the built-in resources; one that does not exist adds nothing.
  std::vector<std::string> resourceFolders{"templates", "controllers", "tuning", "art", "sounds", "materials"};
  // Folders outside the content whose files also join the built-in resources, by their path inside the folder
  // (the generated placeholder art); one that does not exist adds nothing.
  std::vector<std::filesystem::path> resourceRoots;
  // Folders copied file by file to out/<folder> (JSON files checked); one that does not exist adds nothing.
  std::vector<std::string> copyFolders;
};

struct Report {
  int tables = 0;
  int assets = 0;
  int resources = 0;
  int copied = 0;
  std::vector<std::string> bundles;
};

// False with the reason in `error` (which names files, never the key).
bool Pack(const Options& options, Report& report, std::string& error);

// The asset folder prefix of a category folder: "tables" → "Assets/Tables".
std::string AssetDirOf(const std::string& category);

}  // namespace packer
