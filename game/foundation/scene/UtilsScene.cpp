// The members of Utils over the engine's screen, UI and animation types. Utils declares them; they are defined
// here, in the scene library, so that Utils itself stays in the logic library, which links no SDL.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/assets/WebClient.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/foundation/Utils.h"

engine::Routine Utils::SetTexture(engine::Ref<engine::RawImage> image, std::string localPath) {
  std::string url = localPath.find("file:///") == std::string::npos ? "file:///" + localPath : localPath;
  std::unique_ptr<engine::WebRequest> request = engine::WebClient::Current().GetAtMost(url, engine::kHttpPictureBytes);
  if (!request) {
    engine::Log::Error("SetTexture: the web client makes no request for '" + url + "'");
    co_return;
  }
  while (!request->isDone()) {
    co_await engine::NextFrame{};
  }
  engine::Log::Info(request->error());
  if (!request->error().empty()) co_return;
  std::string why;
  std::shared_ptr<engine::Texture> texture = engine::Texture::Decode(url, request->data(), &why);
  if (!texture) {
    engine::Log::Error("SetTexture: cannot decode picture " + url + ": " + why);
    co_return;
  }
  if (engine::RawImage* target = image.get()) target->SetTexture(std::move(texture));
}

float Utils::GetScreenHeightSide() {
  return static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()));
}

float Utils::GetScreenWidthSide() {
  return static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
}

// Rewind, play, sample, stop. The stand-in animates no curves, so there is no pose to sample: what remains is
// every clip stopped at its start, which a stop alone leaves.
void Utils::ShowFirstFrame(engine::Animation& animation) { animation.Stop(); }

// Playing the clip stops and rewinds the others; an unknown name changes nothing.
void Utils::ShowFirstFrame(engine::Animation& animation, const std::string& clipName) {
  animation.Rewind(clipName);
  if (animation.Play(clipName)) animation.Stop(clipName);
}

void Utils::ShowFirstFrame(engine::Animator& animator, const std::string& stateName) {
  animator.SetSpeed(0.0f);
  animator.Play(stateName, 0, 0.0f);
}
