#pragma once
// A question or a notice for the player, opened directly (no module, so several may be up at once) with a text
// the caller has already translated. An answer's callback runs while the box is still open, then the box closes;
// the backdrop and the close button close it with no callback. However the box ends, at most one callback runs.
//
//   UIMessageBoxLogic::Create(GameManager::GetTranslation("window.shove.content"), MeessageType::YesAndNo,
//                             [=] { Shovel(piece); });
#include <cstdint>
#include <functional>
#include <string>

#include "game/panels/UIMessageBox.h"

enum class MeessageType : int32_t { None = 0, Yes = 1, No = 2, YesAndNo = 3 };
enum class MessageExType : int32_t { None = 0, Cancel = 1, Ok = 2, CancelAndOk = 3 };

// Yes/no, on the Guide layer.
class UIMessageBoxLogic : public UIMessageBox {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIMessageBox";

  std::function<void()> yes;
  std::function<void()> no;
  std::string content;
  MeessageType meessageType = MeessageType::None;

  static UIMessageBoxLogic* Create(std::string content = {}, MeessageType meessageType = MeessageType::None,
                                   std::function<void()> yes = nullptr, std::function<void()> no = nullptr);

  void OnStart() override;
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
};

// OK/cancel, on the Notice layer, above everything.
class UIMessageBoxExLogic : public UIMessageBoxEx {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIMessageBoxEx";

  std::string content;
  std::function<void()> ok;
  std::function<void()> cancle;
  MessageExType messageType = MessageExType::None;

  static UIMessageBoxExLogic* Create(std::string content = {}, MessageExType messageType = MessageExType::None,
                                     std::function<void()> ok = nullptr, std::function<void()> cancle = nullptr);

  void OnStart() override;
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
};
