/*
 * Exercises Resources with real files in temporary folders and with a real packed bundle. One
 * fixture sets up two loose search folders, the other builds an archive, and each test then loads
 * by path and checks kind, contents, caching or the logged refusal. Pointer equality stands for
 * "came from the cache" and inequality for "was loaded afresh". Every test runs under its own App,
 * so folders and cached assets do not leak from one test into the next.
 */
#include "engine/assets/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetDecode.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/ControllerAsset.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/TuningAsset.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

using engine::testing::TempFolder;

// A w×h picture whose pixel (x, y) is (x * 10, y * 10, 200, 255).
void WritePng(const std::filesystem::path& file, int w, int h) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows are stepped by pitch rather than w * 4, since SDL may pad the end of a row.
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<uint8_t>(x * 10);
      p[1] = static_cast<uint8_t>(y * 10);
      p[2] = 200;
      p[3] = 255;
    }
  // A failed ASSERT returns from this helper only; the calling test goes on and fails later on the
  // missing picture.
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// The folder `other` starts empty and is searched first, so a test can write a file there to
// shadow one in `folder`.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePng(folder / "Sprites/coin.png", 4, 2);
    WritePng(folder / "Sprites/icons.png", 8, 8);
    folder.Write("Sprites/icons.sheet", R"({"texture": "icons.png", "sprites": [
        {"name": "gem", "x": 0, "y": 0, "width": 4, "height": 4},
        {"name": "star", "x": 4, "y": 4, "width": 4, "height": 4, "pivotX": 0, "pivotY": 1}]})");
    folder.Write("Tables/Level.json", R"([{"level": 1}])");
    folder.Write("Prefabs/UI/UIShop.prefab", R"({"name": "UIShop"})");
    // No playable sound is needed: a clip keeps its bytes and format as stored, and only the
    // format is checked.
    folder.Write("Sounds/click.wav", "RIFF....WAVE");
    Resources::AddSearchFolder(other.path());
    Resources::AddSearchFolder(folder.path());
  }

  // Fixture members are built before SetUp runs, so the App already exists when the search folders
  // are added to its state.
  App app;
  TempFolder other;
  TempFolder folder;
};

TEST_F(ResourcesTest, FindsFilesWithOrWithoutTheirExtensionByKind) {
  auto table = Resources::Load<TextAsset>("Tables/Level");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->text(), R"([{"level": 1}])");
  EXPECT_EQ(Resources::Load<TextAsset>("Tables/Level"), table) << "cached";
  EXPECT_TRUE(Resources::Load<GameObjectTemplate>("Prefabs/UI/UIShop"));
  EXPECT_TRUE(std::dynamic_pointer_cast<GameObjectTemplate>(Resources::Load("Prefabs/UI/UIShop.prefab")));
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/click")->format(), "wav");
  // The text extensions do not include ".prefab", so the file is not even opened for this kind.
  EXPECT_FALSE(Resources::Load<TextAsset>("Prefabs/UI/UIShop")) << "a template is no text asset";
  EXPECT_FALSE(Resources::Load("Tables/Missing"));

  other.Write("Tables/Level.json", "[]");
  EXPECT_EQ(Resources::Load<TextAsset>("Tables/Level")->text(), R"([{"level": 1}])") << "cache wins";
  // Four entries are cached by now: the table, the template under two spellings and the sound.
  // Only the table is held here, so this call drops the other three, which is why the later call
  // counts exactly 1.
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::Load<TextAsset>("Tables/Level"), table) << "still held here, so still cached";
  table.reset();
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
  EXPECT_EQ(Resources::Load<TextAsset>("Tables/Level")->text(), "[]") << "earlier folders first";
}

TEST_F(ResourcesTest, PathsThatLeaveTheFoldersFindNothing) {
  folder.Write("secret.txt", "x");
  // The paths break different rules: a leading slash, ".." at the front or in the middle, an empty
  // part, ".", a drive letter, and no text at all. "Tables//Level" and "./Tables/Level" would
  // reach a real file if joined to the folder, so it is the path check that refuses them.
  for (const char* path : {"/etc/passwd", "../secret", "Tables/../../secret", "Tables//Level", "./Tables/Level",
                           "C:/Windows/win.ini", ""})
    EXPECT_FALSE(Resources::Load(path)) << path;
}

TEST_F(ResourcesTest, PicturesDecodeToTexturesSpritesAndSheets) {
  auto texture = Resources::Load<Texture>("Sprites/coin");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 4);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_EQ(texture->GetPixel(3, 1), Color::FromBytes(30, 10, 200, 255));

  auto sprite = Resources::Load<Sprite>("Sprites/coin");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->rect(), Rect(0, 0, 4, 2));
  // A picture read as a sprite covers the whole image and has its pivot in the centre.
  EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0.5f));

  auto all = Resources::LoadAllSprites("Sprites");
  std::vector<std::string> names;
  for (auto& s : all) names.push_back(s->name());
  // The files sort as coin.png, icons.png, icons.sheet. The sheet's sprites follow in the order of
  // its rows, which makes "star" number 3 below.
  EXPECT_EQ(names, (std::vector<std::string>{"coin", "icons", "gem", "star"}));
  auto star = all[3];
  EXPECT_EQ(star->rect(), Rect(4, 4, 4, 4));
  EXPECT_EQ(star->pivot(), Vector2(0, 1));
  // Pixels are addressed in the whole texture, not within the sprite's rect: x = 4 gives red 4 *
  // 10 = 40.
  EXPECT_EQ(star->texture()->GetPixel(4, 4).r8(), 40);
}

TEST_F(ResourcesTest, MaterialFilesGiveMaterialsOfTheEnginesShaders) {
  folder.Write("Materials/GrayBuilding.mat", R"({"shader": "UI/ColorGradation_HSV",
      "floats": {"_Saturation": 0, "_Value": 0.78, "_Colorize": 1}, "colors": {"_AddColor": [0.9, 0.8, 0.7]},
      "vectors": {"_ScaleOffset": [1, 1, 0, 0]}, "keywords": ["_COLORIZE_ON"], "renderQueue": 3000})");
  auto material = Resources::Load<Material>("Materials/GrayBuilding");
  ASSERT_TRUE(material);
  EXPECT_EQ(material->name(), "GrayBuilding");
  EXPECT_EQ(material->shader(), Shader::Find("UI/ColorGradation_HSV"));
  EXPECT_EQ(material->GetFloat("_Value"), 0.78f);
  EXPECT_EQ(material->GetInt("_Colorize"), 1);
  // The file gives three numbers for this colour, and the alpha left out becomes 1.
  EXPECT_EQ(material->GetColor("_AddColor"), Color(0.9f, 0.8f, 0.7f, 1));
  EXPECT_EQ(material->GetVector("_ScaleOffset"), (Vector4{1, 1, 0, 0}));
  EXPECT_TRUE(material->IsKeywordEnabled("_COLORIZE_ON"));
  EXPECT_EQ(material->renderQueue(), 3000);
  EXPECT_EQ(Resources::Load<Material>("Materials/GrayBuilding"), material) << "one shared resource";

  // One row for each stage that can refuse a material: finding the shader, reading a member, and
  // parsing the JSON itself.
  struct Bad {
    const char* file;
    const char* text;
    const char* logged;
  } bad[] = {
      {"Materials/NoShader.mat", R"({"shader": "Custom/Glow"})", "no shader 'Custom/Glow'"},
      {"Materials/ShortColour.mat", R"({"shader": "UI/Tint", "colors": {"_Color": [1]}})",
       "colour '_Color' needs 3 or 4 numbers"},
      {"Materials/NotJson.mat", "{", "Material 'NotJson': "},
  };
  for (const Bad& b : bad) {
    folder.Write(b.file, b.text);
    std::vector<std::string> errors;
    int listener = Log::AddListener([&](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
    // AssetNameOf strips the folder and the extension, so "Materials/NoShader.mat" becomes
    // "NoShader" and the folder is put back in front.
    EXPECT_FALSE(Resources::Load<Material>(AssetNameOf(b.file).insert(0, "Materials/"))) << b.file;
    // Removed before the ASSERT, which may leave the test at once while the listener still refers
    // to the local `errors`.
    Log::RemoveListener(listener);
    ASSERT_FALSE(errors.empty()) << b.file;
    EXPECT_NE(errors.back().find(b.logged), std::string::npos) << errors.back();
  }
}

TEST_F(ResourcesTest, AddedAssetsAndUnloadedOnes) {
  auto generated = std::make_shared<TextAsset>("gen", std::vector<uint8_t>{'o', 'k'});
  Resources::Add("Generated/label", generated);
  EXPECT_EQ(Resources::Load<TextAsset>("Generated/label"), generated);
  // The added text is of the wrong kind, and no picture has that path either, so the search ends
  // with nothing.
  EXPECT_FALSE(Resources::Load<Sprite>("Generated/label"));

  auto table = Resources::Load<TextAsset>("Tables/Level");
  Ref<TextAsset> handle(table.get());
  Resources::UnloadAsset(table);
  // `table` still owns the asset, so it is the unloaded mark and not the end of its life that
  // empties the handle.
  EXPECT_FALSE(handle);
  // The old asset is still alive in `table`, so a fresh one cannot happen to get the same address.
  EXPECT_NE(Resources::Load<TextAsset>("Tables/Level"), table) << "loaded afresh";
}

// The defaults differ from what the packed file says: Timer is 1 here and 0.8 there, and Rebound
// is absent there, so the test can tell a read field from a kept default.
struct FlyTuning {
  float Timer = 1;
  float Rebound = 0;
  JSON_RECORD(FlyTuning, Timer, Rebound)
};

// The packer's built-in resources: one archive whose entries are paths inside the resource folders.
class PackedResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The type has to be known by name before MaterialData.asset is loaded, because the file names
    // its record type as text.
    json::TuningRecords::Register<FlyTuning>("FlyTuning");
    engine::AssetBundleBuilder b;
    auto add = [&](std::string name, std::string_view text) { b.Add(std::move(name), {text.begin(), text.end()}); };
    add("Prefabs/UI/UIShop.prefab", R"({"name": "UIShop"})");
    add("Windows2.controller", R"({"states": [{"name": "Open", "clip": {"length": 0.5}}]})");
    add("MaterialData.asset", R"({"type": "FlyTuning", "fields": {"Timer": 0.8}})");
    // The transition enters "Shut", which no state is called, so the file is valid JSON but is
    // refused as a controller.
    add("Broken.controller", R"({"states": [{"name": "Open"}], "transitions": [{"to": "Shut", "exitTime": 1}]})");
    add("Sprites/icons.sheet", R"({"texture": "icons.png", "sprites": [{"name": "gem", "x": 0, "y": 0,
        "width": 4, "height": 4}]})");
    add("Sprites/Deeper/skip.sheet", R"({"texture": "none.png", "sprites": []})");
    // This folder is never added as a search folder, so the loose picture cannot answer in place
    // of the packed one.
    WritePng(folder.path() / "icons.png", 8, 8);
    b.Add("Sprites/icons.png", Bytes(TempFolder::Read(folder.path() / "icons.png")), false);
    ASSERT_TRUE(b.Write(folder.path() / "Resources.bundle"));
    std::string error;
    ASSERT_TRUE(Resources::AddPackedContent(folder.path() / "Resources.bundle", &error)) << error;
  }
  static std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

  App app;
  TempFolder folder;
};

TEST_F(PackedResourcesTest, TemplatesControllersTuningAssetsAndSpritesResolveByTheirPaths) {
  auto shop = Resources::Load<GameObjectTemplate>("Prefabs/UI/UIShop");
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->name(), "UIShop");
  auto windows = Resources::Load<ControllerAsset>("Windows2");
  ASSERT_TRUE(windows);
  // The file has no "name" of its own, so the controller takes the name of its entry without the
  // extension.
  EXPECT_EQ(windows->controller()->name(), "Windows2");
  EXPECT_FLOAT_EQ(windows->controller()->FindState("Open")->length(), 0.5f);
  EXPECT_EQ(Resources::Load<ControllerAsset>("Windows2"), windows) << "cached";
  auto tuning = Resources::Load<TuningAsset>("MaterialData");
  ASSERT_TRUE(tuning);
  EXPECT_EQ(tuning->typeName(), "FlyTuning");
  ASSERT_TRUE(tuning->As<FlyTuning>());
  EXPECT_FLOAT_EQ(tuning->As<FlyTuning>()->Timer, 0.8f);
  EXPECT_EQ(tuning->As<FlyTuning>()->Rebound, 0.0f) << "missing fields keep their defaults";
  // Asking for a type other than the stored record's gives nothing rather than a wrong cast.
  EXPECT_FALSE(tuning->As<int>());
  auto sprites = Resources::LoadAllSprites("Sprites");
  std::vector<std::string> names;
  for (auto& s : sprites) names.push_back(s->name());
  EXPECT_EQ(names, (std::vector<std::string>{"icons", "gem"})) << "files of the folder itself, in name order";
  ASSERT_TRUE(sprites[1]->texture()) << "a sheet's picture is read beside it in the archive";
  EXPECT_EQ(sprites[1]->texture()->width(), 8);
}

TEST_F(PackedResourcesTest, LooseFilesComeFirstAndRefusedAssetsAreNoneWithAnError) {
  TempFolder loose;
  loose.Write("Windows2.controller", R"({"name": "Loose", "states": [{"name": "Open"}]})");
  // The folder is added after the bundle and still wins: folders come before packed content
  // whatever the order of the calls.
  Resources::AddSearchFolder(loose.path());
  EXPECT_EQ(Resources::Load<ControllerAsset>("Windows2")->controller()->name(), "Loose");

  std::vector<std::string> errors;
  int id = Log::AddListener([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  Log::SetConsoleEnabled(false);
  EXPECT_FALSE(Resources::Load<ControllerAsset>("Broken"));
  std::string error;
  EXPECT_FALSE(Resources::AddPackedContent(folder.path() / "missing.bundle", &error));
  EXPECT_NE(error.find("missing.bundle"), std::string::npos);
  Log::SetConsoleEnabled(true);
  Log::RemoveListener(id);
  // Exactly one error for the broken controller and one for the absent bundle, in the order of the
  // calls.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Controller 'Broken': a transition enters the unknown state 'Shut'"), std::string::npos)
      << errors[0];
  EXPECT_NE(errors[1].find("no packed content at"), std::string::npos) << errors[1];
}

TEST(ResourcesReset, FoldersBelongToOneRunOfTheApp) {
  {
    // The inner App ends with this block, before the next one is made. The folder is only counted,
    // never opened.
    App app;
    Resources::AddSearchFolder("/tmp");
    EXPECT_EQ(Resources::searchFolders().size(), 1u);
  }
  App next;
  EXPECT_TRUE(Resources::searchFolders().empty());
}

}  // namespace
}  // namespace engine
