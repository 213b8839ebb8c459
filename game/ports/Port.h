#pragma once
// A port: what a lower library asks of a subsystem above it. Each port is an abstract class named for the
// subsystem that answers (`Tutorial`, `Codex`, ...) with a nested `Absent` class whose answers stand while that
// subsystem is not in the game. The running App holds one per port: the answering subsystem's Init installs its
// implementation once, and callers use whatever is installed, else the absent answers.
//
//   ports::Install<Tutorial>(std::make_unique<GuideTutorial>());   // the tutorial's Init
//   if (ports::Use<Tutorial>().IsGuideFinished()) ...               // any lower library
//
// The holder is a module of the App, so a new run starts with every port absent again.
#include <memory>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Module.h"

namespace ports {

template <class P>
class Holder final : public engine::Module {
 public:
  void Install(std::unique_ptr<P> impl) { impl_ = std::move(impl); }
  P& Use() { return impl_ ? *impl_ : absent_; }
  bool Installed() const { return impl_ != nullptr; }

 private:
  typename P::Absent absent_;
  std::unique_ptr<P> impl_;
};

// A later install replaces the earlier one (a test may set up its own after the subsystem's Init).
template <class P>
void Install(std::unique_ptr<P> impl) {
  engine::Use<Holder<P>>().Install(std::move(impl));
}

template <class P>
P& Use() {
  return engine::Use<Holder<P>>().Use();
}

template <class P>
bool Installed() {
  return engine::Use<Holder<P>>().Installed();
}

}  // namespace ports
