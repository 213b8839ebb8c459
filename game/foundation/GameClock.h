#pragma once
// The game's "now": whole seconds of the network clock once it has synchronised, the device clock until then.
// The network clock (a higher subsystem) plugs in with SetSource; foundation never includes it.
//
//   GameClock::SetSource(std::make_shared<MyNetworkClock>());   // at start-up
//   int now = Utils::GetTimeStamp();                            // everywhere else
#include <cstdint>
#include <memory>

class IGameClock {
 public:
  virtual ~IGameClock() = default;
  // Milliseconds since 1970-01-01 00:00 UTC.
  virtual int64_t NowUnixMs() const = 0;
};

class DeviceClock final : public IGameClock {
 public:
  int64_t NowUnixMs() const override;
};

// A clock that moves only when told, for tests of timed features.
class ManualGameClock final : public IGameClock {
 public:
  explicit ManualGameClock(int64_t unixMs = 0) : now_(unixMs) {}
  int64_t NowUnixMs() const override { return now_; }
  void SetUnixSeconds(int64_t seconds) { now_ = seconds * 1000; }
  void SetUnixMs(int64_t ms) { now_ = ms; }
  void AdvanceSeconds(double seconds) { now_ += static_cast<int64_t>(seconds * 1000.0); }

 private:
  int64_t now_;
};

class GameClock {
 public:
  // Null goes back to the device clock. The source is dropped when the app is torn down, so a restart (or the
  // next test) starts on the device clock again.
  static void SetSource(std::shared_ptr<IGameClock> clock);
  static const IGameClock& Source();
  static int64_t NowUnixMs();
  // The fraction of a second dropped (floor).
  static int64_t NowUnixSeconds();
};
