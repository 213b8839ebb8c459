// A coin flight in progress drawn headless: the icons are on their way between the reward and the main screen's
// coin counter, each drawn where its transform says. The picture is kept as screenshots/CoinFlight.png.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/testing/OffscreenShots.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/testing/PanelRun.h"
#include "game/rewards/AnimateManager.h"
#include "game/rewards/FlightTargets.h"
#include "game/rewards/testing/MainScreenRun.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

TEST(FlightScreenshot, ACoinFlightInProgressShowsItsIconsBetweenTheRewardAndTheCounter) {
  PanelRun run;
  engine::testing::OffscreenShots shots(kWidth, kHeight);
  ASSERT_TRUE(shots.ready());
  MainScreenRun screen(run);
  ASSERT_NE(screen.hud, nullptr);
  SpritesManager::Instance()->Init();
  AnimateManager* flights = AnimateManager::Instance();
  flights->Init();
  const std::optional<engine::Vector3> target = flight_targets::Point(FlightTarget::Coin);
  ASSERT_TRUE(target);
  const engine::Vector3 counter = *target;
  run.EnterGame();
  flights->PushAnimateData(Define::Currency::COIN, 5, {-250, -600, 0}, false, 0);
  run.app.Step();
  // The icons have their counter; the picture holds them alone.
  screen.hud->gameObject()->SetActive(false);
  run.app.RunFor(0.75);  // the first icons are on their path, the last still bursting out

  engine::Transform* layer = AnimateManager::FlightLayer();
  ASSERT_NE(layer, nullptr);
  std::vector<engine::Vector3> screens;
  engine::Camera* camera = LayerManager::Instance()->GetUICamera();
  for (engine::Transform* child : layer->children()) {
    if (!child->gameObject()->activeInHierarchy()) continue;
    const engine::Vector3 local = child->localPosition();
    EXPECT_GT(local.y, -600) << "left the reward";
    EXPECT_FALSE(std::abs(local.x - counter.x) < 1 && std::abs(local.y - counter.y) < 1) << "not landed yet";
    screens.push_back(camera->WorldToScreenPoint(child->position()));
  }
  ASSERT_EQ(screens.size(), 5u) << "every icon of the award is in flight";

  auto shot = shots.Take("CoinFlight.png");
  ASSERT_TRUE(shot);

  const engine::Color background = shot->GetPixel(2, 2);
  auto diff = [](engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  for (const engine::Vector3& s : screens) {
    const int cx = static_cast<int>(s.x), cy = kHeight - static_cast<int>(s.y);
    int differing = 0, n = 0;
    for (int y = cy - 6; y < cy + 6; ++y)
      for (int x = cx - 6; x < cx + 6; ++x, ++n)
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) differing += diff(shot->GetPixel(x, y), background) > 0.1f;
    EXPECT_GT(differing, n / 4) << "an icon is drawn at " << cx << "," << cy;
  }
  int drawnAway = 0;  // nothing is drawn far from the icons
  for (int y = 0; y < kHeight; y += 40)
    for (int x = 0; x < kWidth; x += 40) {
      bool nearIcon = false;
      for (const engine::Vector3& s : screens)
        nearIcon |= std::abs(x - s.x) < 60 && std::abs((kHeight - y) - s.y) < 60;
      if (!nearIcon) drawnAway += diff(shot->GetPixel(x, y), background) > 0.1f;
    }
  EXPECT_EQ(drawnAway, 0);
}

}  // namespace
