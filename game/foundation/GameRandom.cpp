/*
 * Keeps one random stream per app run and sends every GameRandom draw through whichever source is
 * current. Each draw advances that stream, so adding, dropping or reordering draws changes all
 * later results for a given seed.
 */
#include "game/foundation/GameRandom.h"

#include <chrono>
#include <cmath>

#include "engine/core/App.h"

namespace {

// The run's stream: a new app seeds a new one, and a source a test swapped in ends with its app.
struct Stream final : engine::Module {
  std::shared_ptr<RandomSource> builtIn = std::make_shared<XorShiftRandom>(
      static_cast<int>(std::chrono::steady_clock::now().time_since_epoch().count()));
  // Must stay declared after builtIn, which it copies during initialisation.
  std::shared_ptr<RandomSource> current = builtIn;
};

std::shared_ptr<RandomSource>& Current() { return engine::Use<Stream>().current; }
std::shared_ptr<RandomSource>& BuiltIn() { return engine::Use<Stream>().builtIn; }

}  // namespace

void XorShiftRandom::InitState(int seed) {
  // Seed 0 gives x_ = 0 but y_ = 1, so the state never starts all zero, from which xorshift would
  // return only zeros.
  x_ = static_cast<uint32_t>(seed);
  y_ = x_ * 1812433253u + 1;
  z_ = y_ * 1812433253u + 1;
  w_ = z_ * 1812433253u + 1;
}

uint32_t XorShiftRandom::NextUInt() {
  uint32_t t = x_ ^ (x_ << 11);
  x_ = y_;
  y_ = z_;
  z_ = w_;
  w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
  return w_;
}

float XorShiftRandom::Value() {
  // 23 bits over 2^23 - 1 steps so that 0 and 1 are both reachable.
  return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int XorShiftRandom::Range(int min, int max) {
  // Returns without a draw, so the stream does not advance; it also keeps the span below from
  // being zero.
  if (min == max) return min;
  if (max < min) {
    // Widened to 64 bits because the difference of two ints can overflow. Range(5, 2) has span 3
    // and gives 5, 4 or 3.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    return static_cast<int>(static_cast<int64_t>(min) - NextUInt() % span);
  }
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(static_cast<int64_t>(min) + NextUInt() % span);
}

void GameRandom::InitState(int seed) { Source().InitState(seed); }

float GameRandom::value() { return Source().Value(); }

float GameRandom::Range(float min, float max) { return min + (max - min) * Source().Value(); }

int GameRandom::Range(int min, int max) { return Source().Range(min, max); }

engine::Vector2 GameRandom::onUnitCircle() {
  float angle = Source().Value() * 2.0f * engine::Mathf::PI;
  return {std::cos(angle), std::sin(angle)};
}

engine::Vector2 GameRandom::insideUnitCircle() {
  engine::Vector2 direction = onUnitCircle();
  // The square root spreads points evenly over the area; a plain fraction would crowd them near
  // the centre.
  return direction * std::sqrt(Source().Value());
}

std::shared_ptr<RandomSource> GameRandom::SetSource(std::shared_ptr<RandomSource> source) {
  std::shared_ptr<RandomSource> previous = Current();
  // Null resumes the built-in generator where it stopped, without reseeding it.
  Current() = source ? std::move(source) : BuiltIn();
  return previous;
}

RandomSource& GameRandom::Source() { return *Current(); }
