// The script reader's refusals, and the runner's timing, fingers and checks against a small world, with the
// fingers read back through the engine's gesture facility.
#include "app/script/Script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "engine/core/App.h"
#include "engine/input/Gestures.h"
#include "engine/time/Time.h"

namespace {

using script::Step;

// The results are read by index, so the order of the steps in the JSON has to match the indices
// below: index 0 is the "down", 4 and 5 are the two waits, 6 to 8 the three checks. A step added
// in the middle shifts the ones after it.
TEST(ScriptParse, ReadsEveryStepKindWithItsFields) {
  std::string error;
  const auto steps = script::Parse(R"([
      {"do": "down", "tile": [3, 4], "finger": 1}, {"do": "move", "x": 10.5, "y": 20}, {"do": "up"},
      {"do": "tap", "x": 1, "y": 2}, {"do": "wait", "frames": 3}, {"do": "wait", "seconds": 0.5},
      {"do": "check", "piece": "A1", "tile": [0, 2], "name": "the first building"},
      {"do": "check", "currency": "Coins", "atLeast": 10}, {"do": "check", "noErrors": true}])",
                                   &error);
  // Stops the test here when the script was refused, because the lines below dereference the
  // optional and index into its list. The reader's message is printed with the failure.
  ASSERT_TRUE(steps) << error;
  ASSERT_EQ(steps->size(), 9u);
  const Step& down = (*steps)[0];
  EXPECT_EQ(down.kind, Step::Kind::Down);
  // Tile and pixel targets share the field `at`; this flag tells them apart. [3, 4] is therefore
  // stored as at.x = 3 with onTile set, while "x": 10.5 is stored as at.x = 10.5 and is taken as
  // pixels.
  EXPECT_TRUE(down.onTile);
  EXPECT_EQ(down.finger, 1);
  EXPECT_EQ(down.at.x, 3);
  EXPECT_FLOAT_EQ((*steps)[1].at.x, 10.5f);
  EXPECT_EQ((*steps)[4].frames, 3);
  EXPECT_FLOAT_EQ((*steps)[5].seconds, 0.5f);
  EXPECT_EQ((*steps)[6].text, "the first building") << "a step's own name";
  // A step without a "name" gets a text built from its own fields, and that text is what a failure
  // message shows in brackets. "Coins" with "atLeast" 10 gives "check Coins >= 10".
  EXPECT_EQ((*steps)[7].text, "check Coins >= 10");
  EXPECT_EQ((*steps)[8].kind, Step::Kind::CheckNoErrors);
}

// Each row pairs a script that has to be refused with a piece of the message it has to give. Step
// numbers in messages count from 1, so a fault in the second list entry is reported as "step 2".
TEST(ScriptParse, RefusesBadScriptsNamingTheStep) {
  struct Case {
    const char* text;
    // Only a fragment of the message, so a row can leave out the "step 1:" in front or the end of
    // a long sentence. Some rows probe number ranges: 4294967296 is 2^32, which would turn into 0,
    // a valid tile, if it were cut down to 32 bits before the range check. 1e30 and -3e9 lie
    // outside what a 32-bit int can hold.
    const char* error;
  } cases[] = {
      {"{", "the script is not JSON"},
      {R"({"do": "up"})", "not a list of steps"},
      {R"([{"do": "up"}, {"do": "jump"}])", "step 2: unknown action \"jump\""},
      {R"([{"what": "up"}])", "step 1: not an object with a \"do\" text"},
      {R"([{"do": "down"}])", "step 1: needs \"tile\""},
      {R"([{"do": "down", "tile": [1]}])", "\"tile\" is not [x, y]"},
      {R"([{"do": "down", "tile": [1.5, 2]}])", "\"tile\" is not [x, y]"},
      {R"([{"do": "down", "tile": [4294967296, 2]}])", "\"tile\" is not [x, y] in whole numbers from -1000000"},
      {R"([{"do": "down", "x": 1e30, "y": 2}])", "\"x\" and \"y\" are not pixels"},
      {R"([{"do": "tap", "x": 5, "y": -3e9}])", "\"x\" and \"y\" are not pixels"},
      {R"([{"do": "up", "finger": 12}])", "\"finger\" is not a number from 0 to 9"},
      {R"([{"do": "wait", "frames": -1}])", "a wait needs"},
      {R"([{"do": "wait"}])", "a wait needs"},
      {R"([{"do": "check", "piece": "A1"}])", "a piece check needs \"tile\""},
      {R"([{"do": "check", "piece": "A1", "tile": [0, 0], "gone": 1}])", "\"gone\" is true or false"},
      {R"([{"do": "look", "x": 1, "y": 2}])", "a look needs \"tile\""},
      {R"([{"do": "look", "tile": [1, 2], "size": 0}])", "\"size\" is not a number above 0"},
      {R"([{"do": "check", "currency": "Coins"}])", "a currency check needs"},
      {R"([{"do": "check", "noErrors": false}])", "a check needs"},
      {R"([{"do": "check", "noErrors": true, "ignoring": "x"}])", "\"ignoring\" is not a list of texts"},
      {R"([{"do": "check", "noErrors": true, "ignoring": [""]}])", "\"ignoring\" is not a list of texts"},
      {R"([{"do": "tap", "control": ""}])", "\"control\" is not a name"},
      {R"([{"do": "wait", "control": "OpenBtn", "within": 0}])", "\"within\" is not a number of seconds above 0"},
      {R"([{"do": "wait", "restart": false}])", "\"restart\" is true"},
      {R"([{"do": "type", "text": 25}])", "a type step needs \"text\""},
      {R"([{"do": "wait", "restart": true, "within": -1}])", "\"within\" is not a number of seconds above 0"},
      {R"([{"do": "check", "control": "OpenBtn"}])", "a check needs"},
      {R"([{"do": "check", "level": "two"}])", "\"level\" is not a whole number"},
      {R"([{"do": "check", "area": "Fog 1_1", "state": "gone"}])", "an area check needs"},
      {R"([{"do": "check", "area": "Fog 1_1"}])", "an area check needs"},
      {R"([{"do": "store", "answer": "maybe"}])", "a store step needs"},
      {R"([{"do": "store", "answer": "cancel", "product": 3}])", "a store step needs"},
      {R"([{"do": "check", "order": "lost", "product": "p"}])", "a purchase order check needs"},
      {R"([{"do": "check", "order": "pending", "product": "p", "count": -1}])", "\"count\" is not a whole number"},
      {R"([{"do": "check", "build": "done", "tile": [1, 2]}])", "a build check needs"},
      {R"([{"do": "check", "build": "built"}])", "a build check needs"},
      {R"([{"do": "check", "castle": "feeding 5", "tile": [1, 2]}])", "a castle check needs"},
      {R"([{"do": "check", "order": "eaten", "tile": [1, 2]}])", "an order check needs"},
      {R"([{"do": "check", "order": "cooked"}])", "an order check needs"},
      {R"([{"do": "check", "quest": "2_ClearFog", "state": "done"}])", "a quest check needs"},
      {R"([{"do": "check", "music": "loud"}])", "a music check needs"},
      {R"([{"do": "check", "held": "left"}])", "a held check needs"},
      {R"([{"do": "check", "pieces": "PR_A5"}])", "a pieces check needs"},
      {R"([{"do": "check", "pieces": "PR_A5", "exactly": -2}])", "a pieces check needs"},
      {R"([{"do": "check", "text": ""}])", "a text check needs"},
      {R"([{"do": "move", "piece": "A1", "offset": [1]}])", "\"offset\" is not [dx, dy] in pixels"},
      {R"([{"do": "merge"}])", "a merge needs \"piece\""},
      {R"([{"do": "merge", "piece": ""}])", "\"piece\" is not an object id"},
      {R"([{"do": "merge", "piece": "A1", "all": 1}])", "\"all\" is true or false"},
      {R"([{"do": "down", "piece": "A1", "all": true}])", "only a tap takes \"all\" or \"then\""},
      {R"([{"do": "tap", "piece": "A1", "then": ""}])", "\"then\" is not a control's name"},
      {R"([{"do": "wait", "seconds": 5, "step": 0.5}])", "\"step\" is not a number of seconds above 0 and at most 1/3"},
      {R"([{"do": "wait", "seconds": 5, "step": 0}])", "\"step\" is not a number"},
      {R"([{"do": "check", "served": -1}])", "\"served\" is not a whole number from 0"},
      {R"([{"do": "check", "questsDone": "all"}])", "\"questsDone\" is not a whole number"},
      {R"([{"do": "check", "areasCleared": 1.5}])", "\"areasCleared\" is not a whole number"},
      {R"([{"do": "tap", "button": -1}])", "\"button\" is not a whole number from 0"},
      {R"([{"do": "tap", "button": "OpenBtn"}])", "\"button\" is not a whole number from 0"},
      {R"([{"do": "down", "button": 2}])", "step 1: needs \"tile\""},
      {R"([{"do": "watch"}])", "a watch needs \"every\""},
      {R"([{"do": "drag", "piece": "A1"}])", "a drag needs \"piece\" and \"onto\""},
      {R"([{"do": "drag", "piece": "A1", "onto": "B1", "all": true}])", "a drag takes no \"all\""},
      {R"([{"do": "read", "levelUps": false}])", "a read needs \"levelUps\": true"},
      {R"([{"do": "watch", "every": 0}])", "a watch needs \"every\""},
      {R"([{"do": "check", "invariants": false}])", "a check needs"},
  };
  for (const Case& c : cases) {
    // A fresh string for each row, so a message left by an earlier script cannot satisfy the
    // search below.
    std::string error;
    EXPECT_FALSE(script::Parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
}

// A 4 x 4 board of 100-pixel tiles, one piece on it, a wallet and a log.
class RunnerTest : public ::testing::Test {
 protected:
  // Builds the set of callbacks through which a runner sees the game. Those that capture `this`
  // read the fixture's fields when they are called, so a test can change pieces, coins or controls
  // while a runner is under way and it sees the change. The fixture therefore has to outlive the
  // runner. `dialogue`, `levelUp` and `reveal` are not set here; tests that need them set them on
  // their own World before they build the runner.
  script::World World() {
    script::World w;
    w.tileToScreen = [](int x, int y) -> std::optional<engine::Vector2> {
      if (x < 0 || y < 0 || x > 3 || y > 3) return std::nullopt;
      // The centre of a 100-pixel tile: tile (2, 1) gives 50 + 200 = 250 and 50 + 100 = 150. The
      // expected finger positions in the tests below come from this formula.
      return engine::Vector2{50.0f + 100.0f * x, 50.0f + 100.0f * y};
    };
    // An empty optional means that no piece stands on the tile. Whether the tile exists at all is
    // answered by tileToScreen, which is why tile 9,9 and tile 0,0 fail with different messages.
    w.pieceOnTile = [this](int x, int y) -> std::optional<std::string> {
      auto it = pieces.find({x, y});
      if (it == pieces.end()) return std::nullopt;
      return it->second;
    };
    // Returns a count of orders, not a yes or no: one delivered order of gems, and 0 for each
    // other pair of product and state. A check for 0 pending orders of gems therefore passes.
    w.purchaseOrders = [](const std::string& product, const std::string& state) {
      return product == "gems" && state == "delivered" ? 1 : 0;
    };
    // The result says whether a store took the answer. It is false when no product is named, which
    // lets one fixture play both a game with a local store and one without.
    w.storeAnswer = [](const std::string& product, const std::string&) { return !product.empty(); };
    w.shown = [](const std::string& path) { return path == "Shop/RedPoint"; };
    w.music = [] { return std::string("paused"); };
    w.heldLift = [this]() -> std::optional<float> { return held; };
    w.textShown = [](const std::string& text) { return text == "Einstellungen"; };
    // An unknown currency gives an empty optional and not 0, so that a misspelt name fails as
    // "names no currency" instead of being compared as an empty wallet.
    w.currency = [this](const std::string& word) -> std::optional<int> {
      if (word != "Coins") return std::nullopt;
      return coins;
    };
    w.controlToScreen = [this](const std::string& name) -> std::optional<engine::Vector2> {
      auto it = controls.find(name);
      if (it == controls.end()) return std::nullopt;
      return it->second;
    };
    w.level = [this] { return level; };
    // Unlike the area and building callbacks, this one has no empty answer: a quest id it does not
    // know has the state "none", and a failing check reports that word.
    w.questState = [](const std::string& id) { return id == "2_ClearFog" ? "completed" : "none"; };
    w.areaState = [](const std::string& id) -> std::optional<std::string> {
      if (id != "Fog 1_1") return std::nullopt;
      return "unlocked";
    };
    w.buildState = [this](int x, int y) -> std::optional<std::string> {
      if (x != 1 || y != 2) return std::nullopt;
      return build;
    };
    w.castleState = [](int x, int y) -> std::optional<std::string> {
      if (x != 2 || y != 2) return std::nullopt;
      return "feeding 2";
    };
    w.orderState = [](int x, int y) -> std::optional<std::string> {
      if (x != 3 || y != 2) return std::nullopt;
      return "cooking";
    };
    w.errors = [this] { return errors; };
    w.invariantFaults = [this] { return faults; };
    // Counts round the list, so a number beyond its end still picks a button: with two buttons, 7
    // % 2 = 1 picks the second. The test for an empty list has to come first, because a remainder
    // by zero is undefined.
    w.button = [this](int pick) -> std::optional<script::World::Pressable> {
      if (buttons.empty()) return std::nullopt;
      return buttons[static_cast<size_t>(pick) % buttons.size()];
    };
    // Script time is the engine's unscaled time, which moves on when a test calls app.Step. A wait
    // in seconds gets nowhere in a loop that only calls runner.Frame().
    w.now = [] { return engine::Time::unscaledTime(); };
    w.restartAsked = [this] { return restartAsked; };
    w.tilesOf = [this](const std::string& id) {
      std::vector<std::pair<int, int>> tiles;
      for (const auto& [tile, piece] : pieces)
        if (piece == id) tiles.push_back(tile);
      // Sorts by row and then by column, while the map itself is ordered by column first. Pieces
      // on (1, 2), (1, 3) and (3, 0) come out as (3, 0), (1, 2), (1, 3). Steps that take the first
      // piece of a kind depend on this order, and the expected positions in the drag and reveal
      // tests rest on it.
      std::sort(tiles.begin(), tiles.end(), [](auto a, auto b) { return std::tie(a.second, a.first) < std::tie(b.second, b.first); });
      return tiles;
    };
    // Free means on the board and without a piece. The bounds test is needed because the map has
    // no entry for a tile outside the board either, so the lookup alone would call (9, 9) free.
    w.freeTile = [this](int x, int y) { return x >= 0 && y >= 0 && x <= 3 && y <= 3 && !pieces.count({x, y}); };
    w.ordersServed = [] { return 1; };
    w.questsDone = [] { return 4; };
    w.areasCleared = [] { return 2; };
    return w;
  }
  // Runs the script to its end (at most `limit` frames); the frames it took.
  int Play(script::Runner& runner, int limit = 600) {
    int frames = 0;
    // The end is tested before each frame, so a runner that has already failed when it was built
    // takes 0 frames. The limit keeps a script that never ends from hanging the test; the default
    // of 600 frames is ten seconds of game time. Callers have to check finished() themselves where
    // it matters, because reaching the limit is not reported here.
    while (!runner.finished() && frames < limit) {
      // The script acts first and the engine's frame follows, so what a step does with a finger
      // comes before the time of that frame passes. Tests that write out their own loop keep the
      // same order.
      runner.Frame();
      app.Step(1.0f / 60.0f);
      ++frames;
    }
    return frames;
  }
  // `restarts` is the number of times the game has already restarted, which decides where in the
  // script the runner begins.
  script::Runner Make(const char* text, int restarts = 0) {
    std::string error;
    auto steps = script::Parse(text, &error);
    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and cannot be
    // used in a function that returns one. After a refused script the test is marked as failed and
    // goes on with an empty list of steps.
    EXPECT_TRUE(steps) << error;
    return script::Runner(steps ? *steps : std::vector<Step>{}, World(), restarts);
  }

  // gtest builds a new fixture for each test, so each one starts with its own App and with the
  // default values below. Being declared first, the App is also destroyed after the other fields.
  engine::App app;
  // Keyed by {x, y}. A tile without an entry is empty; tests and their listeners move or remove
  // pieces by editing this map directly.
  std::map<std::pair<int, int>, std::string> pieces{{{1, 2}, "A1"}};
  int coins = 50;
  int level = 2;
  std::map<std::string, engine::Vector2> controls;
  std::vector<std::string> errors;
  std::vector<std::string> faults;  // the broken invariants
  std::optional<float> held;         // how far the held piece stands above the finger; none: nothing held
  // The order counts: a button step picks by position in this list.
  std::vector<script::World::Pressable> buttons;
  std::string build = "running";
  bool restartAsked = false;
};

TEST_F(RunnerTest, FingersReachTheGestureFacilityAtTheTilesScreenPoint) {
  std::vector<engine::Vector2> downs, ups;
  const int d = engine::Gestures::OnFingerDown([&](engine::Finger& f) { downs.push_back(f.screenPosition); });
  const int u = engine::Gestures::OnFingerUp([&](engine::Finger& f) { ups.push_back(f.screenPosition); });
  // The "up" gives no position, so it has to lift the finger wherever the "move" left it. No step
  // names a finger, so all of them use the same one, finger 0.
  script::Runner runner = Make(R"([{"do": "down", "tile": [2, 1]}, {"do": "move", "x": 400, "y": 300},
                                   {"do": "up"}, {"do": "tap", "tile": [0, 0]}])");
  Play(runner);
  // The listeners write into this test's local vectors, so they have to be removed before the
  // vectors are destroyed; otherwise a later gesture would call into dead variables.
  engine::Gestures::RemoveListener(d);
  engine::Gestures::RemoveListener(u);
  EXPECT_FALSE(runner.failed()) << runner.failure();
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0], (engine::Vector2{250, 150}));
  EXPECT_EQ(downs[1], (engine::Vector2{50, 50}));
  ASSERT_EQ(ups.size(), 2u);
  EXPECT_EQ(ups[0], (engine::Vector2{400, 300})) << "released where it was moved";
}

// The scripted player reads the dialogues that come up before its next gesture: it waits while a panel is not
// ready for a tap, taps the control that goes on, and only then makes its own gesture.
TEST_F(RunnerTest, ANewGestureWaitsUntilTheDialoguesOnScreenAreTappedThrough) {
  std::vector<engine::Vector2> downs;
  const int d = engine::Gestures::OnFingerDown([&](engine::Finger& f) { downs.push_back(f.screenPosition); });
  controls = {{"MaskBtn", {500, 500}}, {"ContinueBtn", {600, 100}}};
  // Two frames not ready, the line, then the new-quest panel, then nothing.
  std::deque<std::optional<std::string>> dialogue{"", "", "MaskBtn", "", "ContinueBtn"};
  script::World w = World();
  // Each call uses up one entry of the queue. The answer has three meanings: an empty text is a
  // panel that is not ready for a tap, a name is the control to press, and an empty optional is no
  // dialogue at all. An empty queue gives the last one, which lets the script's own tap go ahead.
  w.dialogue = [&dialogue]() -> std::optional<std::string> {
    if (dialogue.empty()) return std::nullopt;
    std::optional<std::string> next = dialogue.front();
    dialogue.pop_front();
    return next;
  };
  std::string error;
  auto steps = script::Parse(R"([{"do": "tap", "tile": [0, 0]}])", &error);
  ASSERT_TRUE(steps) << error;
  // Builds the runner directly, because Make() always uses the plain World() and this test has
  // added a callback. The callback holds a reference to the local queue, which is declared earlier
  // and so outlives the runner.
  script::Runner runner(*steps, std::move(w));
  Play(runner);
  engine::Gestures::RemoveListener(d);
  EXPECT_FALSE(runner.failed()) << runner.failure();
  // The order is the point of the test: first the line, then the quest panel, and only then tile
  // (0, 0) at its centre. Each control is pressed exactly once.
  EXPECT_THAT(downs, ::testing::ElementsAre(engine::Vector2{500, 500}, engine::Vector2{600, 100}, engine::Vector2{50, 50}));
}

// Level-ups are read like dialogues only once a script asks for it; before that the gesture goes first.
TEST_F(RunnerTest, AfterAReadStepALevelUpIsTappedThroughBeforeTheNextGesture) {
  std::vector<engine::Vector2> downs;
  const int d = engine::Gestures::OnFingerDown([&](engine::Finger& f) { downs.push_back(f.screenPosition); });
  controls = {{"ContinueBtn", {600, 100}}};
  script::World w = World();
  // Dialogues are answered with "none", so the extra presses in this test can only come from
  // `levelUp`.
  w.dialogue = [] { return std::optional<std::string>(); };
  // The level-up, then its new recipe; each goes when its Continue is pressed.
  w.levelUp = [&downs]() -> std::optional<std::string> {
    // The level-up is on screen from the start and goes away after two presses on Continue,
    // counted in the recorded finger positions. The first tap still lands on tile (0, 0), because
    // the "read" step has not run by then.
    if (std::count(downs.begin(), downs.end(), engine::Vector2{600, 100}) >= 2) return std::nullopt;
    return "ContinueBtn";
  };
  std::string error;
  auto steps = script::Parse(R"([{"do": "tap", "tile": [0, 0]}, {"do": "read", "levelUps": true},
                                 {"do": "tap", "tile": [1, 0]}])", &error);
  ASSERT_TRUE(steps) << error;
  script::Runner runner(*steps, std::move(w));
  Play(runner);
  engine::Gestures::RemoveListener(d);
  EXPECT_FALSE(runner.failed()) << runner.failure();
  EXPECT_THAT(downs, ::testing::ElementsAre(engine::Vector2{50, 50}, engine::Vector2{600, 100},
                                            engine::Vector2{600, 100}, engine::Vector2{150, 50}));
}

// A drag carries the first of one piece onto another: onto one of a pair when there is a pair, so a piece that
// merges with anything makes three there; a missing piece fails the step by name.
TEST_F(RunnerTest, ADragCarriesAPieceOntoAnotherAndOntoOneOfAPairWhenThereIsOne) {
  struct Case {
    const char* what;
    std::map<std::pair<int, int>, std::string> start;
    // The drop lands 4 pixels right of and below the centre of the target tile: tile (3, 3) has
    // its centre at (350, 350), so the finger lifts at (354, 354). In the second case the lone
    // MN_A on (3, 0) comes first in row order, yet the drag ends on (1, 2), since (1, 3) below it
    // makes that one part of a pair.
    engine::Vector2 down, up;
  } cases[] = {
      {"onto a piece alone", {{{0, 0}, "Boost_WR"}, {{3, 3}, "MN_A"}}, {50, 50}, {354, 354}},
      {"onto one of a pair", {{{0, 0}, "Boost_WR"}, {{3, 0}, "MN_A"}, {{1, 2}, "MN_A"}, {{1, 3}, "MN_A"}},
       {50, 50}, {154, 254}},
  };
  for (const Case& c : cases) {
    // Set before the runner starts, as World() reads this map live. Each case replaces the whole
    // board, so nothing is left over from the one before.
    pieces = c.start;
    std::vector<engine::Vector2> downs, ups;
    const int d = engine::Gestures::OnFingerDown([&](engine::Finger& f) { downs.push_back(f.screenPosition); });
    const int u = engine::Gestures::OnFingerUp([&](engine::Finger& f) { ups.push_back(f.screenPosition); });
    script::Runner runner = Make(R"([{"do": "drag", "piece": "Boost_WR", "onto": "MN_A"}])");
    Play(runner);
    // Removed inside the loop, because `downs` and `ups` belong to a single case and are gone at
    // its end.
    engine::Gestures::RemoveListener(d);
    engine::Gestures::RemoveListener(u);
    EXPECT_FALSE(runner.failed()) << c.what << ": " << runner.failure();
    EXPECT_THAT(downs, ::testing::ElementsAre(c.down)) << c.what;
    EXPECT_THAT(ups, ::testing::ElementsAre(c.up)) << c.what;
    EXPECT_TRUE(runner.finished()) << c.what;
  }
  pieces = {{{0, 0}, "Boost_WR"}};
  script::Runner missing = Make(R"([{"do": "drag", "piece": "Boost_WR", "onto": "MN_A", "name": "speed it up"}])");
  Play(missing);
  // The message is made of the step's number, its own name in brackets and the reason. Without the
  // "name" the text built from the step's fields would stand in the brackets.
  EXPECT_EQ(missing.failure(), "step 1 (speed it up): no MN_A stands on open ground");
}

TEST_F(RunnerTest, WaitsHoldTheNextStepForTheirFramesOrSeconds) {
  script::Runner frames = Make(R"([{"do": "wait", "frames": 30}, {"do": "check", "noErrors": true}])");
  // The wait takes exactly 30 frames and the check takes the one after it, which makes 31.
  EXPECT_EQ(Play(frames), 31);
  script::Runner seconds = Make(R"([{"do": "wait", "seconds": 1}])");
  const int taken = Play(seconds);
  // A second is 60 frames of 1/60, but a sum of float sixtieths can fall just short of 1, so one
  // or two more frames are accepted. Fewer than 60 would mean that the wait ended early.
  EXPECT_GE(taken, 60);
  EXPECT_LE(taken, 62);
}

// One script across restarts: each run plays up to its restart wait, and the restarted game goes on after it.
TEST_F(RunnerTest, ARestartWaitEndsThisRunsPartAndTheRestartedGameGoesOnAfterIt) {
  const char* text = R"([{"do": "check", "level": 2}, {"do": "wait", "restart": true, "within": 2},
                         {"do": "check", "currency": "Coins", "atLeast": 50}, {"do": "wait", "restart": true},
                         {"do": "check", "level": 3, "name": "after the second restart"}])";
  script::Runner first = Make(text);
  // 30 frames are half a second, well inside the two seconds that the wait allows, so the runner
  // has to be still waiting and not failed.
  Play(first, 30);
  EXPECT_FALSE(first.finished()) << "it waits for the restart";
  restartAsked = true;
  // No frame runs between setting the flag and this line: finished() itself has to notice that the
  // restart was asked for. finished() alone does not tell a restart from the end of the script;
  // restarting() does.
  EXPECT_TRUE(first.finished());
  EXPECT_TRUE(first.restarting());
  EXPECT_FALSE(first.failed());
  EXPECT_EQ(first.current(), "step 2 (wait for the game to restart)");

  // Cleared as a restarted game would have it. Left set, it would end the second runner's wait as
  // soon as it is reached.
  restartAsked = false;
  // One restart behind it, so this runner begins after the first restart wait, at step 3. The
  // numbers in its messages still count from the top of the whole script, which is why it then
  // stands at step 4.
  script::Runner second = Make(text, 1);
  Play(second, 30);
  EXPECT_EQ(second.current(), "step 4 (wait for the game to restart)") << "the coin check ran, not the level's";
  EXPECT_FALSE(second.failed());
  // With two restarts done only step 5 is left. It asks for level 3 while the fixture has level 2,
  // so the failure proves that the step was reached.
  script::Runner third = Make(text, 2);
  Play(third);
  EXPECT_EQ(third.failure(), "step 5 (after the second restart): the level is 2");

  script::Runner late = Make(text);
  // Play's default limit is ten seconds, so the two seconds of "within" run out first and the step
  // fails by itself.
  Play(late);
  EXPECT_EQ(late.failure(), "step 2 (wait for the game to restart): the game did not restart within 2 s");
  // More restarts than the script has waits for is a failure from the moment the runner is built;
  // no frame is played before the message is read.
  script::Runner tooMany = Make(text, 3);
  EXPECT_EQ(tooMany.failure(), "the game restarted 3 times; the script waits for 2 restarts");
  // A restart where the script does not wait for one leaves it unfinished, which its session reports as a failure.
  restartAsked = true;
  script::Runner early = Make(R"([{"do": "wait", "frames": 5}, {"do": "check", "level": 2}])");
  // After one frame the five-frame wait is still the current step. The restart flag ends a run
  // only at a step that waits for a restart, so finished() has to stay false here.
  early.Frame();
  EXPECT_FALSE(early.finished());
}

TEST_F(RunnerTest, AFailingCheckStopsTheScriptWithItsText) {
  // The rows run against the fixture's defaults: one A1 on (1, 2), 50 coins, level 2. Pairs of
  // rows mark where a check turns: 50 coins pass "atLeast" 50 and fail 51. With "all", a tap or a
  // merge that finds too few pieces passes, while the same step without it fails: tapping B1 fails
  // when there is none, and tapping all B1 has nothing to do.
  struct Case {
    const char* script;
    const char* failure;  // empty: passes
  } cases[] = {
      {R"([{"do": "check", "piece": "A1", "tile": [1, 2]}])", ""},
      {R"([{"do": "check", "piece": "B1", "tile": [1, 2]}])", "step 1 (check piece B1 on tile 1,2): the tile holds A1"},
      {R"([{"do": "wait", "frames": 1}, {"do": "check", "piece": "A1", "tile": [0, 0]}])",
       "step 2 (check piece A1 on tile 0,0): the tile is empty"},
      {R"([{"do": "check", "piece": "A1", "tile": [9, 9]}])", "the board has no such tile"},
      {R"([{"do": "check", "piece": "B1", "tile": [1, 2], "gone": true}])", ""},
      {R"([{"do": "check", "piece": "A1", "tile": [0, 0], "gone": true}])", ""},
      {R"([{"do": "check", "piece": "A1", "tile": [1, 2], "gone": true}])",
       "step 1 (check piece A1 gone from tile 1,2): it still stands there"},
      {R"([{"do": "check", "currency": "Coins", "atLeast": 50}])", ""},
      {R"([{"do": "check", "currency": "Coins", "atLeast": 51}])", "(check Coins >= 51): the figure is 50"},
      {R"([{"do": "check", "currency": "Coins", "exactly": 50}])", ""},
      {R"([{"do": "check", "currency": "Coins", "exactly": 49}])", "(check Coins == 49): the figure is 50"},
      {R"([{"do": "check", "currency": "Pebbles", "atLeast": 1}])", "\"Pebbles\" names no currency"},
      {R"([{"do": "up"}])", "finger 0 is not down"},
      {R"([{"do": "tap", "tile": [7, 0]}])", "(tap at tile 7,0): the board has no such tile"},
      {R"([{"do": "check", "level": 2}])", ""},
      {R"([{"do": "check", "level": 3}])", "(check level >= 3): the level is 2"},
      {R"([{"do": "check", "area": "Fog 1_1", "state": "unlocked"}])", ""},
      {R"([{"do": "check", "order": "delivered", "product": "gems"}])", ""},
      {R"([{"do": "check", "order": "pending", "product": "gems", "count": 0}])", ""},
      {R"([{"do": "check", "order": "delivered", "product": "gems", "count": 2}])",
       "(check 2 delivered order(s) of gems): there are 1"},
      {R"([{"do": "store", "answer": "twice", "product": "gems"}])", ""},
      {R"([{"do": "check", "shown": "Shop/RedPoint"}])", ""},
      {R"([{"do": "check", "hidden": "Shop/RedPoint"}])", "(check Shop/RedPoint hidden): it is shown"},
      {R"([{"do": "check", "shown": "Shop/Glow"}])", "nothing of that name is shown"},
      {R"([{"do": "store", "answer": "twice"}])", "the game has no local store to answer"},
      {R"([{"do": "check", "area": "Fog 1_1", "state": "cleared"}])", "(check area Fog 1_1 cleared): the area is unlocked"},
      {R"([{"do": "check", "area": "Fog 9_1", "state": "cleared"}])", "the board knows no area \"Fog 9_1\""},
      {R"([{"do": "check", "build": "running", "tile": [1, 2]}])", ""},
      {R"([{"do": "check", "build": "built", "tile": [1, 2]}])", "(check build built on tile 1,2): its build running"},
      {R"([{"do": "check", "build": "built", "tile": [0, 0]}])", "no building or special stands there"},
      {R"([{"do": "check", "castle": "feeding 2", "tile": [2, 2]}])", ""},
      {R"([{"do": "check", "castle": "ready", "tile": [2, 2]}])", "(check castle ready on tile 2,2): the castle is feeding 2"},
      {R"([{"do": "check", "castle": "ready", "tile": [1, 2]}])", "no castle stands there"},
      {R"([{"do": "check", "order": "cooking", "tile": [3, 2]}])", ""},
      {R"([{"do": "check", "order": "cooked", "tile": [3, 2]}])", "(check order cooked on tile 3,2): its order is cooking"},
      {R"([{"do": "check", "order": "none", "tile": [2, 2]}])", "no character stands there"},
      {R"([{"do": "check", "quest": "2_ClearFog", "state": "completed"}])", ""},
      {R"([{"do": "check", "quest": "10_OpenChest", "state": "running"}])",
       "(check quest 10_OpenChest running): the quest is none"},
      {R"([{"do": "tap", "control": "OpenBtn"}])", "(tap at control OpenBtn): no shown control \"OpenBtn\" can be pressed"},
      {R"([{"do": "wait", "control": "OpenBtn", "within": 0.5}])",
       "(wait for control OpenBtn): no control \"OpenBtn\" could be pressed within 0.5 s"},
      {R"([{"do": "wait", "closed": "OpenBtn"}])", ""},
      {R"([{"do": "check", "served": 1}, {"do": "check", "questsDone": 4}, {"do": "check", "areasCleared": 2}])", ""},
      {R"([{"do": "check", "served": 2}])", "(check orders served >= 2): the count is 1"},
      {R"([{"do": "check", "questsDone": 5}])", "(check quests done >= 5): the count is 4"},
      {R"([{"do": "check", "areasCleared": 3}])", "(check areas cleared >= 3): the count is 2"},
      {R"([{"do": "tap", "piece": "B1"}])", "(tap at piece B1): no B1 stands on open ground"},
      {R"([{"do": "look", "piece": "B1"}])", "no B1 stands on open ground"},
      {R"([{"do": "merge", "piece": "A1"}])", "(merge three A1): 1 A1 on open ground, and three merge"},
      {R"([{"do": "merge", "piece": "A1", "all": true}])", ""},
      {R"([{"do": "tap", "piece": "B1", "all": true}])", ""},
      {R"([{"do": "check", "music": "paused"}])", ""},
      {R"([{"do": "check", "music": "playing"}])", "(check the music playing): the music is paused"},
      {R"([{"do": "check", "held": "under"}])", "(check the held piece under the finger): no piece is held"},
      {R"([{"do": "check", "pieces": "A1", "exactly": 1}, {"do": "check", "pieces": "B1", "exactly": 0}])", ""},
      {R"([{"do": "check", "pieces": "A1", "exactly": 2}])", "(check 2 of A1 on the open ground): there are 1"},
      {R"([{"do": "check", "text": "Einstellungen"}])", ""},
      {R"([{"do": "check", "text": "Settings"}])", "(check a text reads \"Settings\"): no shown text reads so"},
  };
  for (const Case& c : cases) {
    script::Runner runner = Make(c.script);
    Play(runner);
    // A failure ends the script too, so finished() has to be true for the passing and the failing
    // rows alike. It would be false only for a runner that ran into Play's limit.
    EXPECT_TRUE(runner.finished()) << c.script;
    // Searching for an empty text always succeeds, so this line says nothing about the rows that
    // should pass. The next line covers them by asking that failed() is false exactly when the
    // expected text is empty.
    EXPECT_NE(runner.failure().find(c.failure), std::string::npos) << c.script << " gave: " << runner.failure();
    EXPECT_EQ(runner.failed(), *c.failure != '\0') << c.script;
  }
  // A held piece: under the finger within two units, else above it.
  for (const auto& [lift, script, failure] :
       {std::tuple{1.5f, R"([{"do": "check", "held": "under"}])", ""},
        std::tuple{1.5f, R"([{"do": "check", "held": "above"}])", "the piece stands 1.5"},
        std::tuple{66.0f, R"([{"do": "check", "held": "above"}])", ""},
        std::tuple{66.0f, R"([{"do": "check", "held": "under"}])", "the piece stands 66"}}) {
    // The distance above the finger: 1.5 lies within the two units that count as "under" and 66
    // lies outside. Each value is tried with both words, so that a check which always passes would
    // be noticed.
    held = lift;
    // Here `script` is also the loop's own variable. The name in front of `::` still means the
    // namespace, since C++ looks only for namespaces and types there, while the argument is the
    // variable.
    script::Runner runner = Make(script);
    Play(runner);
    EXPECT_NE(runner.failure().find(failure), std::string::npos) << script << " gave: " << runner.failure();
    EXPECT_EQ(runner.failed(), *failure != '\0') << script;
  }
  held.reset();
  // Two lines, so the messages can show that the count covers all of the errors while only the
  // first is quoted.
  errors = {"Exception in Update: boom", "later"};
  script::Runner logged = Make(R"([{"do": "check", "noErrors": true, "name": "a clean log"}])");
  Play(logged);
  EXPECT_EQ(logged.failure(), "step 1 (a clean log): 2 error line(s) in the log, the first: Exception in Update: boom");
  // An entry in "ignoring" matches any part of a line: "late" covers "later", and "boom" covers
  // the end of the exception line. Both lines are ignored, so the check passes.
  script::Runner known = Make(R"([{"do": "check", "noErrors": true, "ignoring": ["boom", "late"]}])");
  Play(known);
  EXPECT_FALSE(known.failed()) << known.failure();
  // Only the second line is ignored. The count drops from 2 to 1, and the first remaining line is
  // the one that is quoted.
  script::Runner partly = Make(R"([{"do": "check", "noErrors": true, "ignoring": ["later"]}])");
  Play(partly);
  EXPECT_NE(partly.failure().find("1 error line(s) in the log, the first: Exception in Update"), std::string::npos)
      << partly.failure();
}

TEST_F(RunnerTest, AControlStepWaitsForTheControlAndPressesWhereItCanBeReached) {
  std::vector<engine::Vector2> downs;
  const int d = engine::Gestures::OnFingerDown([&](engine::Finger& f) { downs.push_back(f.screenPosition); });
  script::Runner runner = Make(R"([{"do": "wait", "control": "OpenBtn", "within": 5},
                                   {"do": "tap", "control": "OpenBtn"}])");
  for (int i = 0; i < 30; ++i) {  // half a second with no such control: the wait holds
    runner.Frame();
    app.Step(1.0f / 60.0f);
  }
  EXPECT_FALSE(runner.finished());
  // The control appears while the wait is running, at a time well within its five seconds. The
  // callback looks the name up again at each call, so the same runner finds it now.
  controls["OpenBtn"] = {640, 120};
  Play(runner);
  engine::Gestures::RemoveListener(d);
  EXPECT_FALSE(runner.failed()) << runner.failure();
  // Exactly one press: the wait only looks for the control, and the tap is the step that touches
  // it.
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0], (engine::Vector2{640, 120}));
}

// The board's side of a drag, enough to see the merge step's moves: a piece dropped on an empty tile moves there;
// dropped on its own kind, it joins the pieces linked to the drop tile and three or more become one of the next
// level (A1 -> A2) on the drop tile, and the others stay.
class MergeBoard {
 public:
  // Takes the fixture's map by reference, so a merge made here is what the runner sees in its next
  // look at the board. The listeners capture `this`; the object has to stay where it is, and stay
  // alive, while a script plays.
  explicit MergeBoard(std::map<std::pair<int, int>, std::string>& pieces) : pieces_(pieces) {
    down_ = engine::Gestures::OnFingerDown([this](engine::Finger& f) { from_ = TileAt(f.screenPosition); });
    up_ = engine::Gestures::OnFingerUp([this](engine::Finger& f) { Drop(TileAt(f.screenPosition)); });
  }
  ~MergeBoard() {
    // Without this the listeners would go on pointing at a destroyed board, and in a loop over
    // cases the boards of earlier cases would answer the same drags as well.
    engine::Gestures::RemoveListener(down_);
    engine::Gestures::RemoveListener(up_);
  }
  // Counts the drops that began on a piece and ended on another tile, whether or not they merged
  // anything. A tap, or a press on empty ground, is not counted.
  int drags = 0;

 private:
  static std::pair<int, int> TileAt(engine::Vector2 p) {
    // The whole-number division undoes the fixture's tile layout: 354 / 100 = 3. A drop a few
    // pixels off the centre still counts for the same tile.
    return {static_cast<int>(p.x) / 100, static_cast<int>(p.y) / 100};
  }
  void Drop(std::pair<int, int> to) {
    auto moved = pieces_.find(from_);
    // `from_` was set by the press. It has no piece when empty ground was pressed, and it equals
    // `to` for a plain tap; neither is a drag.
    if (moved == pieces_.end() || to == from_) return;
    ++drags;
    // Copied before the erase, because the iterator and the text it refers to are gone after it.
    const std::string id = moved->second;
    // The moved piece leaves the map before the search for linked pieces, so it can never be found
    // as a neighbour of the drop tile. This is why it is added back as + 1 in the size test below.
    pieces_.erase(moved);
    if (!pieces_.count(to)) {
      pieces_[to] = id;
      return;
    }
    if (pieces_[to] != id) return;
    std::vector<std::pair<int, int>> group = {to};
    // Spreads out from the drop tile through neighbours of the same kind, up, right, down and left
    // but not diagonally. The list grows while it is walked, so the loop uses an index: push_back
    // may move the elements and would leave iterators dangling.
    for (size_t i = 0; i < group.size(); ++i)
      for (auto [dx, dy] : {std::pair{0, -1}, {1, 0}, {0, 1}, {-1, 0}}) {
        const std::pair<int, int> n{group[i].first + dx, group[i].second + dy};
        auto it = pieces_.find(n);
        // The last part keeps a tile from being entered twice. Without it two neighbours would go
        // on adding each other and the loop would never end.
        if (it != pieces_.end() && it->second == id && std::find(group.begin(), group.end(), n) == group.end())
          group.push_back(n);
      }
    // The group holds the drop tile and what is linked to it, and the + 1 is the dragged piece.
    // Dropping on a lone piece gives 1 + 1 = 2 and no merge; dropping on one of a pair gives 2 + 1
    // = 3. Past this test the group has at least two entries, so group[1] exists.
    if (group.size() + 1 < 3) {
      pieces_[from_] = id;  // nothing merges: it goes back
      return;
    }
    // Three become one; a fourth linked piece stays as it is.
    pieces_.erase(group[1]);
    // Raises the digit at the end of the id by one: "A1" is cut to "A", and '1' - '0' + 1 = 2
    // makes it "A2". The id has to end in a digit. Of the three pieces, the dragged one and
    // group[1] have been erased and this one is rewritten, so three entries become one.
    pieces_[to] = id.substr(0, id.size() - 1) + std::to_string(id.back() - '0' + 1);
  }

  // Not a copy: the map belongs to the fixture and has to outlive the board.
  std::map<std::pair<int, int>, std::string>& pieces_;
  std::pair<int, int> from_;
  int down_ = 0, up_ = 0;
};

// However three pieces stand, the merge step brings them together with as few drags as a player would need.
TEST_F(RunnerTest, AMergeDragsThreePiecesTogetherWhereverTheyStand) {
  using Board = std::map<std::pair<int, int>, std::string>;
  struct Case {
    const char* what;
    Board start;
    // The fewest drags that can do it. Three apart need one drag to make a pair and a second to
    // drop the third piece on it. In a line or an L an end piece has to be the one that moves:
    // dropped on the middle, it finds the other end linked, 2 + 1 = 3. Moving the middle onto an
    // end breaks the link, 1 + 1 = 2, and costs a drag for nothing.
    int drags;
  } cases[] = {
      {"a pair and one apart", {{{0, 0}, "A1"}, {{1, 0}, "A1"}, {{3, 3}, "A1"}}, 1},
      {"three apart", {{{0, 0}, "A1"}, {{2, 2}, "A1"}, {{3, 0}, "A1"}}, 2},
      {"three in a line already", {{{0, 1}, "A1"}, {{1, 1}, "A1"}, {{2, 1}, "A1"}}, 1},
      {"an L of three", {{{0, 0}, "A1"}, {{0, 1}, "A1"}, {{1, 1}, "A1"}}, 1},
  };
  for (const Case& c : cases) {
    pieces = c.start;
    pieces[{3, 1}] = "B1";  // in the way of nothing, and never moved
    // Built after the pieces are set and destroyed at the end of each case, so a single board
    // listens at a time and its count of drags starts from 0.
    MergeBoard board(pieces);
    script::Runner runner = Make(R"([{"do": "merge", "piece": "A1"}])");
    Play(runner, 2000);
    EXPECT_FALSE(runner.failed()) << c.what << ": " << runner.failure();
    EXPECT_EQ(board.drags, c.drags) << c.what;
    // Exactly one A2 shows that the merge happened once. The drag count alone would not show it,
    // since drags that merge nothing are counted too.
    EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(), [](const auto& p) { return p.second == "A2"; }), 1) << c.what;
    EXPECT_EQ(pieces.at({3, 1}), "B1") << c.what;
  }
}

TEST_F(RunnerTest, MergingEveryThreeGoesOnWhileThreeAreLeftAndReportsAMergeThatNeverComes) {
  pieces.clear();
  // The second index steps by 2, so the six pieces form two rows of three, y = 0 and y = 2, with
  // an empty row between them. The two groups are not linked at the start.
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; y += 2) pieces[{x, y}] = "A1";
  pieces[{3, 3}] = "A1";  // seven: two merges, one left over
  {
    // The block around this ends the board's life before the second half of the test, which needs
    // drags that nothing answers.
    MergeBoard board(pieces);
    script::Runner runner = Make(R"([{"do": "merge", "piece": "A1", "all": true}])");
    Play(runner, 4000);
    EXPECT_FALSE(runner.failed()) << runner.failure();
  }
  std::multiset<std::string> left;
  for (const auto& [tile, piece] : pieces) left.insert(piece);
  // Seven A1 less three leaves four and one A2; less three again leaves one A1 and two A2. One A1
  // is too few for another merge, so the step ends without a failure.
  EXPECT_EQ(left, (std::multiset<std::string>{"A1", "A2", "A2"}));

  // A board that never merges: the step gives up after its third move, naming the piece.
  pieces = {{{0, 0}, "A1"}, {{1, 0}, "A1"}, {{3, 3}, "A1"}};
  // No MergeBoard listens now, so the pieces stay where they are whatever the fingers do. The step
  // has to count its own moves and stop, instead of dragging until Play's limit.
  script::Runner stuck = Make(R"([{"do": "merge", "piece": "A1", "name": "houses"}])");
  Play(stuck, 4000);
  EXPECT_EQ(stuck.failure(), "step 1 (houses): three moves merged no A1");
}

// A tap on every pile presses the collect control of the bubble each tap opens; the game takes the pile then.
TEST_F(RunnerTest, TappingEveryPieceThenItsBubblesControlCollectsEachOne) {
  pieces = {{{0, 0}, "Mana1"}, {{2, 1}, "Mana1"}, {{3, 3}, "A1"}};
  // Far outside the 400-pixel board, so the listener can tell a press on this control from a tap
  // on a tile by its position alone.
  controls["CollectBtn"] = {900, 900};
  // A tile that is not on the board. Should the control be pressed before a pile has been tapped,
  // the erase below finds nothing and removes nothing.
  std::pair<int, int> tapped{-1, -1};
  int presses = 0;
  const int d = engine::Gestures::OnFingerDown([&](engine::Finger& f) {
    const engine::Vector2 p = f.screenPosition;
    if (p == engine::Vector2{900, 900}) {
      ++presses;
      // The pile goes only when its control is pressed, not when it is tapped. The step has to
      // look at the board again after each press to find the next pile.
      pieces.erase(tapped);
    } else {
      tapped = {static_cast<int>(p.x) / 100, static_cast<int>(p.y) / 100};
    }
  });
  script::Runner runner = Make(R"([{"do": "tap", "piece": "Mana1", "all": true, "then": "CollectBtn"}])");
  Play(runner, 2000);
  engine::Gestures::RemoveListener(d);
  EXPECT_FALSE(runner.failed()) << runner.failure();
  EXPECT_EQ(presses, 2);
  // Both piles are gone and the A1, which the step did not name, is untouched.
  EXPECT_EQ(pieces, (std::map<std::pair<int, int>, std::string>{{{3, 3}, "A1"}}));

  // A tap that takes nothing away ends the step instead of tapping the same pile for ever.
  pieces = {{{0, 0}, "Mana1"}};
  script::Runner stays = Make(R"([{"do": "tap", "piece": "Mana1", "all": true}])");
  Play(stays, 2000);
  // This is the line that matters in the second half: the pile stays on the board for good, so a
  // step that simply repeated itself while a pile is left would still be running at the limit of
  // 2000 frames.
  EXPECT_TRUE(stays.finished());
  EXPECT_FALSE(stays.failed()) << stays.failure();
}

// A panel that comes between the tap and the press (a level-up) closes the pile's bubble: the pile is tapped
// again, as a player would, instead of the press failing on a control that has gone.
TEST_F(RunnerTest, APileWhoseBubbleClosedBeforeItsControlWasPressedIsTappedAgain) {
  pieces = {{{0, 0}, "Mana1"}};
  int taps = 0, presses = 0;
  float firstTap = -1;
  // The pile is the only thing on the board, so a press that is not on the control counts as a tap
  // on the pile. Only the first tap's time is kept, because only the first bubble is to close.
  const int d = engine::Gestures::OnFingerDown([&](engine::Finger& f) {
    if (f.screenPosition == engine::Vector2{900, 900}) {
      ++presses;
      pieces.erase({0, 0});
    } else if (++taps == 1) {
      firstTap = engine::Time::unscaledTime();
    }
  });
  script::World w = World();
  w.controlToScreen = [&](const std::string& name) -> std::optional<engine::Vector2> {
    // Before the first tap there is no bubble and so no control. This test also keeps the next
    // line from using `firstTap` while it still holds its starting value of -1.
    if (name != "CollectBtn" || taps == 0) return std::nullopt;
    // The first bubble closes 0.2 seconds after its tap, and from then on the control is gone
    // until the pile is tapped again. After the second tap `taps` is 2, so the control stays up
    // until it is pressed.
    if (taps == 1 && engine::Time::unscaledTime() > firstTap + 0.2f) return std::nullopt;  // closed under a panel
    return engine::Vector2{900, 900};
  };
  std::string error;
  auto steps = script::Parse(R"([{"do": "tap", "piece": "Mana1", "all": true, "then": "CollectBtn"}])", &error);
  ASSERT_TRUE(steps) << error;
  script::Runner runner(*steps, w);
  Play(runner, 2000);
  engine::Gestures::RemoveListener(d);
  EXPECT_FALSE(runner.failed()) << runner.failure();
  EXPECT_TRUE(runner.finished());
  // Two taps prove that the first bubble closed before it was used, and the single press below
  // proves that the second one was. With only one tap the test would not have reached the case it
  // is for.
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(pieces.empty());
}

// A press on a tile, or a drag's press with its far end, first asks the game to show both in the playable area;
// the fingers' moves and lifts never move the camera.
TEST_F(RunnerTest, APressOnATileOrADragsEndsAsksToRevealThemFirst) {
  pieces = {{{0, 0}, "A1"}, {{3, 3}, "A1"}, {{2, 1}, "B1"}};
  std::vector<std::vector<int>> revealed;
  script::World w = World();
  // Records the pressed tile and the far end of the gesture in one entry, in the order of the
  // calls, so that a single comparison covers both the values and their number.
  w.reveal = [&](int x, int y, int toX, int toY) { revealed.push_back({x, y, toX, toY}); };
  std::string error;
  auto steps = script::Parse(R"([{"do": "tap", "tile": [2, 1]}, {"do": "drag", "piece": "A1", "onto": "B1"}])", &error);
  ASSERT_TRUE(steps) << error;
  script::Runner runner(*steps, w);
  Play(runner);
  EXPECT_FALSE(runner.failed()) << runner.failure();
  // A tap has no far end and gives its own tile twice. The drag starts at (0, 0), the first A1 in
  // row order, and names B1's tile (2, 1) as its end. There are two entries and no more, so the
  // move and lift of the drag asked for nothing.
  EXPECT_EQ(revealed, (std::vector<std::vector<int>>{{2, 1, 2, 1}, {0, 0, 2, 1}}));
}

// A long wait asks for longer frames, and only while it lasts.
TEST_F(RunnerTest, ASteppedWaitRunsInItsOwnFrameLength) {
  script::Runner runner = Make(R"([{"do": "wait", "seconds": 10, "step": 0.25}, {"do": "wait", "frames": 2}])");
  int frames = 0;
  std::vector<float> lengths;
  while (!runner.finished() && frames < 1000) {
    // The frame length is read after Frame(), because that call may go on to the next step and
    // change it. The app is then stepped by the same length. Play() would not do here, as it
    // always steps by 1/60.
    runner.Frame();
    lengths.push_back(runner.frameSeconds());
    app.Step(runner.frameSeconds());
    ++frames;
  }
  // 10 / 0.25 = 40 long frames and 2 short ones make 42, with room for two more. At 1/60 the same
  // wait would take about 600 frames.
  EXPECT_LE(frames, 44) << "ten seconds in quarter seconds, then two frames";
  EXPECT_FLOAT_EQ(lengths.front(), 0.25f);
  // The length has to fall back to the usual one once the stepped wait is over, or the steps after
  // it would run at the coarse length too.
  EXPECT_FLOAT_EQ(lengths.back(), 1.0f / 60.0f);
}

// A watch reads the invariants every so many frames from its step on and fails at the first check that finds one
// broken, naming the frame; the check step reads them once.
TEST_F(RunnerTest, AWatchChecksTheInvariantsEverySoManyFramesAndNamesTheFrameOfAFault) {
  script::Runner runner = Make(R"([{"do": "wait", "frames": 5}, {"do": "watch", "every": 10},
                                   {"do": "wait", "frames": 100}, {"do": "check", "invariants": true}])");
  // The board is without faults for these 25 frames, so the watch must not have reported anything
  // by the end of them.
  for (int i = 0; i < 25; ++i) {
    runner.Frame();
    app.Step(1.0f / 60.0f);
  }
  EXPECT_FALSE(runner.failed()) << runner.failure();
  // The faults appear after frame 25 but are reported at frame 30, when the watch next reads them.
  // A watch can therefore name a frame up to its interval later than the one in which the fault
  // arose.
  faults = {"idle workers 2 above capacity 2 minus 1 busy", "coins -3 below zero"};
  Play(runner);
  // The failure belongs to the watch, step 2, although the script was already in the wait of step
  // 3; the message names both. All the faults of that reading are listed, joined by "; ".
  EXPECT_EQ(runner.failure(), "step 2 (watch the invariants every 10 frames): frame 30 (after step 3, wait 100 frames): "
                              "idle workers 2 above capacity 2 minus 1 busy; coins -3 below zero");

  faults.clear();
  // The shortest interval: the invariants are read in each frame, and with no faults the script
  // still reaches its end.
  script::Runner clean = Make(R"([{"do": "watch", "every": 1}, {"do": "wait", "frames": 20},
                                  {"do": "check", "invariants": true}])");
  Play(clean);
  EXPECT_TRUE(clean.finished());
  EXPECT_FALSE(clean.failed()) << clean.failure();
  faults = {"saved pieces A1 #1 and B2 #4 both on tile 7"};
  script::Runner once = Make(R"([{"do": "wait", "frames": 3}, {"do": "check", "invariants": true, "name": "the end"}])");
  Play(once);
  // The wait takes frames 1 to 3 and the check runs in frame 4. The message for a single check
  // names its frame in the same way as a watch does.
  EXPECT_EQ(once.failure(), "step 2 (the end): frame 4: saved pieces A1 #1 and B2 #4 both on tile 7");
}

// A button step presses one of the shown buttons, counted round from its number, and tallies it by name; with no
// button shown it presses nothing and the script goes on.
TEST_F(RunnerTest, AButtonTapPressesAShownButtonInTurnAndNothingWhenNoneIsShown) {
  std::vector<engine::Vector2> downs;
  const int d = engine::Gestures::OnFingerDown([&](engine::Finger& f) { downs.push_back(f.screenPosition); });
  buttons = {{"CloseBtn", {10, 10}}, {"OpenBtn", {200, 20}}};
  // Button 0 is "CloseBtn". Button 7 is beyond the end of the list and counts round: 7 % 2 = 1,
  // "OpenBtn".
  script::Runner runner = Make(R"([{"do": "tap", "button": 0}, {"do": "wait", "frames": 2},
                                   {"do": "tap", "button": 7}, {"do": "wait", "frames": 2}])");
  Play(runner);
  buttons.clear();
  // The piece check comes after the button step to show that the script really goes on when there
  // is nothing to press, and does not just stop without a failure.
  script::Runner none = Make(R"([{"do": "tap", "button": 1}, {"do": "check", "piece": "A1", "tile": [1, 2]}])");
  Play(none);
  engine::Gestures::RemoveListener(d);
  EXPECT_FALSE(runner.failed()) << runner.failure();
  // The listener was still in place while the second script ran, so two entries also prove that
  // the second script pressed nothing.
  EXPECT_THAT(downs, ::testing::ElementsAre(engine::Vector2{10, 10}, engine::Vector2{200, 20}));
  // The tally is ordered by name and not by time of press, as its elements have the form of
  // std::map entries with a const key. Here both orders happen to be the same.
  EXPECT_THAT(runner.pressed(), ::testing::ElementsAre(std::pair<const std::string, int>{"CloseBtn", 1},
                                                       std::pair<const std::string, int>{"OpenBtn", 1}));
  EXPECT_TRUE(none.finished());
  EXPECT_FALSE(none.failed()) << none.failure();
  EXPECT_TRUE(none.pressed().empty());
}

}  // namespace
