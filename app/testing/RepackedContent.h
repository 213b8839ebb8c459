#pragma once
// Tests: the shipped content packed again as the build packs its bundles, with one table's text edited, for a run
// of the game on damaged content (`--streaming-assets` the folder returned).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/json/JsonRecord.h"
#include "game/startup/BuildSettings.h"
#include "game/startup/assets/Assets.h"
#include "tools/packer/Packer.h"

namespace app_testing {

// Packs under `root` (emptied first); the folder to read the bundles from. `more`, when given, changes the copied
// content folder further before the packing.
inline std::filesystem::path RepackedContent(const std::filesystem::path& root, const std::string& table,
                                             const std::function<void(std::string&)>& edit,
                                             const std::function<void(const std::filesystem::path&)>& more = {}) {
  namespace fs = std::filesystem;
  auto read = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const fs::path content = root / "content", out = root / "StreamingAssets";
  fs::remove_all(root);
  fs::create_directories(content);
  for (const char* folder : {"tables", "templates", "store"})
    fs::copy(fs::path(PROJECT_SOURCE_DIR) / "content" / folder, content / folder, fs::copy_options::recursive);
  const fs::path file = content / "tables" / (table + ".json");
  std::string text = read(file);
  edit(text);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  if (more) more(content);
  packer::Options options;
  options.content = content;
  options.out = out;
  options.key = Parcelo::Assets::DecodeKey();
  options.version = engine::json::Json::parse(read(fs::path(kStreamingAssetsPath) / "Bundles/versions.bundle"))
                        .value("ver", std::string("1.0.0"));
  options.resourceFolders = {"templates"};  // unread: the game keeps the build's built-in resources
  options.copyFolders = {"store"};          // the local store's products, as the build copies them
  packer::Report report;
  std::string error;
  EXPECT_TRUE(packer::Pack(options, report, error)) << error;
  return out;
}

}  // namespace app_testing
