/*
 * Looks up and uses run-time descriptions of types: reading and writing fields, invoking methods,
 * and finding members by name along the chain of base types. Descriptions live in one process-wide
 * registry guarded by a mutex, which keeps a single TypeInfo per type. Type tests compare
 * addresses and depend on that uniqueness. Searches start at the most derived type and move the
 * object pointer along with them, so a found member comes with the object it applies to.
 */
#include "game/foundation/Reflection.h"

#include <unordered_map>

#include "game/foundation/Singleton.h"

namespace reflection {
namespace {

struct Registry {
  std::mutex mutex;
  // The unique_ptr keeps each description at a fixed address when the map rehashes, so pointers
  // and references handed out stay valid after the lock is released.
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> types;
};

// Descriptions of types: built from the types themselves, the same for every app.
Registry& TheRegistry() {
  // Built on first use, so registration during static initialization does not depend on the order
  // of source files.
  static Registry registry;
  return registry;
}

// Any accepts everything; otherwise the two sides must agree, so a lookup that is neither Any nor
// Public finds just the members that are not public.
bool Visible(const MemberInfo& m, Lookup::Visibility v) {
  return v == Lookup::Visibility::Any || (v == Lookup::Visibility::Public) == m.isPublic();
}

bool SameName(std::string_view a, std::string_view b, bool ignoreCase) {
  return ignoreCase ? textparse::EqualsIgnoreCase(a, b) : a == b;
}

}  // namespace

std::any FieldInfo::GetValue(const void* object) const {
  // An empty accessor marks a member that cannot be read; the other three accessors follow the
  // same pattern.
  if (!get_) throw std::logic_error("member '" + name() + "' cannot be read");
  return get_(object);
}

void FieldInfo::SetValue(void* object, const std::any& value) const {
  if (!set_) throw std::logic_error("member '" + name() + "' cannot be written");
  set_(object, value);
}

void FieldInfo::SetFromText(void* object, std::string_view text) const {
  if (!setText_) throw std::logic_error("member '" + name() + "' cannot be written");
  setText_(object, text);
}

std::string FieldInfo::GetText(const void* object) const {
  if (!getText_) throw std::logic_error("member '" + name() + "' cannot be read");
  return getText_(object);
}

std::any MethodInfo::Invoke(void* object, std::span<const std::any> arguments) const {
  // Only the number of arguments is checked here; the stored callable receives them as they are.
  if (arguments.size() != parameters_) {
    throw std::invalid_argument("method '" + name() + "' takes " + std::to_string(parameters_) + " arguments, not " +
                                std::to_string(arguments.size()));
  }
  return invoke_(object, arguments);
}

// Covers interfaces listed by the type, by its bases, and by those interfaces in turn. The type
// itself does not count, which is why IsAssignableTo tests the base chain first.
bool TypeInfo::Implements(const TypeInfo& interfaceType) const {
  for (const TypeInfo* t = this; t; t = t->base_) {
    for (const TypeInfo* i : t->interfaces_) {
      if (i == &interfaceType || i->Implements(interfaceType)) return true;
    }
  }
  return false;
}

bool TypeInfo::IsAssignableTo(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base_) {
    if (t == &other) return true;
  }
  return Implements(other);
}

// Returns the first match, so a member of a derived type hides one of the same name in its base.
// Without searchBases the loop ends after the type itself.
template <class M>
Bound<M> TypeInfo::FindIn(const std::vector<std::unique_ptr<M>> TypeInfo::*list, void* object, std::string_view name,
                          const Lookup& lookup) const {
  for (const TypeInfo* t = this; t; t = lookup.searchBases ? t->base_ : nullptr) {
    for (const auto& m : t->*list) {
      if (Visible(*m, lookup.visibility) && SameName(m->name(), name, lookup.ignoreCase)) return {m.get(), object};
    }
    // A base part may lie at another address within the object, so the pointer is converted at
    // each step up. A null object stays null, and members can still be looked up without an
    // instance.
    if (object && t->toBase_) object = t->toBase_(object);
  }
  return {};
}

Bound<FieldInfo> TypeInfo::FindField(void* object, std::string_view name, Lookup lookup) const {
  return FindIn(&TypeInfo::fields_, object, name, lookup);
}

Bound<FieldInfo> TypeInfo::FindProperty(void* object, std::string_view name, Lookup lookup) const {
  return FindIn(&TypeInfo::properties_, object, name, lookup);
}

// Unlike FindIn, this gathers every match, so overloads and base versions are all returned, the
// most derived first.
std::vector<Bound<MethodInfo>> TypeInfo::FindMethods(void* object, std::string_view name, Lookup lookup) const {
  std::vector<Bound<MethodInfo>> found;
  for (const TypeInfo* t = this; t; t = lookup.searchBases ? t->base_ : nullptr) {
    for (const auto& m : t->methods_) {
      if (Visible(*m, lookup.visibility) && SameName(m->name(), name, lookup.ignoreCase)) found.push_back({m.get(), object});
    }
    if (object && t->toBase_) object = t->toBase_(object);
  }
  return found;
}

// Starts above this type and compares kind and exact name only; visibility and, for methods,
// parameters play no part. The nearest base wins.
const MemberInfo* TypeInfo::BaseMember(const MemberInfo& member) const {
  for (const TypeInfo* t = base_; t; t = t->base_) {
    auto same = [&](const auto& list) -> const MemberInfo* {
      for (const auto& m : list) {
        if (m->name() == member.name()) return m.get();
      }
      return nullptr;
    };
    const MemberInfo* found = member.kind() == MemberKind::Field      ? same(t->fields_)
                              : member.kind() == MemberKind::Property ? same(t->properties_)
                              : member.kind() == MemberKind::Method   ? same(t->methods_)
                                                                      : nullptr;
    if (found) return found;
  }
  return nullptr;
}

// Does not build anything: a type that has not been added gives null.
const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.types.find(std::type_index(type));
  return it == r.types.end() ? nullptr : it->second.get();
}

const TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto& slot = r.types[info->id()];
  // The first description stays and a later one for the same type is discarded, so callers have to
  // use the returned reference, not a pointer to what they passed in.
  if (!slot) slot = std::move(info);
  return *slot;
}

std::string TypeRegistry::NameOf(const std::type_info& type) { return singleton_detail::FullTypeName(type); }

}  // namespace reflection
