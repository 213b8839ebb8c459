/*
 * Checks that the installed hooks and the low-memory notice reach the game from the platform side.
 * One fixture starts the asset manager on a small bundle it builds itself; the other, on the
 * packed content, reads translations through the hooks. Start has to succeed before either loads
 * anything.
 */
#include "game/startup/PlatformHooks.h"

#include <gtest/gtest.h>

#include "engine/assets/TextAsset.h"
#include "engine/json/JsonRecord.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/platform/Platform.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/startup/BuildSettings.h"
#include "game/startup/assets/testing/AssetsTesting.h"

namespace {

using engine::AssetKind;
using Parcelo::Assets;
using ZenkorSDK::ZenkorUtils;

class PlatformHooksTest : public Parcelo::testing::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    Parcelo::Versions v;
    v.ver = "1.0.0";
    AddBundle(v, "ui.bundle", "Assets/UI", {{"a.txt", "a"}});
    WriteBuiltInManifest(v);
    ASSERT_EQ(Start(), "");
  }
};

TEST_F(PlatformHooksTest, TheLowMemoryNoticeMakesTheAssetManagerSweepUnusedAssets) {
  std::vector<std::string> unloaded;
  Assets::onAssetUnloaded() = [&](const std::string& path) { unloaded.push_back(path); };
  auto a = Assets::LoadAsset("Assets/UI/a.txt", AssetKind::Text);
  ASSERT_TRUE(a->asset);
  app.Step();
  // Gives back the only reference, yet the asset stays loaded for the next three frames; the
  // low-memory notice and one more step then unload it and drop its request.
  Assets::UnloadAsset(a);
  app.RunFrames(3);
  EXPECT_TRUE(unloaded.empty()) << "an idle asset waits for a sweep";

  engine::Platform::NotifyLowMemory();
  app.Step();
  EXPECT_EQ(unloaded, std::vector<std::string>{"Assets/UI/a.txt"});
  EXPECT_FALSE(Assets::AssetRequests().count("Assets/UI/a.txt"));
}

TEST(PlatformHooks, TheInstalledPackagesComeFromThePlatform) {
  engine::App app;
  // A query with one package comes first, so the empty list after InstallPlatformHooks proves that
  // the earlier query was replaced.
  ZenkorUtils::SetPackageQuery([] { return std::vector<std::string>{"com.example.other"}; });
  EXPECT_EQ(ZenkorUtils::GetAllPackages().size(), 1u);
  InstallPlatformHooks();
  EXPECT_EQ(ZenkorUtils::GetAllPackages(), engine::Platform::GetInstalledPackages());
  EXPECT_TRUE(ZenkorUtils::GetAllPackages().empty()) << "a desktop has no installed packages";
  EXPECT_FALSE(ZenkorUtils::IsPackageInstalled("com.example.other"));
}

// The translation table of content/, packed by the build, reached through the hooks as the game reads it.
class PackedTranslations : public Parcelo::testing::AssetsTest {};

TEST_F(PackedTranslations, EveryLanguageOfTheSourceTableIsReadFromTheBundles) {
  engine::Application::SetStreamingAssetsPath(kStreamingAssetsPath);
  // Lets the bare table name resolve inside this folder.
  Assets::searchPaths() = {"Assets/Tables"};
  ASSERT_EQ(Start(), "");
  InstallPlatformHooks();

  auto source = engine::json::ParseTree(
      engine::testing::TempFolder::Read(PROJECT_SOURCE_DIR "/content/tables/Localization.json"));
  ASSERT_TRUE(source.is_array());
  ASSERT_FALSE(source.empty());
  using L = engine::LocalizationManager;
  for (const auto& row : source) {
    const std::string key = row.at("Key").get<std::string>();
    // The languages come from the manager, not from the row, so a language missing in the source
    // table fails here instead of being skipped.
    for (const auto& language : L::GetAllLanguages()) {
      ASSERT_TRUE(row.contains(language)) << key << " has a " << language << " text";
      EXPECT_EQ(L::GetTranslation(key, language), row.at(language).get<std::string>()) << key << " " << language;
    }
  }
  ASSERT_TRUE(L::SetCurrentLanguage("Simplified"));
  EXPECT_EQ(L::GetTranslation("common.button.free"), "免费");
  // Naming a language overrides the current one, Simplified; an unknown key gives empty text
  // rather than an error.
  EXPECT_EQ(L::GetTranslation("common.button.free", "English"), "Free");
  EXPECT_EQ(L::GetTranslation("no.such.key"), "");
}

}  // namespace
