// The monkey's script: seeded, readable, aimed at the tiles it is given, checked throughout; and the fixture's
// clock fields made absolute.
#include "app/script/Monkey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "app/script/Script.h"
#include "engine/json/JsonRecord.h"

namespace {

using script::Step;

// Width and height keep their defaults, so two calls differ by the seed alone and unequal scripts
// can be put down to it.
script::MonkeyOptions SmallBoard(unsigned seed) {
  script::MonkeyOptions o;
  o.seed = seed;
  o.frames = 2000;
  o.tiles = {{2, 6}, {3, 6}, {4, 7}};
  o.ignoring = {"module load fail "};
  o.watchEvery = 45;
  return o;
}

// Goes through the real parser instead of comparing text, so the wording of the script may change
// as long as its steps keep their meaning and their places at both ends.
TEST(MonkeyScript, ASeedGivesOneReadableScriptAimedAtItsTilesAndCheckedThroughout) {
  const std::string text = script::MonkeyScript(SmallBoard(3));
  EXPECT_EQ(script::MonkeyScript(SmallBoard(3)), text);
  EXPECT_NE(script::MonkeyScript(SmallBoard(4)), text);
  std::string error;
  const auto steps = script::Parse(text, &error);
  ASSERT_TRUE(steps) << error;
  ASSERT_GT(steps->size(), 10u);
  EXPECT_EQ((*steps)[0].kind, Step::Kind::WaitBoard);
  // Index 1 is the look at the frame, which puts the watch third.
  EXPECT_EQ((*steps)[2].kind, Step::Kind::Watch);
  EXPECT_EQ((*steps)[2].frames, 45);
  EXPECT_EQ(steps->back().kind, Step::Kind::CheckNoErrors);
  EXPECT_THAT(steps->back().ignoring, ::testing::ElementsAre("module load fail "));
  EXPECT_EQ((*steps)[steps->size() - 2].kind, Step::Kind::CheckInvariants);

  // The set collects distinct tile aims across the run; each of the three tiles must come up at
  // least once, and no other may.
  std::set<std::pair<int, int>> aimed;
  int frames = 0, buttons = 0, screen = 0, tiles = 0;
  for (const Step& s : *steps) {
    // Sums the waits alone. The generator also counts frames for presses, moves and releases, so
    // this total may stay below the 2000 asked for.
    if (s.kind == Step::Kind::WaitFrames) frames += s.frames;
    const bool finger = s.kind == Step::Kind::Down || s.kind == Step::Kind::Move || s.kind == Step::Kind::Tap;
    if (!finger) continue;
    if (s.button >= 0) {
      ++buttons;
    } else if (s.onTile) {
      ++tiles;
      aimed.emplace(static_cast<int>(s.at.x), static_cast<int>(s.at.y));
    } else {
      ++screen;
      // The bounds are the default window of 1080 by 1920, with the far edges excluded.
      EXPECT_TRUE(s.at.x >= 0 && s.at.x < 1080 && s.at.y >= 0 && s.at.y < 1920) << s.text;
    }
  }
  EXPECT_THAT(aimed, ::testing::ElementsAre(std::pair{2, 6}, std::pair{3, 6}, std::pair{4, 7}));
  // Most fingers go to the pieces and the buttons; some anywhere.
  EXPECT_GT(tiles, 2 * screen);
  EXPECT_GT(buttons, 0);
  EXPECT_GT(screen, 0);
  EXPECT_GE(frames, 1500) << "the pauses take most of the frames asked for";
  EXPECT_LE(frames, 2000);
}

TEST(MonkeyScript, WithoutTilesEveryFingerLandsOnTheScreen) {
  script::MonkeyOptions o = SmallBoard(5);
  o.tiles.clear();
  std::string error;
  const auto steps = script::Parse(script::MonkeyScript(o), &error);
  ASSERT_TRUE(steps) << error;
  // Looks and waits are covered too, as no step of such a script may name a tile.
  for (const Step& s : *steps) EXPECT_FALSE(s.onTile) << s.text;
}

TEST(BoardSaveAt, NegativeClockFieldsBecomeSecondsBeforeNowAndTheRestStays) {
  // One value for each case: -30 and -10 are shifted (1000000 - 30 = 999970), 5 and 0 are kept,
  // and the negative level shows that the field's name counts as well as its sign.
  const std::string save = R"({"pieces": {"1": {"obid": "A4", "startBuildingTime": -30, "castTime": 180, "level": -1},
      "2": {"obid": "PR_A4", "startCollectTime": 5, "lastActiveTime": -10, "startTime": 0}}, "objectIndex": 2})";
  const engine::json::Json at = engine::json::ParseTree(script::BoardSaveAt(save, 1'000'000));
  EXPECT_EQ(at["pieces"]["1"]["startBuildingTime"], 999'970);
  EXPECT_EQ(at["pieces"]["1"]["castTime"], 180);
  EXPECT_EQ(at["pieces"]["1"]["level"], -1) << "not a clock field";
  EXPECT_EQ(at["pieces"]["2"]["startCollectTime"], 5) << "already a time";
  EXPECT_EQ(at["pieces"]["2"]["lastActiveTime"], 999'990);
  EXPECT_EQ(at["pieces"]["2"]["startTime"], 0) << "not started";
  EXPECT_EQ(at["objectIndex"], 2);
  // An exact text comparison, which a parsed and rewritten save would fail because writing it out
  // again adds line breaks.
  EXPECT_EQ(script::BoardSaveAt(R"({"areas": []})", 5), R"({"areas": []})") << "no pieces: as it was";
}

}  // namespace
