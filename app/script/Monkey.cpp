/*
 * Builds the JSON text of a random script and turns relative clock fields in a saved board into
 * absolute ones. MonkeyScript appends gestures and pauses as text until its own tally reaches the
 * frames asked for, then closes the list with the last checks; script::Parse can read the result.
 * BoardSaveAt edits a parsed tree and writes it out again. Neither keeps state between calls, and
 * randomness comes from the seed alone.
 */
#include "app/script/Monkey.h"

#include <random>

#include "engine/json/JsonRecord.h"

namespace script {

std::string MonkeyScript(const MonkeyOptions& o) {
  std::mt19937 rng(o.seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto anywhere = [&] {
    return R"("x": )" + std::to_string(pick(0, o.width - 1)) + R"(, "y": )" + std::to_string(pick(0, o.height - 1));
  };
  // A tile's point, nudged off its middle as a finger would be.
  auto tile = [&] {
    // Besides choosing the fallback, this keeps the draw below from asking for an index between 0
    // and -1, a range the distribution does not allow.
    if (o.tiles.empty()) return anywhere();
    const auto& [x, y] = o.tiles[static_cast<size_t>(pick(0, static_cast<int>(o.tiles.size()) - 1))];
    return R"("tile": [)" + std::to_string(x) + ", " + std::to_string(y) + R"(], "offset": [)" +
           std::to_string(pick(-30, 30)) + ", " + std::to_string(pick(-30, 30)) + "]";
  };
  std::string steps = R"([{"do": "wait", "for": "board"}, {"do": "look", "frame": true}, {"do": "watch", "every": )" +
                      std::to_string(o.watchEvery) + "}, ";
  for (int used = 0; used < o.frames;) {
    // Out of 100 rolls on average 35 tap a tile, 25 a button, 8 anywhere, 22 drag, 7 press long
    // and 3 look. The drags with a roll of 86 to 89 are pans.
    const int roll = pick(0, 99);
    if (roll < 35) {
      steps += R"({"do": "tap", )" + tile() + "}, ";
      used += 2;
    } else if (roll < 60) {
      steps += R"({"do": "tap", "button": )" + std::to_string(pick(0, 9999)) + "}, ";
      used += 2;
    } else if (roll < 68) {
      steps += R"({"do": "tap", )" + anywhere() + "}, ";
      used += 2;
    } else if (roll < 90) {
      // A drag from a tile: a piece moved or merged, or the board panned from an empty one.
      const bool pan = roll >= 86;
      steps += R"({"do": "down", )" + (pan ? anywhere() : tile()) + "}, ";
      for (int m = pick(1, 3); m > 0; --m) {
        steps += R"({"do": "move", )" + (pan ? anywhere() : tile()) + R"(}, {"do": "wait", "frames": 3}, )";
        // One frame for the move and three for its wait.
        used += 4;
      }
      steps += R"({"do": "up"}, )";
      used += 2;
    } else if (roll < 97) {
      // Held long enough for the piece's long-press bubble.
      const int hold = pick(60, 100);
      steps += R"({"do": "down", )" + tile() + R"(}, {"do": "wait", "frames": )" + std::to_string(hold) +
               R"(}, {"do": "up"}, )";
      used += hold + 2;
    } else {
      // Back over the open ground, wherever the pans took the camera.
      steps += R"({"do": "look", "frame": true}, )";
      ++used;
    }
    const int wait = pick(1, 30);
    steps += R"({"do": "wait", "frames": )" + std::to_string(wait) + "}, ";
    used += wait;
  }
  // Steps above end in a comma, so the list has to close with a check that has none.
  steps += R"({"do": "wait", "seconds": 2}, {"do": "check", "invariants": true}, )";
  std::string ignored;
  for (const std::string& text : o.ignoring) ignored += (ignored.empty() ? "\"" : ", \"") + text + "\"";
  return steps + R"({"do": "check", "noErrors": true, "ignoring": [)" + ignored + "]}]";
}

std::string BoardSaveAt(const std::string& save, int now) {
  engine::json::Json board = engine::json::ParseTree(save);
  // Without an object of pieces the text comes back unchanged, not even reformatted.
  if (!board.contains("pieces") || !board["pieces"].is_object()) return save;
  // With now at 1000, -30 becomes 970; zero and positive times are left alone.
  for (auto& [index, piece] : board["pieces"].items())
    for (const char* field : {"startBuildingTime", "startUnearthTime", "startMineBuildingTime", "startCollectTime",
                              "lastActiveTime", "startTime"})
      if (piece.contains(field) && piece[field].is_number_integer() && piece[field].get<int64_t>() < 0)
        piece[field] = now + piece[field].get<int>();
  return board.dump(1);
}

}  // namespace script
