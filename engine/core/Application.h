#pragma once
// App-wide facts and requests game code asks of the platform.
#include <filesystem>
#include <string>

namespace engine {

class Application {
 public:
  // The player's data (saves, log). Set by the app from --data; tests point it at a temp folder.
  static std::filesystem::path persistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);
  // Built-in content (the build output's packed bundles).
  static std::filesystem::path streamingAssetsPath();
  static void SetStreamingAssetsPath(std::filesystem::path path);
  static std::filesystem::path temporaryCachePath();

  static bool isPlaying();
  static bool isQuitting();
  static void Quit();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool isHeadless();
  static void SetHeadless(bool headless);
  static std::string version();
  static void SetVersion(std::string version);
  static bool isDevelopmentBuild();
};

}  // namespace engine
