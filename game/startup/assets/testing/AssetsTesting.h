#pragma once
// A sandboxed app for the asset manager's tests: built-in and data folders in a scratch folder, a preference
// store of its own, bundles and manifests written on demand, and the log's warnings and errors kept.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/hash/Hash.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/startup/BuildSettings.h"
#include "game/startup/assets/Assets.h"

namespace Parcelo::testing {

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetStreamingAssetsPath(root / "app");
    engine::Application::SetPersistentDataPath(root / "data");
    std::filesystem::create_directories(root / "app/Bundles");
    std::filesystem::create_directories(root / "data");
    engine::PlayerPrefs::Open(root / "data/prefs.sqlite");
    engine::Log::SetConsoleEnabled(false);
    listener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
      if (level != engine::LogLevel::Info) logged.emplace_back(text);
    });
  }
  void TearDown() override {
    engine::Log::RemoveListener(listener_);
    engine::Log::SetConsoleEnabled(true);
  }

  std::string builtInFolder() const { return (root / "app/Bundles").string() + "/"; }
  std::string updateFolder() const { return (root / "data/Bundles").string() + "/"; }

  // Writes a bundle of `entries` (name → content) into `folder` and returns its manifest entry.
  BundleRef WriteBundle(const std::string& folder, const std::string& name,
                        const std::map<std::string, std::string>& entries, int location = 1) {
    engine::AssetBundleBuilder builder;
    for (const auto& [entry, content] : entries) builder.Add(entry, {content.begin(), content.end()});
    std::string error;
    EXPECT_TRUE(builder.Write(folder + name, &error)) << error;
    std::string bytes = engine::testing::TempFolder::Read(folder + name);
    BundleRef ref;
    ref.name = name;
    ref.len = static_cast<int64_t>(bytes.size());
    ref.crc = engine::CrcText(engine::Crc32(bytes));
    ref.location = location;
    return ref;
  }

  // Adds a bundle and its assets (under `dir`) to `manifest`, writing the bundle into the built-in folder.
  void AddBundle(Versions& manifest, const std::string& name, const std::string& dir,
                 const std::map<std::string, std::string>& entries, std::vector<int32_t> children = {}) {
    BundleRef ref = WriteBundle(builtInFolder(), name, entries);
    ref.id = static_cast<int32_t>(manifest.bundles.size());
    ref.children = std::move(children);
    auto d = std::find(manifest.dirs.begin(), manifest.dirs.end(), dir);
    if (d == manifest.dirs.end()) d = manifest.dirs.insert(manifest.dirs.end(), dir);
    for (const auto& [entry, content] : entries)
      manifest.assets.push_back({entry, ref.id, static_cast<int32_t>(d - manifest.dirs.begin())});
    manifest.bundles.push_back(ref);
  }

  void WriteBuiltInManifest(const Versions& manifest) {
    root.Write("app/Bundles/versions.bundle", manifest.ToJson());
  }

  // Initialize, then frames until the completion ran; gives its error text ("(never)" if it did not run).
  std::string Start(int frames = 3) {
    std::string result = "(never)";
    Assets::Initialize([&result](const std::string& error) { result = error; });
    for (int i = 0; i < frames && result == "(never)"; ++i) app.Step();
    return result;
  }

  bool Logged(std::string_view part) const {
    for (const auto& line : logged)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  engine::testing::TempFolder root;  // outlives the app, which flushes its preferences there at teardown
  engine::App app;
  std::vector<std::string> logged;

 private:
  int listener_ = 0;
};

// The tables this build packed, read through the assets the way the game reads them.
class PackedTablesTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    engine::Application::SetStreamingAssetsPath(kStreamingAssetsPath);
    Parcelo::Assets::searchPaths() = {"Assets/Tables"};
    ASSERT_EQ(Start(), "");
  }
};

}  // namespace Parcelo::testing
