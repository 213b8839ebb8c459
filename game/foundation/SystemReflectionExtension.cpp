/*
 * Walks the attributes of described types and members, and calls non-public methods found by name.
 * GetAttribute is built on ForEachAttribute and HasAttribute on GetAttribute, so they share one
 * order: the member itself first, then its bases, nearest first. CallNonPublic is separate and
 * chooses among overloads by argument count alone.
 */
#include "game/foundation/SystemReflectionExtension.h"

void SystemReflectionExtension::ForEachAttribute(const reflection::MemberInfo& member, bool inherit,
                                                 const std::function<void(const reflection::Attribute&)>& visit) {
  // A type is a member too, but its chain runs through base() and not through a declaring type, so
  // it gets its own loop.
  if (member.kind() == reflection::MemberKind::Type) {
    for (auto* t = static_cast<const reflection::TypeInfo*>(&member); t; t = inherit ? t->base() : nullptr) {
      for (const auto& a : t->attributes()) visit(*a);
    }
    return;
  }
  for (const reflection::MemberInfo* m = &member; m;) {
    for (const auto& a : m->attributes()) visit(*a);
    // The walk ends after the first member without inherit, and otherwise when there is no
    // declaring type or no base member.
    m = inherit && m->declaringType() ? m->declaringType()->BaseMember(*m) : nullptr;
  }
}

const reflection::Attribute* SystemReflectionExtension::GetAttribute(const reflection::MemberInfo& member,
                                                                     const reflection::TypeInfo& attributeType,
                                                                     bool inherit) {
  const reflection::Attribute* found = nullptr;
  ForEachAttribute(member, inherit, [&](const reflection::Attribute& a) {
    // The visitor cannot stop the walk, so later matches are ignored and the nearest one wins.
    if (found) return;
    // An attribute whose type was never described can only be its own type.
    const reflection::TypeInfo* type = reflection::TypeRegistry::Find(typeid(a));
    if (type ? type->IsAssignableTo(attributeType) : attributeType.id() == std::type_index(typeid(a))) found = &a;
  });
  return found;
}

bool SystemReflectionExtension::HasAttribute(const reflection::MemberInfo& member,
                                             const reflection::TypeInfo& attributeType, bool inherit) {
  return GetAttribute(member, attributeType, inherit) != nullptr;
}

std::any SystemReflectionExtension::CallNonPublic(const reflection::TypeInfo& type, void* target, std::string_view name,
                                                  const std::vector<std::any>& args) {
  auto methods = type.FindMethods(target, name, {.visibility = reflection::Lookup::Visibility::NonPublic});
  if (methods.empty()) return {};
  const reflection::Bound<reflection::MethodInfo>* chosen = nullptr;
  // A lone candidate is taken without comparing counts; Invoke then deals with a wrong number of
  // arguments.
  if (methods.size() == 1) {
    chosen = &methods[0];
  } else {
    for (const auto& m : methods) {
      if (m.member->parameterCount() != args.size()) continue;
      if (chosen) throw std::logic_error("Ambiguous match found for method '" + std::string(name) + "'");
      chosen = &m;
    }
    // No overload takes this many arguments, so the first goes to Invoke with the mismatch.
    if (!chosen) chosen = &methods[0];
  }
  return chosen->member->Invoke(chosen->object, args);
}
