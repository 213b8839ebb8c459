/*
 * Keeps the layer names in one module-held list where a name's index is its sort value, so
 * replacing or reordering the list changes what values looked up earlier stand for.
 */
#include "engine/render/SortingLayer.h"
#include "engine/core/App.h"

#include <algorithm>

namespace engine {
namespace {
struct SortingLayers final : Module {
  std::vector<std::string> names{"Default"};
};
std::vector<std::string>& Names() { return Use<SortingLayers>().names; }
}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  Names() = std::move(names);
}

void SortingLayer::AddLayer(std::string name) {
  if (!Exists(name)) Names().push_back(std::move(name));
}

const std::vector<std::string>& SortingLayer::layers() { return Names(); }

int SortingLayer::GetLayerValueFromName(std::string_view name) {
  const auto& n = Names();
  int defaultValue = 0;
  for (size_t i = 0; i < n.size(); ++i) {
    if (n[i] == name) return static_cast<int>(i);
    // Noted on the way because Default need not be first: with Back, Default, Front, an unknown
    // name passes all three and returns 1.
    if (n[i] == "Default") defaultValue = static_cast<int>(i);
  }
  return defaultValue;
}

bool SortingLayer::Exists(std::string_view name) {
  const auto& n = Names();
  return std::find(n.begin(), n.end(), name) != n.end();
}

}  // namespace engine
