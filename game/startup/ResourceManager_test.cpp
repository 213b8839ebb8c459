/*
 * Builds two small bundles of mostly enciphered tables, starts the asset manager on them and reads
 * them back through ResourceManager, covering good tables, repeated loads and failing ones. A
 * second fixture reads the packed content instead and compares it with its source. In both, the
 * search paths are set before Start, and the bare names used in the tests resolve through them.
 */
#include "game/startup/ResourceManager.h"

#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/assets/Xxtea.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Texture.h"
#include "game/startup/BuildSettings.h"
#include "game/startup/assets/testing/AssetsTesting.h"

namespace {

using Parcelo::Assets;
using Parcelo::Versions;

// Uses the key the loader will decipher with unless a test passes another, so the tables
// round-trip and the wrong-key table does not.
std::string Enciphered(std::string_view json, std::string_view key = Assets::DecodeKey()) {
  auto bytes = engine::Xxtea::Encrypt(engine::Xxtea::Bytes(json), key);
  return {bytes.begin(), bytes.end()};
}

struct SwitchRow {
  std::string Name;
  int Switch = 0;
  JSON_RECORD(SwitchRow, Name, Switch)
};

constexpr std::string_view kSwitches = R"([{"Name":"LevelUp","Switch":1},{"Name":"Offer","Switch":0}])";

class ResourceManagerTest : public Parcelo::testing::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    std::string cut = Enciphered(kSwitches);
    // XXTEA works on 32-bit words, so cutting 4 bytes still leaves whole words: the loss has to be
    // noticed from the deciphered data, not from an odd length.
    cut.resize(cut.size() - 4);
    Versions v;
    v.ver = "1.0.0";
    // The three raw bytes of the user data begin with a zero, so the string is given its length;
    // built from the literal alone it would be empty.
    AddBundle(v, "tables.bundle", "Assets/Tables",
              {{"Empty.json.bytes", Enciphered("[]")},
               {"CloudSaveSwitch.json.bytes", Enciphered(kSwitches)},
               {"Blank.json.bytes", ""},
               {"Wrong.json.bytes", Enciphered(kSwitches, "NotTheTableKey0123456789abcdef")},
               {"Cut.json.bytes", cut},
               {"save.bin.bytes", std::string("\x00\x01\xFF", 3)}});
    AddBundle(v, "tables_activityconfig.bundle", "Assets/Tables/ActivityConfig",
              {{"item_tbactivity.json.bytes", Enciphered(R"([{"id":7}])")}});
    WriteBuiltInManifest(v);
    Assets::searchPaths() = {"Assets/Tables"};
    ASSERT_EQ(Start(), "");
  }
};

TEST_F(ResourceManagerTest, TablesComeBackAsTheirJsonText) {
  EXPECT_EQ(ResourceManager::LoadXxteaJson("Empty"), "[]");
  EXPECT_EQ(ResourceManager::LoadXxteaJson("CloudSaveSwitch"), kSwitches);
  EXPECT_EQ(ResourceManager::LoadXxteaJson("ActivityConfig/item_tbactivity"), R"([{"id":7}])");
  EXPECT_TRUE(Assets::AssetRequests().count("Assets/Tables/ActivityConfig/item_tbactivity.json.bytes"))
      << "a table with a folder is asked for under its name and suffix";
  EXPECT_EQ(ResourceManager::LoadXxteaJson("Blank"), "") << "an empty asset deciphers to empty data";
  EXPECT_EQ(ResourceManager::LoadUserData("save"), (std::vector<uint8_t>{0x00, 0x01, 0xFF}));
}

TEST_F(ResourceManagerTest, EachLoadRetainsTheRequestAgain) {
  ResourceManager::LoadXxteaJson("CloudSaveSwitch");
  ResourceManager::LoadXxteaJson("CloudSaveSwitch");
  auto request = Assets::AssetRequests().at("Assets/Tables/CloudSaveSwitch.json.bytes");
  // Both loads share one request and neither is undone, so the count is 2 and the sweep below
  // finds nothing of this table to remove.
  EXPECT_EQ(request->refCount, 2);
  Assets::RemoveUnusedAssets();
  app.RunFrames(2);
  EXPECT_TRUE(Assets::BundleRequests().count("tables.bundle")) << "tables are never released, so their bundle stays";
}

TEST_F(ResourceManagerTest, FailuresRaise) {
  EXPECT_THROW(ResourceManager::LoadXxteaJson("Wrong"), ArgumentNullException) << "another key";
  EXPECT_THROW(ResourceManager::LoadXxteaJson("Cut"), ArgumentNullException) << "truncated data";
  EXPECT_THROW(ResourceManager::LoadXxteaJson("Missing"), NullReferenceException);
  EXPECT_THROW(ResourceManager::LoadUserData("Missing"), NullReferenceException);

  Assets::development() = true;
  // Ignores the path and kind and returns a texture, so the request does hold an asset and the
  // load gets as far as the text cast, which fails.
  Assets::assetLoader() = [](const std::string&, engine::AssetKind) -> std::shared_ptr<engine::Asset> {
    return engine::Texture::Create(1, 1, "picture");
  };
  root.Write("Loose.json.bytes", "x");
  std::filesystem::current_path(root.path());
  EXPECT_THROW(ResourceManager::LoadXxteaJson("Loose"), InvalidCastException);
}

// The packer's output of content/ (this build's streaming assets), read the way the game reads it.
class PackedContentTest : public Parcelo::testing::AssetsTest {};

TEST_F(PackedContentTest, LoadsEndToEnd) {
  engine::Application::SetStreamingAssetsPath(kStreamingAssetsPath);
  Assets::searchPaths() = {"Assets/Tables", "Assets/Templates"};
  ASSERT_EQ(Start(), "");

  std::string text = ResourceManager::LoadXxteaJson("CloudSaveSwitch");
  std::string source = engine::testing::TempFolder::Read(PROJECT_SOURCE_DIR "/content/tables/CloudSaveSwitch.json");
  // Compared as parsed trees, so spacing in the source file does not matter.
  EXPECT_EQ(engine::json::ParseTree(text), engine::json::ParseTree(source));
  std::vector<SwitchRow> rows;
  engine::json::FromText(text, rows);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].Name, "LevelUp");

  auto request = ResourceManager::LoadObjectTemplate("Prefabs/Lands/Pieces/Piece");
  auto piece = request->Get<engine::GameObjectTemplate>();
  ASSERT_TRUE(piece) << request->error();
  // The instance takes the template's name with "(Clone)" added.
  EXPECT_EQ(piece->Instantiate()->name(), "Piece(Clone)");
}

}  // namespace
