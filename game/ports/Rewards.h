#pragma once
// What lower libraries ask of the rewards library (the reward flights, the main canvas and the extra-worker
// record). While it is not in the game nothing flies: a token lands at once, a point of the screen stays where it
// is, and no extra worker is on offer.
//
// The class also names the library's entry, so `Rewards::Init()` (game/rewards, once per run from the boot's
// hooks) is the one that installs the implementation.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "game/foundation/Define.h"

class Rewards {
 public:
  class Absent;
  virtual ~Rewards() = default;

  // Defined by game/rewards: installs the rewards' answers for the run; the library's panel types, once per
  // program, from the boot scene.
  static void Init();
  static void RegisterPanels();

  // Asked by the game controller.
  enum class TokenKind { Rush, Season, EventRush };
  // Queues one currency flight (coin to crystal only, amount at least 1); false when the flights refuse it.
  virtual bool PushFlight(Define::Currency currency, int amount, engine::Vector3 start, bool isUIAnimate,
                          int shown) = 0;
  // Flies one token icon; `onLand` runs once, at its landing.
  virtual void FlyToken(TokenKind kind, engine::Vector3 start, std::function<void()> onLand, int index) = 0;
  // One produce icon to the order button.
  virtual void FlyPlant(engine::Vector3 start, const std::string& obid, int index) = 0;
  // A screen point as a local point of the main canvas; none without the canvas.
  virtual std::optional<engine::Vector3> ScreenToUi(engine::Vector3 screenPos) = 0;

  // Asked by the main screen: the extra-worker record. The add-worker button is on offer; the free trial was
  // taken; the start of the running period (below 1: none).
  virtual bool AddWorkerBtnActive() = 0;
  virtual bool ExtraWorkerFreeUsed() = 0;
  virtual int ExtraWorkerStartTime() = 0;

  // Asked by the economy's day check, every second: a finished extra-worker period ends.
  virtual void CheckExtraWorkerPeriod() = 0;
};

class Rewards::Absent : public Rewards {
 public:
  bool PushFlight(Define::Currency, int, engine::Vector3, bool, int) override { return false; }
  void FlyToken(TokenKind, engine::Vector3, std::function<void()> onLand, int) override {
    if (onLand) onLand();
  }
  void FlyPlant(engine::Vector3, const std::string&, int) override {}
  std::optional<engine::Vector3> ScreenToUi(engine::Vector3) override { return std::nullopt; }
  bool AddWorkerBtnActive() override { return false; }
  bool ExtraWorkerFreeUsed() override { return false; }
  int ExtraWorkerStartTime() override { return 0; }
  void CheckExtraWorkerPeriod() override {}
};
