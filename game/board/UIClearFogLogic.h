#pragma once
// The small panel over a fog bubble whose price is at hand: the price, and a button that pays it. Made on the
// board canvas beside its bubble, outside the panel manager and its queue; the bubble opens and closes it.
//
//   UIClearFogLogic::Create(price, [this] { OnClick(); }, bubblePosition - Vector3{10, 0, 0}, "");
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/board/UIClearFog.h"

class UIClearFogLogic : public UIClearFog {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIClearFog";

  // Null (logged) when the board's canvas is not there or the template does not load. An empty `icon` keeps the
  // template's mana icon.
  static UIClearFogLogic* Create(int manaCount, std::function<void()> cb, engine::Vector3 pos, std::string icon);
  // The panel's template type, once per program.
  static void RegisterTemplateType();

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;

  int needManaCount = 0;
  std::function<void()> cb;
  engine::Tween arrowTw;
  std::string icon;
};
