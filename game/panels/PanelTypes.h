#pragma once
// What the panel manager's typed door (`UIManager::Open<P>`, `Push<P>`) knows of a panel class at compile time:
// its module, the `ModuleEnum` member named like the class, and whether arguments fit its `Create`.
//
//   static_assert(ModuleOf<UIExplainLogic>() == ModuleEnum::UIExplainLogic);
//   static_assert(CanOpen<UIExplainLogic, const char*>);   // the callback is left to its registered default
//   static_assert(!CanOpen<UIExplainLogic, int>);
//
// Arguments fit when each converts to its parameter without narrowing; trailing parameters may be left out (the
// registration's defaults fill them, and a missing default is refused when the panel opens, as for the untyped
// door). Each argument travels as its parameter's type, which is what the registry reads back.
#include <any>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "game/foundation/EnumNames.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIModules.h"

namespace panel_types_detail {

template <class F>
struct CreateOf {};
template <class T, class... P>
struct CreateOf<T* (*)(P...)> {
  using Panel = T;
  using Params = std::tuple<std::decay_t<P>...>;
};

// The class's own name, without namespaces, as the compiler spells it.
template <class P>
constexpr std::string_view ClassName() {
  std::string_view f = __PRETTY_FUNCTION__;  // "... [with P = UIExplainLogic; ...]"
  constexpr std::string_view kWith = "[with P = ";
  size_t start = f.find(kWith);
  if (start == std::string_view::npos) return {};
  start += kWith.size();
  std::string_view name = f.substr(start, f.find_first_of(";]", start) - start);
  size_t colon = name.rfind("::");
  return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

template <class P>
constexpr ModuleEnum FindModule() {
  using Names = enum_names_detail::Table<ModuleEnum>;
  constexpr std::string_view name = ClassName<P>();
  for (size_t i = 0; i < Names::names.size(); ++i)
    if (!name.empty() && Names::names[i] == name) return static_cast<ModuleEnum>(Names::min + static_cast<int>(i));
  return ModuleEnum::None;
}

// A class whose own static `Create` makes it and whose name is a module's.
template <class P>
concept OpenablePanel = requires { typename CreateOf<decltype(&P::Create)>::Panel; } &&
                        std::is_same_v<typename CreateOf<decltype(&P::Create)>::Panel, P> &&
                        (FindModule<P>() != ModuleEnum::None);

template <class P>
using Params = typename CreateOf<decltype(&P::Create)>::Params;

template <class To, class From>
concept Fits = std::is_convertible_v<From, To> &&
               (!std::is_arithmetic_v<To> || !std::is_arithmetic_v<std::remove_cvref_t<From>> ||
                requires(From&& from) { To{static_cast<From&&>(from)}; });

template <class Ps, class... A, size_t... I>
constexpr bool AllFit(std::index_sequence<I...>) {
  return (Fits<std::tuple_element_t<I, Ps>, A> && ...);
}

template <class P, class... A>
concept ArgumentsFit = AllFit<Params<P>, A...>(std::index_sequence_for<A...>{});

template <class Ps, class... A, size_t... I>
UIArgList Build(std::index_sequence<I...>, A&&... args) {
  UIArgList list;
  list.reserve(sizeof...(A));
  (list.emplace_back(std::in_place_type<std::tuple_element_t<I, Ps>>, std::forward<A>(args)), ...);
  return list;
}

}  // namespace panel_types_detail

// `UIManager::Open<P>(args...)` compiles: P is a panel class with a module, and the arguments fit its `Create`.
template <class P, class... A>
concept CanOpen = panel_types_detail::OpenablePanel<P> &&
                  (sizeof...(A) <= std::tuple_size_v<panel_types_detail::Params<P>>) &&
                  panel_types_detail::ArgumentsFit<P, A...>;

template <class P>
  requires panel_types_detail::OpenablePanel<P>
constexpr ModuleEnum ModuleOf() {
  return panel_types_detail::FindModule<P>();
}

// The untyped door's argument list for P's `Create`, each argument as its parameter's type.
template <class P, class... A>
  requires CanOpen<P, A...>
UIArgList PanelArgs(A&&... args) {
  return panel_types_detail::Build<panel_types_detail::Params<P>>(std::index_sequence_for<A...>{},
                                                                  std::forward<A>(args)...);
}
