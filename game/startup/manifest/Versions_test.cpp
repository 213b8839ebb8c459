/*
 * Checks the manifest through its public calls on small hand-built manifests, with no real bundle
 * files behind them. The round-trip tests push Sample() through the JSON form, the byte form or a
 * saved file and compare the ToJson text of both ends. That text holds the lists but not the name
 * lookups, so these are probed separately through GetBundle and GetFiles. The remaining tests feed
 * literal values to the bundle comparisons, the version order and the name and CRC checks.
 */
#include "game/startup/manifest/Versions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/testing/TempFolder.h"

namespace Parcelo {
namespace {

Versions Sample() {
  Versions v;
  v.ver = "1.2.3";
  v.activeVariants = {"ui.hd"};
  v.dirs = {"Assets/Tables", "Assets/Templates/Prefabs/UI"};
  // Loose.txt points at bundle 7 while the list has two entries: the "in no bundle" case, which
  // must survive a round trip unchanged.
  v.assets = {{"Pieces.json.bytes", 0, 0}, {"UIShop.prefab", 1, 1}, {"Loose.txt", 7, 0}};
  BundleRef tables{"tables.bundle", {}, 306, "0df0", "3441B9C0", 0, 1};
  // The length is above 4294967296, so a form that kept only 32 bits would bring it back as
  // 705032704.
  BundleRef ui{"ui.bundle", {0}, 5000000000LL, "46bb", "73732ec2", 1, 0};
  v.bundles = {tables, ui};
  // The patch lists its files against bundle order, so finding ui.bundle first in GetFiles proves
  // that the patch's own order is kept.
  v.patches = {{"day1", {1, 0}}};
  return v;
}

TEST(Versions, JsonRoundTripFillsTheNameLookups) {
  Versions back = Versions::FromJson(Sample().ToJson());
  EXPECT_EQ(back.ToJson(), Sample().ToJson());
  EXPECT_EQ(back.ToString(), Sample().ToString());
  ASSERT_TRUE(back.GetBundle("ui.bundle"));
  EXPECT_EQ(back.GetBundle("ui.bundle")->len, 5000000000LL);
  EXPECT_EQ(back.GetFiles("day1").size(), 2u);
  EXPECT_EQ(back.GetFiles("day1")[0].name, "ui.bundle");
  EXPECT_TRUE(back.GetFiles("no such patch").empty());
  EXPECT_EQ(back.GetFilesInBuild().size(), 1u);
  EXPECT_TRUE(back.Contains(Sample().bundles[0]));

  // Absent fields keep their defaults, and an unknown key such as "extra" is skipped rather than
  // raised as an error.
  Versions partial = Versions::FromJson(R"({"ver": "2.0", "bundles": [{"name": "a.bundle"}], "extra": 1})");
  EXPECT_EQ(partial.ver, "2.0");
  EXPECT_TRUE(partial.patches.empty());
  EXPECT_TRUE(partial.dirs.empty());
  EXPECT_EQ(partial.bundles.at(0).location, 0);
  EXPECT_EQ(Versions().ver, "0.0.0");
}

TEST(Versions, ByteFormRoundTripsWithLocationAtOneWidth) {
  BinaryWriter w;
  Sample().Serialize(w);
  BinaryReader r(w.bytes());
  Versions back;
  back.Deserialize(r);
  // Nothing left over means that reader and writer agree on the width of the fields.
  EXPECT_EQ(r.remaining(), 0u);
  EXPECT_EQ(back.ToJson(), Sample().ToJson());
  EXPECT_EQ(back.bundles[1].location, 0);
  EXPECT_EQ(back.bundles[0].location, 1);

  BinaryReader again(w.bytes());
  Versions outside;
  outside.outside = true;
  outside.Deserialize(again);
  EXPECT_EQ(outside.bundles[1].location, 1) << "outside marks every bundle shipped";

  auto cut = w.bytes();
  // With the last three bytes gone some read must run past the end, and that has to throw instead
  // of yielding a shortened manifest.
  cut.resize(cut.size() - 3);
  BinaryReader truncated(cut);
  Versions damaged;
  EXPECT_THROW(damaged.Deserialize(truncated), std::runtime_error);
}

TEST(Versions, SaveReplacesTheFileOrReportsWhyItCouldNot) {
  engine::testing::TempFolder folder;
  auto file = folder / "versions.bytes";
  // The old file is far longer than the sample's byte form, so writing over it in place would
  // leave a tail of x's.
  folder.Write("versions.bytes", std::string(100000, 'x'));
  std::string error;
  ASSERT_TRUE(Sample().Save(file, &error)) << error;
  auto bytes = engine::testing::ToBytes(engine::testing::TempFolder::Read(file));
  BinaryReader r(bytes);
  Versions back;
  back.Deserialize(r);
  EXPECT_EQ(r.remaining(), 0u) << "nothing of the longer old file is left";
  EXPECT_EQ(back.ToJson(), Sample().ToJson());

  folder.Write("plain", "a file where the folder should be");
  EXPECT_FALSE(Sample().Save(folder / "plain" / "versions.bytes", &error));
  EXPECT_THAT(error, ::testing::HasSubstr((folder / "plain" / "versions.bytes").string()));
  EXPECT_EQ(engine::testing::TempFolder::Read(folder / "plain"), "a file where the folder should be");
  EXPECT_FALSE(Sample().Save(folder / "missing" / "versions.bytes")) << "no error text asked for, still false";
}

TEST(Versions, SameNamedBundlesLaterWins) {
  Versions v;
  v.bundles = {{"a.bundle", {}, 1, "", "00000001", 0, 1}, {"a.bundle", {}, 2, "", "00000002", 1, 1}};
  BinaryWriter w;
  v.Serialize(w);
  BinaryReader r(w.bytes());
  Versions back;
  back.Deserialize(r);
  EXPECT_EQ(back.GetBundle("a.bundle")->len, 2);
  EXPECT_EQ(back.bundles[1].id, 1);
  EXPECT_EQ(Versions::FromJson(v.ToJson()).GetBundle("a.bundle")->len, 2);
}

TEST(Versions, BundleComparisons) {
  BundleRef a{"a.bundle", {1}, 10, "h1", "ABCDEF01", 0, 1};
  BundleRef b{"a.bundle", {}, 10, "h2", "abcdef01", 3, 1};
  EXPECT_TRUE(a.Equals(b)) << "hash, children and id are not compared; CRC ignores case";
  EXPECT_TRUE(a.EqualsWithContent(b));
  b.location = 0;
  EXPECT_FALSE(a.Equals(b));
  EXPECT_TRUE(a.EqualsWithContent(b));
  b.len = 11;
  EXPECT_FALSE(a.EqualsWithContent(b));
  EXPECT_EQ(a.ToString(), "id=0, name=a.bundle, len=10, location=1, hash=h1, crc=ABCDEF01, children=1");
}

TEST(Versions, VersionOrder) {
  // The expected order is exactly -1, 0 or 1, not just a sign. Parts compare as numbers: 1.10.0 is
  // above 1.9.9 because 10 > 9, though as text it would sort below.
  struct Case {
    const char* a;
    const char* b;
    std::optional<int> order;
  } cases[] = {
      {"1.0", "1.0.0", -1},       {"1.0.0", "1.0.0.0", -1}, {"0.0.0", "0.0.1", -1}, {"0.0.0", "1.0", -1},
      {"1.10.0", "1.9.9", 1},     {"2.0", "1.99.99.99", 1}, {"1.2.3", "1.2.3", 0},  {"1", "1.0", std::nullopt},
      {"1.0.0.0.0", "1.0", std::nullopt}, {"1.-1", "1.0", std::nullopt}, {"1.a", "1.0", std::nullopt},
      {"", "1.0", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Versions::CompareVersion(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

TEST(Versions, UnsafeNamesAndCrcs) {
  // "C:evil" has no separator but names a drive on Windows, and "x..y" shows that two dots are
  // refused anywhere in the name.
  for (const char* bad : {"", "..", "../evil.bundle", "a/b.bundle", "a\\b.bundle", "/etc/passwd", "C:evil", "x..y"})
    EXPECT_FALSE(BundleRef::IsSafeName(bad)) << bad;
  for (const char* good : {"tables.bundle", "ui.hd", "templates_prefabs_ui.bundle"})
    EXPECT_TRUE(BundleRef::IsSafeName(good)) << good;
  // The last two have the right length of eight, so they fail only on their characters.
  for (const char* bad : {"", "1234567", "123456789", "../../x1", "ghijklmn"})
    EXPECT_FALSE(BundleRef::IsWellFormedCrc(bad)) << bad;
  EXPECT_TRUE(BundleRef::IsWellFormedCrc("00aaFF99"));
}

}  // namespace
}  // namespace Parcelo
