#pragma once
// Tests: the content the build packed, added to the running app's resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "game/startup/BuildSettings.h"

inline ::testing::AssertionResult AddBuiltContent() {
  std::string error;
  if (engine::Resources::AddPackedContent(
          std::filesystem::path(kStreamingAssetsPath) / engine::kPackedResourcesFile, &error))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << error;
}
