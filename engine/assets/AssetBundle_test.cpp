#include "engine/assets/AssetBundle.h"

#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

using engine::testing::TempFolder;
using engine::testing::ToBytes;

class AssetBundleTest : public ::testing::Test {
 protected:
  std::filesystem::path BuildBundle(const std::string& name = "ui.bundle") {
    AssetBundleBuilder builder;
    builder.Add("Pieces.json.bytes", ToBytes("\x01\x02 enciphered"), false);
    builder.Add("UIShop.prefab", ToBytes(R"({"name": "UIShop", "children": [{"name": "CloseBtn"}]})"));
    builder.Add("Island.scene", ToBytes(R"({"roots": [{"name": "Board"}, {"name": "Camera"}]})"));
    auto file = folder / name;
    std::string error;
    EXPECT_TRUE(builder.Write(file, &error)) << error;
    return file;
  }

  App app;
  TempFolder folder;
};

TEST_F(AssetBundleTest, ReadsNamedEntriesAsTheKindAskedFor) {
  auto bundle = AssetBundle::LoadFromFile(BuildBundle());
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "ui.bundle");
  EXPECT_EQ(bundle->GetAllAssetNames(),
            (std::vector<std::string>{"Island.scene", "Pieces.json.bytes", "UIShop.prefab"}));
  EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"Island.scene"});

  auto table = bundle->LoadAsset<TextAsset>("Pieces.json.bytes");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->bytes(), ToBytes("\x01\x02 enciphered"));
  EXPECT_EQ(table->name(), "Pieces.json");
  EXPECT_EQ(bundle->LoadAsset("Pieces.json.bytes", AssetKind::Any), table) << "decoded once, shared";

  EXPECT_TRUE(std::dynamic_pointer_cast<GameObjectTemplate>(bundle->LoadAsset("UIShop.prefab")));
  EXPECT_FALSE(bundle->LoadAsset("UIShop.prefab", AssetKind::Text)) << "a template is not a text asset";
  EXPECT_FALSE(bundle->LoadAsset("Missing.prefab"));
}

TEST_F(AssetBundleTest, UnloadingWithContentsInvalidatesWhatWasRead) {
  auto bundle = AssetBundle::LoadFromFile(BuildBundle());
  auto kept = bundle->LoadAsset<TextAsset>("Pieces.json.bytes");
  Ref<TextAsset> handle(kept.get());
  auto soft = AssetBundle::LoadFromFile(folder / "ui.bundle");
  auto softKept = soft->LoadAsset<TextAsset>("Pieces.json.bytes");
  Ref<TextAsset> softHandle(softKept.get());

  bundle->Unload(true);
  soft->Unload(false);
  EXPECT_FALSE(bundle->isOpen());
  EXPECT_FALSE(handle);
  EXPECT_TRUE(softHandle) << "Unload(false) leaves loaded assets alone";
  EXPECT_EQ(kept->bytes().size(), 13u) << "memory stays valid for shared holders";
  EXPECT_FALSE(bundle->LoadAsset("Pieces.json.bytes"));
}

TEST_F(AssetBundleTest, TheSameContentWritesTheSameBytes) {
  auto first = TempFolder::Read(BuildBundle("a.bundle"));
  auto second = TempFolder::Read(BuildBundle("b.bundle"));
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

TEST_F(AssetBundleTest, FilesThatAreNoArchiveDoNotOpen) {
  folder.Write("junk.bundle", "not a zip");
  EXPECT_FALSE(AssetBundle::LoadFromFile(folder / "junk.bundle"));
  EXPECT_FALSE(AssetBundle::LoadFromFile(folder / "missing.bundle"));
  EXPECT_FALSE(AssetBundle::LoadFromMemory({}));
  EXPECT_FALSE(AssetBundle::LoadFromFileAsync(folder / "missing.bundle")) << "an open that cannot start";
  auto junk = AssetBundle::LoadFromFileAsync(folder / "junk.bundle");
  ASSERT_TRUE(junk);
  junk->Wait();
  EXPECT_TRUE(junk->isDone());
  EXPECT_FALSE(junk->assetBundle());
  EXPECT_FALSE(AssetBundleBuilder().Write(folder / "empty.bundle")) << "an empty archive is refused";
}

TEST_F(AssetBundleTest, AsynchronousOpensAndReadsFinishOnTheNextFrame) {
  auto open = AssetBundle::LoadFromFileAsync(BuildBundle());
  ASSERT_TRUE(open);
  EXPECT_FALSE(open->isDone());
  EXPECT_EQ(open->progress(), 0.0f);
  app.Step();
  EXPECT_TRUE(open->isDone());
  EXPECT_EQ(open->progress(), 1.0f);
  auto bundle = open->assetBundle();
  ASSERT_TRUE(bundle);

  auto read = bundle->LoadAssetAsync("UIShop.prefab", AssetKind::Template);
  EXPECT_FALSE(read->isDone());
  app.Step();
  EXPECT_TRUE(read->isDone());
  EXPECT_TRUE(std::dynamic_pointer_cast<GameObjectTemplate>(read->asset()));
}

TEST_F(AssetBundleTest, ScenesInAnOpenBundleLoadByName) {
  auto bundle = AssetBundle::LoadFromFile(BuildBundle());
  ASSERT_TRUE(SceneManager::HasScene("Island"));
  SceneManager::LoadScene("Island");
  app.Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Island");
  EXPECT_TRUE(GameObject::Find("Board"));
  EXPECT_TRUE(GameObject::Find("Camera"));
}

}  // namespace
}  // namespace engine
