/*
 * Checks that a graphic's material alters what it draws, by recording a frame's draws and finding
 * them by the name of their source object.
 */
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestUtil.h"

namespace engine {
namespace {
using test::MakeCanvas;
using test::MakeImage;
using test::MakeUi;
using test::Rt;

// Everything a graphic draws goes through its material: the quad of an image without a sprite and the glyphs
// and inline sprites of a label. A copy of the object shares the material.
TEST(GraphicMaterial, ColoursQuadsAndTextOfTheGraphicAndItsCopies) {
  App app;
  Screen::SetResolution(1080, 1920);
  RecordingRenderer rec;
  RenderPipeline::SetRenderer(&rec);
  Canvas* canvas = MakeCanvas();
  auto grey = Material::Create(Shader::Find("UI/Gray"), "Gray");

  Image* swatch = MakeImage("Swatch", canvas->transform(), {0, 0}, {100, 100}, Color(1, 0, 0, 0.5f));
  swatch->SetMaterial(grey);
  GameObject* g = MakeUi("Label", canvas->transform());
  Rt(g)->SetSizeDelta({600, 100});
  auto* label = g->AddComponent<Text>();
  label->SetText("Sold out");
  label->SetColor(Color(0, 1, 0));
  label->SetMaterial(grey);
  GameObject* copy = GameObject::Instantiate(swatch->gameObject(), canvas->transform());
  copy->SetName("Copy");
  EXPECT_EQ(copy->GetComponent<Image>()->material(), grey);
  app.Step();

  // The expected greys are the weight of the one lit channel: pure red gives 0.299 in every
  // channel and pure green 0.587. Alpha passes through unchanged.
  const Color red = Color(0.299f, 0.299f, 0.299f, 0.5f), green = Color(0.587f, 0.587f, 0.587f, 1);
  int checked = 0;
  for (const auto& c : rec.draws()) {
    if (c.source == "Swatch" || c.source == "Copy") {
      EXPECT_NEAR(c.color.r, red.r, 1e-4f) << c.source;
      EXPECT_NEAR(c.color.b, red.b, 1e-4f) << c.source;
      EXPECT_EQ(c.color.a, red.a) << c.source;
      ++checked;
    } else if (c.source == "Label") {
      EXPECT_NEAR(c.color.r, green.r, 1e-4f);
      EXPECT_NEAR(c.color.g, green.g, 1e-4f);
      ++checked;
    }
  }
  // One draw each for the swatch, its copy and the label. Without this count the loop would pass
  // if nothing had been drawn.
  EXPECT_EQ(checked, 3);

  // The test and the graphics still hold the pointer, so it does not become null;
  // materialForRendering() has to notice that the material is no longer alive.
  Material::Destroy(grey);
  app.Step();
  for (const auto& c : rec.draws()) {
    if (c.source == "Swatch") {
      EXPECT_EQ(c.color, Color(1, 0, 0, 0.5f)) << "a destroyed material draws as none";
    }
  }
  // The renderer was set to the address of a local, so it is taken out before that local goes.
  RenderPipeline::SetRenderer(nullptr);
}

}  // namespace
}  // namespace engine
