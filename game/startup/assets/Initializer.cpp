/*
 * Start writes the settings before calling Initialize, and its callback picks the first scene only
 * when the error is empty.
 */
#include "game/startup/assets/Initializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Parcelo {

void Initializer::Start() {
  if (keepAcrossScenes) engine::GameObject::DontDestroyOnLoad(gameObject());
  Assets::updateAll() = updateAll;
  Assets::downloadURL() = downloadURL;
  Assets::verifyBy() = verifyBy;
  Assets::searchPaths() = searchPaths;
  Assets::patches4Init() = patches4Init;
  // The callback captures copies instead of this, so it does not depend on the component still
  // existing.
  const bool showSplash = splash;
  const std::string launch = launchScene;
  Assets::Initialize([showSplash, launch](const std::string& error) {
    if (!error.empty()) {
      engine::Log::Error(error);
      return;
    }
    if (showSplash) Assets::LoadSceneAsync(R::GetScene("Splash"), false);
    else if (!launch.empty()) Assets::LoadSceneAsync(R::GetScene(launch), false);
  });
}

void Initializer::EditorInit() {
  Assets::development() = development;
  Assets::loggable() = loggable;
}

}  // namespace Parcelo
