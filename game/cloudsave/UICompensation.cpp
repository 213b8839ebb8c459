/*
 * Builds the gift panel and pays its gifts when it closes. Create stores the gifts on the new
 * panel, OnCreate turns them into a row of summed item entries, and a click just closes the panel.
 * The payment hangs on OnClose, so it does not depend on how the panel was closed. It is worked
 * out again from the gift list at that moment, not from the amounts displayed, because claims may
 * have changed in between.
 */
#include "game/cloudsave/UICompensation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "game/cloudsave/DataCompensation.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/rewards/GiftPayout.h"
#include "game/startup/GameManager.h"

// Returns null when the template cannot be created. OnCreate reads the fields filled in here, so
// it has to run after this method has returned.
UICompensationLogic* UICompensationLogic::Create(std::vector<cloudsave::CompensationObject> rewardObjects,
                                                 bool isRedeem) {
  auto* ui = CreateUI<UICompensationLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
  engine::Log::Info("UICompensation: isRedeem: " + std::string(isRedeem ? "true" : "false"));
  if (ui) {
    ui->rewardObjects = std::move(rewardObjects);
    ui->isRedeem = isRedeem;
  }
  return ui;
}

std::string UICompensationLogic::IconOf(const std::string& id) {
  if (id == "coin") return "img_coin";
  if (id == "crystal") return "img_diamond";
  if (id == "energy") return "img_energy";
  if (id == "mana") return "img_mana";
  if (cloudsave::IsGiftArea(id)) return "img_level_star";
  return id;
}

void UICompensationLogic::OnCreate() {
  // With nothing to show the panel closes itself; the payment step then finds no unpaid gift and
  // returns.
  if (rewardObjects.empty()) {
    UIManager::Instance()->CloseUI(ModuleEnum::UICompensationLogic);
    return;
  }
  SetText("Panel/Title", GameManager::GetTranslation("window.compensation.title"));
  SetText("Panel/OpenBtn/Text", GameManager::GetTranslation("window.compensation.open"));
  // The first gift's text stands for the whole list. The default is used both when that gift names
  // no text and when its translation comes out empty.
  std::string desc = rewardObjects.front().ShowText.empty()
                         ? std::string()
                         : GameManager::GetTranslation(rewardObjects.front().ShowText);
  if (desc.empty()) desc = GameManager::GetTranslation(kDefaultText);
  if (engine::Text* text = m_Desc.get()) text->SetText(desc);

  loots = cloudsave::SumLoots(rewardObjects);
  engine::RectTransform* content = m_Content.get();
  engine::Transform* item = content ? content->Find(kItemTemplate) : nullptr;
  // Without the template the row stays empty, but closing still pays, since the payment does not
  // use the row.
  if (!item) return;
  // The template remains a child of the row, so it is hidden to take no place there; the copies
  // start out hidden too and are switched on one by one.
  item->gameObject()->SetActive(false);
  for (const auto& [id, amount] : loots) {
    engine::GameObject* copy = engine::GameObject::Instantiate(item->gameObject(), content);
    copy->SetActive(true);
    if (auto* rect = copy->transformAs<engine::RectTransform>()) rect->SetSizeDelta({kItemSide, kItemSide});
    if (engine::Transform* icon = copy->transform()->Find("Icon"))
      if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) SetImageIcon(image, IconOf(id));
    SetText(copy, "x" + std::to_string(amount), "Amount");
  }
  auto* row = content->gameObject()->GetComponent<engine::HorizontalLayoutGroup>();
  scrolls = loots.size() >= kScrollFrom;
  if (!scrolls && row) {
    // Too few to scroll: the row stands centred in a scroll area as wide as itself.
    engine::RectOffset padding = row->padding();
    padding.left = 0;
    row->SetPadding(padding);
  }
  // The rebuild has to happen now: the width read below would otherwise still be the one from
  // before the copies were added.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  engine::Image* area = m_ScrollView.get();
  if (!area) return;
  if (auto* scroll = area->gameObject()->GetComponent<engine::ScrollRect>()) scroll->SetHorizontal(scrolls);
  if (!scrolls)
    if (auto* rect = area->gameObject()->transformAs<engine::RectTransform>())
      rect->SetSizeDelta({content->rect().width, rect->sizeDelta().y});
}

void UICompensationLogic::OnClick(const std::string&) { UIManager::Instance()->CloseUI(ModuleEnum::UICompensationLogic); }

void UICompensationLogic::OnClose() {
  GetRewarded();
  UICompensation::OnClose();
}

void UICompensationLogic::GetRewarded() {
  if (paid_) return;
  // Set before paying, so a second call, from another close or directly, returns at once.
  paid_ = true;
  DataCompensation* claims = DataCompensation::Instance();
  // A gift claimed since the panel was queued (another panel paid it) pays nothing more.
  std::vector<cloudsave::CompensationObject> unpaid;
  for (const auto& gift : rewardObjects)
    if (isRedeem || !claims->IsExist(gift.UniqueID)) unpaid.push_back(gift);
  if (unpaid.empty()) return;
  const engine::Vector3 origin = m_OpenBtn ? m_OpenBtn->transform()->position() : engine::Vector3{};
  // Declared before the payment and alive until the method returns, so the claims recorded last
  // still fall into the same flush as the currencies.
  engine::PlayerPrefs::SavedTogether together;
  rewards::PayOnMainIsland(cloudsave::SumLoots(unpaid), origin, Define::CurrencyChangeType::COMPENSATION);
  if (!isRedeem)
    for (const auto& gift : unpaid) claims->AddCompensationObject(gift);
}
