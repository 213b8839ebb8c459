#pragma once
// A tips table for tests: the panels' numbered tips as the test's function answers them.
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "game/ports/Panels.h"
#include "game/ports/Port.h"

class TipsTable final : public Panels::Absent {
 public:
  explicit TipsTable(std::function<std::optional<Tip>(int id)> find) : find_(std::move(find)) {}
  std::optional<Tip> FindTip(int id) override { return find_(id); }

  // Installs a table in the running App for the rest of its run.
  static void Install(std::function<std::optional<Tip>(int id)> find) {
    ports::Install<Panels>(std::make_unique<TipsTable>(std::move(find)));
  }

 private:
  std::function<std::optional<Tip>(int id)> find_;
};
