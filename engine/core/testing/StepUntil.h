#pragma once
// Steps an app's frames until a condition holds, for tests that wait on work done on another thread (a transfer,
// a loopback server).
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/App.h"

namespace engine::testing {

// False when `done` still fails after `limit`; the limit only guards against a hang, no test depends on it.
inline bool StepUntil(App& app, const std::function<bool()>& done,
                      std::chrono::seconds limit = std::chrono::seconds(20)) {
  const auto giveUp = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    app.Step();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

}  // namespace engine::testing
