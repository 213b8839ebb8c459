#include "game/foundation/GameClock.h"

#include <chrono>

#include "engine/core/App.h"

namespace {

// The network clock plugs itself in for one run; the next app starts on the device clock.
struct InstalledClock final : engine::Module {
  std::shared_ptr<IGameClock> clock;
};

std::shared_ptr<IGameClock>& Installed() { return engine::Use<InstalledClock>().clock; }

}  // namespace

int64_t DeviceClock::NowUnixMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void GameClock::SetSource(std::shared_ptr<IGameClock> clock) {
  Installed() = std::move(clock);
}

const IGameClock& GameClock::Source() {
  static const DeviceClock device;
  const auto& clock = Installed();
  return clock ? *clock : static_cast<const IGameClock&>(device);
}

int64_t GameClock::NowUnixMs() { return Source().NowUnixMs(); }

int64_t GameClock::NowUnixSeconds() {
  int64_t ms = NowUnixMs();
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}
