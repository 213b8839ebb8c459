/*
 * Checks how Assets::Initialize brings a manifest into force and how names, paths and bundles are
 * resolved through it afterwards. A typical test writes a manifest and bundle files into the
 * built-in folder, sets preferences and settings, then starts the manager and lets the app run
 * frames, because completion comes on a later frame. The order matters: the files, the stored
 * version and the search paths have to be in place before the start. The update folder is
 * data/Bundles under root, so files put there play the part of earlier downloads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/TextAsset.h"
#include "game/startup/assets/Assets.h"
#include "game/startup/assets/Initializer.h"
#include "game/startup/assets/testing/AssetsTesting.h"

namespace Parcelo {
namespace {

using engine::AssetKind;
using engine::PlayerPrefs;
using testing::AssetsTest;
namespace fs = std::filesystem;

class StartupTest : public AssetsTest {
 protected:
  // A built-in manifest of version `ver` shipping tables.bundle and listing extra.bundle as not shipped.
  Versions BuiltIn(const std::string& ver) {
    Versions v;
    v.ver = ver;
    AddBundle(v, "tables.bundle", "Assets/Tables", {{"Level.json.bytes", "built-in"}});
    // The file is written to the built-in folder all the same, but the final 0 marks the entry as
    // not shipped; id 1 is its index in the manifest, after tables.bundle.
    BundleRef extra = WriteBundle(builtInFolder(), "extra.bundle", {{"x.txt", "x"}}, 0);
    extra.id = 1;
    v.bundles.push_back(extra);
    WriteBuiltInManifest(v);
    return v;
  }
  void PutStaleCopies() {
    fs::create_directories(updateFolder());
    // Neither text is a real bundle; only the presence of the files counts. The second is the
    // control that an install must leave in place.
    root.Write("data/Bundles/tables.bundle", "an older download");
    root.Write("data/Bundles/extra.bundle", "a download of a bundle the app does not ship");
  }
};

struct OverlayCase {
  const char* name;
  const char* stored;   // the "version" preference before the start; "" = never installed
  const char* builtIn;
  bool install;         // the built-in manifest counts as newly installed
};

class OverlayInstall : public StartupTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(OverlayInstall, DeletesStaleShippedCopiesAndStoresTheVersionBeforeCompletion) {
  const OverlayCase& c = GetParam();
  // An empty value is not stored at all, so FirstInstall runs without the preference rather than
  // with empty text in it.
  if (*c.stored) PlayerPrefs::SetString("version", c.stored);
  BuiltIn(c.builtIn);
  PutStaleCopies();
  // Both are sampled inside the callback, since a look after the frames have run could not tell
  // whether the deletion and the stored version came before the completion or after it.
  bool staleGoneAtCompletion = false;
  std::string storedAtCompletion;
  std::string result = "(never)";
  Assets::Initialize([&](const std::string& error) {
    result = error;
    staleGoneAtCompletion = !fs::exists(updateFolder() + "tables.bundle");
    storedAtCompletion = PlayerPrefs::GetString("version");
  });
  EXPECT_EQ(result, "(never)") << "the copy completes on a later frame";
  app.RunFrames(2);
  ASSERT_EQ(result, "");
  ASSERT_TRUE(Assets::currentVersions());
  EXPECT_EQ(Assets::currentVersions()->ver, c.builtIn) << "the built-in manifest is in force";
  EXPECT_TRUE(fs::exists(updateFolder() + "buildInVersions.bundle"));
  EXPECT_TRUE(fs::exists(updateFolder() + "extra.bundle")) << "bundles not shipped in the app are kept";
  EXPECT_EQ(staleGoneAtCompletion, c.install);
  // OlderApp shows that a stored version is not lowered: 1.1.0 stays 1.1.0 when the app brings
  // 1.0.0.
  EXPECT_EQ(storedAtCompletion, c.install ? c.builtIn : c.stored);
  EXPECT_EQ(Assets::OverlayInstallation(), false) << "after the start the stored version is not older";
}

// A newer built-in version installs, as 1.2.0 over 1.1.0; an equal or older one, as 1.0.0 over
// 1.0.0 or 1.1.0, does not. No stored version and one that cannot be read, such as beta, both lead
// to an install. The lambda turns name into the test's suffix, which GoogleTest limits to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OverlayInstall,
                         ::testing::Values(OverlayCase{"FirstInstall", "", "1.0.0", true},
                                           OverlayCase{"SameVersion", "1.0.0", "1.0.0", false},
                                           OverlayCase{"OlderApp", "1.1.0", "1.0.0", false},
                                           OverlayCase{"NewerApp", "1.1.0", "1.2.0", true},
                                           OverlayCase{"UnreadableStored", "beta", "1.0.0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, WithoutInstallAManifestAtTheDownloadAddressIsInForce) {
  PlayerPrefs::SetString("version", "1.0.0");
  BuiltIn("1.0.0");
  // The second call writes the same built-in manifest again and returns a copy; changing ver in
  // that copy leaves the built-in file at 1.0.0.
  Versions downloaded = BuiltIn("1.0.0");
  downloaded.ver = "1.0.7";
  root.Write("server/" + Assets::GetPlatformForAssetBundles() + "/versions.bundle", downloaded.ToJson());
  Assets::downloadURL() = (root / "server").string() + "/";
  ASSERT_EQ(Start(), "");
  EXPECT_EQ(Assets::currentVersions()->ver, "1.0.7");
  EXPECT_EQ(Assets::buildinVersions()->ver, "1.0.0");
  EXPECT_EQ(PlayerPrefs::GetString("version"), "1.0.0");
}

TEST_F(StartupTest, AFailedCopyReportsItsErrorAndChangesNothing) {
  // 0.9 is older than the 1.0.0 used below, so a start that got past the copy would overwrite it;
  // finding 0.9 later proves that none did.
  PlayerPrefs::SetString("version", "0.9");
  EXPECT_THAT(Start(), ::testing::HasSubstr("versions.bundle")) << "no built-in manifest to copy";
  EXPECT_FALSE(Assets::currentVersions());
  EXPECT_EQ(PlayerPrefs::GetString("version"), "0.9");

  // The copy cannot be written (a folder holds its name): the error names it, the old state stays.
  BuiltIn("1.0.0");
  // Writing a file below that path turns the copy's target into a folder, which cannot be opened
  // for writing as a file.
  root.Write("data/Bundles/buildInVersions.bundle/kept", "x");
  EXPECT_THAT(Start(), ::testing::HasSubstr("Cannot write " + updateFolder() + "buildInVersions.bundle"));
  EXPECT_FALSE(Assets::currentVersions());
  EXPECT_EQ(PlayerPrefs::GetString("version"), "0.9");
  EXPECT_EQ(root.Read(root / "data/Bundles/buildInVersions.bundle/kept"), "x");
  fs::remove_all(updateFolder() + "buildInVersions.bundle");

  // Gives null for each address. The built-in manifest is fetched through the web client as well,
  // so this stops the copy before it starts.
  struct NoHttp : engine::WebClient {
    std::unique_ptr<engine::WebRequest> Get(std::string_view) override { return nullptr; }
  };
  engine::WebClient::Install(std::make_shared<NoHttp>());
  BuiltIn("1.0.0");
  EXPECT_THAT(Start(), ::testing::HasSubstr("Cannot request")) << "a copy that cannot start still completes";
  EXPECT_FALSE(Assets::currentVersions());
}

TEST_F(StartupTest, ASecondStartWhileTheFirstIsPendingCompletesBoth) {
  BuiltIn("1.0.0");
  std::vector<std::string> calls;
  Assets::Initialize([&calls](const std::string& error) {
    calls.push_back("first:" + error);
    // Thrown from the first callback to show that one caller's failure is contained and logged and
    // does not keep the second from hearing the result.
    throw std::runtime_error("a caller that fails");
  });
  Assets::Initialize([&calls](const std::string& error) { calls.push_back("second:" + error); });
  EXPECT_TRUE(calls.empty());
  app.RunFrames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:", "second:"})) << "each once, the second despite the first";
  EXPECT_TRUE(Logged("a caller that fails"));
  ASSERT_TRUE(Assets::currentVersions());

  // Once finished, a start makes a copy of its own and reports to its caller alone.
  Assets::Initialize([&calls](const std::string& error) { calls.push_back("third:" + error); });
  // The finished callbacks must be gone from the waiting list by now, or first and second would be
  // called again.
  app.RunFrames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:", "second:", "third:"}));
}

TEST_F(StartupTest, AnUpdateFolderCopyIsOpenedOnlyWhenItMatchesTheManifest) {
  BuiltIn("1.0.0");
  ASSERT_EQ(Start(), "");
  // GetDataPath answers with a folder, and its answer follows the file as it is now: the same name
  // goes from the built-in folder to the update folder and back within this test.
  EXPECT_EQ(Assets::GetDataPath("tables.bundle"), builtInFolder()) << "no copy yet";

  fs::copy_file(builtInFolder() + "tables.bundle", updateFolder() + "tables.bundle");
  EXPECT_EQ(Assets::GetDataPath("tables.bundle"), updateFolder()) << "same length and CRC";

  // Replaces the copy with a readable bundle of other content. The returned entry is dropped, so
  // the manifest still describes the built-in file.
  WriteBundle(updateFolder(), "tables.bundle", {{"Level.json.bytes", "tampered!"}});
  EXPECT_EQ(Assets::GetDataPath("tables.bundle"), builtInFolder());
  auto request = Assets::LoadAsset("Assets/Tables/Level.json.bytes", AssetKind::Text);
  ASSERT_TRUE(request->Get<engine::TextAsset>());
  EXPECT_EQ(request->Get<engine::TextAsset>()->text(), "built-in");
}

TEST_F(StartupTest, NamesFromTheManifestNeverLeaveTheUpdateFolder) {
  Versions v;
  v.ver = "1.0.0";
  v.dirs = {"Assets"};
  // With no stored version this start is an install, which deletes update-folder copies of shipped
  // bundles. Joined to data/Bundles, ../evil.bundle would reach data/evil.bundle, one level up.
  v.bundles = {{"../evil.bundle", {}, 4, "", "00000000", 0, 1},
               {"sub/x.bundle", {}, 4, "", "00000000", 1, 1},
               {"badcrc.bundle", {}, 4, "", "../../etc", 2, 1}};
  v.assets = {{"secret.txt", 0, 0}};
  WriteBuiltInManifest(v);
  root.Write("data/evil.bundle", "outside the update folder");
  root.Write("data/Bundles/sub/x.bundle", "x");
  root.Write("data/Bundles/badcrc.bundle", "kept");

  ASSERT_EQ(Start(), "");
  EXPECT_TRUE(fs::exists(root / "data/evil.bundle"));
  EXPECT_TRUE(fs::exists(root / "data/Bundles/sub/x.bundle"));
  EXPECT_TRUE(fs::exists(root / "data/Bundles/badcrc.bundle"));
  EXPECT_TRUE(Logged("Refused bundle entry \"../evil.bundle\""));
  EXPECT_TRUE(Logged("Refused bundle entry \"sub/x.bundle\""));
  EXPECT_TRUE(Logged("Refused bundle entry \"badcrc.bundle\": its CRC"));

  auto request = Assets::LoadAsset("Assets/secret.txt", AssetKind::Text);
  EXPECT_FALSE(request->asset);
  EXPECT_EQ(request->error(), "error! file not exist:Assets/secret.txt") << "the refused bundle maps no asset";
  // A refused name still gives a request, already done, so a caller waiting on isDone does not
  // wait forever.
  auto evil = Assets::LoadBundle("../evil.bundle");
  ASSERT_TRUE(evil);
  EXPECT_TRUE(evil->isDone());
  EXPECT_FALSE(evil->assetBundle());
  EXPECT_EQ(evil->error(), "Refused bundle name \"../evil.bundle\": not a plain file name");
  EXPECT_TRUE(Logged("Refused bundle name \"../evil.bundle\""));
  auto badCrc = Assets::LoadBundle("badcrc.bundle");
  EXPECT_FALSE(badCrc->assetBundle()) << "a refused entry opens nothing, though a file of its name is there";
  EXPECT_THAT(badCrc->error(), ::testing::StartsWith("Refused bundle entry \"badcrc.bundle\": its CRC"));
}

TEST_F(StartupTest, ARefusedEntryMapsNothingAndFailsEveryLoadThatNeedsIt) {
  Versions v;
  v.ver = "1.0.0";
  AddBundle(v, "shared.bundle", "Assets/Shared", {{"font.txt", "glyphs"}});
  AddBundle(v, "ui.bundle", "Assets/UI", {{"a.txt", "A"}, {"b.txt", "B"}}, {0});
  AddBundle(v, "scenes.bundle", "Assets/Scenes", {{"Island.scene", R"({"roots": [{"name": "Sea"}]})"}}, {0});
  v.bundles[0].crc = "nothex!!";  // its file is in place and would open
  WriteBuiltInManifest(v);
  ASSERT_EQ(Start(), "");
  const std::string why = "Refused bundle entry \"shared.bundle\": its CRC \"nothex!!\" is not 8 hexadecimal digits";

  EXPECT_FALSE(Assets::AssetToBundles().count("Assets/Shared/font.txt"));
  EXPECT_FALSE(Assets::BundleToChildren().count("shared.bundle"));
  EXPECT_EQ(Assets::GetAllAssetPaths(),
            (std::vector<std::string>{"Assets/UI/a.txt", "Assets/UI/b.txt", "Assets/Scenes/Island.scene"}));
  EXPECT_EQ(Assets::GetChildren("ui.bundle"), std::vector<std::string>{"shared.bundle"})
      << "its dependants still need it";
  EXPECT_EQ(Assets::LoadBundle("shared.bundle")->error(), why);

  auto sync = Assets::LoadAsset("Assets/UI/a.txt", AssetKind::Text);
  EXPECT_EQ(sync->error(), why);
  EXPECT_FALSE(sync->asset) << "not read without its dependency";
  auto async = Assets::LoadAssetAsync("Assets/UI/b.txt", AssetKind::Text);
  auto scene = Assets::LoadSceneAsync("Assets/Scenes/Island.scene", true);
  // The frame limit keeps a request that does not finish from hanging the test; the error checks
  // below then fail instead.
  for (int i = 0; i < 6 && !(async->isDone() && scene->isDone()); ++i) app.Step();
  EXPECT_EQ(async->error(), why);
  EXPECT_FALSE(async->asset);
  EXPECT_EQ(scene->error(), why);
  // One more frame, in which a scene loaded by mistake could bring in its root object Sea.
  app.Step();
  EXPECT_FALSE(engine::GameObject::Find("Sea"));
}

TEST_F(StartupTest, PathsResolveThroughTheManifestThenTheSearchPaths) {
  Versions v;
  v.ver = "1.0.0";
  AddBundle(v, "tables.bundle", "Assets/Tables", {{"Level.json.bytes", "1"}});
  AddBundle(v, "events.bundle", "Assets/Tables/ActivityConfig", {{"item_tbactivity.json.bytes", "2"}});
  AddBundle(v, "ui.bundle", "Assets/Templates", {{"Level.json.bytes", "3"}});
  // Bundle 99 does not exist, and dir 0 is Assets/Tables, so the asset has a path but no bundle.
  v.assets.push_back({"orphan.txt", 99, 0});
  WriteBuiltInManifest(v);
  Assets::searchPaths() = {"Assets/Tables", "Assets/Templates"};
  ASSERT_EQ(Start(), "");

  struct Case {
    const char* path;
    const char* resolved;
    const char* bundle;
  } cases[] = {
      {"Assets/Templates/Level.json.bytes", "Assets/Templates/Level.json.bytes", "ui.bundle"},
      {"Level.json.bytes", "Assets/Tables/Level.json.bytes", "tables.bundle"},  // first search path wins
      {"ActivityConfig/item_tbactivity.json.bytes", "Assets/Tables/ActivityConfig/item_tbactivity.json.bytes",
       "events.bundle"},
      {"orphan.txt", "Assets/Tables/orphan.txt", ""},  // listed, in no bundle
      {"Nowhere.json.bytes", "Nowhere.json.bytes", ""},
  };
  for (const auto& c : cases) {
    // Starts with a value no case expects, so the call must write the bundle name even where it is
    // empty.
    std::string bundle = "?";
    EXPECT_EQ(Assets::GetSearchPath(c.path, bundle), c.resolved) << c.path;
    EXPECT_EQ(bundle, c.bundle) << c.path;
  }
  EXPECT_EQ(Assets::GetAllAssetPaths(),
            (std::vector<std::string>{"Assets/Tables/Level.json.bytes",
                                      "Assets/Tables/ActivityConfig/item_tbactivity.json.bytes",
                                      "Assets/Templates/Level.json.bytes", "Assets/Tables/orphan.txt"}));

  root.Write("loose/Dev.json", "{}");
  fs::current_path(root.path());
  Assets::searchPaths() = {"loose"};
  std::string bundle = "?";
  EXPECT_EQ(Assets::GetSearchPath("Dev.json", bundle), "Dev.json") << "loose files only in development mode";
  Assets::development() = true;
  EXPECT_EQ(Assets::GetSearchPath("Dev.json", bundle), "loose/Dev.json");
  EXPECT_EQ(bundle, "");
}

// An active entry such as ui.hd matches ui.bundle by the part before the dot and offers the
// variant hd. A plain hd in the same list makes that variant preferred, and the result is the
// matching entry itself.
TEST_F(StartupTest, VariantsRemapToTheBestActiveEntry) {
  struct Case {
    std::vector<std::string> active;
    const char* name;
    const char* remapped;
    bool warned;
  } cases[] = {
      {{}, "ui.bundle", "ui.bundle", false},
      {{"ui.hd", "other.sd"}, "ui.bundle", "ui.hd", true},        // no entry equals "hd": ambiguous, first
      {{"ui.sd", "ui.hd", "hd"}, "ui.bundle", "ui.hd", false},     // "hd" is active at 2, "sd" at none
      {{"fx.hd", "ui"}, "ui.bundle", "ui.bundle", false},          // an entry without "." is passed over
  };
  for (const auto& c : cases) {
    // Keeps the warning of the second case from counting for the third.
    logged.clear();
    Assets::ActiveVariants() = c.active;
    EXPECT_EQ(Assets::RemapVariantName(c.name), c.remapped);
    EXPECT_EQ(Logged("Ambiguous asset bundle variant chosen because there was no matching active variant: "),
              c.warned);
  }
}

TEST_F(StartupTest, ThePackageStarterMountsTheBundlesThenLoadsItsLaunchScene) {
  BuiltIn("1.0.0");
  engine::SceneManager::RegisterScene("Main", [] { engine::GameObject::Create("Board"); });
  auto* starter = engine::GameObject::Create("Starter")->AddComponent<Initializer>();
  // The fields are set after AddComponent but before the first frame, so the starter has to read
  // them only once frames run.
  starter->launchScene = "Main";
  starter->searchPaths = {"Assets/Tables"};
  starter->loggable = true;
  app.RunFrames(5);
  EXPECT_EQ(Assets::searchPaths(), std::vector<std::string>{"Assets/Tables"});
  EXPECT_TRUE(Assets::loggable());
  ASSERT_TRUE(Assets::currentVersions());
  EXPECT_TRUE(engine::GameObject::Find("Board"));
  EXPECT_TRUE(engine::GameObject::Find("Starter")) << "kept across the scene change";
}

TEST(AssetsLoadVersions, ReadingAFileNeverRaises) {
  engine::testing::TempFolder folder;
  engine::Log::SetConsoleEnabled(false);
  std::vector<std::string> reports;
  int id = engine::Log::AddListener([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Exception) reports.emplace_back(text);
  });
  // A missing file gives the default manifest, version 0.0.0, with no exception logged; broken
  // JSON gives the same version and one report.
  EXPECT_EQ(Assets::LoadVersions((folder / "missing.bundle").string()).ver, "0.0.0");
  EXPECT_TRUE(reports.empty());
  folder.Write("broken.bundle", "{\"ver\": ");
  EXPECT_EQ(Assets::LoadVersions((folder / "broken.bundle").string()).ver, "0.0.0");
  EXPECT_EQ(reports.size(), 1u);
  Versions good;
  good.ver = "1.2.3";
  folder.Write("good.bundle", good.ToJson());
  EXPECT_EQ(Assets::LoadVersions((folder / "good.bundle").string(), true).ver, "1.2.3");
  // The listener writes to the local reports, so it has to go before the function returns.
  engine::Log::RemoveListener(id);
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace Parcelo
