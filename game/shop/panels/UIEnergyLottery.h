#pragma once
// The energy lottery (module 25), the prize of a free scratch ticket: one closed gift per main lottery row, the
// prize drawn as the panel opens, one tap, an interstitial when one is due, then the tapped gift opens. The prize
// and the claimed slot are written together when the prize is taken, so a run cut short never keeps one without
// the other.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIEnergyActivityLogic, {slotIndex});   // -1: the first free ticket
#include <map>
#include <optional>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/panels/UIViewBase.h"
#include "game/shop/ShopManager.h"

namespace energy_lottery {
inline constexpr int kColumns = 4;
inline constexpr const char* kFirstTimeConstant = "LotteryEnergyFirstTime";
inline constexpr const char* kInterstitial = "ScratchTicket";
// The row drawn in `column`: each row weighs its weight × 1000, truncated; none when no row weighs anything.
std::optional<LotteryObject> Draw(const std::vector<LotteryObject>& rows, int column);
}  // namespace energy_lottery

class UIEnergyActivity : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::RectTransform> m_GiftList;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_CloseBtn, 1, "CloseBtn");
    Bind(m_GiftList, 2);
  }
};

class UIEnergyActivityLogic : public UIEnergyActivity {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIEnergyActivity";
  static constexpr int kLayer = 4000;
  static constexpr float kPayingSeconds = 0.4f;
  static constexpr float kIconSeconds = 0.3f;
  static constexpr float kGiftSeconds = 1.25f;
  static constexpr const char* kOpenState = "effects_UIbtngift_open";

  int rewardIndex = -1;
  std::vector<LotteryObject> lotteryObjects;
  std::optional<LotteryObject> lotteryObject;
  int rewardedItemIndex = -1;
  std::map<int, engine::Ref<engine::GameObject>> itemList;
  int paidAmount = 0;  // the prize paid; 0 until then

  static UIEnergyActivityLogic* Create(int rewardIndex);
  void OnStart() override;
  void OnCreate() override;
  void OnClose() override;
  void Pick(int k);

 private:
  void TakePrize();
  void UpdateState();
  void SetCloseControls(bool on);
};

namespace shop_panels {
void RegisterEnergyLottery();
}
