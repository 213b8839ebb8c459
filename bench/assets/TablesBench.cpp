// Loading and deciphering the configuration tables: 60 tables of 50 KB each from their bundles, the start-up
// load of the game. Target: under 50 ms for all of them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Xxtea.h"
#include "engine/assets/testing/TempFolder.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/hash/Hash.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/startup/ResourceManager.h"
#include "game/startup/assets/Assets.h"

namespace {

// Must stay a multiple of kTablesPerBundle: 60 / 10 gives 6 bundles, while a remainder would leave
// the last tables in no bundle although the load loop still asks for them.
constexpr int kTables = 60;
constexpr size_t kTableBytes = 50 * 1024;
constexpr int kTablesPerBundle = 10;

std::string TableJson(int table) {
  std::string json = "[";
  // Stops at the first row that brings the text to 51,000 bytes or more; the 200 spare bytes leave
  // room for that row's overshoot and the closing bracket.
  for (int row = 0; json.size() < kTableBytes - 200; ++row) {
    if (row) json += ",";
    // Row 30 of table 2 gets id 20030, level 6 and price 119 (1110 % 991).
    json += "{\"id\":" + std::to_string(table * 10000 + row) + ",\"name\":\"Piece_" + std::to_string(row) +
            "\",\"level\":" + std::to_string(row % 12) + ",\"price\":" + std::to_string(row * 37 % 991) +
            ",\"desc\":\"A row of table " + std::to_string(table) + " with some text to read\"}";
  }
  return json + "]";
}

// Bundles and their manifest, written once for the whole run.
struct Content {
  engine::testing::TempFolder folder;
  Parcelo::Versions manifest;

  Content() {
    manifest.ver = "1.0.0";
    manifest.dirs = {"Assets/Tables"};
    for (int b = 0; b < kTables / kTablesPerBundle; ++b) {
      engine::AssetBundleBuilder builder;
      for (int t = b * kTablesPerBundle; t < (b + 1) * kTablesPerBundle; ++t) {
        std::string name = "Table" + std::to_string(t) + ".json.bytes";
        builder.Add(name, engine::Xxtea::Encrypt(engine::Xxtea::Bytes(TableJson(t)), Parcelo::Assets::DecodeKey()),
                    false);
        // The same b goes into the bundle's own entry below, which ties a table to its bundle:
        // tables 20 to 29 carry 2.
        manifest.assets.push_back({name, b, 0});
      }
      std::string bundle = "tables" + std::to_string(b) + ".bundle";
      builder.Write(folder / ("app/Bundles/" + bundle));
      // Read back after the write because the manifest records the size and CRC of the file as it
      // is on disk.
      std::string bytes = engine::testing::TempFolder::Read(folder / ("app/Bundles/" + bundle));
      manifest.bundles.push_back({bundle, {}, static_cast<int64_t>(bytes.size()), "",
                                  engine::CrcText(engine::Crc32(bytes)), b, 1});
    }
    manifest.BuildLookups();
  }
};

// Built on the first call and kept until exit, so repeated calls of the benchmark share one set of
// files.
Content& Shared() {
  static Content content;
  return content;
}

void BM_LoadAllTables(benchmark::State& state) {
  Content& content = Shared();
  size_t bytes = 0;
  for (auto _ : state) {
    // The clock stands still while the app is set up and, at the end of the inner block, torn
    // down; only the 60 loads count.
    state.PauseTiming();
    {
      auto app = std::make_unique<engine::App>();
      engine::Application::SetStreamingAssetsPath(content.folder / "app");
      engine::Application::SetPersistentDataPath(content.folder / "data");
      engine::PlayerPrefs::Open(content.folder / "data/prefs.sqlite");
      Parcelo::Assets::development() = true;
      // The reference stays valid after this function returns, since the content is static; each
      // call hands out a copy of the manifest.
      Parcelo::Assets::versionsLoader() = [&content] { return content.manifest; };
      Parcelo::Assets::searchPaths() = {"Assets/Tables"};
      Parcelo::Assets::Initialize([](const std::string&) {});
      state.ResumeTiming();
      for (int t = 0; t < kTables; ++t) {
        std::string json = ResourceManager::LoadXxteaJson("Table" + std::to_string(t));
        bytes += json.size();
        benchmark::DoNotOptimize(json.data());
      }
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  // Deciphered text summed over all iterations, about 3 MB for each.
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["tables"] = kTables;
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

void BM_DecipherOneTable(benchmark::State& state) {
  // Enciphered once outside the loop, so the timing covers DecodeKey and Decrypt only.
  auto cipher = engine::Xxtea::Encrypt(engine::Xxtea::Bytes(TableJson(0)), Parcelo::Assets::DecodeKey());
  for (auto _ : state) {
    auto plain = engine::Xxtea::Decrypt(cipher, Parcelo::Assets::DecodeKey());
    benchmark::DoNotOptimize(plain->data());
  }
  // Counts enciphered bytes, unlike the full load above, which counts plain text.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * cipher.size()));
}
BENCHMARK(BM_DecipherOneTable)->Unit(benchmark::kMicrosecond);

}  // namespace
