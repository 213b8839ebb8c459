// The text engine's part of the app-lifetime test (its sprite types cannot share a file with the asset ones).
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/Text.h"
#include "game/tests/LifetimeCase.h"


std::vector<LifetimeCase> TextLifetimeCases() {
  auto sheet = std::make_shared<engine::TextSpriteSheet>();
  return {{"default sprite sheet",
           [sheet] { engine::TextSpriteSheet::SetDefault(sheet); },
           [sheet] { return engine::TextSpriteSheet::Default() != sheet; }}};
}
