/*
 * Walks a transform tree level by level to find a child by name, and follows slash paths by
 * starting a new walk from each match. The FindChild forms check arguments and write the log
 * lines, while FindChildDirect does the walking. The walks share one static queue without a lock,
 * so lookups must stay on one thread.
 */
#include "game/foundation/scene/FindEx.h"


#include <deque>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/text/Format.h"

namespace {
// One queue for every lookup, empty between calls.
std::deque<engine::Transform*>& Queue() {
  static std::deque<engine::Transform*> queue;
  return queue;
}

// Looks at names only. The caller tests visibility afterwards, so an inactive first match hides an
// active sibling of the same name.
engine::Transform* DirectChild(const engine::Transform* t, std::string_view name) {
  for (engine::Transform* c : t->children())
    if (c->gameObject()->name() == name) return c;
  return nullptr;
}
}  // namespace

// Reads the object's own flag, not its parents': an object under a switched-off parent can still
// count as active.
bool FindEx::IsActive(const engine::Transform* t) {
  return t && t->alive() && t->gameObject() && t->gameObject()->alive() && t->gameObject()->activeSelf();
}

engine::Transform* FindEx::FindChildDirect(engine::Transform* node, std::string_view name, bool checkVisible) {
  auto& queue = Queue();
  queue.clear();
  if (!node) return nullptr;
  queue.push_back(node);
  while (!queue.empty()) {
    engine::Transform* t = queue.front();
    queue.pop_front();
    // Children are tested when their parent is taken from the queue, so the start itself is never
    // a match.
    engine::Transform* child = DirectChild(t, name);
    if (child && (!checkVisible || IsActive(child))) {
      // Drops the nodes still waiting, so no transform pointers linger between lookups.
      queue.clear();
      return child;
    }
    for (engine::Transform* c : t->children())
      if (!checkVisible || IsActive(c)) queue.push_back(c);
  }
  return nullptr;
}

engine::Transform* FindEx::FindChild(engine::Transform* start, std::string_view id, bool checkVisible,
                                     bool raiseError) {
  if (!start || !start->alive()) {
    if (raiseError) engine::Log::Error("FindChild faild. findTrans is null!");
    return nullptr;
  }
  // These cases return null without a log line, even with raiseError on.
  if (id.empty() || (checkVisible && !IsActive(start))) return nullptr;
  if (id == ".") return start;
  if (id.find('/') == std::string_view::npos) {
    engine::Transform* found = FindChildDirect(start, id, checkVisible);
    if (!found && raiseError)
      engine::Log::Warning(engine::Format("FindChild failed, id:{0},parent={1}", id, TextOf(start)));
    return found;
  }
  engine::Transform* current = start;
  size_t from = 0;
  while (true) {
    size_t slash = id.find('/', from);
    std::string_view segment = id.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from);
    // No backtracking: for "A/B" the first A found is final, and the lookup fails if B is not
    // below it, even when another A has one.
    current = FindChildDirect(current, segment, checkVisible);
    if (!current) {
      if (raiseError)
        engine::Log::Error(engine::Format("FindChild failed, id:{0} ,parent={1}", id, start->gameObject()->name()));
      return nullptr;
    }
    if (slash == std::string_view::npos) return current;
    from = slash + 1;
  }
}

engine::GameObject* FindEx::FindChild(engine::GameObject* start, std::string_view id, bool checkVisible,
                                      bool raiseError) {
  if (!start || !start->alive()) {
    if (raiseError) engine::Log::Error("FindChild faild. go is null!");
    return nullptr;
  }
  engine::Transform* found = FindChild(start->transform(), id, checkVisible, raiseError);
  return found ? found->gameObject() : nullptr;
}

std::string FindEx::TypeNameOf(const std::type_info& type) { return engine::ShortTypeName(type); }

std::string FindEx::TextOf(const engine::Object* object) {
  if (!object) return "null";
  // Dereferencing makes typeid report the runtime type, so a Transform passed as Object prints as
  // "root (Transform)".
  return object->name() + " (" + TypeNameOf(typeid(*object)) + ")";
}
