#pragma once
// The one rule for calling game code from the engine: whatever it throws (a std::exception or anything else)
// is logged as an exception naming what was running, and the caller goes on with the next thing.
//
//   Contained("a tween update callback", fn);                          // false if fn threw
//   Contained([&] { return "timer " + std::to_string(sn); }, fn);      // the text is built only on a throw
//   bool over = ContainedOr(false, "the over-UI test", [&] { return test(p); });
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
// Log the exception being handled; call only from inside a catch block.
void LogCaught(std::string_view what) noexcept;
void LogCaught(std::string (*describe)(const void*), const void* context) noexcept;

template <class What>
void ReportCaught(const What& what) noexcept {
  if constexpr (std::is_invocable_r_v<std::string, const What&>)
    LogCaught([](const void* w) { return (*static_cast<const What*>(w))(); }, &what);
  else
    LogCaught(std::string_view(what));
}
}  // namespace detail

// `what` names the callback: a text, or a function making one (for names that cost something to build).
template <class What>
concept ContainedWhat =
    std::is_convertible_v<const What&, std::string_view> || std::is_invocable_r_v<std::string, const What&>;

template <ContainedWhat What, class F>
bool Contained(const What& what, F&& fn) noexcept {
  try {
    static_cast<void>(std::forward<F>(fn)());
    return true;
  } catch (...) {
    detail::ReportCaught(what);
    return false;
  }
}

// For a callback that answers: `fallback` stands in for the answer when it throws.
template <class R, ContainedWhat What, class F>
R ContainedOr(R fallback, const What& what, F&& fn) noexcept {
  try {
    return std::forward<F>(fn)();
  } catch (...) {
    detail::ReportCaught(what);
    return fallback;
  }
}

}  // namespace engine
