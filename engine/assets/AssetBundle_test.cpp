/*
 * Exercises bundles by round trip: a fixture writes a three-entry archive into a temporary folder,
 * and the tests open, read and unload it. Time moves only when a test steps the fixture's app,
 * which is how the asynchronous and scene tests cross from one frame to the next. Damaged input
 * needs a second route, because the builder writes consistent archives: HandMadeArchive lays out
 * the zip records directly, with Deflated and CrcOf supplying honest values that a test case can
 * then falsify. Those archives are opened from memory, so they leave nothing in the folder.
 */
#include "engine/assets/AssetBundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/testing/LogCapture.h"
#include "engine/hash/Hash.h"

namespace engine {
namespace {

using engine::testing::TempFolder;
using engine::testing::ToBytes;

class AssetBundleTest : public ::testing::Test {
 protected:
  // Entries go in out of name order, so a test that lists them also proves the sorting. The write
  // is checked with EXPECT because googletest's ASSERT macros cannot be used in a function that
  // returns a value.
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
  // This compares pointers, not contents: a read as Any must give the very object that the typed
  // read gave.
  EXPECT_EQ(bundle->LoadAsset("Pieces.json.bytes", AssetKind::Any), table) << "decoded once, shared";

  EXPECT_TRUE(std::dynamic_pointer_cast<GameObjectTemplate>(bundle->LoadAsset("UIShop.prefab")));
  EXPECT_FALSE(bundle->LoadAsset("UIShop.prefab", AssetKind::Text)) << "a template is not a text asset";
  EXPECT_FALSE(bundle->LoadAsset("Missing.prefab"));
}

TEST_F(AssetBundleTest, UnloadingWithContentsInvalidatesWhatWasRead) {
  auto bundle = AssetBundle::LoadFromFile(BuildBundle());
  auto kept = bundle->LoadAsset<TextAsset>("Pieces.json.bytes");
  Ref<TextAsset> handle(kept.get());
  // A second open of the same file gives a separate bundle with its own decoded asset. Without it,
  // the two kinds of Unload could not be compared side by side.
  auto soft = AssetBundle::LoadFromFile(folder / "ui.bundle");
  auto softKept = soft->LoadAsset<TextAsset>("Pieces.json.bytes");
  Ref<TextAsset> softHandle(softKept.get());

  bundle->Unload(true);
  soft->Unload(false);
  EXPECT_FALSE(bundle->isOpen());
  // The handle turns false although `kept` still owns the object: Ref follows whether the asset is
  // unloaded, while the shared pointer governs only its memory.
  EXPECT_FALSE(handle);
  EXPECT_TRUE(softHandle) << "Unload(false) leaves loaded assets alone";
  EXPECT_EQ(kept->bytes().size(), 13u) << "memory stays valid for shared holders";
  // The entry was decoded before, but a closed bundle gives nothing, not even what it had already
  // shared.
  EXPECT_FALSE(bundle->LoadAsset("Pieces.json.bytes"));
}

TEST_F(AssetBundleTest, TheSameContentWritesTheSameBytes) {
  auto first = TempFolder::Read(BuildBundle("a.bundle"));
  auto second = TempFolder::Read(BuildBundle("b.bundle"));
  // Two failed reads would compare equal, so the content must be shown to exist first.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

TEST_F(AssetBundleTest, FilesThatAreNoArchiveDoNotOpen) {
  folder.Write("junk.bundle", "not a zip");
  EXPECT_FALSE(AssetBundle::LoadFromFile(folder / "junk.bundle"));
  EXPECT_FALSE(AssetBundle::LoadFromFile(folder / "missing.bundle"));
  EXPECT_FALSE(AssetBundle::LoadFromMemory({}));
  EXPECT_FALSE(AssetBundle::LoadFromFileAsync(folder / "missing.bundle")) << "an open that cannot start";
  // Here the file is readable, so the open starts and a request comes back. That it is no archive
  // shows only at the end, as a finished request with a null bundle.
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
  // The order matters: progress() only reports the stored flag, and it is the isDone() check that
  // finishes the open. Asking for progress first after the step would still give 0.
  EXPECT_TRUE(open->isDone());
  EXPECT_EQ(open->progress(), 1.0f);
  auto bundle = open->assetBundle();
  ASSERT_TRUE(bundle);

  // The request holds its bundle weakly, so the local `bundle` must stay alive until the read has
  // finished.
  auto read = bundle->LoadAssetAsync("UIShop.prefab", AssetKind::Template);
  EXPECT_FALSE(read->isDone());
  app.Step();
  EXPECT_TRUE(read->isDone());
  EXPECT_TRUE(std::dynamic_pointer_cast<GameObjectTemplate>(read->asset()));
}

TEST_F(AssetBundleTest, ScenesInAnOpenBundleLoadByName) {
  // The scene is known by name only while this bundle is open, so the variable has to outlive the
  // load, which is complete after the step below.
  auto bundle = AssetBundle::LoadFromFile(BuildBundle());
  ASSERT_TRUE(SceneManager::HasScene("Island"));
  SceneManager::LoadScene("Island");
  app.Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Island");
  EXPECT_TRUE(GameObject::Find("Board"));
  EXPECT_TRUE(GameObject::Find("Camera"));
}

// A one-entry archive written byte by byte, so that its sizes and CRC can say anything an attacker likes.
struct HandMadeEntry {
  std::string name = "Hostile.json.bytes";
  uint16_t method = 0;  // 0 stored, 8 deflated
  std::vector<uint8_t> data;  // as stored in the archive
  // May differ from what `data` really unpacks to. The compressed size has no such field: it is
  // always taken from `data`.
  uint64_t size = 0;          // the uncompressed size claimed
  uint32_t crc = 0;
  bool zip64 = false;  // sizes in the ZIP64 extra field
};

// Lays out a local header, the data, one central directory record and the end record. Nothing is
// checked, so false sizes, checksums and methods go through as given.
std::vector<uint8_t> HandMadeArchive(const HandMadeEntry& e) {
  std::vector<uint8_t> out;
  // Zip numbers are little-endian, so the low byte goes first: 0x04034b50 comes out as 50 4B 03
  // 04, which begins with the letters "PK".
  auto u16 = [&](uint32_t v) {
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u32 = [&](uint64_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u64 = [&](uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const uint64_t packed = e.data.size();
  // Both headers share this run of fields, but the central one has five more between the extra
  // field's length and the name. Writing both from one place keeps their claims identical.
  auto sizesAndName = [&](bool central) {
    u32(e.crc);
    u32(e.zip64 ? 0xFFFFFFFFu : packed);
    u32(e.zip64 ? 0xFFFFFFFFu : e.size);
    u16(static_cast<uint32_t>(e.name.size()));
    // The extra field takes 20 bytes: a 2-byte tag, a 2-byte length and two 8-byte sizes.
    u16(e.zip64 ? 20 : 0);
    if (central) {
      u16(0);  // comment
      u16(0);  // disk
      u16(0);  // internal attributes
      u32(0);  // external attributes
      u32(0);  // local header offset
    }
    out.insert(out.end(), e.name.begin(), e.name.end());
    if (e.zip64) {
      // Tag 1 marks the ZIP64 field and 16 is the length of what follows. The uncompressed size
      // comes first here, the reverse of the order in the header above.
      u16(1);
      u16(16);
      u64(e.size);
      u64(packed);
    }
  };
  u32(0x04034b50);
  u16(e.zip64 ? 45 : 20);
  u16(0);
  u16(e.method);
  u32(0);  // time and date
  sizesAndName(false);
  out.insert(out.end(), e.data.begin(), e.data.end());
  // The end record needs the directory's offset and length, so both are measured from the growing
  // buffer.
  const size_t central = out.size();
  u32(0x02014b50);
  u16(e.zip64 ? 45 : 20);
  u16(e.zip64 ? 45 : 20);
  u16(0);
  u16(e.method);
  u32(0);
  sizesAndName(true);
  const size_t centralSize = out.size() - central;
  // The ordinary end record serves ZIP64 entries too, since the entry count and the directory's
  // offset stay small. It gives one entry on this disk and one in total.
  u32(0x06054b50);
  u16(0);
  u16(0);
  u16(1);
  u16(1);
  u32(centralSize);
  u32(central);
  u16(0);
  return out;
}

std::vector<uint8_t> Deflated(const std::vector<uint8_t>& plain) {
  z_stream z{};
  // Negative window bits make zlib write raw deflate data without its own header and trailer,
  // which is the form a zip entry holds.
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
  // With room for the worst case, a single deflate call with Z_FINISH can complete. The surplus is
  // cut off below by total_out.
  std::vector<uint8_t> out(deflateBound(&z, plain.size()));
  z.next_in = const_cast<Bytef*>(plain.data());
  z.avail_in = static_cast<uInt>(plain.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

uint32_t CrcOf(const std::vector<uint8_t>& bytes) {
  return Crc32(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

TEST_F(AssetBundleTest, DamagedEntriesAreRefusedWithTheirReason) {
  const std::vector<uint8_t> text = ToBytes(R"({"ok":true})");
  const std::vector<uint8_t> zeros(1 << 20, 0);
  const std::vector<uint8_t> packedZeros = Deflated(zeros);
  struct Case {
    const char* name;
    HandMadeEntry entry;
    const char* reason;  // empty: the entry reads back as `text`
  };
  // Each false claim is chosen to reach one particular check. For example, 100 MiB stays under the
  // 256 MiB limit, so only the comparison with the few compressed bytes can refuse it, while 1024
  // for a packed MiB is plausible and fails only once the data is unpacked.
  const Case cases[] = {
      {"an honest stored entry", {.data = text, .size = text.size(), .crc = CrcOf(text)}, ""},
      {"an honest deflated entry", {.method = 8, .data = Deflated(text), .size = text.size(), .crc = CrcOf(text)}, ""},
      {"4 GiB claimed by a few bytes", {.method = 8, .data = Deflated(text), .size = 0xFFFFFFF0u, .crc = CrcOf(text)},
       "over the limit"},
      {"a ZIP64 size of 2^62",
       {.method = 8, .data = Deflated(text), .size = uint64_t{1} << 62, .crc = CrcOf(text), .zip64 = true},
       "over the limit"},
      {"a ZIP64 entry within the limits", {.data = text, .size = text.size(), .crc = CrcOf(text), .zip64 = true}, ""},
      {"more than deflate can yield",
       {.method = 8, .data = Deflated(text), .size = 100u << 20, .crc = CrcOf(text)},
       "more bytes than its compressed size can yield"},
      {"1 MiB of zeros that claims 1 KiB", {.method = 8, .data = packedZeros, .size = 1024, .crc = CrcOf(zeros)},
       "more bytes than the 1024 it claims"},
      {"deflated data shorter than claimed",
       {.method = 8, .data = Deflated(text), .size = text.size() + 5, .crc = CrcOf(text)}, "it ends after"},
      {"a stored entry claiming more than is stored",
       {.data = text, .size = text.size() * 2, .crc = CrcOf(text)}, "stored size"},
      {"a wrong CRC", {.data = text, .size = text.size(), .crc = CrcOf(text) ^ 1}, "CRC"},
      {"a wrong CRC, deflated", {.method = 8, .data = Deflated(text), .size = text.size(), .crc = 7}, "CRC"},
      {"another compression method", {.method = 14, .data = text, .size = text.size(), .crc = CrcOf(text)}, "method"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps earlier errors out, so the first line belongs to this
    // entry.
    engine::testing::LogCapture log(LogLevel::Error);
    auto bundle = AssetBundle::LoadFromMemory(HandMadeArchive(c.entry), "hostile.bundle");
    // Opening and listing must succeed even for damaged entries: the refusal belongs to the read,
    // not to the archive as a whole.
    ASSERT_TRUE(bundle) << c.name;
    ASSERT_TRUE(bundle->Contains(c.entry.name)) << c.name;
    auto bytes = bundle->ReadBytes(c.entry.name);
    if (std::string_view(c.reason).empty()) {
      ASSERT_TRUE(bytes) << c.name;
      EXPECT_EQ(*bytes, text) << c.name;
      EXPECT_TRUE(log.Lines().empty()) << c.name;
      continue;
    }
    EXPECT_FALSE(bytes) << c.name;
    EXPECT_FALSE(bundle->LoadAsset(c.entry.name)) << c.name;
    ASSERT_FALSE(log.Lines().empty()) << c.name;
    EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr("'Hostile.json.bytes' not read")) << c.name;
    EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr(c.reason)) << c.name;
  }
}

TEST_F(AssetBundleTest, EntriesLargerThanOneReadChunkComeBackWhole) {
  std::vector<uint8_t> big(300'000);
  // The product alone would repeat every 256 bytes and hide a misplaced chunk. The shifted index
  // changes the pattern every 512 bytes: byte 0 is 0, but byte 512 is 1.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>((i * 131) ^ (i >> 9));
  AssetBundleBuilder builder;
  // The same content is added deflated and stored, so both ways of reading have to join their
  // chunks correctly.
  builder.Add("Big.bytes", big);
  builder.Add("BigStored.bytes", big, false);
  ASSERT_TRUE(builder.Write(folder / "big.bundle"));
  auto bundle = AssetBundle::LoadFromFile(folder / "big.bundle");
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->ReadBytes("Big.bytes"), big);
  EXPECT_EQ(bundle->ReadBytes("BigStored.bytes"), big);
}

}  // namespace
}  // namespace engine
