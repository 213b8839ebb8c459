#pragma once
// The handles the asset-bundle manager gives out for every load: a loose file, an address on the web, an asset
// read from a bundle, a scene, or a bundle itself. Each is reference-counted, finishes within the load call or
// over later frames, carries an error text instead of raising, and unloads what it loaded. Requests that read
// from bundles hold references on those bundles (and their dependencies) for as long as they live.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/WebClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/routines/Routine.h"

namespace Parcelo {

enum class LoadState { Init = 0, Loading = 1, Loaded = 2, Unload = 3 };

class Reference {
 public:
  virtual ~Reference() = default;
  std::string name;
  int32_t refCount = 0;

  virtual void Retain();
  virtual void Release();
  bool IsUnused() const { return refCount < 1; }
  // Hands the caller's reference over to a scene object: released once every holder is destroyed.
  void Require(engine::GameObject* holder);
  void Dequire(engine::GameObject* holder);
  // Drops destroyed holders from the front of the list; the last one gone releases the reference.
  void UpdateRequires();
  bool hasHolders() const { return requires_.has_value(); }

 private:
  std::optional<std::vector<engine::Ref<engine::GameObject>>> requires_;
};

class AssetRequest : public Reference, public std::enable_shared_from_this<AssetRequest> {
 public:
  engine::AssetKind assetType = engine::AssetKind::Any;
  std::string url;
  LoadState loadState = LoadState::Init;
  std::string text;             // web loads of text
  std::vector<uint8_t> bytes;   // web loads of raw data
  std::shared_ptr<engine::Asset> asset;
  std::function<void(const std::shared_ptr<AssetRequest>&)> completed;

  // The routine scheduler's wait protocol: keeps waiting while not done.
  bool MoveNext() { return !isDone(); }
  void Reset() {}
  // For routines: `auto wait = request->Wait(); co_await wait;`
  engine::WaitWhile Wait();

  bool isDone() const { return loadState == LoadState::Loaded || loadState == LoadState::Unload; }
  virtual float progress() const { return 1.0f; }
  const std::string& error() const { return error_; }
  bool hasError() const { return !error_.empty(); }
  // Once set, an error is never cleared.
  void SetError(std::string error) {
    if (!error.empty()) error_ = std::move(error);
  }

  virtual void Load();
  virtual void Unload();
  // One frame of progress: true while still loading. Finding the request done runs the completion.
  virtual bool Update();
  virtual void LoadImmediate() {}

  template <class T>
  std::shared_ptr<T> Get() const {
    return std::dynamic_pointer_cast<T>(asset);
  }

 protected:
  void SetLoaded();
  void Complete();
  // Ends the request with `error`; gives false (finished) for Update.
  bool EndWith(std::string error) {
    SetError(std::move(error));
    SetLoaded();
    return false;
  }

 private:
  std::string error_;
};

class BundleRequest;

class BundleAssetRequest : public AssetRequest {
 public:
  explicit BundleAssetRequest(std::string bundleName) : assetBundleName(std::move(bundleName)) {}
  const std::string assetBundleName;
  std::shared_ptr<BundleRequest> bundle;
  std::vector<std::shared_ptr<BundleRequest>> children;

  void Load() override;
  void Unload() override;

 protected:
  // The asset's name inside its bundle: the url's text after its last folder separator.
  std::string AssetName() const;
  void ReleaseBundles();
};

class BundleAssetAsyncRequest : public BundleAssetRequest {
 public:
  using BundleAssetRequest::BundleAssetRequest;
  float progress() const override;
  void Load() override;
  void Unload() override;
  bool Update() override;
  void LoadImmediate() override;

 private:
  std::shared_ptr<engine::AssetBundleRequest> request_;
};

class SceneAssetRequest : public AssetRequest {
 public:
  SceneAssetRequest(std::string path, engine::LoadSceneMode mode, std::string bundleName);
  const engine::LoadSceneMode loadSceneMode;
  const std::string sceneName;
  const std::string assetBundleName;
  std::vector<std::shared_ptr<SceneAssetRequest>> additives;
  std::shared_ptr<BundleRequest> bundle;
  std::vector<std::shared_ptr<BundleRequest>> children;

  void Load() override;
  void Unload() override;

 protected:
  void ReleaseAll();
};

class SceneAssetAsyncRequest : public SceneAssetRequest {
 public:
  using SceneAssetRequest::SceneAssetRequest;
  float progress() const override;
  void Load() override;
  void Unload() override;
  bool Update() override;

 private:
  std::shared_ptr<engine::AsyncOperation> operation_;
};

class WebAssetRequest : public AssetRequest {
 public:
  float progress() const override;
  void Load() override;
  void Unload() override;
  bool Update() override;

 private:
  std::unique_ptr<engine::WebRequest> request_;
};

class BundleRequest : public AssetRequest {
 public:
  std::shared_ptr<engine::AssetBundle> assetBundle() const { return std::dynamic_pointer_cast<engine::AssetBundle>(asset); }
  void Load() override;
  void Unload() override;

 protected:
  void CloseBundle();
};

class BundleAsyncRequest : public BundleRequest {
 public:
  float progress() const override;
  void Load() override;
  void Unload() override;
  bool Update() override;
  void LoadImmediate() override;

 private:
  std::shared_ptr<engine::AssetBundleCreateRequest> operation_;
};

class WebBundleRequest : public BundleRequest {
 public:
  // The most its transfer takes: the bundle's length in the manifest, when the manifest lists it.
  int64_t maxBytes = int64_t{256} << 20;

  float progress() const override;
  void Load() override;
  void Unload() override;
  bool Update() override;

 private:
  std::unique_ptr<engine::WebRequest> request_;
};

// Asset paths of scenes and object templates.
struct R {
  static std::string GetScene(std::string_view name);
  static std::string GetTemplate(std::string_view name);
};

}  // namespace Parcelo
