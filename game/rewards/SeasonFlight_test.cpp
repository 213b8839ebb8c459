// Season tokens fly over the board to the season's mist bubble, and each icon's share reaches the season as it
// lands.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/board/UIFogUnlock.h"
#include "game/pieceviews/testing/FogBoardRun.h"
#include "game/ports/Port.h"
#include "game/ports/Season.h"
#include "game/rewards/AnimateManager.h"
#include "game/rewards/FlightTargets.h"
#include "game/rewards/Rewards.h"
#include "game/startup/GameManager.h"

namespace {

using P = FogBoardRun;

// Sums the shares instead of listing them, so the test checks the total and not how it was split
// among the icons.
struct SeasonTokens final : Season::Absent {
  void CreditSeasonToken(int share) override { credited += share; }
  int credited = 0;
};

TEST(SeasonFlight, TokensFlyToTheMistBubbleAndAreCreditedAsTheyLand) {
  const std::string island = R"({"Uid": "Island4", "Level": 99, "Center": )" + P::Pos(5, 3) + R"(, "Positions": [)" +
                             P::Pos(5, 3) + R"(], "Price": {"Currency": "Crystals", "Amount": 1}, "Pieces": {}})";
  // The mist sits on the island's own tile at 5, 3, and its price is in mist mana.
  P fx("[" + island + "]",
       R"([{"Uid": "Mist 1", "Position": )" + P::Pos(5, 3) + R"(, "Price": {"Currency": "MistMana", "Amount": 6}}])");
  // The bubble has to exist before the tokens start, since it is what they aim at.
  ASSERT_NE(UIFogUnlockSingle::Create("Mist 1"), nullptr);
  AnimateManager::Instance()->Init();
  rewards::InstallPorts();
  auto tokens = std::make_unique<SeasonTokens>();
  // The reference is taken before the pointer is moved into the port. Moving a unique_ptr leaves
  // the object where it is, so the reference holds as long as this port stays installed.
  const SeasonTokens& season = *tokens;
  ports::Install<Season>(std::move(tokens));

  engine::Transform* canvas = flight_targets::GameCanvas();
  ASSERT_NE(canvas, nullptr) << "the board's canvas";
  EXPECT_TRUE(flight_targets::Point(FlightTarget::SeasonBubble)) << "the mist bubble is the target";
  // Counts only the active children of the canvas, so icons resting in their pool do not show up.
  auto flying = [canvas] {
    int n = 0;
    for (engine::Transform* child : canvas->children()) n += child->gameObject()->activeSelf() ? 1 : 0;
    return n;
  };
  // The canvas may already have active children, so later counts are compared with this one and
  // not with zero.
  const int idle = flying();

  GameManager::PlaySeasonTokenAnimate({-300, -200, 0}, 3);
  EXPECT_EQ(season.credited, 0) << "on their way to the bubble, not landed at once";
  fx.run.app.RunFor(0.3);
  EXPECT_EQ(season.credited, 0);
  EXPECT_GT(flying(), idle) << "the icons fly over the board's canvas";
  // By now 2.3 s have passed since the start, enough for the last icon to land and be put away.
  fx.run.app.RunFor(2.0);
  EXPECT_EQ(season.credited, 3) << "every share, once";
  EXPECT_EQ(flying(), idle) << "back in their pool";
}

// The target is the mist bubble itself while it shows, else the first mana bubble that shows; none without either.
TEST(SeasonFlight, TokensAimAtTheShowingMistBubbleElseTheFirstShowingManaBubble) {
  const std::string island = R"({"Uid": "Island4", "Level": 99, "Center": )" + P::Pos(5, 3) + R"(, "Positions": [)" +
                             P::Pos(5, 3) + R"(], "Price": {"Currency": "Crystals", "Amount": 1}, "Pieces": {}})";
  // Builds a one-tile area priced in mana, the kind that gets an ordinary bubble; only the id and
  // column differ.
  auto mana = [](const std::string& id, int x) {
    return "{\"Uid\": \"" + id + "\", \"Level\": 1, \"Center\": " + P::Pos(x, 1) + ", \"Positions\": [" +
           P::Pos(x, 1) + "], \"Price\": {\"Currency\": \"Mana\", \"Amount\": 30}}";
  };
  P fx("[" + island + ", " + mana("Fog 1", 1) + ", " + mana("Fog 2", 3) + "]",
       R"([{"Uid": "Mist 1", "Position": )" + P::Pos(5, 3) + R"(, "Price": {"Currency": "MistMana", "Amount": 6}}])");
  EXPECT_EQ(flight_targets::Control(FlightTarget::SeasonBubble), nullptr) << "no bubble: no target";
  // The bubbles are created in the same order as their areas are listed, so "first" means the same
  // bubble either way.
  UIFogUnlock* first = UIFogUnlock::Create("Fog 1");
  UIFogUnlock* second = UIFogUnlock::Create("Fog 2");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(flight_targets::Control(FlightTarget::SeasonBubble), first->transform()) << "no mist: the first mana bubble";
  // Hidden, not destroyed: the bubble still exists, so the search must look at whether it shows.
  first->gameObject()->SetActive(false);
  EXPECT_EQ(flight_targets::Control(FlightTarget::SeasonBubble), second->transform()) << "the first one showing";
  UIFogUnlockSingle* mist = UIFogUnlockSingle::Create("Mist 1");
  ASSERT_NE(mist, nullptr);
  // The mist wins although it was created last and a mana bubble is still showing.
  EXPECT_EQ(flight_targets::Control(FlightTarget::SeasonBubble), mist->transform()) << "the mist bubble itself";
  mist->gameObject()->SetActive(false);
  EXPECT_EQ(flight_targets::Control(FlightTarget::SeasonBubble), second->transform()) << "a hidden mist bubble is passed";
}

}  // namespace
