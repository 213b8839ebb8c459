#pragma once
// Tests: the codex's next character as the test sets it, read by the chest contents and the piece manager alike.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/ports/Codex.h"
#include "game/ports/Port.h"

namespace board::testing {

// The next character is whatever `next` holds when the board asks.
class CodexReading final : public Codex::Absent {
 public:
  explicit CodexReading(const std::optional<std::string>& next) : next_(next) {}
  std::optional<std::string> NextCharacter() override { return next_; }

 private:
  const std::optional<std::string>& next_;
};

// The next character is `next` for the rest of the run (none: every character is found).
class FixedCodex final : public Codex::Absent {
 public:
  explicit FixedCodex(std::optional<std::string> next) : next_(std::move(next)) {}
  std::optional<std::string> NextCharacter() override { return next_; }

 private:
  std::optional<std::string> next_;
};

inline void SetNextCharacter(std::optional<std::string> next) {
  ports::Install<Codex>(std::make_unique<FixedCodex>(std::move(next)));
}

}  // namespace board::testing
