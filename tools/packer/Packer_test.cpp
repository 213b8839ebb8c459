/*
 * Packs a small content folder and reads the output back through the engine's bundle reader, the
 * cipher and the manifest parser, so both sides of the format are tested together. Each test
 * starts with fresh temporary folders filled by the fixture, then changes the content or options
 * and packs, often more than once. The failure tests look for the part of the error that names the
 * cause.
 */
#include "tools/packer/Packer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Xxtea.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/hash/Hash.h"
#include "game/startup/manifest/Versions.h"

namespace packer {
namespace {

using engine::testing::TempFolder;
using ::testing::HasSubstr;

// The tests search bundles, the manifest and an error text for this exact string, so it must be
// one that would not turn up there by chance.
constexpr const char* kKey = "Test0key0for0the0packer0tests0";

class PackerTest : public ::testing::Test {
 protected:
  // Two table folders and one template folder, with some files spread over lines so that
  // compaction shows. The template counts twice, as an asset and as a built-in resource, because
  // "templates" is in both default lists.
  void SetUp() override {
    content.Write("tables/Pieces.json", "[\n  {\"id\": 1, \"name\": \"Tree\"}\n]\n");
    content.Write("tables/ActivityConfig/item_tbactivity.json", R"([{"id": 7}])");
    content.Write("templates/Prefabs/UI/UIShop.prefab", "{\n  \"name\": \"UIShop\"\n}\n");
    content.Write("templates/Prefabs/UI/.DS_Store", "junk");
    options.content = content.path();
    options.out = out.path();
    options.key = kKey;
    options.version = "1.2.3";
  }
  // Reads the file anew on each call, so it shows the latest pack; call it only after one has
  // succeeded.
  Parcelo::Versions Manifest() { return Parcelo::Versions::FromJson(TempFolder::Read(out / "Bundles/versions.bundle")); }

  TempFolder content;
  TempFolder out;
  Options options;
  Report report;
  std::string error;
};

TEST_F(PackerTest, PacksFoldersIntoBundlesListedInTheManifest) {
  ASSERT_TRUE(Pack(options, report, error)) << error;
  EXPECT_EQ(report.tables, 2);
  // One, not two: the hidden file beside the template is skipped.
  EXPECT_EQ(report.assets, 1);
  Parcelo::Versions m = Manifest();
  EXPECT_EQ(m.ver, "1.2.3");
  std::vector<std::string> names;
  for (const auto& b : m.bundles) names.push_back(b.name);
  // Name order puts "tables.bundle" first because '.' sorts before '_'.
  EXPECT_EQ(names, (std::vector<std::string>{"tables.bundle", "tables_activityconfig.bundle",
                                             "templates_prefabs_ui.bundle"}));
  std::vector<std::string> paths;
  // Follows the two indexes of each asset row, into the folder list and the bundle list, so a
  // wrong index shows up as a wrong path.
  for (const auto& a : m.assets) paths.push_back(m.dirs[a.dir] + "/" + a.name + " @" + m.bundles[a.bundle].name);
  EXPECT_EQ(paths, (std::vector<std::string>{
                       "Assets/Tables/Pieces.json.bytes @tables.bundle",
                       "Assets/Tables/ActivityConfig/item_tbactivity.json.bytes @tables_activityconfig.bundle",
                       "Assets/Templates/Prefabs/UI/UIShop.prefab @templates_prefabs_ui.bundle"}));
  for (const auto& b : m.bundles) {
    std::string bytes = TempFolder::Read(out / ("Bundles/" + b.name));
    EXPECT_EQ(b.len, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(b.crc, engine::CrcText(engine::Crc32(bytes))) << "the CRC of the file as written";
    EXPECT_EQ(b.hash, engine::Md5Hex(bytes));
    EXPECT_EQ(b.location, 1);
    EXPECT_EQ(bytes.find(kKey), std::string::npos) << "the key is never written";
  }
  // The manifest does not list itself, so the loop above has not covered it.
  EXPECT_EQ(TempFolder::Read(out / "Bundles/versions.bundle").find(kKey), std::string::npos);
}

TEST_F(PackerTest, TablesAreCompactJsonEncipheredAsTheGameReadsThem) {
  ASSERT_TRUE(Pack(options, report, error)) << error;
  auto bundle = engine::AssetBundle::LoadFromFile(out / "Bundles/tables.bundle");
  ASSERT_TRUE(bundle);
  auto table = bundle->LoadAsset<engine::TextAsset>("Pieces.json.bytes");
  ASSERT_TRUE(table);
  // Undoes the packer's steps in reverse: the entry is read from the bundle, then deciphered, and
  // must be the compact form of the spaced-out JSON in SetUp.
  auto plain = engine::Xxtea::Decrypt(table->bytes(), kKey);
  ASSERT_TRUE(plain);
  EXPECT_EQ(std::string(plain->begin(), plain->end()), R"([{"id":1,"name":"Tree"}])");
  auto ui = engine::AssetBundle::LoadFromFile(out / "Bundles/templates_prefabs_ui.bundle");
  EXPECT_EQ(ui->GetAllAssetNames(), std::vector<std::string>{"UIShop.prefab"}) << "hidden files are left out";
}

TEST_F(PackerTest, TheSameContentPacksTheSameBytesAndStaleBundlesGo) {
  ASSERT_TRUE(Pack(options, report, error)) << error;
  // The manifest carries the size, CRC and hash of every bundle, so comparing it alone also
  // compares their contents.
  std::string first = TempFolder::Read(out / "Bundles/versions.bundle");
  std::filesystem::remove_all(content / "tables/ActivityConfig");
  ASSERT_TRUE(Pack(options, report, error)) << error;
  EXPECT_FALSE(std::filesystem::exists(out / "Bundles/tables_activityconfig.bundle"));
  // Puts back the table that SetUp wrote. The third pack must match the first, which also shows
  // that the pack in between left nothing behind.
  content.Write("tables/ActivityConfig/item_tbactivity.json", R"([{"id": 7}])");
  ASSERT_TRUE(Pack(options, report, error)) << error;
  EXPECT_EQ(TempFolder::Read(out / "Bundles/versions.bundle"), first);
}

TEST_F(PackerTest, TheBuiltInResourcesHoldEveryResourceFolderByPathByteStable) {
  content.Write("controllers/Windows2.controller", "{\n  \"states\": []\n}\n");
  content.Write("tuning/LandData.asset", "{ \"type\": \"SpawnManagerScriptableObject\" }");
  // Not a real picture; the packer never decodes one. The escape ends at 89 because P is not a hex
  // digit.
  content.Write("art/Sprites/coin.png", "\x89PNG raw bytes");
  ASSERT_TRUE(Pack(options, report, error)) << error;
  // The fixture's template plus the three files written above.
  EXPECT_EQ(report.resources, 4);
  const auto file = out / std::string(engine::kPackedResourcesFile);
  auto packed = engine::AssetBundle::LoadFromFile(file);
  ASSERT_TRUE(packed);
  EXPECT_EQ(packed->GetAllAssetNames(), (std::vector<std::string>{"LandData.asset", "Prefabs/UI/UIShop.prefab",
                                                                   "Sprites/coin.png", "Windows2.controller"}));
  // A missing entry becomes "(none)", so the comparison fails with readable text instead of
  // dereferencing an empty result.
  auto text = [&](const char* name) {
    auto bytes = packed->ReadBytes(name);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
  };
  EXPECT_EQ(text("Windows2.controller"), R"({"states":[]})") << "JSON kinds are compacted";
  EXPECT_EQ(text("Sprites/coin.png"), "\x89PNG raw bytes") << "pictures are kept as they are";
  std::string first = TempFolder::Read(file);
  // Lets go of the archive before the next pack replaces its file.
  packed.reset();
  ASSERT_TRUE(Pack(options, report, error)) << error;
  EXPECT_EQ(TempFolder::Read(file), first);
}

TEST_F(PackerTest, BadResourcesStopThePackNamingTheFile) {
  // The content is valid JSON, so the shared path is the only reason to fail. "templates" comes
  // before "tuning" in the default list, hence the order of names in the error.
  content.Write("tuning/Prefabs/UI/UIShop.prefab", "{}");
  EXPECT_FALSE(Pack(options, report, error));
  EXPECT_THAT(error, HasSubstr("folders templates and tuning both hold Prefabs/UI/UIShop.prefab"));
  std::filesystem::remove_all(content / "tuning");
  content.Write("controllers/Windows2.controller", "{\"states\": [");
  EXPECT_FALSE(Pack(options, report, error));
  EXPECT_THAT(error, HasSubstr("controllers/Windows2.controller"));
}

TEST_F(PackerTest, AResourceRootOutsideTheContentJoinsTheBuiltInResources) {
  TempFolder art;
  art.Write("Textures/UI/placeholder_0.sheet", "{\n  \"texture\": \"placeholder_0.png\"\n}\n");
  art.Write("Textures/UI/placeholder_0.png", "\x89PNG raw bytes");
  // A dot file, which must be missing from the names checked below.
  art.Write(".placeholder-art", "Textures/UI/placeholder_0.png\n");
  // The second root does not exist and must add nothing rather than fail the pack.
  options.resourceRoots = {art.path(), out.path() / "no-such-folder"};
  ASSERT_TRUE(Pack(options, report, error)) << error;
  auto packed = engine::AssetBundle::LoadFromFile(out / std::string(engine::kPackedResourcesFile));
  ASSERT_TRUE(packed);
  EXPECT_EQ(packed->GetAllAssetNames(), (std::vector<std::string>{"Prefabs/UI/UIShop.prefab",
                                                                   "Textures/UI/placeholder_0.png",
                                                                   "Textures/UI/placeholder_0.sheet"}));
  auto sheet = packed->ReadBytes("Textures/UI/placeholder_0.sheet");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(std::string(sheet->begin(), sheet->end()), R"({"texture":"placeholder_0.png"})");

  // Now the root offers a path the content's templates already gave. The error names the root by
  // its temporary path, which changes from run to run, so only the end is matched.
  art.Write("Prefabs/UI/UIShop.prefab", "{}");
  EXPECT_FALSE(Pack(options, report, error));
  EXPECT_THAT(error, HasSubstr("both hold Prefabs/UI/UIShop.prefab"));
}

TEST_F(PackerTest, BadContentStopsThePackNamingTheFile) {
  content.Write("tables/Broken.json", "[{\"id\": 1,]");
  EXPECT_FALSE(Pack(options, report, error));
  EXPECT_THAT(error, HasSubstr("tables/Broken.json"));
  EXPECT_THAT(error, ::testing::Not(HasSubstr(kKey)));

  // Each bad file is removed before the next case: tables are gathered before templates, so a
  // leftover one would stop the pack first and hide the error under test.
  std::filesystem::remove(content / "tables/Broken.json");
  content.Write("tables/notes.txt", "not a table");
  EXPECT_FALSE(Pack(options, report, error));
  EXPECT_THAT(error, HasSubstr("only .json tables"));

  std::filesystem::remove(content / "tables/notes.txt");
  // Differs from the fixture's folder only in letter case, so the case needs a file system that
  // keeps the two apart.
  content.Write("templates/prefabs/ui/Other.prefab", "{}");
  EXPECT_FALSE(Pack(options, report, error));
  EXPECT_THAT(error, HasSubstr("would both make templates_prefabs_ui.bundle"));

  options.key.clear();
  EXPECT_FALSE(Pack(options, report, error));
}

}  // namespace
}  // namespace packer
