/*
 * Runs the asset manager against real bundle files in a scratch folder, with each test stepping
 * frames by hand. A load call queues or finishes a request, app.Step() moves pending requests on
 * and delivers callbacks, and the checks then read the manager's registries, queues and reference
 * counts. These are reached through static functions of Assets, so a check sees the state that
 * earlier calls in the test left behind, and the order of loads, steps and sweeps is part of what
 * is tested.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/startup/assets/Assets.h"
#include "game/startup/assets/testing/AssetsTesting.h"

namespace Parcelo {
namespace {

using engine::AssetKind;
using testing::AssetsTest;
namespace fs = std::filesystem;

// A manifest of a UI bundle that depends on a shared bundle, a table bundle, and fourteen small bundles.
class RequestsTest : public AssetsTest {
 protected:
  // Order matters: the base class makes the folders the bundles are written to, and the manifest
  // is written once all bundles are in it, before Start reads it. The {0} lists name dependencies
  // by position, and AddBundle numbers bundles as they arrive, so shared.bundle must stay first to
  // be 0.
  void SetUp() override {
    AssetsTest::SetUp();
    Versions v;
    v.ver = "1.0.0";
    AddBundle(v, "shared.bundle", "Assets/Shared", {{"font.txt", "glyphs"}});
    AddBundle(v, "ui.bundle", "Assets/UI", {{"UIShop.prefab", R"({"name": "UIShop"})"}, {"a.txt", "A"}}, {0});
    AddBundle(v, "tables.bundle", "Assets/Tables", {{"Level.json.bytes", "levels"}});
    AddBundle(v, "scenes.bundle", "Assets/Scenes", {{"Island.scene", R"({"roots": [{"name": "Sea"}]})"}}, {0});
    for (int i = 0; i < 14; ++i)
      AddBundle(v, "b" + std::to_string(i) + ".bundle", "Assets/B" + std::to_string(i), {{"x.txt", "x"}});
    WriteBuiltInManifest(v);
    ASSERT_EQ(Start(), "");
  }
  // True as soon as a request for the bundle is registered, finished or not; count() looks without
  // adding an entry.
  bool Open(const std::string& bundle) const { return Assets::BundleRequests().count(bundle) > 0; }
};

TEST_F(RequestsTest, RepeatedLoadsShareOneRequestAndOneBundle) {
  auto first = Assets::LoadAsset("Assets/Tables/Level.json.bytes", AssetKind::Text);
  auto second = Assets::LoadAsset("Assets/Tables/Level.json.bytes", AssetKind::Text);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->refCount, 2);
  EXPECT_TRUE(first->isDone()) << "synchronous loads finish within the call";
  EXPECT_EQ(first->Get<engine::TextAsset>()->text(), "levels");
  ASSERT_TRUE(Open("tables.bundle"));
  // Two loads, yet the bundle counts 1: the shared asset request took its bundle reference once,
  // when it first loaded.
  EXPECT_EQ(Assets::BundleRequests()["tables.bundle"]->refCount, 1);
  EXPECT_EQ(Assets::AssetRequests().size(), 1u);
}

// The entry exists in ui.bundle, so the failure comes from reading it as the wrong kind: the
// request still ends done, with no asset and an error text.
TEST_F(RequestsTest, ASynchronousLoadThatFindsNothingInItsBundleFailsLikeTheAsynchronousOne) {
  auto sync = Assets::LoadAsset("Assets/UI/a.txt", AssetKind::Template);  // there, but not a template
  EXPECT_TRUE(sync->isDone());
  EXPECT_EQ(sync->asset, nullptr);
  EXPECT_EQ(sync->error(), "asset == null");
}

TEST_F(RequestsTest, DependenciesOpenFirstAndEverythingUnloadsAfterTheSweep) {
  std::vector<std::string> loaded, unloaded;
  Assets::onAssetLoaded() = [&](const std::string& p) { loaded.push_back(p); };
  Assets::onAssetUnloaded() = [&](const std::string& p) { unloaded.push_back(p); };
  auto shop = Assets::LoadAsset("Assets/UI/UIShop.prefab", AssetKind::Template);
  auto a = Assets::LoadAsset("Assets/UI/a.txt", AssetKind::Text);
  ASSERT_TRUE(shop->asset);
  EXPECT_TRUE(Open("shared.bundle"));
  EXPECT_EQ(Assets::BundleRequests()["ui.bundle"]->refCount, 2);
  EXPECT_EQ(Assets::BundleRequests()["shared.bundle"]->refCount, 2) << "each asset holds its bundle's dependencies";
  // A Ref turns false once its object is destroyed, so it shows when the asset itself goes, apart
  // from the request that `shop` keeps alive.
  engine::Ref<engine::Asset> shopAsset(shop->asset.get());

  app.Step();
  EXPECT_THAT(loaded, ::testing::ElementsAre("Assets/UI/UIShop.prefab", "Assets/UI/a.txt"));
  // Lowers the count to 0 and no more; the entry leaves the registry after RemoveUnusedAssets and
  // a further frame.
  Assets::UnloadAsset(shop);
  app.Step();
  EXPECT_TRUE(Assets::AssetRequests().count("Assets/UI/UIShop.prefab")) << "idle until a sweep looks";
  Assets::RemoveUnusedAssets();
  app.Step();
  EXPECT_THAT(unloaded, ::testing::ElementsAre("Assets/UI/UIShop.prefab"));
  EXPECT_FALSE(Assets::AssetRequests().count("Assets/UI/UIShop.prefab"));
  EXPECT_EQ(shop->loadState, LoadState::Unload);
  EXPECT_TRUE(Open("ui.bundle")) << "a.txt still holds it";
  EXPECT_TRUE(shopAsset) << "its bundle is still open";

  // The last reference: ui.bundle and shared.bundle went from 2 to 1 when the shop was unloaded
  // and now reach 0, so both close within the same frame.
  Assets::UnloadAsset(a);
  Assets::RemoveUnusedAssets();
  app.Step();
  EXPECT_FALSE(Open("ui.bundle"));
  EXPECT_FALSE(Open("shared.bundle"));
  EXPECT_FALSE(shopAsset) << "closing the bundle unloads what was read from it";
  EXPECT_EQ(Assets::DumpAssets(), "Asset:0\nBundle:0\n");
}

// Traced by frame as loading/waiting: after the first step 10/4, after the second 0/4, after the
// third 4/0, after the fourth 0/0. The frame in which the ten finish starts nothing new, so
// fourteen opens need four frames.
TEST_F(RequestsTest, FourteenQueuedBundleOpensStartTenAFrame) {
  for (int i = 0; i < 14; ++i) Assets::LoadBundleAsync("b" + std::to_string(i) + ".bundle");
  EXPECT_EQ(Assets::ToloadBundles().size(), 14u);
  EXPECT_TRUE(Assets::LoadingBundles().empty());
  app.Step();
  EXPECT_EQ(Assets::LoadingBundles().size(), 10u) << "opens finish on a later frame";
  EXPECT_EQ(Assets::ToloadBundles().size(), 4u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Assets::LoadingBundles()[i]->name, "b" + std::to_string(i) + ".bundle");
  app.Step();
  EXPECT_TRUE(Assets::LoadingBundles().empty()) << "the first ten opened";
  EXPECT_EQ(Assets::ToloadBundles().size(), 4u) << "the start walk ran while they were still in progress";
  app.Step();
  EXPECT_TRUE(Assets::ToloadBundles().empty()) << "the rest start once the first ten left";
  EXPECT_EQ(Assets::LoadingBundles().size(), 4u);
  app.Step();
  EXPECT_TRUE(Assets::LoadingBundles().empty());
  EXPECT_TRUE(Assets::BundleRequests()["b13.bundle"]->assetBundle());
}

TEST_F(RequestsTest, ASynchronousLoadFinishesAPendingAsynchronousOne) {
  auto async = Assets::LoadAssetAsync("Assets/UI/a.txt", AssetKind::Text);
  EXPECT_FALSE(async->isDone());
  EXPECT_EQ(async->progress(), 0.0f) << "its bundles wait to start";
  // The manager finds the pending request under the same path and finishes it within this call,
  // instead of making a second one. Each of the two calls takes its own reference, hence the count
  // of 2.
  auto sync = Assets::LoadAsset("Assets/UI/a.txt", AssetKind::Text);
  EXPECT_EQ(sync, async);
  EXPECT_TRUE(sync->isDone());
  EXPECT_EQ(sync->Get<engine::TextAsset>()->text(), "A");
  EXPECT_EQ(sync->refCount, 2);
  EXPECT_TRUE(Logged("LoadImmediate:ui.bundle"));
  app.Step();
  EXPECT_TRUE(Assets::ToloadBundles().empty()) << "finished opens leave the queue by their loaded state";
}

TEST_F(RequestsTest, AsynchronousLoadsReportProgressAndCompleteOnce) {
  auto request = Assets::LoadAssetAsync("Assets/UI/UIShop.prefab", AssetKind::Template);
  int completions = 0;
  request->completed = [&](const std::shared_ptr<AssetRequest>& r) {
    ++completions;
    EXPECT_TRUE(r->asset);
  };
  std::vector<float> progress;
  for (int i = 0; i < 6 && !request->isDone(); ++i) {
    app.Step();
    progress.push_back(request->progress());
  }
  ASSERT_TRUE(request->isDone());
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0f);
  app.Step();
  EXPECT_EQ(completions, 1);

  // The request is already loaded. After the same path is loaded again, the next update finds it
  // done and runs the new callback, taking the count from 1 to 2.
  request->completed = [&](const std::shared_ptr<AssetRequest>&) { ++completions; };
  Assets::LoadAssetAsync("Assets/UI/UIShop.prefab", AssetKind::Template);
  app.Step();
  EXPECT_EQ(completions, 2) << "a completion set late runs at the next pass";
}

TEST_F(RequestsTest, AFailedLoadIsReleasedAndUnloadedByTheManager) {
  auto missing = Assets::LoadAsset("Assets/Nowhere.txt", AssetKind::Text);
  EXPECT_EQ(missing->error(), "error! file not exist:Assets/Nowhere.txt");
  app.Step();
  EXPECT_TRUE(Logged("load failed: Assets/Nowhere.txt(error! file not exist:Assets/Nowhere.txt)"));
  EXPECT_FALSE(Assets::AssetRequests().count("Assets/Nowhere.txt"));
  // `missing` still owns the old request, so its address cannot be reused and a different pointer
  // proves a new request.
  EXPECT_NE(Assets::LoadAsset("Assets/Nowhere.txt", AssetKind::Text), missing) << "the next load starts afresh";

  // The manifest read at start still lists shared.bundle, so the load asks for it and the failure
  // shows at the open.
  fs::remove(builtInFolder() + "shared.bundle");
  auto shop = Assets::LoadAssetAsync("Assets/UI/UIShop.prefab", AssetKind::Template);
  for (int i = 0; i < 5 && !shop->isDone(); ++i) app.Step();
  EXPECT_THAT(shop->error(), ::testing::HasSubstr("shared.bundle LoadFromFile failed."))
      << "a dependency that cannot open fails the asset after its own bundle opened";
  EXPECT_FALSE(shop->asset);
}

TEST_F(RequestsTest, OpensThatCannotHappenEndLoadedWithTheirError) {
  // A client that cannot create a request: Get gives null, which drives both the web asset and the
  // web bundle into their error paths.
  struct NoHttp : engine::WebClient {
    std::unique_ptr<engine::WebRequest> Get(std::string_view) override { return nullptr; }
  };
  engine::WebClient::Install(std::make_shared<NoHttp>());
  auto web = Assets::LoadAssetAsync("https://cdn.example/x.png", AssetKind::Texture);
  app.Step();
  EXPECT_TRUE(web->isDone());
  EXPECT_EQ(web->error(), "www == null");

  // With a web address as the base path, a bundle name resolves to a download, so the bundle
  // loader meets the same null request.
  Assets::basePath() = "https://cdn.example/";
  auto webBundle = Assets::LoadBundleAsync("remote.bundle");
  for (int i = 0; i < 3; ++i) app.Step();
  EXPECT_TRUE(webBundle->isDone());
  EXPECT_EQ(webBundle->error(), "request = null");

  Assets::basePath() = builtInFolder();
  auto gone = Assets::LoadBundleAsync("not-there.bundle");
  app.Step();
  EXPECT_TRUE(gone->isDone()) << "an open that cannot start does not wait for ever";
  EXPECT_EQ(gone->error(), builtInFolder() + "not-there.bundle LoadFromFile failed.");
}

TEST_F(RequestsTest, WebPicturesThatDoNotDecodeFinishWithTheirError) {
  // A 2x1 RGBA picture.
  static constexpr uint8_t kPng[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
      0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0xff, 0x01, 0x0f, 0xf9, 0x03,
      0xfd, 0x85, 0x11, 0x99, 0x76, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  const std::string png(reinterpret_cast<const char*>(kPng), sizeof kPng);
  // Each row is one file and its expected result. The first 40 bytes of the picture in cut.png
  // still pass as a PNG and fail in decoding, so its error differs from the one for plain text.
  struct Case {
    const char* file;
    std::string bytes;
    AssetKind kind;
    const char* error;  // "" for a picture that decodes
  } cases[] = {
      {"good.png", png, AssetKind::Texture, ""},
      {"good-sprite.png", png, AssetKind::Sprite, ""},
      {"text.png", "not a picture", AssetKind::Texture, "not a PNG or JPEG picture"},
      {"text-sprite.png", "not a picture", AssetKind::Sprite, "not a PNG or JPEG picture"},
      {"cut.png", png.substr(0, 40), AssetKind::Texture, "PNG picture does not decode: "},
  };
  std::vector<std::shared_ptr<AssetRequest>> requests;
  for (const Case& c : cases) {
    std::string url = "file://" + root.Write(std::string("web/") + c.file, c.bytes).string();
    requests.push_back(Assets::LoadAssetAsync(url, c.kind));
  }
  app.Step();
  for (size_t i = 0; i < requests.size(); ++i) {
    const Case& c = cases[i];
    ASSERT_TRUE(requests[i]->isDone()) << c.file;
    if (*c.error) {
      EXPECT_THAT(requests[i]->error(), ::testing::HasSubstr(std::string("Cannot decode picture file://")))
          << c.file;
      EXPECT_THAT(requests[i]->error(), ::testing::HasSubstr(c.error)) << c.file;
      EXPECT_FALSE(requests[i]->asset) << c.file;
    } else {
      EXPECT_EQ(requests[i]->error(), "") << c.file;
      EXPECT_TRUE(requests[i]->asset) << c.file;
    }
  }
  EXPECT_TRUE(Logged("text.png(Cannot decode picture")) << "the manager reports the failed load";
}

TEST_F(RequestsTest, ASceneThatIsNotRegisteredFinishesWithAnError) {
  // A start value that differs from the expected error, so a callback that never ran is told apart
  // from one that got an empty text.
  std::string seen = "(never)";
  auto missing = Assets::LoadSceneAsync(R::GetScene("Nowhere"), false);
  missing->completed = [&seen](const std::shared_ptr<AssetRequest>& r) { seen = r->error(); };
  for (int i = 0; i < 3 && !missing->isDone(); ++i) app.Step();
  ASSERT_TRUE(missing->isDone());
  EXPECT_EQ(missing->error(), "Scene 'Nowhere' couldn't be loaded because it has not been registered");
  EXPECT_EQ(seen, missing->error());
  EXPECT_TRUE(Assets::SceneRequests().empty()) << "a failed scene is not kept as loaded";
}

TEST_F(RequestsTest, HoldersKeepARequestAliveUntilTheyAreDestroyed) {
  auto request = Assets::LoadAsset("Assets/UI/a.txt", AssetKind::Text);
  auto* panel = engine::GameObject::Create("Panel");
  // The load left the count at 1. The first Require keeps that 1 for the holder list to give back
  // later; a second one with no new load behind it gives up a reference, 1 to 0.
  request->Require(panel);
  EXPECT_EQ(request->refCount, 1) << "the caller's reference passed to the holder list";
  request->Require(panel);
  EXPECT_EQ(request->refCount, 0) << "a second hand-over without a load in between";
  EXPECT_TRUE(request->hasHolders());
  // Brings the count from 0 back to 1, the reference the holder list will release. Left at 0,
  // IsUnused() would hold and the sweep could unload the request while the panel lives.
  request->Retain();
  Assets::RemoveUnusedAssets();
  app.Step();
  EXPECT_TRUE(Assets::AssetRequests().count("Assets/UI/a.txt"));
  engine::Object::Destroy(panel);
  app.Step();
  Assets::RemoveUnusedAssets();
  app.Step();
  EXPECT_FALSE(request->hasHolders());
  EXPECT_FALSE(Assets::AssetRequests().count("Assets/UI/a.txt"));

  // The count is already 0, so this goes below it and is reported in the log. The local pointer
  // keeps the object alive after it left the registry.
  request->Release();
  EXPECT_TRUE(Logged("Release: Assets/UI/a.txt refCount < 0"));
}

TEST_F(RequestsTest, ANewSingleSceneReleasesTheRunningOne) {
  engine::SceneManager::RegisterScene("Splash", [] { engine::GameObject::Create("Logo"); });
  engine::SceneManager::RegisterScene("Main", [] { engine::GameObject::Create("Board"); });
  std::vector<std::string> unloaded;
  Assets::onAssetUnloaded() = [&](const std::string& p) { unloaded.push_back(p); };
  auto splash = Assets::LoadSceneAsync(R::GetScene("Splash"), false);
  EXPECT_EQ(splash->sceneName, "Splash");
  for (int i = 0; i < 3 && !splash->isDone(); ++i) app.Step();
  EXPECT_TRUE(engine::GameObject::Find("Logo"));
  auto main = Assets::LoadSceneAsync(R::GetScene("Main"), false);
  // Asking for the next single scene gives up the running one at once, before Main has loaded.
  EXPECT_EQ(splash->refCount, 0);
  for (int i = 0; i < 3 && !main->isDone(); ++i) app.Step();
  app.Step();
  EXPECT_THAT(unloaded, ::testing::ElementsAre("Splash.scene"));
  EXPECT_EQ(splash->loadState, LoadState::Unload);
  EXPECT_TRUE(engine::GameObject::Find("Board"));
  EXPECT_THAT(Assets::DumpAssets(), ::testing::StartsWith("Scene:Main.scene\nAdditive:0\n"));
}

TEST_F(RequestsTest, AScenePackedInABundleLoadsOnceItsBundlesAreOpen) {
  auto island = Assets::LoadSceneAsync("Assets/Scenes/Island.scene", true);
  EXPECT_EQ(island->assetBundleName, "scenes.bundle");
  for (int i = 0; i < 6 && !island->isDone(); ++i) app.Step();
  ASSERT_TRUE(island->isDone());
  EXPECT_EQ(island->error(), "");
  EXPECT_TRUE(engine::GameObject::Find("Sea"));
  EXPECT_EQ(Assets::BundleRequests()["shared.bundle"]->refCount, 1) << "the scene holds its bundle's dependencies";
  // No sweep is called for here, unlike with assets: the frames after UnloadScene drop the scene
  // and close its bundle.
  Assets::UnloadScene(island);
  app.RunFrames(3);
  EXPECT_FALSE(Assets::BundleRequests().count("scenes.bundle"));
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Island").isLoaded()) << "an additive scene unloads with it";
}

}  // namespace
}  // namespace Parcelo
