#pragma once
// Attribute lookups and calls of non-public methods by name, over the member descriptions of Reflection.h.
//
//   if (SystemReflectionExtension::HasAttribute<TooltipAttribute>(reflection::TypeRegistry::Of<Panel>())) ...
//   std::any r = SystemReflectionExtension::ReflectionCallPrivateMethod(panel, "Refresh", 3);
//   std::optional<int> n = SystemReflectionExtension::ReflectionCallPrivateMethod<int>(panel, "Count");
#include <any>
#include <optional>
#include <string_view>
#include <vector>

#include "game/foundation/Reflection.h"

class SystemReflectionExtension {
 public:
  SystemReflectionExtension() = delete;

  // An attribute of that type or a type derived from it; with `inherit`, attributes declared on base types
  // (for a member: on the base member of the same name it overrides) count too.
  template <class A>
  static bool HasAttribute(const reflection::MemberInfo& member, bool inherit = false) {
    return GetAttribute<A>(member, inherit) != nullptr;
  }
  static bool HasAttribute(const reflection::MemberInfo& member, const reflection::TypeInfo& attributeType,
                           bool inherit = false);
  template <class A>
  static const A* GetAttribute(const reflection::MemberInfo& member, bool inherit = false) {
    const A* found = nullptr;
    ForEachAttribute(member, inherit, [&found](const reflection::Attribute& a) {
      if (!found) found = dynamic_cast<const A*>(&a);
    });
    return found;
  }
  static const reflection::Attribute* GetAttribute(const reflection::MemberInfo& member,
                                                   const reflection::TypeInfo& attributeType, bool inherit = false);

  // Calls the non-public method of that name that T (the declared type) describes; empty when there is none
  // or it returns nothing. Several of that name with the same number of parameters is std::logic_error.
  template <class T, class... A>
  static std::any ReflectionCallPrivateMethod(T& target, std::string_view methodName, A&&... arguments) {
    std::vector<std::any> args{std::any(std::decay_t<A>(std::forward<A>(arguments)))...};
    return CallNonPublic(reflection::TypeRegistry::Of<T>(), const_cast<std::remove_const_t<T>*>(&target), methodName,
                         args);
  }
  // The result as R: none stays none; a result of another type is std::bad_any_cast.
  template <class R, class T, class... A>
  static std::optional<R> ReflectionCallPrivateMethod(T& target, std::string_view methodName, A&&... arguments) {
    std::any result = ReflectionCallPrivateMethod(target, methodName, std::forward<A>(arguments)...);
    if (!result.has_value()) return std::nullopt;
    return std::any_cast<R>(result);
  }

  static void ForEachAttribute(const reflection::MemberInfo& member, bool inherit,
                               const std::function<void(const reflection::Attribute&)>& visit);

 private:
  static std::any CallNonPublic(const reflection::TypeInfo& type, void* target, std::string_view name,
                                const std::vector<std::any>& args);
};
