#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// A handle to a loaded (or once loaded) scene.
class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}
  int handle() const { return handle_; }
  bool IsValid() const;
  bool isLoaded() const;
  std::string name() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const;
  bool operator==(const Scene& o) const { return handle_ == o.handle_; }

 private:
  int handle_ = 0;
};

struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  std::string error;  // empty unless the operation failed
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  // A scene is code that creates its objects; it runs with the new scene active.
  static void RegisterScene(std::string name, Builder build);
  static bool HasScene(std::string_view name);
  // Done at the start of the next frame. Single: the loaded scenes are torn down (hooks run) before the new
  // one's objects are created; objects marked DontDestroyOnLoad stay.
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static Scene GetSceneByName(std::string_view name);
  static int sceneCount();
  static Scene GetSceneAt(int index);
  // Called after a scene's objects were created, before their Start.
  static int AddSceneLoadedListener(std::function<void(Scene, LoadSceneMode)> listener);
  static void RemoveSceneLoadedListener(int id);
};

}  // namespace engine
