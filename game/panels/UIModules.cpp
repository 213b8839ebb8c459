/*
 * Keeps one table for the whole program, from full class name to `PanelClass`, behind a mutex.
 * `Register` in the header wraps a typed `Create` and hands it to `Add`; `Find` gives it back by
 * name. Calling its `create` checks the argument count, then each type, and reports a mismatch
 * through the throwing helpers here. `RegisterFrameworkPanels` has to run before this library's
 * own panels can be found.
 */
#include "game/panels/UIModules.h"

#include <map>
#include <mutex>

#include "engine/assets/Template.h"
#include "engine/core/TypeName.h"
#include "engine/templates/EngineTemplates.h"
#include "game/panels/AutoBackgroupAdapt.h"
#include "game/panels/ScreenRatio.h"
#include "game/panels/UIActionQueue.h"
#include "game/panels/UIExplainLogic.h"
#include "game/panels/UIMessageBoxLogic.h"
#include "game/panels/UIView.h"

namespace {
struct Registry {
  std::mutex lock;
  // `std::less<>` lets `Find` search with a `string_view` without building a string.
  std::map<std::string, PanelClass, std::less<>> byFullName;
};
// Program-wide like the template types: which classes exist does not change between runs.
Registry& Classes() {
  // Built on first use, so a registration made during static initialisation already finds the
  // table constructed.
  static Registry registry;
  return registry;
}
}  // namespace

namespace ui_modules_detail {
std::string TypeText(const std::type_info& type) {
  // An empty `std::any` reports its type as void, so an argument without a value reads as
  // "nothing" in the message.
  if (type == typeid(void)) return "nothing";
  if (type == typeid(std::string)) return "text";
  return engine::DemangledTypeName(type);
}

void ThrowArgument(const std::string& panel, size_t index, const std::type_info& wanted, const std::type_info& given) {
  // The index counts from 0 and the message from 1: index 0 reads "argument 1".
  throw std::invalid_argument(panel + ".Create: argument " + std::to_string(index + 1) + " is " + TypeText(given) +
                              ", not " + TypeText(wanted));
}

void ThrowCount(const std::string& panel, size_t given, size_t least, size_t most) {
  // With defaults the text is a range, as in "0 to 1"; without them it is a single number.
  std::string wanted = least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most);
  throw std::invalid_argument(panel + ".Create takes " + wanted + " arguments, not " + std::to_string(given));
}
}  // namespace ui_modules_detail

void UIModules::Add(PanelClass panelClass) {
  Registry& r = Classes();
  std::lock_guard guard(r.lock);
  // The key is built before the move below empties `panelClass`. A name registered again replaces
  // its earlier entry.
  std::string key = std::string(kNamespace) + panelClass.name;
  r.byFullName.insert_or_assign(std::move(key), std::move(panelClass));
}

const PanelClass* UIModules::Find(std::string_view fullName) {
  Registry& r = Classes();
  std::lock_guard guard(r.lock);
  auto it = r.byFullName.find(fullName);
  // The pointer stays valid after the lock is released, because map nodes do not move on insertion
  // and nothing here erases them.
  return it == r.byFullName.end() ? nullptr : &it->second;
}

std::vector<std::string> UIModules::Names() {
  Registry& r = Classes();
  std::lock_guard guard(r.lock);
  std::vector<std::string> names;
  // The keys share one prefix, so the map's order is also the order of the short names.
  for (const auto& [fullName, panelClass] : r.byFullName) names.push_back(panelClass.name);
  return names;
}

void UIModules::RegisterFrameworkPanels() {
  engine::RegisterEngineTemplates();
  UIView::RegisterTemplateTypes();
  engine::Templates::RegisterComponent<ScreenRatio>("ScreenRatio");
  engine::Templates::RegisterComponent<AutoBackgroupAdapt>("AutoBackgroupAdapt");
  // One line per panel: its behaviour class as a template type and as a module class.
  engine::Templates::RegisterComponent<UIExplainLogic>("UIExplainLogic");
  // The empty function is the default for `Create`'s last parameter, so a caller may leave that
  // argument out.
  Register("UIExplainLogic", &UIExplainLogic::Create, std::function<void()>{});
  engine::Templates::RegisterComponent<UIMessageBoxLogic>("UIMessageBoxLogic");
  engine::Templates::RegisterComponent<UIMessageBoxExLogic>("UIMessageBoxExLogic");
  ZenkorGame::RegisterActionTemplateTypes();
}
