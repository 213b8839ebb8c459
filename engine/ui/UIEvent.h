#pragma once
// A control's event: listeners added and removed by the id AddListener returns, or all at once. Invoking runs
// a copy of the list (listeners may add or remove listeners), each guarded: one that throws is logged and the
// rest still run.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UIEvent() = default;
  // Listeners added at run time belong to the control they were added to: a copy starts without them.
  UIEvent(const UIEvent&) {}
  UIEvent& operator=(const UIEvent&) { return *this; }

  int AddListener(Listener fn) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& [id, fn] : copy) {
      if (!fn) continue;
      try {
        fn(args...);
      } catch (const std::exception& e) {
        Log::Exception(std::string("Exception in a control's listener: ") + e.what());
      } catch (...) {
        Log::Exception("Unknown exception in a control's listener");
      }
    }
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
