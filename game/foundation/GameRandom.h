#pragma once
// The shared random generator every draw outside the cycled table goes through: one stream for the whole
// game, seeded by an int, with its own mappings (no std distributions, so a seed gives the same draws on every
// platform). Tests inject a scripted source with ScopedRandomSource.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void InitState(int seed) = 0;
  // A fraction in [0, 1], both ends possible.
  virtual float Value() = 0;
  // min <= r < max; max < min gives max < r <= min; max == min gives min.
  virtual int Range(int min, int max) = 0;
};

// xorshift128 over a seed spread by a linear congruential step.
class XorShiftRandom final : public RandomSource {
 public:
  explicit XorShiftRandom(int seed = 0) { InitState(seed); }
  void InitState(int seed) override;
  float Value() override;
  int Range(int min, int max) override;
  uint32_t NextUInt();

 private:
  uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

class GameRandom {
 public:
  // Reseeds the shared stream: every user sees the new sequence.
  static void InitState(int seed);
  static float value();
  // Floats: both ends possible. Integers: as the source's Range, min <= r < max.
  static float Range(float min, float max);
  static int Range(int min, int max);
  // A point on the unit circle and one inside it.
  static engine::Vector2 onUnitCircle();
  static engine::Vector2 insideUnitCircle();

  // The source in use; null puts the built-in generator back. Returns the previous one.
  static std::shared_ptr<RandomSource> SetSource(std::shared_ptr<RandomSource> source);
  static RandomSource& Source();
};

// Puts a source in place for one scope and the previous one back afterwards.
class ScopedRandomSource {
 public:
  explicit ScopedRandomSource(std::shared_ptr<RandomSource> source) : previous_(GameRandom::SetSource(std::move(source))) {}
  ~ScopedRandomSource() { GameRandom::SetSource(std::move(previous_)); }
  ScopedRandomSource(const ScopedRandomSource&) = delete;
  ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

 private:
  std::shared_ptr<RandomSource> previous_;
};
