#pragma once
// A control's event: listeners added and removed by the id AddListener returns, or all at once. Invoking runs
// a copy of the list (listeners may add or remove listeners), each contained: one that throws is logged and the
// rest still run.
//
// A listener may name the object whose code it runs (given for a member function); once that object is
// destroyed, say by an earlier listener of the same click, it is skipped and then dropped:
//
//   button->onClick().AddListener(this, &ShopPanel::OnBuy);
//   button->onClick().AddListener([this] { Close(); }, this);
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Contain.h"
#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UIEvent() = default;
  // Listeners added at run time belong to the control they were added to: a copy starts without them.
  UIEvent(const UIEvent&) {}
  UIEvent& operator=(const UIEvent&) { return *this; }

  int AddListener(Listener fn, const Object* owner = nullptr) {
    DropDead();
    int id = nextId_++;
    listeners_.push_back({id, std::move(fn), owner != nullptr, Ref<Object>(const_cast<Object*>(owner))});
    return id;
  }
  template <class T>
    requires std::is_base_of_v<Object, T>
  int AddListener(T* target, void (T::*method)(Args...)) {
    return AddListener([target, method](Args... args) { (target->*method)(args...); }, target);
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& l) { return l.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const {
    int n = 0;
    for (const Entry& l : listeners_) n += l.Live() ? 1 : 0;
    return n;
  }

  // The event may be destroyed by a listener (its control with it): nothing here touches it after the copy.
  void Invoke(Args... args) const {
    const auto copy = listeners_;
    for (const Entry& l : copy)
      if (l.fn && l.Live()) Contained("a control's listener", [&] { l.fn(args...); });
  }

 private:
  struct Entry {
    int id;
    Listener fn;
    bool owned;
    Ref<Object> owner;
    bool Live() const { return !owned || owner; }
  };
  void DropDead() {
    std::erase_if(listeners_, [](const Entry& l) { return !l.Live(); });
  }

  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
