#pragma once
// The asset-bundle manager: mounts the game's bundles at start (copying the built-in version manifest into the
// update folder and deciding which manifest is in force), resolves asset paths through the manifest and the
// search paths, turns loads into shared, reference-counted requests, opens the bundles they need (a verified
// downloaded copy in the update folder first, else the app's built-in one), advances loading requests every
// frame with a limit on bundle opens in progress, and unloads what nobody holds any more.
//
//   Parcelo::Assets::searchPaths() = {"Assets/Tables"};
//   Parcelo::Assets::Initialize([](const std::string& error) { ... });   // completes on a later frame
//   auto request = Parcelo::Assets::LoadAsset("Pieces.json.bytes", engine::AssetKind::Text);
//   auto table = request->Get<engine::TextAsset>();                        // null when it failed
//
// All state is process-wide, belongs to the main thread and to one run of the app (reset with it).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/WebClient.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/net/Reachability.h"
#include "game/startup/assets/Requests.h"
#include "game/startup/manifest/Versions.h"

namespace Parcelo {

enum class VerifyBy { Size = 0, CRC = 1 };

class Downloader;

class Assets : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view Bundles = "Bundles";
  static constexpr std::string_view Versions = "versions.bundle";
  static constexpr std::string_view KVersions = "version";
  static constexpr std::string_view TAG = "[Assets]";
  // Bundle requests in progress when asynchronous ones are started; 0 or less starts every bundle at once.
  static int& MAX_BUNDLES_PERFRAME();
  // Key of the enciphered configuration tables: a build setting.
  static const std::string& DecodeKey();

  // Settings, set by the starter before Initialize (or defaulted by it). These and the tables below belong to
  // the running app: the next one starts from the defaults.
  static std::string& basePath();
  static std::string& updatePath();
  static std::string& downloadURL();
  static std::string& platform();
  static std::vector<std::string>& searchPaths();
  static std::vector<std::string>& patches4Init();
  static bool& development();
  static bool& updateAll();
  static bool& loggable();
  static VerifyBy& verifyBy();
  static bool& updateUnusedAssetsImmediate();

  // Single injection points the app or a test sets (none in a packed run): the development loader of loose files
  // and of the manifest, and listeners of each asset loaded and unloaded.
  static std::function<std::shared_ptr<engine::Asset>(const std::string& path, engine::AssetKind kind)>& assetLoader();
  static std::function<void(const std::string& path)>& onAssetLoaded();
  static std::function<void(const std::string& path)>& onAssetUnloaded();
  static std::function<Parcelo::Versions()>& versionsLoader();

  // The manifest shipped in the app, and the one in force.
  static std::optional<Parcelo::Versions>& buildinVersions();
  static std::optional<Parcelo::Versions>& currentVersions();

  // Built from the manifest in force.
  static std::unordered_map<std::string, std::string>& AssetToBundles();
  static std::unordered_map<std::string, std::vector<std::string>>& BundleToChildren();
  static std::vector<std::string>& ActiveVariants();

  // Request tables.
  static std::unordered_map<std::string, std::shared_ptr<AssetRequest>>& AssetRequests();
  static std::vector<std::shared_ptr<AssetRequest>>& LoadingAssets();
  static std::vector<std::shared_ptr<AssetRequest>>& LoadedAssets();
  static std::vector<std::shared_ptr<AssetRequest>>& UnusedAssets();
  static std::vector<std::shared_ptr<SceneAssetRequest>>& LoadingScenes();
  static std::vector<std::shared_ptr<SceneAssetRequest>>& SceneRequests();
  static std::unordered_map<std::string, std::shared_ptr<BundleRequest>>& BundleRequests();
  static std::vector<std::shared_ptr<BundleRequest>>& ToloadBundles();
  static std::vector<std::shared_ptr<BundleRequest>>& LoadingBundles();
  static std::vector<std::shared_ptr<BundleRequest>>& UnusedBundles();

  // The running app's state behind the members above (Assets.cpp).
  struct State;
  static State& S();

  // Start-up: `completed` runs once on a later frame, with empty text once a manifest is in force, else with the
  // error of the manifest copy; a start made while a copy is pending waits for that copy. In development mode a
  // versionsLoader's manifest applies at once; without one nothing more happens.
  static void Initialize(std::function<void(const std::string& error)> completed);

  static std::vector<std::string> GetAllAssetPaths();
  static std::string GetAssetsPath(std::string_view path);
  // The JSON manifest in `file`; the empty manifest when it is missing or unreadable (reported). `outside` has
  // no effect.
  static Parcelo::Versions LoadVersions(const std::string& file, bool outside = false);
  static bool OverlayInstallation();
  static void ReloadVersions();
  static std::string GetPlatformForAssetBundles();
  // The resolved path; `assetBundleName` gets its bundle, or empty text.
  static std::string GetSearchPath(std::string_view path, std::string& assetBundleName);
  static std::string GetDataPath(std::string_view bundleName);
  static std::string RemapVariantName(std::string_view name);
  static std::string GetLocalURL(std::string_view name);
  static std::string GetDownloadURL(std::string_view name);
  static void Log(std::string_view text);
  template <class... Args>
  static void LogFormat(std::string_view format, const Args&... args);

  // Loads; the caller holds one reference on what it gets.
  static std::shared_ptr<AssetRequest> LoadAsset(std::string_view path, engine::AssetKind kind);
  static std::shared_ptr<AssetRequest> LoadAssetAsync(std::string_view path, engine::AssetKind kind);
  static std::shared_ptr<SceneAssetRequest> LoadSceneAsync(std::string_view path, bool additive);
  static void UnloadAsset(const std::shared_ptr<AssetRequest>& request);
  static void UnloadScene(const std::shared_ptr<SceneAssetRequest>& request);
  static void RemoveUnusedAssets();
  // The platform's low-memory notice: asks for a sweep.
  static void OnLowMemory() { RemoveUnusedAssets(); }
  static std::string DumpAssets();

  // A name that is no plain file name, or whose manifest entry was refused, gives a request that is already done
  // with the refusal as its error (an empty name gives null).
  static std::shared_ptr<BundleRequest> LoadBundle(std::string_view name) { return LoadBundle(name, false); }
  static std::shared_ptr<BundleRequest> LoadBundleAsync(std::string_view name) { return LoadBundle(name, true); }
  static std::shared_ptr<BundleRequest> LoadBundle(std::string_view name, bool asynchronous);
  static void UnloadBundle(const std::shared_ptr<BundleRequest>& request);
  static std::vector<std::string> GetChildren(std::string_view name);

  // Downloads (Downloads.cpp). The server's manifest, fetched and put in force; `completed` hears the error,
  // empty when it worked. A batch of the new bundles of the named patches, or of the whole manifest: false and
  // none when nothing is to fetch. The batch is not started: the caller starts it, and the manager steps it
  // every frame and drops it once done.
  static void DownloadVersions(std::function<void(const std::string& error)> completed);
  static bool DownloadAll(const std::vector<std::string>& patches, std::shared_ptr<Downloader>& handler);
  static bool DownloadAll(std::shared_ptr<Downloader>& handler);
  static std::vector<std::shared_ptr<Downloader>>& Downloaders();
  // Not shipped in the app, and not yet installed with the manifest's CRC.
  static bool IsNew(const BundleRef& bundle);
  static void Pause();
  static void UnPause();
  static void OnReachablityChanged(engine::NetworkReachability reachability);

  // The per-frame work of the scene object "Assets".
  void Update() override;

 private:
  static std::shared_ptr<AssetRequest> LoadAssetImpl(std::string_view path, engine::AssetKind kind, bool async);
  static void ApplyVersions(Parcelo::Versions versions, const std::function<void(const std::string&)>& completed);
  static void FinishManifestCopy();
  static bool UpdateFileMatches(const std::string& file, const BundleRef& entry);
  static void UpdateAssets();
  static void UpdateBundles();
};

}  // namespace Parcelo

#include "engine/core/Log.h"
#include "engine/text/Format.h"

template <class... Args>
void Parcelo::Assets::LogFormat(std::string_view format, const Args&... args) {
  if (loggable()) engine::Log::Info(engine::Format(format, args...));
}
