// Readers fed the oversized inputs a damaged or hostile table or record can hold: each must stay linear, so a
// bad download costs a moment, not seconds on the main thread.
//   CSV header of 100,000 columns (half of them repeats): budget under 100 ms (it took 18 s when quadratic).
//   A record's ordered map of 100,000 text keys read from its JSON: budget under 200 ms (it took 19 s).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "game/foundation/CsvParser.h"

namespace {

constexpr int kCount = 100'000;

std::string WideHeader() {
  std::string header;
  for (int i = 0; i < kCount; ++i) header += (i ? ",column" : "column") + std::to_string(i % (kCount / 2));
  return header;
}

void BM_CsvHeaderOf100000Columns(benchmark::State& state) {
  const std::string header = WideHeader();
  for (auto _ : state) {
    auto columns = CsvParser::ReadHeader(header);
    benchmark::DoNotOptimize(columns);
  }
}
BENCHMARK(BM_CsvHeaderOf100000Columns)->Unit(benchmark::kMillisecond);

struct Bag {
  engine::OrderedMap<std::string, int> items;
  JSON_RECORD(Bag, items)
};

void BM_OrderedMapOf100000KeysFromJson(benchmark::State& state) {
  Bag bag;
  for (int i = 0; i < kCount; ++i) bag.items["item" + std::to_string((i * 7919) % kCount)] = i;
  const std::string text = engine::json::ToText(bag);
  for (auto _ : state) {
    Bag back;
    engine::json::FromText(text, back);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_OrderedMapOf100000KeysFromJson)->Unit(benchmark::kMillisecond);

}  // namespace
