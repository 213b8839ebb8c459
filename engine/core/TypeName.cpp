/*
 * Turns runtime type information into readable names, falling back to the raw name when demangling
 * fails.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>

namespace engine {

std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangler allocates with malloc, and freeing null is harmless.
  std::free(demangled);
  return name;
}

std::string ShortTypeName(const std::type_info& type) {
  std::string name = DemangledTypeName(type);
  // Arguments go first, or "std::vector<engine::World>" would end as "World>".
  if (auto lt = name.find('<'); lt != std::string::npos) name.resize(lt);
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

}  // namespace engine
