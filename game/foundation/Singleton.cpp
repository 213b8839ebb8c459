/*
 * Builds the dotted type names that SingletonBase puts into object names and warnings, and writes
 * the log lines of the SDK policy.
 */
#include "game/foundation/Singleton.h"

#include "engine/core/TypeName.h"

namespace singleton_detail {

std::string FullTypeName(const std::type_info& type) {
  std::string name = engine::DemangledTypeName(type);
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    // ZenkorSDK::SdkThing becomes ZenkorSDK.SdkThing: the extra ++i skips the second colon, while
    // a lone colon is copied unchanged.
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

void SdkPolicy::Created(const std::string& typeName, const std::string& objectName) {
  engine::Log::Info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" + objectName +
                    "' was created with DontDestroyOnLoad.");
}

void SdkPolicy::Found(const std::string& objectName) {
  engine::Log::Info("[Singleton] Using instance already created: " + objectName);
}

// Instance() returns right after this call, so Found is not logged for the same access.
void SdkPolicy::Several() {
  engine::Log::Error(
      "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
      "scene might fix it.");
}

}  // namespace singleton_detail
