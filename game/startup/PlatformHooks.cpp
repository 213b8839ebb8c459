/*
 * Hands over two callbacks and calls neither itself; an exception from LoadXxteaJson passes
 * through the table loader to whoever called it.
 */
#include "game/startup/PlatformHooks.h"

#include "engine/localization/LocalizationManager.h"
#include "engine/platform/Platform.h"
#include "game/foundation/ZenkorUtils.h"
#include "game/startup/ResourceManager.h"

void InstallPlatformHooks() {
  ZenkorSDK::ZenkorUtils::SetPackageQuery(&engine::Platform::GetInstalledPackages);
  engine::LocalizationManager::SetTableLoader(
      [](std::string_view table) { return ResourceManager::LoadXxteaJson(table); });
}
