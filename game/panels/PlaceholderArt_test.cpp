// The built art drawn headless: a row of pictures through the sprite store and the icon setters, and a floating tip.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/testing/TempFolder.h"
#include "engine/render/Texture.h"
#include "engine/render/testing/OffscreenShots.h"
#include "engine/ui/Image.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/panels/IconsManager.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/TipsManager.h"
#include "game/panels/testing/PanelRun.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// The right and bottom edges are exclusive, so width is right - left and height is bottom - top.
struct Box {
  int left, top, right, bottom;  // picture pixels, y down
};

// Where a rect shows in the picture.
Box OnScreen(engine::RectTransform* rt) {
  // Corner 0 is the lower left and corner 2 the upper right, enough to describe an upright rect.
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  engine::Camera* camera = LayerManager::Instance()->GetUICamera();
  const engine::Vector3 lo = camera->WorldToScreenPoint(c[0]), hi = camera->WorldToScreenPoint(c[2]);
  // Screen y grows upwards and picture y downwards, so the upper corner gives the top: screen
  // heights 100 to 240 become rows 720 to 860 in a picture 960 high.
  return {static_cast<int>(lo.x), kHeight - static_cast<int>(hi.y), static_cast<int>(hi.x), kHeight - static_cast<int>(lo.y)};
}

struct Tally {
  int differing = 0;  // pixels unlike the background
  int near = 0;       // pixels near a given colour
  engine::Color mean{0, 0, 0, 0};
};

// Colours are compared by the sum of their red, green and blue differences, with alpha left out. A
// pixel 0.05 off in each channel scores 0.15: it counts as differing from the background, and as
// near a target that far away.
Tally Count(const engine::Texture& shot, Box box, engine::Color background, engine::Color target = {}) {
  Tally t;
  int n = 0;
  auto diff = [](engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const engine::Color c = shot.GetPixel(x, y);
      if (diff(c, background) > 0.1f) ++t.differing;
      if (diff(c, target) < 0.25f) ++t.near;
      t.mean.r += c.r, t.mean.g += c.g, t.mean.b += c.b;
      ++n;
    }
  // An empty box counts no pixels; its mean then stays at zero instead of dividing by zero.
  if (n) t.mean = {t.mean.r / n, t.mean.g / n, t.mean.b / n, 1};
  return t;
}

TEST(PlaceholderArt, ARowOfIconsAndAFloatingTipDrawnHeadless) {
  PanelRun run;
  engine::testing::OffscreenShots shots(kWidth, kHeight);
  ASSERT_TRUE(shots.ready());
  PieceTypesManager::Instance()->Init();
  SpritesManager::Instance()->Init();
  IconsManager::Instance()->LoadRows(engine::testing::TempFolder::Read(PROJECT_SOURCE_DIR "/content/tables/Icon.json"));
  TipsManager::Instance()->LoadFrom(engine::testing::TempFolder::Read(PROJECT_SOURCE_DIR "/content/tables/Tips.json"));

  // A piece, a currency and a chest, each in a slot 280 wide, below the middle where the tip shows.
  engine::Transform* layer = LayerManager::Instance()->GetTransformLayer(CoreUILayer::Normal);
  std::vector<engine::RectTransform*> icons;
  const char* names[] = {"A3", "Soft3", "CH1_A"};
  for (int i = 0; i < 3; ++i) {
    auto* slot = engine::GameObject::CreateWith<engine::RectTransform>("Slot", layer)->GetComponent<engine::RectTransform>();
    slot->gameObject()->SetLayer(5);
    slot->SetSizeDelta({280, 280});
    // The centres fall at -320, 0 and 320, which leaves a gap of 40 between slots 280 wide.
    slot->SetAnchoredPosition({-320.0f + 320.0f * i, -500});
    auto* icon = engine::GameObject::CreateWith<engine::RectTransform>("Icon", slot);
    icon->SetLayer(5);
    SetImageIcon(icon->AddComponent<engine::Image>(), names[i]);
    // Asserted, not merely expected, because the next line reads the sprite's name through this
    // pointer.
    ASSERT_NE(icon->GetComponent<engine::Image>()->sprite(), nullptr) << names[i];
    EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite()->name(), names[i]);
    icons.push_back(icon->GetComponent<engine::RectTransform>());
  }
  TipsManager::Instance()->ShowTip("Not enough coins");
  run.app.RunFrames(2);

  auto shot = shots.Take("PlaceholderArt.png");
  ASSERT_TRUE(shot);

  // Taken close to the lower left corner, which must stay free of art: the pixel counts below are
  // measured against this one sample.
  const engine::Color background = shot->GetPixel(4, kHeight - 4);
  std::vector<Tally> cells;
  for (int i = 0; i < 3; ++i) {
    const Box box = OnScreen(icons[i]);
    ASSERT_GT(box.right - box.left, 20) << names[i] << " shows at a readable size";
    // The last argument is the badge colour, so `near` counts badge pixels while `differing`
    // counts whatever was drawn.
    cells.push_back(Count(*shot, box, background, engine::Color::FromBytes(52, 58, 92, 255)));
    const int area = (box.right - box.left) * (box.bottom - box.top);
    // For a box of 100 by 100, more than 3333 pixels must differ from the background and more than
    // 200 must come near the badge colour.
    EXPECT_GT(cells.back().differing, area / 3) << names[i] << " is drawn";
    EXPECT_GT(cells.back().near, area / 50) << names[i] << " has its level badge";
  }
  // Each icon is compared with its right neighbour by mean colour over the whole box, so two names
  // that drew the same picture would fail here.
  for (int i = 0; i + 1 < 3; ++i) {
    const engine::Color a = cells[i].mean, b = cells[i + 1].mean;
    EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.05f)
        << names[i] << " and " << names[i + 1] << " look alike";
  }

  engine::Transform* notice = LayerManager::Instance()->GetTransformLayer(CoreUILayer::Notice);
  engine::Transform* content = nullptr;
  // The tip is found by its "Content" child; the loop stops at the first object in the notice
  // layer that has one.
  for (int i = 0; i < notice->childCount() && !content; ++i) content = notice->GetChild(i)->Find("Content");
  ASSERT_NE(content, nullptr);
  // Only `near` matters here, counted against the text colour, so a tip panel drawn without its
  // text would not pass.
  const Tally tip = Count(*shot, OnScreen(content->gameObject()->GetComponent<engine::RectTransform>()), background,
                          {0.557f, 0.224f, 0.31f, 1});
  EXPECT_GT(tip.near, 40) << "the tip's text is drawn";
}

}  // namespace
