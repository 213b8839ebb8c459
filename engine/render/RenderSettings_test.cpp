#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include "engine/core/App.h"

namespace engine {
namespace {

// A restart must not inherit the last run's lighting.
TEST(RenderSettings, AmbientLightLastsForOneRun) {
  {
    App app;
    EXPECT_EQ(RenderSettings::ambientLight(), Color::black());
    RenderSettings::SetAmbientLight({0.5f, 0.25f, 1, 1});
    EXPECT_EQ(RenderSettings::ambientLight(), Color(0.5f, 0.25f, 1, 1));
  }
  App next;
  EXPECT_EQ(RenderSettings::ambientLight(), Color::black());
}

}  // namespace
}  // namespace engine
