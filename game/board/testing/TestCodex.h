#pragma once
// Tests: the codex as the test fills it, read by the chest contents, the piece manager and the retirement alike.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ports/Codex.h"
#include "game/ports/Port.h"

namespace board::testing {

// The next character is whatever `next` holds when the board asks.
class CodexReading final : public Codex::Absent {
 public:
  explicit CodexReading(const std::optional<std::string>& next) : next_(next) {}
  bool Exists() override { return true; }
  std::optional<std::string> NextCharacter() override { return next_; }

 private:
  const std::optional<std::string>& next_;
};

// The next character is `next` for the rest of the run (none: every character is found).
class FixedCodex final : public Codex::Absent {
 public:
  explicit FixedCodex(std::optional<std::string> next) : next_(std::move(next)) {}
  bool Exists() override { return true; }
  std::optional<std::string> NextCharacter() override { return next_; }

 private:
  std::optional<std::string> next_;
};

// A codex whose contents the test holds and may change while it runs.
struct CodexContents {
  std::vector<std::string> characters{};  // "NPC_C"
  std::set<std::string, std::less<>> decorations{};
  std::vector<std::string> buildings{};
  std::optional<std::string> next{};
};

class FilledCodex final : public Codex::Absent {
 public:
  explicit FilledCodex(const CodexContents& contents) : c_(contents) {}
  bool Exists() override { return true; }
  std::vector<std::string> Characters() override { return c_.characters; }
  bool HasDecoration(std::string_view obid) override { return c_.decorations.contains(obid); }
  std::vector<std::string> CollectedBuildings() override { return c_.buildings; }
  std::optional<std::string> NextCharacter() override { return c_.next; }

 private:
  const CodexContents& c_;
};

// Installs a codex that reads `contents` for the rest of the run; `contents` outlives the run's use of it.
inline void FillCodex(const CodexContents& contents) {
  ports::Install<Codex>(std::make_unique<FilledCodex>(contents));
}

inline void SetNextCharacter(std::optional<std::string> next) {
  ports::Install<Codex>(std::make_unique<FixedCodex>(std::move(next)));
}

}  // namespace board::testing
