/*
 * Tests materials at three levels: the colour maths and properties alone, the draws a renderer is
 * handed, and the pixels on an off-screen surface. The drawing tests share one shape: a source
 * adds a quad or mesh in the pass without a camera, App::Step draws a frame, and the test looks at
 * what arrived. State changed between steps, such as a property, the draw colour or a flag the
 * source captured, shows whether a recoloured copy is kept, rewritten or remade. Each of them
 * takes its renderer out of the pipeline at the end, because the renderer is local to the test or
 * its fixture.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/render/Display.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The tolerance absorbs the rounding of a trip through hue, saturation and value and back, which
// need not return the exact floats.
void ExpectNear(Color actual, Color expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

std::shared_ptr<Material> Hsv() { return Material::Create(Shader::Find("UI/ColorGradation_HSV"), "ColorGradation_HSV"); }

TEST(Shader, TheEngineDrawsTheNamedShadersAndNoOthers) {
  for (const char* name : {"UI/Default", "Standard", "UI/ColorGradation_HSV", "UI/Gray", "UI/Tint", "UI/Additive"}) {
    const Shader* s = Shader::Find(name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(s->name(), name);
  }
  EXPECT_FALSE(Shader::Find("UI/Unknown"));
  EXPECT_FALSE(Material::Create(nullptr)->recolour().changes()) << "a material without a shader draws as none";
}

// Each shader's maths on one colour, the way the look of every grey and tinted graphic depends on it.
TEST(Recolour, EachShaderMapsAColourAsDocumented) {
  struct Case {
    const char* what;
    const char* shader;
    // A plain function pointer is enough because the lambdas in the table capture nothing; each
    // gets the fresh material to set up.
    void (*set)(Material&);
    Color in, out;
  } cases[] = {
      {"neutral HSV keeps the colour", "UI/ColorGradation_HSV", [](Material&) {}, Color(0.8f, 0.4f, 0.2f, 0.5f),
       Color(0.8f, 0.4f, 0.2f, 0.5f)},
      {"hue +120 turns red green", "UI/ColorGradation_HSV", [](Material& m) { m.SetFloat("_Hue", 120); },
       Color(1, 0, 0), Color(0, 1, 0)},
      {"hue -270 wraps below 0: blue (240) to rose (330)", "UI/ColorGradation_HSV",
       [](Material& m) { m.SetFloat("_Hue", -270); }, Color(0, 0, 1), Color(1, 0, 0.5f)},
      {"saturation 0 gives the value in every channel", "UI/ColorGradation_HSV",
       [](Material& m) { m.SetFloat("_Saturation", 0); }, Color(0.8f, 0.4f, 0.2f), Color(0.8f, 0.8f, 0.8f)},
      {"value scales and clamps", "UI/ColorGradation_HSV", [](Material& m) { m.SetFloat("_Value", 0.5f); },
       Color(0.8f, 0.4f, 0.2f), Color(0.4f, 0.2f, 0.1f)},
      {"_Colorize multiplies by _AddColor", "UI/ColorGradation_HSV",
       [](Material& m) {
         // Set through SetInt, so this also covers the integer being stored as the float that
         // recolour() compares with 0.
         m.SetInt("_Colorize", 1);
         m.SetColor("_AddColor", Color(0.5f, 1, 0.25f));
       },
       Color(1, 1, 1, 0.7f), Color(0.5f, 1, 0.25f, 0.7f)},
      {"the keyword colourises too", "UI/ColorGradation_HSV",
       [](Material& m) {
         // "_Colorize" stays at its default of 0 here, so the keyword alone has to switch the
         // multiplication on.
         m.EnableKeyword("_COLORIZE_ON");
         m.SetColor("_AddColor", Color(0.5f, 1, 0.25f));
       },
       Color(1, 1, 1), Color(0.5f, 1, 0.25f)},
      {"_AddColor alone does nothing", "UI/ColorGradation_HSV",
       [](Material& m) { m.SetColor("_AddColor", Color(0.5f, 1, 0.25f)); }, Color(1, 1, 1), Color(1, 1, 1)},
      {"grey is the luminance", "UI/Gray", [](Material&) {}, Color(1, 0, 0, 0.5f),
       Color(0.299f, 0.299f, 0.299f, 0.5f)},
      {"grey times _Color", "UI/Gray", [](Material& m) { m.SetColor("_Color", Color(1, 0.5f, 0)); }, Color(1, 1, 1),
       Color(1, 0.5f, 0)},
      {"tint multiplies alpha too", "UI/Tint", [](Material& m) { m.SetColor("_Color", Color(0.5f, 1, 1, 0.5f)); },
       Color(1, 1, 1), Color(0.5f, 1, 1, 0.5f)},
      {"additive adds colour times its alpha", "UI/Additive",
       [](Material& m) { m.SetColor("_Color", Color(1, 0.5f, 0, 0.5f)); }, Color(0.75f, 0.5f, 0.5f),
       Color(1, 0.75f, 0.5f)},
  };
  for (const Case& c : cases) {
    auto m = Material::Create(Shader::Find(c.shader));
    c.set(*m);
    // The colour is compared as floats straight from Apply, without the rounding to bytes that
    // ApplyToPixels adds.
    ExpectNear(m->recolour().Apply(c.in), c.out, c.what);
  }
}

TEST(Material, PropertiesReadTheirShadersDefaultsAndInstancesAreIndependent) {
  auto m = Hsv();
  EXPECT_EQ(m->GetFloat("_Saturation"), 1);
  EXPECT_EQ(m->GetColor("_AddColor"), Color::white());
  EXPECT_TRUE(m->HasProperty("_Hue"));
  // The shader does not read "_ScaleOffset", so the material has it only once it has been set, two
  // lines on.
  EXPECT_FALSE(m->HasProperty("_ScaleOffset"));
  m->SetVector("_ScaleOffset", {1, 2, 3, 4});
  EXPECT_TRUE(m->HasProperty("_ScaleOffset"));
  EXPECT_EQ(m->GetVector("_ScaleOffset"), (Vector4{1, 2, 3, 4}));
  m->SetInt("_Colorize", 1);
  EXPECT_EQ(m->GetInt("_Colorize"), 1);
  EXPECT_EQ(m->GetFloat("_Colorize"), 1.0f);

  auto copy = Material::Instantiate(*m);
  EXPECT_EQ(copy->name(), "ColorGradation_HSV (Instance)");
  // The copy has not built a recolour yet, so this also checks that its own first build from the
  // copied properties matches the original's.
  EXPECT_EQ(copy->recolour(), m->recolour());
  copy->SetFloat("_Hue", 30);
  EXPECT_EQ(m->GetFloat("_Hue"), 0) << "the original keeps its own";

  // The local shared_ptr still holds the object after Destroy, so the handle reads as null because
  // the material is marked unloaded, not because its memory has gone.
  Ref<Material> handle(copy.get());
  Material::Destroy(copy);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(copy->alive());
}

// Only what the shader reads makes a look: equal looks are equal recolours (they share copies), and a change of
// a property the shader reads is a new one.
TEST(Material, TheRecolourFollowsOnlyThePropertiesTheShaderReads) {
  auto a = Hsv(), b = Hsv();
  a->SetVector("_ScaleOffset", {1, 1, 0, 0});
  a->SetColor("_AddColor", Color(1, 0, 0));  // not read without colourising
  a->SetRenderQueue(2000);
  // Negative zero compares equal to the default 0 but has different bits, so the hashes below
  // agree only because Hash normalises it.
  b->SetFloat("_Hue", -0.0f);
  EXPECT_EQ(a->recolour(), b->recolour());
  EXPECT_EQ(a->recolour().Hash(), b->recolour().Hash()) << "equal looks find one copy";
  // a has already been changed above without its recolour differing from b's; from here a property
  // the shader does read is changed, and both the version and the recolour must move.
  const uint32_t before = a->version();
  a->SetFloat("_Hue", 10);
  EXPECT_NE(a->version(), before);
  EXPECT_NE(a->recolour(), b->recolour());
  EXPECT_EQ(a->recolour().hue, 10);
}

// One quad of a 2 × 1 texture drawn by a source with a material, recorded.
class MaterialDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(100, 100);
    RenderPipeline::SetRenderer(&rec);
    // The left texel is opaque red, the right one blue at about half alpha.
    texture = Texture::FromPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 128}, "icon");
    RenderPipeline::AddSource([this](const Camera* camera, DrawList& list) {
      // The source is also called with a camera when there is one; returning then keeps the quad
      // to the overlay pass, so one draw is expected per frame.
      if (camera) return;
      const Vector3 corners[4] = {{10, 10, 0}, {10, 30, 0}, {30, 30, 0}, {30, 10, 0}};
      // The texture, colour and material are read from the fixture when the source runs, so a test
      // changes the next frame just by assigning to them.
      list.AddQuad(texture.get(), {0, 0, 1, 1}, corners, color, material.get());
    });
  }
  // The pipeline was given the address of rec, a member that is destroyed with the fixture, so it
  // has to be let go first.
  void TearDown() override { RenderPipeline::SetRenderer(nullptr); }

  App app;
  RecordingRenderer rec;
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Material> material;
  Color color = Color::white();
};

TEST_F(MaterialDrawTest, ARecolouredCopyIsMadeOncePerLookAndRedrawnWhenAPropertyChanges) {
  material = Material::Create(Shader::Find("UI/Gray"));
  // The first frame has no copy to reuse: one is made, and the draw names the copy instead of the
  // source texture.
  app.Step();
  ASSERT_EQ(rec.draws().size(), 1u);
  EXPECT_EQ(rec.draws()[0].texture, "icon (recoloured)");
  EXPECT_EQ(RenderPipeline::lastFrame().recoloured, 1);
  app.Step();
  EXPECT_EQ(RenderPipeline::lastFrame().recoloured, 0) << "the same look is drawn from the kept copy";

  material->SetColor("_Color", Color(1, 0, 0));
  app.Step();
  EXPECT_EQ(RenderPipeline::lastFrame().recoloured, 1) << "a changed property is a new look";

  texture->SetPixel(0, 0, Color::white());
  texture->Apply();
  app.Step();
  EXPECT_EQ(RenderPipeline::lastFrame().recoloured, 1) << "so is a changed texture";

  // Only the draw colour's alpha changes; its RGB stays white. The copy is therefore still right
  // and the fade travels with the draw, as the recorded colour shows.
  color = Color(1, 1, 1, 0.25f);
  app.Step();
  EXPECT_EQ(RenderPipeline::lastFrame().recoloured, 0) << "a fade keeps the copy";
  EXPECT_EQ(rec.draws()[0].color, Color(1, 1, 1, 0.25f));

  // The fixture's pointer still holds the material and the source still passes it on, so this
  // covers drawing with a material that is destroyed but not freed.
  Material::Destroy(material);
  app.Step();
  EXPECT_EQ(rec.draws()[0].texture, "icon") << "a destroyed material draws as none";
}

// What the back end is handed: every quad's texture and its version, the last quad's texture coordinates, the
// last mesh's vertices.
struct SpyRenderer final : Renderer {
  // Never emptied between frames, so it holds one entry per quad over the whole run. Keeping the
  // version beside the pointer tells a texture that was rewritten from one that was merely drawn
  // again.
  std::vector<std::pair<const Texture*, uint32_t>> drawn;
  const Texture* texture = nullptr;  // of the last quad or mesh
  Rect uv;
  std::vector<DeviceVertex> vertices;
  void BeginFrame(int, int) override {}
  void Clear(Rect, Color) override {}
  void SetClip(const Rect*) override {}
  void DrawRect(const Texture* t, Rect r, Rect, Color) override {
    // An untextured quad is noted as null with version 0, so the spy never follows a null pointer.
    drawn.emplace_back(t, t ? t->version() : 0);
    texture = t, uv = r;
  }
  void DrawMesh(const Texture* t, std::span<const DeviceVertex> v, std::span<const int>) override {
    texture = t;
    // The span is only a view of the caller's vertices, so they are copied to be examined after
    // the frame.
    vertices.assign(v.begin(), v.end());
  }
  void DrawText(const TextRun&) override {}
  void EndFrame() override {}
};

// Back ends key uploads by texture: a property animated frame by frame must not hand them a new texture each
// frame, or each would keep hundreds of uploads until they age out.
TEST(MaterialAnimated, APropertyChangedEveryFrameRewritesTwoCopiesInTurn) {
  SpyRenderer spy;
  App app;
  Screen::SetResolution(100, 100);
  RenderPipeline::SetRenderer(&spy);
  auto texture = Texture::FromPixels(1, 1, {255, 0, 0, 255}, "icon");
  auto hsv = Material::Create(Shader::Find("UI/ColorGradation_HSV"));
  RenderPipeline::AddSource([&](const Camera* camera, DrawList& list) {
    if (camera) return;
    const Vector3 corners[4] = {{10, 10, 0}, {10, 30, 0}, {30, 30, 0}, {30, 10, 0}};
    list.AddQuad(texture.get(), {0, 0, 1, 1}, corners, Color::white(), hsv.get());
  });
  for (int frame = 0; frame < 6; ++frame) {
    // The hue goes 0, 60, and so on to 300, so each of the six frames needs a look the one before
    // did not have.
    hsv->SetFloat("_Hue", 60.0f * static_cast<float>(frame));
    app.Step();
  }
  ASSERT_EQ(spy.drawn.size(), 6u);
  std::set<const Texture*> textures;
  for (auto& [t, version] : spy.drawn) textures.insert(t);
  // Six looks in two textures: the copies are taken in turn, so that frames 0 and 2 below share a
  // pointer but not a version.
  EXPECT_EQ(textures.size(), 2u);
  EXPECT_EQ(spy.drawn[0].first, spy.drawn[2].first);
  EXPECT_NE(spy.drawn[0].second, spy.drawn[2].second) << "rewritten, so uploaded again";
  // Red turned by 300 degrees falls in sector 5 with both c and x equal to 1, which gives red and
  // blue in full and no green.
  EXPECT_EQ(spy.drawn[5].first->GetPixel(0, 0), Color(1, 0, 1)) << "hue 300: the last frame's look";
  RenderPipeline::SetRenderer(nullptr);
}

// The draw colour is recoloured with the texels, as a shader sees their product: a grey look stays grey under a
// coloured graphic, on the off-screen surface as in the window.
TEST(MaterialOffscreen, TheDrawColourIsRecolouredWithTheTexels) {
  App app;
  auto display = Display::CreateOffscreen(100, 100);
  ASSERT_TRUE(display);
  RenderPipeline::SetRenderer(&display->renderer());
  auto texture = Texture::FromPixels(2, 1, {255, 0, 0, 255, 255, 255, 255, 255}, "icon");
  auto grey = Material::Create(Shader::Find("UI/ColorGradation_HSV"));
  // With saturation 0 each channel becomes the HSV value, that is, the largest channel of what is
  // recoloured.
  grey->SetFloat("_Saturation", 0);
  RenderPipeline::AddSource([&](const Camera* camera, DrawList& list) {
    if (camera) return;
    const Vector3 corners[4] = {{10, 10, 0}, {10, 30, 0}, {30, 30, 0}, {30, 10, 0}};
    // The colour is deliberately not grey. Were the texels recoloured alone, red would turn white
    // and the product would be (0.5, 1, 1), failing the equal-channel checks below.
    list.AddQuad(texture.get(), {0, 0, 1, 1}, corners, Color(0.5f, 1, 1), grey.get());
  });
  app.Step();
  // Red × the colour is dark red, whose value is 0.5; white × the colour has value 1.
  const Color left = display->ReadPixel(15, 80), right = display->ReadPixel(25, 80);
  // The quad spans x 10 to 30 and, counted from the top of the 100-pixel surface, y 70 to 90. The
  // samples at x 15 and 25 thus sit in the middle of the left and right texels, away from the
  // edges.
  for (Color c : {left, right}) {
    EXPECT_EQ(c.r8(), c.g8());
    EXPECT_EQ(c.g8(), c.b8());
  }
  // Two byte steps of slack allow for rounding in the copy and again on the surface.
  EXPECT_NEAR(left.r, 0.5f, 2 / 255.0f);
  EXPECT_NEAR(right.r, 1.0f, 2 / 255.0f);
  RenderPipeline::SetRenderer(nullptr);
}

// A sprite of a sheet drawn with a look: the copy holds that sprite's texels only (not the sheet again), and the
// draw's texture coordinates are mapped into it, for a quad as for a mesh.
TEST(MaterialSheet, TheCopyHoldsOnlyThePartOfTheSheetDrawn) {
  SpyRenderer spy;
  App app;
  Screen::SetResolution(100, 100);
  RenderPipeline::SetRenderer(&spy);
  // A 4 × 2 sheet: red on its left half, green on its right; the sprite is the right half.
  auto sheet = Texture::Create(4, 2, "sheet");
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 2; ++y) sheet->SetPixel(x, y, x < 2 ? Color(1, 0, 0) : Color(0, 1, 0));
  auto grey = Material::Create(Shader::Find("UI/Gray"));
  // Captured by reference, so setting it between the steps switches the same source from the quad
  // to the triangle.
  bool mesh = false;
  RenderPipeline::AddSource([&](const Camera* camera, DrawList& list) {
    if (camera) return;
    if (!mesh) {
      const Vector3 corners[4] = {{10, 10, 0}, {10, 30, 0}, {30, 30, 0}, {30, 10, 0}};
      // The rectangle is x, y, width, height in texture coordinates: starting at 0.5 and 0.5 wide
      // on a 4-texel sheet, it covers columns 2 and 3, hence a copy 2 wide.
      list.AddQuad(sheet.get(), {0.5f, 0, 0.5f, 1}, corners, Color::white(), grey.get());
      return;
    }
    // u runs from 0.5 to 0.75, which on 4 texels is column 2 alone, while v covers both rows; the
    // copy should be 1 × 2.
    const WorldVertex v[3] = {{{10, 10, 0}, 0.5f, 1, Color::white()},
                              {{10, 30, 0}, 0.5f, 0, Color::white()},
                              {{30, 30, 0}, 0.75f, 0, Color::white()}};
    const int triangle[3] = {0, 1, 2};
    list.AddMesh(sheet.get(), v, 3, triangle, 3, grey.get());
  });
  app.Step();
  ASSERT_TRUE(spy.texture);
  EXPECT_EQ(spy.texture->width(), 2);
  EXPECT_EQ(spy.texture->height(), 2);
  // The part drawn is now the whole copy, so the quad's coordinates must have been stretched to
  // the full range.
  EXPECT_EQ(spy.uv, Rect(0, 0, 1, 1));
  const Color green = spy.texture->GetPixel(0, 0);
  // Pure green has a luminance of 0.587; a copy that began at the sheet's red half would show
  // 0.299 instead.
  EXPECT_NEAR(green.r, 0.587f, 2 / 255.0f) << "the green half, grey";

  mesh = true;
  app.Step();
  ASSERT_TRUE(spy.texture);
  EXPECT_EQ(spy.texture->width(), 1) << "the texels the triangle covers";
  EXPECT_EQ(spy.texture->height(), 2);
  ASSERT_EQ(spy.vertices.size(), 3u);
  EXPECT_FLOAT_EQ(spy.vertices[0].u, 0);
  // Mapped into the copy, u becomes (0.75 - 0.5) / 0.25 = 1, while v is unchanged because the copy
  // has the sheet's full height.
  EXPECT_FLOAT_EQ(spy.vertices[2].u, 1);
  EXPECT_FLOAT_EQ(spy.vertices[0].v, 1);
  EXPECT_NEAR(spy.texture->GetPixel(0, 1).g, 0.587f, 2 / 255.0f);
  RenderPipeline::SetRenderer(nullptr);
}

}  // namespace
}  // namespace engine
