/*
 * Finds keyed lists by a linear scan from the front, and empties a whole stock as a routine spread
 * over frames.
 */
#include "game/panels/PoolStock.h"

#include "engine/core/App.h"

PooledList* FindPooled(PoolStock& stock, std::string_view key) {
  // The result points into the vector itself, so adding or removing a key may invalidate it.
  for (auto& [k, list] : stock)
    if (k == key) return &list;
  return nullptr;
}

std::vector<engine::GameObject*> LivePooled(const PoolStock& stock, std::string_view key) {
  std::vector<engine::GameObject*> out;
  for (const auto& [k, list] : stock)
    if (k == key)
      for (const auto& ref : list)
        if (engine::GameObject* g = ref.get()) out.push_back(g);
  return out;
}

// The stock is taken by value, so the routine owns its lists across every suspension.
engine::Routine ReleaseStock(PoolStock stock, std::function<void()> done) {
  for (auto& entry : stock) {
    for (auto& ref : entry.second) {
      if (engine::GameObject* g = ref.get()) engine::Object::Destroy(g);
      engine::NextFrame next;
      co_await next;
    }
    entry.second.clear();
    engine::NextFrame next;
    co_await next;
  }
  if (done) done();
}
