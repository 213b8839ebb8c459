#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// The C++ name of a type as written ("ZenkorSDK::AdSdk", "std::vector<int>").
std::string DemangledTypeName(const std::type_info& type);
// Without namespaces or template arguments ("AdSdk", "vector"): what lookups by class name compare.
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
