#pragma once
// The remote configuration service as the game's backend offers it: defaults, a fetch of the published values,
// and an activation that puts the fetched values in force. Reads see the active values, else the defaults, else
// the empty text. The desktop's source is a JSON object of keys and values, in a local file or at an http(s)
// address (`SetSource`, else the environment's MERGE_ISLANDS_REMOTE_CONFIG; nothing is built in). Strings are
// taken as they stand, other values as their JSON text (a nested table stays one text).
//
//   RemoteConfigService::SetSource(dataFolder / "remote_config.json");
//   RemoteConfigService::FetchAsync([](bool ok, const std::string& error) { ... });   // a later frame
//
// Every operation completes on a later frame, on the main thread, exactly once; none completes after its run.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class RemoteConfigService {
 public:
  RemoteConfigService() = delete;

  enum class LastFetchStatus { Success, Failure, Pending };
  struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    int64_t fetchTimeMs = 0;  // Unix ms of the last successful fetch; 0 before one
    std::string error;        // why the last fetch failed
  };
  using Done = std::function<void()>;
  // `ok` false always comes with the reason.
  using FetchDone = std::function<void(bool ok, const std::string& error)>;

  // The backend's check of what it needs; the desktop's local backend always has it.
  static void CheckDependenciesAsync(std::function<void(bool available, const std::string& status)> done);

  static void SetSource(std::string fileOrAddress);
  static std::string source();

  static void SetDefaultsAsync(std::vector<std::pair<std::string, std::string>> defaults, Done done);
  static void FetchAsync(FetchDone done);
  // `changed`: values fetched since the last activation went into force.
  static void ActivateAsync(std::function<void(bool changed)> done);
  static void FetchAndActivateAsync(FetchDone done);

  static FetchInfo info();
  static std::string GetString(std::string_view key);
};
