/*
 * Exercises Text through its layout, its parsed text and, in one test, the draws recorded from a
 * full frame. Each test creates an App and a canvas, then a label through MakeText, and changes
 * one setting at a time. Expected widths are measured with the label's own font, so the assertions
 * do not depend on particular glyph metrics.
 */
#include "engine/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/RenderPipeline.h"
#include "engine/ui/UiTestUtil.h"

namespace engine {
namespace {
using test::MakeCanvas;
using test::MakeUi;
using test::Rt;

// The size is that of the label's rectangle, which drives wrapping, truncation and best fit.
Text* MakeText(Transform* parent, const std::string& s, Vector2 size, int fontSize = 40) {
  GameObject* g = MakeUi("Label", parent);
  Rt(g)->SetSizeDelta(size);
  auto* t = g->AddComponent<Text>();
  t->SetFontSize(fontSize);
  t->SetText(s);
  return t;
}

// Square on purpose: its width in the line then equals the height of the line box, which the first
// test checks.
std::shared_ptr<Sprite> Coin() {
  auto tex = Texture::Create(32, 32, "coin");
  tex->Fill(Color(1, 0.8f, 0));
  return Sprite::Create(tex);
}

TEST(RichText, AnInlineSpriteSitsOnTheLineBetweenTheWords) {
  App app;
  Screen::SetResolution(1080, 1920);
  auto sheet = std::make_shared<TextSpriteSheet>();
  sheet->Add("coin", Coin());
  Canvas* canvas = MakeCanvas();
  Text* t = MakeText(canvas->transform(), "Cost <sprite name=coin> <color=#ff0000>100</color>", {600, 100});
  t->SetSpriteSheet(sheet);

  const auto& L = t->layout();
  ASSERT_EQ(L.lines.size(), 1u);
  const auto& runs = L.lines[0].runs;
  // The sprite splits the text around it, and the space after it cannot join "100" because the
  // colour tag makes the styles differ.
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "Cost ");
  ASSERT_TRUE(runs[1].sprite);
  EXPECT_EQ(runs[2].text, " ");
  EXPECT_EQ(runs[3].text, "100");
  EXPECT_TRUE(runs[3].tagged);
  EXPECT_EQ(runs[3].color, Color(1, 0, 0));
  // Left to right without overlap; the square sprite is as wide as the line box is high.
  EXPECT_NEAR(runs[1].x, runs[0].x + runs[0].width, 1e-3f);
  // Strictly greater, since the run holding the single space lies between the two.
  EXPECT_GT(runs[3].x, runs[1].x + runs[1].width);
  float box = t->font()->Ascent(40) + t->font()->Descent(40);
  EXPECT_NEAR(runs[1].width, box, 1e-3f);
  // Both spaces around the sprite survive, while the sprite itself adds no character.
  EXPECT_EQ(t->GetParsedText(), "Cost  100");

  // Drawn: the words and the sprite share one line.
  RecordingRenderer rec;
  RenderPipeline::SetRenderer(&rec);
  app.Step();
  auto draws = rec.draws();
  // Four runs but three draws: the run holding only a space is skipped.
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].text, "Cost ");
  EXPECT_EQ(draws[1].texture, "coin");
  EXPECT_EQ(draws[2].text, "100");
  EXPECT_EQ(draws[2].color, Color(1, 0, 0));
  EXPECT_FLOAT_EQ(draws[0].dest.y, draws[2].dest.y);
  EXPECT_NEAR(draws[1].dest.y, draws[0].dest.y, 1e-3f);
  EXPECT_NEAR(draws[1].dest.height, box, 1e-3f);
}

TEST(RichText, TagsItDoesNotKnowShowAsText) {
  App app;
  Canvas* canvas = MakeCanvas();
  // Each input is paired with what should remain visible. In the #12 case the opening tag is
  // refused for having two digits, so nothing is on the colour stack and the closing tag shows as
  // well.
  struct Case {
    const char* in;
    const char* shown;
  } cases[] = {
      {"<b>bold</b> and <i>it</i>", "bold and it"},
      {"<wave>hi</wave>", "<wave>hi</wave>"},
      {"<color=#12>x</color>", "<color=#12>x</color>"},
      {"<color=\"yellow\">x</color>", "x"},
      {"<size=20>small</size><size=150%>big</size>", "smallbig"},
      {"a < b > c", "a < b > c"},
      {"<sprite name=\"missing\">!", "!"},
      {"<font=\"DejaVuSans\" material=\"Outline\">f</font>", "f"},
  };
  Text* t = MakeText(canvas->transform(), "", {600, 100});
  for (const auto& c : cases) {
    t->SetText(c.in);
    EXPECT_EQ(t->GetParsedText(), c.shown) << c.in;
  }
  t->SetSupportRichText(false);
  t->SetText("<b>x</b>");
  EXPECT_EQ(t->GetParsedText(), "<b>x</b>");
}

TEST(RichText, SizeTagsScaleTheirRunsAndBoldWidens) {
  App app;
  Canvas* canvas = MakeCanvas();
  Text* t = MakeText(canvas->transform(), "a<size=80>a</size><b>a</b>", {600, 200});
  const auto& runs = t->layout().lines.at(0).runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_FLOAT_EQ(runs[1].size, 80);
  // 80 is twice the label's 40, so the same letter should advance twice as far.
  EXPECT_NEAR(runs[1].width, runs[0].width * 2, 1e-3f);
  EXPECT_TRUE(runs[2].bold);
  EXPECT_GE(runs[2].width, runs[0].width);
}

TEST(Text, WrapsAtSpacesAlignsAndTruncates) {
  App app;
  Canvas* canvas = MakeCanvas();
  Text* t = MakeText(canvas->transform(), "one two three four", {0, 400});
  float wordTwo = t->font()->MeasureWidth("one two", 40, false);
  // The 5 spare units give "one two" room but not the next word. The space after it hangs over and
  // stays in the first line's run.
  Rt(t->gameObject())->SetSizeDelta({wordTwo + 5, 400});
  const auto* L = &t->layout();
  ASSERT_EQ(L->lines.size(), 3u);
  EXPECT_EQ(L->lines[0].runs[0].text, "one two ");
  EXPECT_EQ(L->lines[1].runs[0].text, "three ");
  EXPECT_EQ(L->lines[2].runs[0].text, "four");

  t->SetAlignment(TextAnchor::MiddleCenter);
  L = &t->layout();
  float lineH = L->lines[0].height;
  EXPECT_NEAR(L->lines[0].top, (400 - 3 * lineH) / 2, 1e-3f);
  EXPECT_NEAR(L->lines[2].runs[0].x, (wordTwo + 5 - L->lines[2].width) / 2, 1e-3f);

  // Too short for all three lines: what does not fit is cut.
  Rt(t->gameObject())->SetSizeDelta({wordTwo + 5, lineH * 2 + 1});
  EXPECT_EQ(t->layout().lines.size(), 2u);
  t->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
  EXPECT_EQ(t->layout().lines.size(), 3u);

  t->SetText("line\nbreak");
  EXPECT_EQ(t->layout().lines.size(), 2u);
}

TEST(Text, BestFitTakesTheLargestSizeThatFits) {
  App app;
  Canvas* canvas = MakeCanvas();
  Text* t = MakeText(canvas->transform(), "A long label that must shrink", {300, 60});
  t->SetResizeTextForBestFit(true);
  t->SetResizeTextMinSize(10);
  t->SetResizeTextMaxSize(60);
  // Without wrapping, the text has to fit on one line, which makes the width a limit on the size.
  t->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
  float size = t->layout().fontSize;
  EXPECT_LT(size, 60);
  EXPECT_GE(size, 10);
  EXPECT_LE(t->font()->MeasureWidth("A long label that must shrink", size, false), 300 + 1e-3f);
  // Together with the check above this pins the result: the chosen size fits and one step larger
  // does not.
  EXPECT_GT(t->font()->MeasureWidth("A long label that must shrink", size + 1, false), 300);
}

}  // namespace
}  // namespace engine
