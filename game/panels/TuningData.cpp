/*
 * Picks a burst icon's offset and makes the tuning record types known by name.
 */
#include "game/panels/TuningData.h"

#include "engine/json/TuningRecords.h"

engine::Vector3 AnimationScriptableObject::OffsetFor(const std::vector<engine::Vector3>& offsets, int icon) {
  if (offsets.empty()) return {};
  // With three offsets, icon 2 gets the last; 3 or -1 gets entry 0, which exists after the check
  // above.
  return icon >= 0 && static_cast<size_t>(icon) < offsets.size() ? offsets[static_cast<size_t>(icon)] : offsets[0];
}

void RegisterTuningRecords() {
  engine::json::TuningRecords::Register<MaterialScriptableObject>("MaterialScriptableObject");
  engine::json::TuningRecords::Register<AnimationScriptableObject>("AnimationScriptableObject");
  engine::json::TuningRecords::Register<SpawnManagerScriptableObject>("SpawnManagerScriptableObject");
}
