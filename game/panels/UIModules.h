#pragma once
// Panel classes by name: how the panel manager makes a module's panel (the behaviour class's static `Create`)
// and closes it (`OnClose`). The panel manager maps each `ModuleEnum` member to the class of the same name.
// The registry describes the program, not a run: each library registers its panels once, at start.
//
//   UIModules::Register("UIExplainLogic", &UIExplainLogic::Create, std::function<void()>{});
//
// Trailing arguments given after the function are the defaults of `Create`'s trailing parameters, so a call may
// leave them out. Arguments travel as `std::any` of the parameter's type (a text may also be a `const char*`);
// a missing, surplus or mistyped argument makes the call throw std::invalid_argument naming it.
#include <any>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

class UIBase;

// The arguments of a panel's `Create`, passed on unchanged by the manager.
using UIArgList = std::vector<std::any>;

struct PanelClass {
  std::string name;  // the behaviour class, "UIExplainLogic"
  std::function<UIBase*(const UIArgList& args)> create;
  std::function<void(UIBase& panel)> close;
  size_t leastArgs = 0;  // what `create` needs at the least: the parameters without a registered default
};

namespace ui_modules_detail {
std::string TypeText(const std::type_info& type);
[[noreturn]] void ThrowArgument(const std::string& panel, size_t index, const std::type_info& wanted,
                                const std::type_info& given);
[[noreturn]] void ThrowCount(const std::string& panel, size_t given, size_t least, size_t most);

template <class T>
T ArgAs(const std::string& panel, const UIArgList& args, size_t index) {
  const std::any& a = args[index];
  if (const T* v = std::any_cast<T>(&a)) return *v;
  if constexpr (std::is_same_v<T, std::string>) {
    if (const char* const* c = std::any_cast<const char*>(&a)) return *c ? std::string(*c) : std::string();
    if (const std::string_view* v = std::any_cast<std::string_view>(&a)) return std::string(*v);
  }
  ThrowArgument(panel, index, typeid(T), a.type());
}

template <class... P, class Defaults, size_t... I>
auto BindArgs(const std::string& panel, const UIArgList& args, const Defaults& defaults, std::index_sequence<I...>) {
  constexpr size_t firstDefault = sizeof...(P) - std::tuple_size_v<Defaults>;
  [[maybe_unused]] auto one = [&]<size_t K, class A>() -> A {  // unused for a panel without parameters
    if (K < args.size()) return ArgAs<A>(panel, args, K);
    if constexpr (K >= firstDefault) return std::get<K - firstDefault>(defaults);
    ThrowCount(panel, args.size(), firstDefault, sizeof...(P));
  };
  return std::tuple<P...>{one.template operator()<I, P>()...};
}
}  // namespace ui_modules_detail

class UIModules {
 public:
  UIModules() = delete;

  // Module members resolve to "ZenkorGame." + their name.
  static constexpr std::string_view kNamespace = "ZenkorGame.";

  template <class T, class... P, class... D>
  static void Register(std::string className, T* (*create)(P...), D... defaults) {
    static_assert(sizeof...(D) <= sizeof...(P), "more defaults than parameters");
    Add(MakeClass(std::move(className), create, std::move(defaults)...));
  }
  template <class T, class... P, class... D>
  static PanelClass MakeClass(std::string className, T* (*create)(P...), D... defaults) {
    constexpr size_t most = sizeof...(P), least = sizeof...(P) - sizeof...(D);
    PanelClass pc;
    pc.name = className;
    pc.leastArgs = least;
    pc.create = [name = std::move(className), create,
                 given = std::tuple<D...>(std::move(defaults)...)](const UIArgList& args) -> UIBase* {
      if (args.size() < least || args.size() > most) ui_modules_detail::ThrowCount(name, args.size(), least, most);
      auto bound = ui_modules_detail::BindArgs<std::decay_t<P>...>(name, args, given, std::index_sequence_for<P...>{});
      return std::apply(create, std::move(bound));
    };
    pc.close = [](UIBase& panel) { static_cast<T&>(panel).OnClose(); };
    return pc;
  }
  static void Add(PanelClass panelClass);
  // By full name ("ZenkorGame.UIExplainLogic"); null when no library registered it.
  static const PanelClass* Find(std::string_view fullName);
  // The registered class names ("UIExplainLogic"), sorted.
  static std::vector<std::string> Names();

  // The panels of this library: their classes here and their components as template types. Idempotent.
  static void RegisterFrameworkPanels();
};
