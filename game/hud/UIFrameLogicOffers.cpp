// The buttons that come and go with the shop and the events: one per running offer pack with its countdown, one
// per diamond card with its tip, the festival boost of the day with its countdown, and the cloud-storage marks.
// A button stays as first made until its offer leaves the list; the offers are read through the `Shop` port and
// the festival through `Festival`, so while those are absent no such button is made or shown.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/foundation/SharedRecords.h"
#include "game/foundation/Utils.h"
#include "game/hud/UIFrameLogic.h"
#include "game/panels/IconsManager.h"
#include "game/panels/UIManager.h"
#include "game/ports/Festival.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/TimerManager.h"
#include "game/hud/FrameParts.h"

namespace {

// Builds the main screen's shop buttons by copying a hidden template inside a container, and keeps
// those copies in step with a fresh list. Both list updates take the same path: collect the
// present copies, match them to offers by object name, make the ones not yet there, then destroy
// those no offer claimed. The object name is the offer's uid and the only link between the two, so
// the single-card updates find their button by it as well. The festival part copies nothing; it
// picks one of seven fixed buttons and runs one loop timer, held in `festivalLimitTimerId`.
constexpr const char* kPackTemplate = "PurchasePackageBtn";
constexpr const char* kCardTemplate = "SpecialBtn";
constexpr const char* kCardIcon = "effects_ActivityToKen/centent/Image";
constexpr const char* kCardTip = "effects_ActivityToKen/centent/Tips";

using frame_parts::Show;

engine::Transform* Under(engine::Transform* under, std::string_view path) { return under ? under->Find(path) : nullptr; }
engine::Image* ImageAt(engine::Transform* under, std::string_view path) {
  engine::Transform* t = Under(under, path);
  return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}

// The clones in a container, by name; the template is left out.
std::vector<engine::GameObject*> Clones(engine::Transform* container, std::string_view templateName) {
  // Collected into a list first, so callers can add or destroy children without upsetting an index
  // walk over the container. A null container gives an empty list.
  std::vector<engine::GameObject*> clones;
  for (int i = 0; container && i < container->childCount(); ++i) {
    engine::GameObject* child = container->GetChild(i)->gameObject();
    if (child->name() != templateName) clones.push_back(child);
  }
  return clones;
}

// Skips a clone that is no longer alive, so a destroyed button is not taken for a running offer's.
engine::GameObject* Named(const std::vector<engine::GameObject*>& clones, std::string_view name) {
  for (engine::GameObject* c : clones)
    if (c->alive() && c->name() == name) return c;
  return nullptr;
}

// Needs a non-null source; both callers return early without one. The copy is activated because
// the callers switch the template off before copying, and renamed because `Clones` tells copies
// from the template by name alone and `Named` later finds the copy by that uid.
engine::GameObject* CloneTemplate(engine::Transform* container, engine::Transform* source, const std::string& name) {
  engine::GameObject* copy = engine::GameObject::Instantiate(source->gameObject(), container, false);
  copy->transform()->SetAsLastSibling();
  copy->SetActive(true);
  copy->SetName(name);
  copy->transform()->SetLocalScale({1, 1, 1});
  return copy;
}

// A card's tip: the reminder not yet set while on offer; today's crystals waiting once bought.
bool CardTip(const Shop::SpecialOfferState& state) {
  // Any status other than 1 is judged by `todayRewardStatus` alone. With status 1 and the checkbox
  // set the tip is off even if `todayRewardStatus` is 1; with status 2 and `todayRewardStatus` 1
  // it is on whatever the checkbox says.
  return state.status == 1 ? !state.checkbox : state.todayRewardStatus == 1;
}

}  // namespace

// ---- Offer packs -----------------------------------------------------------------------------------------------

void UIFrameLogic::ProcessPurchasePackageBtnList() {
  engine::RectTransform* list = m_PurchasePackageBtnList.get();
  engine::Transform* source = Under(list ? list->transform() : nullptr, kPackTemplate);
  // Without the container or its template nothing is touched, so buttons already there stay.
  if (!source) return;
  std::vector<engine::GameObject*> existing = Clones(list->transform(), kPackTemplate);
  source->gameObject()->SetActive(false);
  std::set<engine::GameObject*> kept;
  for (const Shop::Offer& offer : ports::Use<Shop>().ActiveOffers()) {
    // Skipping the rest for a button that exists keeps a second countdown entry and a second click
    // from being added to it on every refresh.
    if (engine::GameObject* found = Named(existing, offer.uid)) {
      kept.insert(found);
      continue;
    }
    engine::GameObject* button = CloneTemplate(list->transform(), source, offer.uid);
    kept.insert(button);
    // Joins the list being searched, so a uid that is listed twice finds this button instead of
    // making another.
    existing.push_back(button);
    if (engine::Image* icon = ImageAt(button->transform(), "PurchaseBtn/effects_ActivityToKen/centent/Image"))
      SetImageIcon(icon, offer.offerIcon);
    // A duration below 1 counts as no time limit: the countdown part is hidden, nothing joins
    // `delayObjects`, and the click sends no event.
    if (offer.duration < 1) {
      SetActive(button, false, "Image");
    } else if (engine::Transform* time = Under(button->transform(), "Image/Time")) {
      // The entry carries the start time and the length, not the seconds left, together with the
      // label to write to.
      delayObjects.push_back({offer.startTime, offer.duration, engine::Ref<engine::Text>(time->gameObject()->GetComponent<engine::Text>())});
    }
    engine::Transform* tap = Under(button->transform(), "PurchaseBtn");
    // The button is already in `kept`, so a copy without this child stays on screen, only without
    // a click.
    if (!tap) continue;
    // Copied because the click runs after this loop, when the `offer` reference is gone.
    const std::string uid = offer.uid, key = offer.purchaseKey;
    const bool timed = offer.duration >= 1;
    AddButtonClick(tap->gameObject()->GetComponent<engine::Button>(), [uid, key, timed] {
      UIManager::Instance()->OpenUI(ModuleEnum::UIPurchasePackageLogic, {uid, std::string("click_icon")});
      if (timed)
        TAEvent::SendEvent("active_process", {{"active_id", AnalyticsValue(key)},
                                              {"change_type", AnalyticsValue("active_click")},
                                              {"change_detail", AnalyticsValue(static_cast<int64_t>(0))}});
    });
  }
  // Must wait until the whole list is read, as a later offer may still claim a clone. With no
  // running offers `kept` is empty and the clones all go.
  for (engine::GameObject* clone : existing)
    if (!kept.count(clone)) engine::Object::Destroy(clone);
  ForceRefreshContentSizeFitter(transform());
}

// ---- Diamond cards ---------------------------------------------------------------------------------------------

void UIFrameLogic::WireCard(engine::GameObject* button, const SpecialOfferObject& offer, bool bought) {
  engine::Button* tap = button->GetComponent<engine::Button>();
  if (!tap) return;
  // The click outlives the caller's reference, so it holds its own copy. `bought` is fixed at
  // wiring time too: a card wired before its purchase opens the purchase panel until
  // `UpdateSpecialOfferItem` wires it with true.
  const SpecialOfferObject copy = offer;
  AddButtonClick(tap, [copy, bought] {
    if (bought) {
      UIManager* manager = UIManager::Instance();
      if (manager->IsExistUI(ModuleEnum::UIGuideDailyTipLogic)) manager->CloseUI(ModuleEnum::UIGuideDailyTipLogic);
      manager->OpenUI(ModuleEnum::UIPurchaseWelfareEntranceLogic, {copy});
    } else {
      UIManager::Instance()->OpenUI(ModuleEnum::UIPurchaseDiamondCardLogic, {copy, std::string("click_icon")});
    }
  });
}

void UIFrameLogic::UpdateSpecialOfferList(const std::vector<SpecialOfferObject*>& offers) {
  engine::RectTransform* frame = m_SpecialOfferFrame.get();
  engine::Transform* source = Under(frame ? frame->transform() : nullptr, kCardTemplate);
  if (!source) return;
  // Hidden up front and shown again only when a card was kept, so a list of nulls or of cards
  // without state leaves no empty frame on screen.
  Show(m_SpecialOfferFrame, false);
  std::vector<engine::GameObject*> existing = Clones(frame->transform(), kCardTemplate);
  source->gameObject()->SetActive(false);
  std::set<engine::GameObject*> kept;
  Shop& shop = ports::Use<Shop>();
  for (const SpecialOfferObject* offer : offers) {
    if (!offer) continue;
    // The special offer manager saves a card's state before it lists the card; one without is skipped.
    const std::optional<Shop::SpecialOfferState> state = shop.SpecialOfferItem(offer->Uid);
    if (!state) continue;
    const bool bought = state->status == 2;
    engine::GameObject* button = Named(existing, offer->Uid);
    if (!button) {
      button = CloneTemplate(frame->transform(), source, offer->Uid);
      existing.push_back(button);
      // Icon and click follow the status at creation. When a listed card later turns to status 2,
      // only its tip changes in this method; `UpdateSpecialOfferItem` does the icon and the click.
      if (engine::Image* icon = ImageAt(button->transform(), kCardIcon))
        SetImageIcon(icon, bought ? offer->RewardIcon : offer->OfferIcon);
      WireCard(button, *offer, bought);
    }
    kept.insert(button);
    // Set for old and new cards alike, since the tip depends on state that can change while the
    // card stays listed.
    SetActive(button, CardTip(*state), kCardTip);
  }
  for (engine::GameObject* clone : existing)
    if (!kept.count(clone)) engine::Object::Destroy(clone);
  if (!kept.empty()) Show(m_SpecialOfferFrame, true);
  ForceRefreshContentSizeFitter(transform());
}

void UIFrameLogic::UpdateSpecialIconTips(const std::string& uid) {
  engine::RectTransform* frame = m_SpecialOfferFrame.get();
  const std::optional<Shop::SpecialOfferState> state = ports::Use<Shop>().SpecialOfferItem(uid);
  // A uid without saved state leaves the tip as it was instead of hiding it.
  if (!frame || !state) return;
  for (engine::GameObject* clone : Clones(frame->transform(), kCardTemplate))
    if (clone->name() == uid) SetActive(clone, CardTip(*state), kCardTip);
}

void UIFrameLogic::UpdateSpecialOfferItem(SpecialOfferObject* offer) {
  if (!offer) return;
  const std::optional<Shop::SpecialOfferState> state = ports::Use<Shop>().SpecialOfferItem(offer->Uid);
  engine::GameObject* button = GetSpecialOfferObjectByName(offer->Uid);
  // Only status 2 gets past here, so the tip below can test `todayRewardStatus` directly;
  // `CardTip` would take the same branch.
  if (!state || state->status != 2 || !button) return;
  if (engine::Image* icon = ImageAt(button->transform(), kCardIcon)) SetImageIcon(icon, offer->RewardIcon);
  SetActive(button, state->todayRewardStatus == 1, kCardTip);
  WireCard(button, *offer, true);
}

// Gives null when the frame is missing or no live copy bears the name. The template's own name
// gives null too, as `Clones` leaves it out.
engine::GameObject* UIFrameLogic::GetSpecialOfferObjectByName(std::string_view name) const {
  engine::RectTransform* frame = m_SpecialOfferFrame.get();
  if (!frame) return nullptr;
  for (engine::GameObject* clone : Clones(frame->transform(), kCardTemplate))
    if (clone->alive() && clone->name() == name) return clone;
  return nullptr;
}

// ---- Festival boost --------------------------------------------------------------------------------------------

void UIFrameLogic::FestivalLimitUpdate() {
  // The old countdown goes before anything else, even when no festival follows; otherwise two
  // loops could write to the labels at once.
  TimerManager::Delete(festivalLimitTimerId);
  festivalLimitTimerId = 0;
  // Member pointers let one loop hide the buttons and another choose by festival name. A festival
  // missing from this table shows no button.
  const struct {
    const char* festival;
    engine::Ref<engine::RectTransform> UIFrame::*button;
  } kButtons[] = {
      {"FastWorker", &UIFrame::m_ActivityBuildingPower},   {"FastEnergy", &UIFrame::m_ActivityEnergeticTime},
      {"EnergyFirefly", &UIFrame::m_ActivityEnergyFirefly}, {"CoinSpeedUp", &UIFrame::m_ActivityGoldAccelerator},
      {"FastGrow", &UIFrame::m_ActivityGrowWildly},         {"EnergyShopping", &UIFrame::m_ActivityLuckyShopper},
      {"FastOrder", &UIFrame::m_ActivityMasterChef},
  };
  for (const auto& b : kButtons) Show(this->*b.button, false);
  const Festival::Current current = ports::Use<Festival>().CurrentFestival();
  engine::Ref<engine::RectTransform> shown;
  for (const auto& b : kButtons)
    if (current.name == b.festival) shown = this->*b.button;
  if (!shown.get()) return;
  Show(shown, true);
  int remaining = static_cast<int>(current.endTime - Utils::GetTimeStamp());
  // The button is already visible here, so a festival whose end time has passed still shows it,
  // without starting a countdown.
  if (remaining < 1) return;
  // The closure counts down its own copy of `remaining` and does not read the clock again. With 3
  // left, the runs write 3, 2 and 1; the third brings the count to 0 and returns false, so zero is
  // never written. The button is checked on each run because it may be gone by then.
  festivalLimitTimerId = AddLoopTimer(0, 1, [shown, remaining](int) mutable {
    engine::Transform* time = shown.get() ? shown->transform()->Find("Image/Time") : nullptr;
    if (auto* label = time ? time->gameObject()->GetComponent<engine::Text>() : nullptr)
      label->SetText(Utils::GetTimeText(remaining));
    return --remaining > 0;
  });
}

// ---- Storage marks ---------------------------------------------------------------------------------------------

void UIFrameLogic::HideOrStorageFail(bool isShow) { Show(m_StorageFailBtn, isShow); }
