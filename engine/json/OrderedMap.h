#pragma once
// The map of saved records and table rows: iterates in insertion order, erase keeps the rest in order, and the
// JSON mapping writes and reads it in that order. Lookups are linear, which suits the small maps of records;
// a record with thousands of entries that it looks up often keeps its own index beside it.
#include <nlohmann/json.hpp>

namespace engine {

template <class K, class V>
using OrderedMap = nlohmann::ordered_map<K, V>;

}  // namespace engine
