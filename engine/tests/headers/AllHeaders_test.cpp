// Every engine header in one translation unit (the build generates the list), in a binary that links every engine
// library whole. That it builds is most of the test: it fails when two headers define one type (the loaded and
// the drawn sprite used to be two `engine::Sprite`s) or two libraries one symbol.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AllHeaders.inc"

namespace {

TEST(AllHeaders, TheGeneratedListIsEveryHeaderOnDisk) {
  namespace fs = std::filesystem;
  const fs::path root = PROJECT_SOURCE_DIR;
  std::vector<std::string> onDisk;
  for (const auto& entry : fs::recursive_directory_iterator(root / "engine"))
    if (entry.is_regular_file() && entry.path().extension() == ".h")
      onDisk.push_back(entry.path().lexically_relative(root).generic_string());
  std::sort(onDisk.begin(), onDisk.end());
  const std::vector<std::string> listed(std::begin(all_headers::kHeaders), std::end(all_headers::kHeaders));
  EXPECT_EQ(listed, onDisk) << "configure again: a header came or went";
}

TEST(AllHeaders, EveryEngineFolderWithSourcesIsLinked) {
  const std::vector<std::string> libraries(std::begin(all_headers::kLibraries), std::end(all_headers::kLibraries));
  for (const char* lib : {"engine_core", "engine_render", "engine_ui", "engine_assets", "engine_integration"})
    EXPECT_NE(std::find(libraries.begin(), libraries.end(), lib), libraries.end()) << lib;
}

}  // namespace
