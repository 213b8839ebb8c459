#pragma once
// Pictures for UI template tests: "Art/coin.png" (green), "Art/photo.png" (blue) and the sheet "Art/icons"
// ("ruby" red and "sapphire" blue, 4 × 4 each), written under a folder.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/core/Math.h"

namespace engine::testing {

// Columns of `colors`, each `columnWidth` wide, `h` high.
inline void WriteColumnsPng(const std::filesystem::path& file, int columnWidth, int h,
                            std::initializer_list<Color> colors) {
  std::filesystem::create_directories(file.parent_path());
  const int w = columnWidth * static_cast<int>(colors.size());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Color c = colors.begin()[x / columnWidth];
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = c.r8(), p[1] = c.g8(), p[2] = c.b8(), p[3] = c.a8();
    }
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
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
