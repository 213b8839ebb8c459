// The real board drawn into back ends that keep their picture: a still board is not drawn again, a piece put on a
// cell is drawn again with what lies round it only, and the surface drawn so, frame after frame, holds the frame a
// fresh one draws whole.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Display.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "game/pieceviews/testing/FogBoardRun.h"

namespace {

constexpr int kRedrawWidth = 540, kRedrawHeight = 960;

// Frames until one is left undrawn (the board's own glides and fades end), at most `limit`.
bool SettleBoard(FogBoardRun& fx, int limit) {
  for (int i = 0; i < limit; ++i) {
    fx.run.app.Step();
    if (engine::RenderPipeline::lastFrame().unchanged) return true;
  }
  return false;
}

TEST(BoardRedraw, AStillBoardIsNotDrawnAgainAndAPiecePutOnACellRedrawsOnlyRoundIt) {
  FogBoardRun fx("[]");
  engine::Screen::SetResolution(kRedrawWidth, kRedrawHeight);
  engine::RecordingRenderer rec;
  rec.SetKeepsPicture(true);
  engine::RenderPipeline::SetRenderer(&rec);
  fx.run.app.Step();
  const size_t whole = rec.draws().size();
  ASSERT_GT(whole, 20u);
  ASSERT_TRUE(SettleBoard(fx, 600)) << "the board comes to rest";
  const int frames = rec.frames();
  fx.run.app.RunFrames(3);
  EXPECT_EQ(rec.frames(), frames) << "a still board reaches the back end not at all";

  ASSERT_NE(fx.Put("Mana1", 2, 2), nullptr);
  fx.run.app.Step();
  EXPECT_EQ(rec.frames(), frames + 1);
  EXPECT_GT(engine::RenderPipeline::lastFrame().areas, 0) << "drawn over the kept picture, not whole";
  EXPECT_LT(rec.draws().size(), whole / 2);
  for (const auto& d : rec.draws()) {
    ASSERT_TRUE(d.clipped);
    EXPECT_LT(d.clip.width * d.clip.height, kRedrawWidth * kRedrawHeight / 4.0f) << d.source;
  }
  engine::RenderPipeline::SetRenderer(nullptr);
}

TEST(BoardRedraw, TheBoardDrawnInPartsIsTheFrameDrawnWhole) {
  FogBoardRun fx("[]");
  auto display = engine::Display::CreateOffscreen(kRedrawWidth, kRedrawHeight);
  ASSERT_TRUE(display);
  engine::RenderPipeline::SetRenderer(&display->renderer());
  fx.run.app.RunFrames(3);
  ASSERT_NE(fx.Put("Mana1", 2, 2), nullptr);
  fx.run.app.RunFrames(2);
  ASSERT_NE(fx.Put("RC_A1", 0, 1, 1), nullptr);
  fx.run.app.RunFrames(30);  // in the middle of the pieces' arrival
  for (int check = 0; check < 2; ++check) {
    // A first sight of a scaled copy is drawn once more, from its prepared copy, the frame after.
    for (int i = 0; i < 10 && display->renderer().provisional(); ++i) fx.run.app.Step();
    auto fresh = engine::Display::CreateOffscreen(kRedrawWidth, kRedrawHeight);
    ASSERT_TRUE(fresh);
    engine::RenderPipeline::RenderTo(fresh->renderer());
    engine::RenderPipeline::RenderTo(fresh->renderer());
    int wrong = 0;
    for (int y = 0; y < kRedrawHeight; ++y)
      for (int x = 0; x < kRedrawWidth; ++x) wrong += display->ReadPixel(x, y) != fresh->ReadPixel(x, y);
    EXPECT_EQ(wrong, 0) << "check " << check;
    SettleBoard(fx, 600);
  }
  engine::RenderPipeline::SetRenderer(nullptr);
}

}  // namespace
