#pragma once
// The engine's remote settings: text values by key, as a phone's settings service delivers them. The desktop has
// no such service; its values come from a local JSON file of key/values (or from code and tests), and every
// change notifies the listeners on the main thread. A key never delivered reads as the empty text.
//
//   engine::RemoteSettings::LoadFile(dataFolder / "remote_settings.json");   // {"ad_provider": "local=1", ...}
//   std::string providers = engine::RemoteSettings::GetString("ad_provider");
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class RemoteSettings {
 public:
  RemoteSettings() = delete;

  static std::string GetString(std::string_view key);
  static bool HasKey(std::string_view key);
  static void Set(std::string key, std::string value);
  static void Clear();
  // Adds every member of a JSON object (strings as they are, numbers and booleans as their JSON text). False,
  // with the reason in `error`, when the file cannot be read or is not such an object; nothing changes then.
  static bool LoadFile(const std::filesystem::path& file, std::string* error = nullptr);
  static bool LoadJson(std::string_view json, std::string* error = nullptr);
  // The app's own defaults: like LoadJson, but a key already delivered keeps its value.
  static bool LoadDefaults(std::string_view json, std::string* error = nullptr);

  // Called after each change (Set, Clear, a load), contained.
  static int AddUpdatedListener(std::function<void()> listener);
  static void RemoveUpdatedListener(int id);

 private:
  static bool Load(std::string_view json, std::string* error, bool replace);
};

}  // namespace engine
