/*
 * Keeps the part of the event bus that does not depend on argument types: the entry table, the
 * signature checks, removal and cleanup. The typed listener lists are built by the header's
 * templates, which reach the table through FindOrCreate and Find and leave a type-specific remover
 * in each entry. Removal looks up the entry, checks the signature, calls that remover and drops
 * the entry once it is empty. A keeper object ties the bus to the app and clears it when disabled.
 */
#include "game/foundation/PubSub.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/text/Format.h"
#include "game/foundation/MessengerHelper.h"

namespace {

// With is_transparent and std::equal_to<> the table can be searched by string_view without
// building a std::string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class Entry>
struct BusState final : engine::Module {
  // Holds the same names as order. FindOrCreate and Erase change both together, and
  // PrintEventTable relies on that when it uses a lookup unchecked.
  std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> table;
  std::vector<std::string> order;  // names in the order their entries were made, for printing
  // A name may be listed here before it has an entry.
  std::vector<std::string> permanent;
  // Starts at 1 because id 0 means "no registration" in a Token and "match by key" in a removal.
  uint64_t nextId = 1;
  engine::Ref<MessengerHelper> keeper;
};

}  // namespace

// The bus's state lives in one place; Entry is private to PubSub, so the accessor is a member-friendly static.
struct PubSubAccess {
  // A new app (a restart, the next test) starts with an empty bus and a new keeper.
  template <class E>
  static BusState<E>& State() {
    return engine::Use<BusState<E>>();
  }
};

#define BUS PubSubAccess::State<PubSub::Entry>()

PubSub::Entry* PubSub::Find(std::string_view name) {
  auto& t = BUS.table;
  auto it = t.find(name);
  return it == t.end() ? nullptr : &it->second;
}

PubSub::Entry& PubSub::FindOrCreate(std::string_view name) {
  auto& s = BUS;
  auto it = s.table.find(name);
  if (it != s.table.end()) return it->second;
  s.order.emplace_back(name);
  // References to elements of an unordered_map survive rehashing, so the returned entry stays
  // valid while others are added.
  return s.table.emplace(std::string(name), Entry{}).first->second;
}

void PubSub::Erase(std::string_view name) {
  auto& s = BUS;
  auto it = s.table.find(name);
  if (it == s.table.end()) return;
  s.table.erase(it);
  std::erase(s.order, name);
}

uint64_t PubSub::NextId() { return BUS.nextId++; }

void PubSub::EnsureKeeper() {
  auto& s = BUS;
  if (s.keeper) return;
  engine::App* app = engine::App::Current();
  // While the app is quitting no new keeper object is created; the bus itself still works without
  // one.
  if (!app || app->isQuitting()) return;
  auto* go = engine::GameObject::Create("MessengerHelper");
  engine::GameObject::DontDestroyOnLoad(go);
  s.keeper = go->AddComponent<MessengerHelper>();
}

void MessengerHelper::OnDisable() { PubSub::Cleanup(); }

std::string PubSub::TypeName(const std::type_info& type) {
  if (type == typeid(int)) return "int";
  if (type == typeid(std::string)) return "string";
  if (type == typeid(float)) return "float";
  if (type == typeid(double)) return "double";
  if (type == typeid(bool)) return "bool";
  if (type == typeid(long)) return "long";
  // Both long types print as "long", but signatures are compared by type_info, so they still don't
  // match each other.
  if (type == typeid(long long)) return "long";
  return engine::DemangledTypeName(type);
}

void PubSub::OnListenerAdding(std::string_view name, const std::type_info& type, const std::string& typeName) {
  Entry* e = Find(name);
  if (e && e->type && e->count > 0 && *e->type != type) {
    throw ListenerException(engine::Format(
        "Attempting to add listener with inconsistent signature for event type {0}. Current listeners have type {1} "
        "and listener being added has type {2}",
        name, e->typeName, typeName));
  }
}

void PubSub::OnListenerRemoving(std::string_view name, const std::type_info& type, const std::string& typeName) {
  Entry* e = Find(name);
  if (!e) return;
  // An unknown name is ignored above, but an entry without listeners throws. Adding a null
  // function creates such an entry.
  if (!e->type || e->count == 0) {
    throw ListenerException(
        engine::Format("Attempting to remove listener with for event type \"{0}\" but current listener is null.", name));
  }
  if (*e->type != type) {
    throw ListenerException(engine::Format(
        "Attempting to remove listener with inconsistent signature for event type {0}. Current listeners have type "
        "{1} and listener being removed has type {2}",
        name, e->typeName, typeName));
  }
}

void PubSub::OnListenerRemoved(std::string_view name) {
  Entry* e = Find(name);
  if (e && e->count == 0) Erase(name);
}

// A nonzero id picks one registration; with id 0 the key decides, searched from the newest. If a
// function was added twice, one removal leaves the first registration.
void PubSub::Remove(std::string_view name, const std::type_info& type, const std::string& typeName, Key key,
                    uint64_t id) {
  EnsureKeeper();
  Entry* e = Find(name);
  if (!e) return;
  OnListenerRemoving(name, type, typeName);
  // The remover casts the list to the entry's own type, so the signature check has to come first.
  e->remover(*e, key, id);
  OnListenerRemoved(name);
}

void PubSub::RemoveListener(std::string_view name, const Token& token) {
  if (!token) return;
  Remove(name, *token.signature, TypeName(*token.signature), Key{}, token.id);
}

PubSub::BroadcastException PubSub::CreateBroadcastSignatureException(std::string_view name) {
  return BroadcastException(engine::Format(
      "Broadcasting message \"{0}\" but listeners have a different signature than the broadcaster.", name));
}

void PubSub::MarkAsPermanent(std::string_view name) {
  EnsureKeeper();
  BUS.permanent.emplace_back(name);
}

void PubSub::Cleanup() {
  auto& s = BUS;
  // Names are copied out first, because Erase changes s.order and would break a loop running over
  // it.
  std::vector<std::string> doomed;
  for (const auto& name : s.order)
    if (std::find(s.permanent.begin(), s.permanent.end(), name) == s.permanent.end()) doomed.push_back(name);
  for (const auto& name : doomed) Erase(name);
}

void PubSub::PrintEventTable() {
  EnsureKeeper();
  auto& s = BUS;
  engine::Log::Info("\t\t\t=== MESSENGER PrintEventTable ===");
  for (const auto& name : s.order) {
    const Entry& e = s.table.find(name)->second;
    engine::Log::Info("\t\t\t" + name + "\t\t" + (e.type ? e.typeName : std::string("null")));
  }
  engine::Log::Info("\n");
}
