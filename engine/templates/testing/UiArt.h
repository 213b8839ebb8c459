#pragma once
// Pictures for UI template tests: "Art/coin.png" (green), "Art/photo.png" (blue) and the sheet "Art/icons"
// ("ruby" red and "sapphire" blue, 4 × 4 each), written under a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Display.h"

namespace engine::testing {

// Columns of `colors`, each `columnWidth` wide, `h` high, drawn off screen (which sets the screen's size: set
// it after).
inline void WriteColumnsPng(const std::filesystem::path& file, int columnWidth, int h,
                            std::initializer_list<Color> colors) {
  std::filesystem::create_directories(file.parent_path());
  const int w = columnWidth * static_cast<int>(colors.size());
  auto display = Display::CreateOffscreen(w, h);
  ASSERT_TRUE(display);
  Renderer& r = display->renderer();
  r.BeginFrame(w, h);
  float x = 0;
  for (Color c : colors) {
    r.DrawRect(nullptr, {}, {x, 0, static_cast<float>(columnWidth), static_cast<float>(h)}, c);
    x += static_cast<float>(columnWidth);
  }
  r.EndFrame();
  ASSERT_TRUE(display->SavePng(file));
}

inline void WriteUiArt(const std::filesystem::path& folder) {
  WriteColumnsPng(folder / "Art/coin.png", 4, 4, {Color(0, 1, 0)});
  WriteColumnsPng(folder / "Art/photo.png", 4, 4, {Color(0, 0, 1)});
  WriteColumnsPng(folder / "Art/icons.png", 4, 4, {Color(1, 0, 0), Color(0, 0, 1)});
  std::filesystem::path sheet = folder / "Art/icons.sheet";
  FILE* f = std::fopen(sheet.string().c_str(), "wb");
  ASSERT_TRUE(f);
  std::fputs(R"({"texture": "icons.png", "sprites": [{"name": "ruby", "x": 0, "y": 0, "width": 4, "height": 4},
      {"name": "sapphire", "x": 4, "y": 0, "width": 4, "height": 4}]})", f);
  std::fclose(f);
}

inline std::filesystem::path UiTemplateFile() {
  return std::filesystem::path(PROJECT_SOURCE_DIR) / "engine/templates/testdata/UIEverything.prefab";
}

}  // namespace engine::testing
