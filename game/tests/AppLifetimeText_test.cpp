// The text engine's part of the app-lifetime test (its sprite types cannot share a file with the asset ones).
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/Text.h"

struct LifetimeCase {
  const char* name;
  std::function<void()> use;
  std::function<bool()> clean;
};

std::vector<LifetimeCase> TextLifetimeCases() {
  auto sheet = std::make_shared<engine::TextSpriteSheet>();
  return {{"default sprite sheet",
           [sheet] { engine::TextSpriteSheet::SetDefault(sheet); },
           [sheet] { return engine::TextSpriteSheet::Default() != sheet; }}};
}
