#pragma once
// What the start-up asks of the panels. While the panels are not in the game nothing opens and no numbered tip is
// known.
#include <optional>
#include <string>
#include <string_view>

struct VersionUpdate;

class Panels {
 public:
  class Absent;
  virtual ~Panels() = default;

  // Asked by the game controller.
  // Opens a panel by its class name, with the version record as its argument when one is given.
  virtual void Open(std::string_view module, const VersionUpdate* record) = 0;
  virtual void Close(std::string_view module) = 0;
  virtual bool IsOpenOrQueued(std::string_view module) = 0;
  // A row of the tips table: its own text, or the key of its translation (empty: use the text).
  struct Tip {
    std::string tips;
    std::string localizationId;
  };
  virtual std::optional<Tip> FindTip(int id) = 0;
};

class Panels::Absent : public Panels {
 public:
  void Open(std::string_view, const VersionUpdate*) override {}
  void Close(std::string_view) override {}
  bool IsOpenOrQueued(std::string_view) override { return false; }
  std::optional<Tip> FindTip(int) override { return std::nullopt; }
};
