#pragma once
// The collect panel over a currency pile: one button showing the gain; a click collects the pile.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/Define.h"
#include "game/panels/UIViewBase.h"

class UICurrency;

class UICollectPopup : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_CollectBtn;

 protected:
  void BindUI() override { Bind(m_CollectBtn, 0, "CollectBtn"); }
};

class UICollectPopupLogic : public UICollectPopup {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UICollectPopup";

  engine::Ref<UICurrency> currency;
  engine::Vector3 pos;       // the pile's world position when the panel opened: start of the flights
  engine::Vector3 localPos;  // its local position then: where the harvest glow plays

  // Opened directly by the pile, on the board canvas.
  static UICollectPopupLogic* Create(UICurrency* currency, engine::Vector3 pos, engine::Vector3 localPos);
  void SetPosition(const UICurrency* piece, float offsetY);
  // The gain text for a row's yield: the last currency written stays.
  static std::string GainText(Define::Currency currency, int amount, std::string_view gainWord);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
};
