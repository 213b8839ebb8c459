/*
 * Runs a lottery panel whose prize is settled when it opens, so the gift the player taps decides
 * where the prize appears, not what it is. OnStart loads the rows and draws one; OnCreate needs
 * those rows to build the gift cells, so it has to run second. A tap goes through Pick, then the
 * interstitial, then TakePrize, which pays, records the slot and starts the reveal timers.
 * rewardedItemIndex says that the tap is spent and paidAmount that a prize was paid; a tap can be
 * spent without a payment.
 */
#include "game/shop/panels/UIEnergyLottery.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/RandomUtils.h"
#include "game/panels/UIModules.h"
#include "game/hud/UIFrameLogic.h"
#include "game/services/ads/ADManager.h"
#include "game/shop/DataShop.h"
#include "game/startup/GameManager.h"

std::optional<LotteryObject> energy_lottery::Draw(const std::vector<LotteryObject>& rows, int column) {
  // The two lists grow in step, entry n of one belonging to entry n of the other, so a row that
  // lacks the column has to be left out of both.
  std::string uids, weights;
  for (const LotteryObject& row : rows) {
    if (column < 0 || static_cast<size_t>(column) >= row.Weights.size()) continue;  // refused at load
    if (!uids.empty()) {
      uids += ',';
      weights += ',';
    }
    uids += std::to_string(row.Uid);
    // The cast drops the fraction: 0.25 becomes 250, while 0.0009 becomes 0.9 and then 0, so such
    // a row has no chance.
    weights += std::to_string(static_cast<int>(row.Weights[static_cast<size_t>(column)] * 1000));
  }
  const std::optional<std::string> drawn = RandomUtils::RandBound(uids, weights, ',');
  if (!drawn) return std::nullopt;
  // The draw answers with a uid as text, which is matched back to its row; if two rows shared a
  // uid, the first would be returned.
  for (const LotteryObject& row : rows)
    if (std::to_string(row.Uid) == *drawn) return row;
  return std::nullopt;
}

namespace {
void ShowChild(engine::GameObject* cell, std::string_view path, bool on) {
  // A null cell or a missing child is passed over, which lets the timers below call this for a
  // cell that no longer exists.
  if (engine::Transform* t = cell ? cell->transform()->Find(path) : nullptr) t->gameObject()->SetActive(on);
}
}  // namespace

UIEnergyActivityLogic* UIEnergyActivityLogic::Create(int rewardIndex) {
  auto* ui = CreateUI<UIEnergyActivityLogic>(kTemplate, kLayer);
  // The index is stored once the panel exists; its first reader is TakePrize.
  if (ui) ui->rewardIndex = rewardIndex;
  return ui;
}

void UIEnergyActivityLogic::OnStart() {
  OpenAnimation();
  // The mask takes no tap until a prize has been paid, while m_CloseBtn is left alone, so closing
  // before a tap stays possible.
  if (m_Mask) m_Mask->SetInteractable(false);
  lotteryObjects = ShopManager::Instance()->GetLotteryObjectsWithMain();
  // Chance comes in two steps, a column and then a row by its weight in that column, so the rows
  // compete on one column per opening.
  const int column = RandomUtils::Range(0, energy_lottery::kColumns - 1);
  lotteryObject = energy_lottery::Draw(lotteryObjects, column);
  if (!lotteryObject)
    engine::Log::Error("UIEnergyActivity: the lottery draws no row in column " + std::to_string(column) +
                       "; a tap pays nothing and the slot stays claimable");
}

void UIEnergyActivityLogic::OnCreate() {
  engine::Transform* list = m_GiftList ? m_GiftList->transform() : nullptr;
  engine::Transform* item = list ? list->Find("Item") : nullptr;
  if (!item) return;
  // Item is the pattern for the copies: it stays hidden itself, and each copy is switched on after
  // cloning.
  item->gameObject()->SetActive(false);
  if (engine::Transform* title = transform()->Find("Panel/Title/Text"))
    if (auto* text = title->gameObject()->GetComponent<engine::Text>())
      text->SetText(GameManager::GetTranslation("window.energy.lottery.title"));
  for (size_t k = 0; k < lotteryObjects.size(); ++k) {
    engine::GameObject* cell = engine::GameObject::Instantiate(item->gameObject(), list);
    cell->SetActive(true);
    cell->transform()->SetLocalScale({1, 1, 1});
    // The key is the row's position, the same number the button hands to Pick, and not the row's
    // Uid.
    itemList[static_cast<int>(k)] = engine::Ref<engine::GameObject>(cell);
    ShowChild(cell, "Gift", true);
    ShowChild(cell, "Icon", false);
    ShowChild(cell, "Amount", false);
    ShowChild(cell, "Rewarded", false);
    engine::Transform* gift = cell->transform()->Find("Gift");
    if (auto* button = gift ? gift->gameObject()->GetComponent<engine::Button>() : nullptr) {
      button->onClick().RemoveAllListeners();
      const int index = static_cast<int>(k);
      button->onClick().AddListener([this, index] { Pick(index); }, button);
    }
  }
}

void UIEnergyActivityLogic::Pick(int k) {
  // The index is set before the interstitial is asked for, so a second tap while it runs already
  // stops here.
  if (rewardedItemIndex >= 0 || UIIsClose()) return;
  rewardedItemIndex = k;
  ADManager* ads = ADManager::Instance();
  // An earlier interstitial still running answers at once without showing one: that tap pays nothing, and the
  // player may close and claim the slot again.
  if (ads->isProcessing) {
    engine::Log::Warning("UIEnergyActivity: an interstitial is still running; no prize");
    return;
  }
  // The answer can arrive after the panel has closed or gone, so the callback holds a Ref and
  // checks both before paying.
  engine::Ref<UIEnergyActivityLogic> self(this);
  ads->ShowInsertAD(energy_lottery::kInterstitial, [self] {
    if (UIEnergyActivityLogic* panel = self.get(); panel && !panel->UIIsClose()) panel->TakePrize();
  });
}

void UIEnergyActivityLogic::TakePrize() {
  // A repeated answer from the interstitial must not pay twice.
  if (paidAmount > 0) return;
  if (!lotteryObject) {
    engine::Log::Error("UIEnergyActivity: no prize was drawn; nothing paid, the slot stays claimable");
    return;
  }
  UpdateState();
  DataUser* user = DataUser::Instance();
  int amount = lotteryObject->Reward.Amount;
  // The constant replaces the row's amount when there is no slot (-1) or the free first ticket is
  // unused. A row of 10 pays 10 for slot 0 once the ticket is used. The flag has to be read here,
  // before UpdateFreeScratchEnergyPack below changes it.
  if (rewardIndex == -1 || user->FreeScratchEnergyPack())
    amount = ConstantsManager::Instance()->GetIntConstant(energy_lottery::kFirstTimeConstant);
  engine::GameObject* cell = itemList.count(rewardedItemIndex) ? itemList[rewardedItemIndex].get() : nullptr;
  if (engine::Transform* t = cell ? cell->transform()->Find("Amount") : nullptr)
    if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->SetText("x" + std::to_string(amount));
  SetCloseControls(false);
  const engine::Vector3 from = cell ? cell->transform()->position() : transform()->position();
  {
    // The energy, the claimed slot and the used first ticket reach the disk together.
    engine::PlayerPrefs::SavedTogether together;
    GameManager::PlayCurrencyAnimate(Define::Currency::ENERGY, amount, from, Define::CurrencyChangeType::LOTTO);
    if (rewardIndex >= 0) DataShop::Instance()->AddEnergyRewardIndex(rewardIndex);
    user->UpdateFreeScratchEnergyPack();
  }
  // An amount of 0 or less is stored as 1, so the check at the top still sees the prize as paid.
  paidAmount = amount > 0 ? amount : 1;
  AddTimer(kPayingSeconds, [this](int) { SetCloseControls(true); });
  GameEvent::SHOP_UPDATE_ENERGY_ACTIVITY.Broadcast();
  GameEvent::SHOP_REDPOINT.Broadcast();
}

void UIEnergyActivityLogic::UpdateState() {
  for (auto& [k, ref] : itemList) {
    engine::GameObject* cell = ref.get();
    if (!cell) continue;
    // The gifts that were not tapped go straight to their Rewarded look, with no animation.
    if (k != rewardedItemIndex) {
      ShowChild(cell, "Gift", false);
      ShowChild(cell, "Icon", false);
      ShowChild(cell, "Amount", false);
      ShowChild(cell, "Rewarded", true);
      continue;
    }
    if (engine::Transform* fx = cell->transform()->Find("Gift/effects_UIbtngift3"))
      if (auto* animator = fx->gameObject()->GetComponent<engine::Animator>()) animator->Play(kOpenState);
    // The timers hold a Ref to the cell. The icon and amount appear at 0.3 s, while the opening
    // gift is still visible, and the gift is hidden at 1.25 s.
    engine::Ref<engine::GameObject> at(cell);
    AddTimer(kIconSeconds, [at](int) {
      ShowChild(at.get(), "Icon", true);
      ShowChild(at.get(), "Amount", true);
      ShowChild(at.get(), "Rewarded", false);
    });
    AddTimer(kGiftSeconds, [at](int) { ShowChild(at.get(), "Gift", false); });
  }
}

void UIEnergyActivityLogic::SetCloseControls(bool on) {
  if (m_CloseBtn) m_CloseBtn->SetInteractable(on);
  if (m_Mask) m_Mask->SetInteractable(on);
}

void UIEnergyActivityLogic::OnClose() {
  // This depends on the tap, not on the payment: a tap that paid nothing still refreshes the
  // energy display and sends the tip event.
  if (rewardedItemIndex >= 0) {
    if (UIFrameLogic* frame = UIFrameLogic::instance()) frame->ShowEnergy();
    GameEvent::SHOP_NEXT_ENERGY_ACTIVITY_TIP.Broadcast();
  }
  UIEnergyActivity::OnClose();
}

namespace shop_panels {

void RegisterEnergyLottery() {
  engine::Templates::RegisterComponent<UIEnergyActivityLogic>("UIEnergyActivityLogic");
  UIModules::Register("UIEnergyActivityLogic", &UIEnergyActivityLogic::Create, -1);
}

}  // namespace shop_panels
