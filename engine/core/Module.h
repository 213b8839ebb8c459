#pragma once
// A module's per-run state: what an engine or game module keeps between calls while the App runs. The App makes a
// module the first time it is asked for (`App::Use<M>()`), keeps it, and destroys it when it ends, in reverse
// order of making — so a module made while another is being made outlives it, and the next App starts with none
// of the first one's state.
namespace engine {

class Module {
 public:
  virtual ~Module() = default;
};

namespace detail {
int NextModuleId();
// A small dense number per module type, fixed for the process: the App's table is indexed by it.
template <class M>
int ModuleId() {
  static const int id = NextModuleId();
  return id;
}
}  // namespace detail

}  // namespace engine
