// A board of piece views, one of every kind the content has, drawn headless from the placeholder art: each view
// shows its own legible piece. The picture is kept as screenshots/PieceViews.png.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Texture.h"
#include "engine/render/testing/OffscreenShots.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/MergeObject.h"
#include "game/board/BoardPiece.h"
#include "game/pieceviews/UIPieceBase.h"
#include "game/pieceviews/testing/PieceViewRun.h"

namespace {

// Each pixel covers two interface units, which is why a 128-unit piece measures 64 pixels.
constexpr int kWidth = 540, kHeight = 960;

// Sixteen models, filling four rows of four. The order matters: the last check compares each
// piece's colour with the next one's.
std::vector<std::unique_ptr<MergeObject>> EveryKind() {
  using B = Define::BuildingType;
  std::vector<std::unique_ptr<MergeObject>> m;
  m.push_back(std::make_unique<Building>(B::A, 3));
  m.push_back(std::make_unique<Character>(Define::Character::A));
  m.push_back(std::make_unique<Decoration>(Define::Character::B, 2));
  m.push_back(std::make_unique<Plant>(Define::PlantType::A, 2));
  m.push_back(std::make_unique<Currency>(Define::Currency::COIN, 3));
  m.push_back(std::make_unique<Currency>(Define::Currency::MANA, 2));
  m.push_back(std::make_unique<Obstacle>(B::A, 2, false));
  auto chest = std::make_unique<Chest>();
  // The default constructor takes no id, so it is set here, before the chest is moved into the
  // list.
  chest->obid = "CH1_A";
  m.push_back(std::move(chest));
  m.push_back(std::make_unique<Food>("F1"));
  m.push_back(std::make_unique<Castle>(B::A, false));
  m.push_back(std::make_unique<Mine>(B::A, 1));
  m.push_back(std::make_unique<Res>(B::A, 2, false));
  m.push_back(std::make_unique<SKPack>(2));
  m.push_back(std::make_unique<BoostCR>(2));
  m.push_back(std::make_unique<BoostWR>(2));
  m.push_back(std::make_unique<Special>(Define::SpecialType::A, 2));
  return m;
}

TEST(PieceViewsScreenshot, EveryKindOfPieceIsDrawnLegiblyOnAFixtureBoard) {
  PieceViewRun fx;
  engine::testing::OffscreenShots shots(kWidth, kHeight);
  ASSERT_TRUE(shots.ready());
  fx.run.app.Step();

  struct Placed {
    UIPiece* view;
    std::string obid;
    engine::Vector2 screen;
  };
  std::vector<Placed> placed;
  int i = 0;
  for (auto& model : EveryKind()) {
    // Four columns 130 pixels apart and rows 190 apart, with y counted upwards. Model 5 is in
    // column 1, row 1, at (205, 630); the last, 15, is at (465, 250).
    const engine::Vector2 at{75.0f + 130.0f * static_cast<float>(i % 4), 820.0f - 190.0f * static_cast<float>(i / 4)};
    // Copied now because the model is moved into the request two lines on, and the messages need
    // its id later.
    const std::string obid = model->obid;
    PieceViewRequest request;
    request.data = std::move(model);
    request.parent = fx.layer;
    request.position = fx.WorldAt(at.x, at.y);
    UIPiece* view = pieceviews::CreatePieceView(request);
    // CreatePieceView leaves Init to its caller, here the test in the board's place.
    view->Init();
    view->UpdateView();
    ASSERT_NE(view->uiPieceBase->uiImage->sprite(), nullptr) << obid << " has its placeholder art";
    placed.push_back({view, obid, at});
    ++i;
  }
  fx.run.app.RunFrames(2);

  auto shot = shots.Take("PieceViews.png");
  ASSERT_TRUE(shot);

  // A corner pixel no piece reaches, since the nearest cells are centred 75 pixels or more from
  // the side edge.
  const engine::Color background = shot->GetPixel(2, 2);
  // Sums the differences of red, green and blue, so it runs from 0 to 3 for ordinary colours;
  // alpha is ignored.
  auto diff = [](engine::Color a, engine::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
  std::vector<engine::Color> means;
  for (const auto& p : placed) {
    // The middle 40 × 40 pixels of the piece (a 128-unit piece is 64 pixels here).
    int differing = 0, n = 0;
    engine::Color mean{0, 0, 0, 1};
    // The picture's rows count downwards while the placement counts upwards, so y = 820 becomes
    // row 140.
    const int cx = static_cast<int>(p.screen.x), cy = kHeight - static_cast<int>(p.screen.y);
    for (int y = cy - 20; y < cy + 20; ++y)
      for (int x = cx - 20; x < cx + 20; ++x) {
        const engine::Color c = shot->GetPixel(x, y);
        // The comparison adds 0 or 1, making this a count of pixels that stand out from the
        // ground.
        differing += diff(c, background) > 0.1f;
        mean.r += c.r, mean.g += c.g, mean.b += c.b;
        ++n;
      }
    mean = {mean.r / n, mean.g / n, mean.b / n, 1};
    // With 1600 pixels sampled, n / 6 is 266, so at least 267 must differ.
    EXPECT_GT(differing, n / 6) << p.obid << " is drawn";  // a picture leaves its cell's corners to the ground
    means.push_back(mean);
  }
  int alike = 0;
  // Sixteen means give 15 neighbouring pairs, of which two may look alike. Writing a + 1 < size
  // avoids the unsigned wrap that size - 1 would have on an empty list.
  for (size_t a = 0; a + 1 < means.size(); ++a) alike += diff(means[a], means[a + 1]) < 0.02f;
  EXPECT_LT(alike, 3) << "neighbouring kinds are told apart by their colours and labels";
}

}  // namespace
