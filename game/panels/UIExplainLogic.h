#pragma once
// A short explanatory text with an OK button, for the info buttons of feature panels. Opened with the translated
// text and, optionally, a callback that runs once the close has begun, whichever way the popup is closed (OK, the
// backdrop, the close button, or the manager's CloseUI).
//
//   UIManager::Instance()->Open<UIExplainLogic>(GameManager::GetTranslation(key));
#include <functional>
#include <string>

#include "game/panels/UIExplain.h"

class UIExplainLogic : public UIExplain {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIExplain";

  std::string desc;
  std::function<void()> cb;

  // On the Guide layer.
  static UIExplainLogic* Create(std::string desc, std::function<void()> cb = nullptr);

  void OnStart() override;
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
};
