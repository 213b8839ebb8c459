#pragma once
// Sorting layers: one ordered list of names for the whole game. A later layer draws above an earlier one;
// within a layer, a higher order draws above a lower one. Unknown names sort as "Default".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
 public:
  // Replaces the list; "Default" is kept (first) when the list leaves it out.
  static void SetLayers(std::vector<std::string> names);
  static void AddLayer(std::string name);  // appended above the others; no-op when present
  static const std::vector<std::string>& layers();
  // Position in the list: what sorting compares. Unknown names give the value of "Default".
  static int GetLayerValueFromName(std::string_view name);
  static bool Exists(std::string_view name);
};

}  // namespace engine
