#include "engine/animation/StateMachineBehaviour.h"

#include <map>
#include <mutex>

namespace engine {
namespace {
// Behaviour types by name describe the program, not a run, like the template component types.
struct Registry {
  std::mutex mutex;
  std::map<std::string, StateMachineBehaviours::Factory, std::less<>> factories;
};
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}
}  // namespace

void StateMachineBehaviours::Add(std::string typeName, Factory factory) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.factories[std::move(typeName)] = std::move(factory);
}

std::shared_ptr<StateMachineBehaviour> StateMachineBehaviours::Create(std::string_view typeName) {
  Factory f;
  {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.factories.find(typeName);
    if (it == r.factories.end()) return nullptr;
    f = it->second;
  }
  return f();
}

}  // namespace engine
