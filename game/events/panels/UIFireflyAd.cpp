/*
 * Shows up to three rewards that a video can earn and reports the outcome through a callback at
 * most once. Create stores the offer and the callback in the panel, and OnCreate fills the item
 * rows from them and wires the buttons, so both must be set before it runs. A finished video leads
 * to VideoFinished, which answers with the reward and then closes; OnClose answers "not complete"
 * if the callback is still there. Whichever comes first empties the callback, and that is what
 * prevents a second answer.
 */
#include "game/events/panels/UIFireflyAd.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/assets/Template.h"
#include "engine/ui/Layout.h"
#include "game/events/panels/PanelTexts.h"
#include "game/panels/IconsManager.h"
#include "game/panels/UIExplainLogic.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/services/ads/ADManager.h"
#include "game/startup/GameManager.h"

namespace {

template <class T>
T* ChildAs(engine::Transform* root, std::string_view path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

UIFireflyAdLogic* UIFireflyAdLogic::Create(std::vector<FireflyAdRewardObject> rewardObjects, FireflyAdAnswer callback) {
  auto* ui = CreateUI<UIFireflyAdLogic>(kTemplate, kLayer);
  // Without a panel the callback is never called; the caller learns of it only from the null.
  if (!ui) return nullptr;
  ui->rewardObjects = std::move(rewardObjects);
  ui->callback = std::move(callback);
  return ui;
}

void UIFireflyAdLogic::OnCreate() {
  event_panels::Translate(transform(), "Panel/Title/Text", "window.firefly.ad.title");
  event_panels::SetText(m_Desc.get(), GameManager::GetTranslation("window.firefly.ad.desc"));
  engine::Transform* content = m_ItemContent ? m_ItemContent->transform() : nullptr;
  // Read once for the whole panel: a video that becomes ready later does not change the buttons of
  // a panel already open.
  const bool videoReady = ADManager::Instance()->IsShowAD(firefly::kPlacement);
  // The listeners hold this reference and not a bare pointer, because a video can finish after the
  // panel is gone; each use checks it first.
  engine::Ref<UIFireflyAdLogic> self(this);
  for (int i = 0; i < 3; ++i) {
    engine::Transform* item = content ? content->Find("Item" + std::to_string(i + 1)) : nullptr;
    if (!item) continue;
    // With two rewards, i = 2 fails this test and Item3 is hidden. A fourth reward would have no
    // row.
    const bool offered = static_cast<size_t>(i) < rewardObjects.size();
    item->gameObject()->SetActive(offered);
    if (!offered) continue;
    const FireflyAdRewardObject& row = rewardObjects[static_cast<size_t>(i)];
    for (const char* path : {"Img/Icon", "Reward/Img/Icon"})
      if (auto* image = ChildAs<engine::Image>(item, path)) SetImageIcon(image, row.Reward.Currency);
    event_panels::Translate(item, "AdBtn/Text", "window.ad.firefly.btn");
    event_panels::SetText(ChildAs<engine::Text>(item, "Reward/RewardCount"), "x" + std::to_string(row.Reward.Amount));
    event_panels::SetText(ChildAs<engine::Text>(item, "Name"),
                          GameManager::GetTranslation("piece.name." + row.Reward.Currency));
    if (auto* ad = ChildAs<engine::Button>(item, "AdBtn")) {
      ad->onClick().RemoveAllListeners();
      if (videoReady) {
        // The index is captured, not the row: VideoFinished clears rewardObjects, which would
        // leave a reference to the row dangling.
        const size_t index = static_cast<size_t>(i);
        ad->onClick().AddListener([self, index] {
          UIFireflyAdLogic* panel = self.get();
          if (!panel || panel->UIIsClose()) return;
          ADManager::Instance()->ShowRewardedVideo(firefly::kPlacement, [self, index] {
            if (UIFireflyAdLogic* p = self.get()) p->VideoFinished(index);
          }, true);
        }, this);
      } else {
        GameManager::ShowTip(kNoVideoTip);
      }
    }
    if (auto* quest = ChildAs<engine::Button>(item, "Quest")) {
      quest->onClick().RemoveAllListeners();
      const std::string text = GameManager::GetTranslation(row.Description);
      quest->onClick().AddListener([text] {
        if (UIManager* panels = UIManager::Instance()) panels->Open<UIExplainLogic>(text);
      }, this);
    }
  }
  if (auto* rect = m_ItemContent.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void UIFireflyAdLogic::VideoFinished(size_t i) {
  // After the first finished video the list is empty, so any index is refused and a second report
  // does nothing.
  if (i >= rewardObjects.size() || !callback) return;
  // Taken out of the member before the call, so if the answer closes the panel, OnClose finds no
  // callback and sends no "not complete".
  FireflyAdAnswer answer = std::move(callback);
  callback = nullptr;
  // Copied, because clearing the list destroys the row it comes from.
  const CurrencyObject reward = rewardObjects[i].Reward;
  rewardObjects.clear();
  answer(true, reward);
  if (!UIIsClose()) OnClose();
}

void UIFireflyAdLogic::OnClose() {
  if (UIIsClose()) return;
  // Closed without a finished video: the firefly flies on.
  if (FireflyAdAnswer answer = std::move(callback)) {
    callback = nullptr;
    answer(false, {});
  }
  UIFireflyAd::OnClose();
}

namespace event_panels {

void RegisterFireflyAdPanel() {
  engine::Templates::RegisterComponent<UIFireflyAdLogic>("UIFireflyAdLogic");
  UIModules::Register("UIFireflyAdLogic", &UIFireflyAdLogic::Create, std::vector<FireflyAdRewardObject>{},
                      FireflyAdAnswer{});
}

}  // namespace event_panels
