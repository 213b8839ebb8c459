#include "app/script/Monkey.h"

#include <random>

namespace script {

std::string MonkeyScript(unsigned seed, int frames, int width, int height, const std::vector<std::string>& ignoring) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto at = [&] {
    return R"("x": )" + std::to_string(pick(0, width - 1)) + R"(, "y": )" + std::to_string(pick(0, height - 1));
  };
  std::string steps = R"([{"do": "wait", "for": "board"}, )";
  for (int used = 0; used < frames;) {
    if (pick(0, 2) == 0) {
      steps += R"({"do": "tap", )" + at() + "}, ";
      used += 2;
    } else {
      steps += R"({"do": "down", )" + at() + "}, ";
      for (int m = pick(1, 4); m > 0; --m) {
        steps += R"({"do": "move", )" + at() + R"(}, {"do": "wait", "frames": 2}, )";
        used += 3;
      }
      steps += R"({"do": "up"}, )";
      used += 2;
    }
    const int wait = pick(1, 40);
    steps += R"({"do": "wait", "frames": )" + std::to_string(wait) + "}, ";
    used += wait;
  }
  steps += R"({"do": "wait", "seconds": 2}, )";
  for (const char* word : {"Coins", "Crystals", "Mana", "Energy", "Experience"})
    steps += R"({"do": "check", "currency": ")" + std::string(word) + R"(", "atLeast": 0}, )";
  std::string ignored;
  for (const std::string& text : ignoring) ignored += (ignored.empty() ? "\"" : ", \"") + text + "\"";
  return steps + R"({"do": "check", "noErrors": true, "ignoring": [)" + ignored + "]}]";
}

}  // namespace script
