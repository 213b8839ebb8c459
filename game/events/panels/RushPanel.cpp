/*
 * Draws a rush's reward track from the saved slot and turns taps on it into stored rewards.
 * OnCreate copies the steps and starts the countdown; UpdateStepData then computes the track from
 * prices and tokens, draws the rows and hands the reached ones to ItemProcess. A tap runs through
 * ClaimLater, an interstitial, Claim and StoreClaim before FlyClaim moves anything, so the picture
 * follows the record. Timers, tweens and ads may finish after the panel is gone, so their
 * callbacks hold a Ref and test it. OnClose can return without closing: during a flight, for the
 * last offer and for the end pass.
 */
#include "game/events/panels/RushPanel.h"

#include <algorithm>
#include <any>
#include <exception>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ui/UITweens.h"
#include "engine/ui/ScrollRect.h"
#include "game/board/DataMap.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/events/DataRush.h"
#include "game/events/panels/EventIslandRushPanel.h"
#include "game/events/panels/PanelTexts.h"
#include "game/events/panels/RushOffers.h"
#include "game/foundation/Define.h"
#include "game/foundation/Utils.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/pieceviews/UIShip.h"
#include "game/pieceviews/panels/ShipModel.h"
#include "game/services/ads/ADManager.h"
#include "game/services/analytics/FirebaseEvent.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace rush_track {

// Reads the tokens in two ways: reached compares them with running sums, while current, rest and
// price come from a walk that pays step by step. With prices 10, 20, 30 and 35 tokens, reached is
// true, true, false; the walk pays 10 and 20, so current is 3, rest 5, price 30, fill 5/30 and
// scroll 35/60.
Track Compute(const std::vector<int>& prices, int tokens) {
  Track t;
  int sum = 0;
  for (int p : prices) {
    sum += p;
    t.reached.push_back(tokens >= sum);
  }
  t.scroll = sum > 0 ? static_cast<float>(tokens) / static_cast<float>(sum) : 0.0f;
  // The walk over the leading 0 and every price but the last: a price above what is left is passed over.
  std::vector<int> list{0};
  // The leading 0 is affordable with no tokens at all, so the walk starts on step 1, and paying
  // the price at list index i moves current to i + 1.
  list.insert(list.end(), prices.begin(), prices.end());
  t.current = 1;
  t.rest = tokens;
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    if (t.rest < list[i]) continue;
    t.current = static_cast<int>(i) + 1;
    t.rest -= list[i];
  }
  // The walk stops before the last price, so current stays between 1 and the number of prices and
  // the index is in range. An empty list gives price 0, which also keeps fill at 0 instead of
  // dividing by it.
  t.price = prices.empty() ? 0 : prices[static_cast<size_t>(t.current - 1)];
  // The last price is not deducted, so rest can exceed it: prices 10, 20, 30 with 100 tokens leave
  // rest 70 against 30, and the cap turns that into a full bar. TokenText still shows 70/30.
  t.fill = t.price > 0 ? std::min(static_cast<float>(t.rest) / static_cast<float>(t.price), 1.0f) : 0.0f;
  // The slider spans one row more than there are steps, hence the + 1 below the line. With three
  // steps, a full step 2 gives (1 + 2 - 1) / 4 = 0.5, which is two rows along the four that
  // FitTrack lays out.
  t.slider = (t.fill + static_cast<float>(t.current) - 1) / (static_cast<float>(prices.size()) + 1);
  return t;
}

std::string TokenText(const Track& t) { return engine::Format("{0}/{1}", t.rest, t.price); }

}  // namespace rush_track

namespace {

using event_panels::SetText;
using event_panels::Show;

// One kind of rush: the name compared with the slot's currentRush, the translation keys of the
// title and the rules, and the background sprite.
struct RushHeader {
  const char* rush;
  const char* title;
  const char* rules;
  const char* background;
};
constexpr RushHeader kHeaders[] = {
    {"Chest", "window.event.token.title.box", "window.event.token.box.rule.desc", "img_activity_diagram_2"},
    {"Gnome", "window.event.token.title.building", "window.event.token.building.rule.desc",
     "img_activity_architecture"},
    {"Order", "window.event.token.title.order", "window.event.token.order.rule.desc", "img_activity_order"},
};

// Accepts a null root, so lookups can be chained; the helpers below do nothing when the node or
// its component is missing.
engine::Transform* At(engine::Transform* root, std::string_view path) { return root ? root->Find(path) : nullptr; }

void ShowAt(engine::Transform* root, std::string_view path, bool on) {
  if (engine::Transform* t = At(root, path)) t->gameObject()->SetActive(on);
}

void TextAt(engine::Transform* root, std::string_view path, const std::string& text) {
  if (engine::Transform* t = At(root, path))
    if (auto* label = t->gameObject()->GetComponent<engine::Text>()) label->SetText(text);
}

void PlayAt(engine::Transform* t, std::string_view state) {
  if (auto* animator = t ? t->gameObject()->GetComponent<engine::Animator>() : nullptr) animator->Play(state, 0, 0);
}

// Merges rewards of the same currency and drops amounts of zero or less: 5 and 3 of one currency
// plus 0 of another become a single entry of 8. The result can therefore be empty even when the
// step lists rewards.
LootTable LootOf(const std::vector<CurrencyObject>& rewards) {
  LootTable loots;
  for (const CurrencyObject& r : rewards)
    if (r.Amount > 0) loots[r.Currency] += r.Amount;
  return loots;
}

// A reward's picture: a currency's own icon, else the piece's sprite.
std::string RewardIcon(const std::string& name) {
  switch (Define::ToCurrency(name)) {
    case Define::Currency::COIN: return "img_coin";
    case Define::Currency::ENERGY: return "img_energy";
    case Define::Currency::EVENTENERGY: return "img_energy_event";
    case Define::Currency::CRYSTAL: return "img_diamond";
    case Define::Currency::MANA: return "img_mana";
    case Define::Currency::EXP: return "img_level_star";
    default: return name;
  }
}

// Null without a LayerManager; FlyClaim then skips the flight, and the claim stays stored.
engine::Transform* FlightLayer() {
  LayerManager* layers = LayerManager::Existing();
  return layers ? layers->GetTransformLayer(CoreUILayer::Guide) : nullptr;
}

}  // namespace

// ---- Creation and the track -------------------------------------------------------------------------------------

DataRush::RushDataSave& UIRushPanelBase::Slot() const {
  // Returns a reference into the saved record, picked by type on each call, so readers see the
  // current token count and not one taken when the panel opened.
  DataRush::NewRushDataSave& record = DataRush::Instance()->GetNewRushDataSave();
  return type == DataRush::kMain ? record.activityData : record.eventDataSave;
}

const std::vector<RushObject>* UIRushPanelBase::Rows() const {
  RushManager* rush = RushManager::Existing();
  return rush ? rush->GetCurrActivityData() : nullptr;
}

// Rows count from 1, so the step at stepList[i] sits in Row(i + 1). The result is null when the
// scroll box or the row is absent.
engine::Transform* UIRushPanelBase::Row(int n) const {
  return At(m_ScrollBox ? m_ScrollBox->transform() : nullptr, engine::Format("ItemList/UIActivityItem{0}", n));
}

void UIRushPanelBase::OnCreate() {
  if (engine::Transform* p = transform()->Find("point")) point = p->gameObject();
  TextAt(transform(), "Panel/BtnDetails/Text", GameManager::GetTranslation("window.event.token.info.title"));
  TextAt(transform(), "Panel/BtnComplete/Text", GameManager::GetTranslation("common.button.continue"));
  // With no rush running there is nothing to draw, so the panel goes straight to its close before
  // the timer and the steps are set up.
  if (Slot().currentRush.empty()) {
    OnClose();
    return;
  }
  // Seconds from now to the end of the active phase: an end 60 seconds ahead gives 60. Below 1 the
  // time box is hidden and no timer is started.
  delay = Slot().delayActivityEndTime - static_cast<int>(Utils::GetTimeStamp());
  if (delay < 1) {
    Show(m_BoxTime.get(), false);
  } else {
    engine::Ref<UIRushPanelBase> self(this);
    AddLoopTimer(0, 1, [self](int) {
      UIRushPanelBase* p = self.get();
      return p && p->TimeUpdate();
    });
  }
  // All three start hidden so that at most one comes back: the details button while some step has
  // no saved state, or the complete button once every step has one and CheckStepRewardState finds
  // nothing to claim. If rewards are still waiting, neither shows.
  Show(m_BtnDetails.get(), false);
  Show(m_BtnComplete.get(), false);
  Show(m_BtnStart.get(), false);
  if (const std::vector<RushObject>* rows = Rows()) stepList = *rows;
  DataRush* record = DataRush::Instance();
  size_t states = 0;
  for (const RushObject& row : stepList)
    if (record->GetRushStepState(row.Step, type)) ++states;
  if (stepList.size() != states)
    Show(m_BtnDetails.get(), true);
  else if (!record->CheckStepRewardState(type))
    Show(m_BtnComplete.get(), true);
  UpdateStepData();
}

// Picks the entry of kHeaders that matches the running rush; a name not in the table leaves the
// header as it was. The rules text sits below the background image, so it is set only when that
// image is bound.
void UIRushChestActivityLogic::UpdateHeader() {
  const std::string& rush = Slot().currentRush;
  for (const RushHeader& h : kHeaders) {
    if (rush != h.rush) continue;
    if (engine::Image* bg = m_ActivityBg.get()) {
      SetImageIcon(bg, h.background);
      TextAt(bg->transform(), "Desc", GameManager::GetTranslation(h.rules));
    }
    TextAt(transform(), "Content/ImgGroup/Title/Text", GameManager::GetTranslation(h.title));
  }
}

// The numbers mark how far a redraw got: 1 before the track is computed, 2 after the rows, 3 after
// the scroll and 4 at the end. The base version is empty, so a redraw reports them only where this
// is overridden.
void UIRushChestActivityLogic::StepEvent(int step) {
  if (FirebaseEvent* events = FirebaseEvent::Existing())
    events->OnEvent("UIRushChestActivity", {{"Step", std::to_string(step)}});
}

// Redraws from the saved record and keeps nothing from the previous drawing, so it can be called
// again after any change: it follows the golden key, the almost-done panel and the end pass as
// well as the creation.
void UIRushPanelBase::UpdateStepData() {
  if (!gameObject() || Slot().currentRush.empty()) return;
  DataRush* record = DataRush::Instance();
  UpdateHeader();
  // True here means the premium rewards are open: it hides the buy button, and Claim demands the
  // same true before it pays one.
  const bool unlocked = record->IsLockPremiumReward(type);
  Show(m_BuyPremiumRewards.get(), !unlocked);
  Show(m_BtnTips.get(), !unlocked);
  if (!unlocked && m_BuyPremiumRewards) {
    int price = 0;
    // A failed price lookup is logged and shown as 0, so the rows below are still drawn.
    try {
      price = ConstantsManager::Instance()->GetRushGoldPrice();
    } catch (const std::exception& ex) {
      engine::Log::Error(std::string("rush panel: ") + ex.what());
    }
    TextAt(m_BuyPremiumRewards->transform(), "Text", std::to_string(price));
  }
  StepEvent(1);
  std::vector<int> prices;
  // A step without a price counts as 0 instead of being left out, which keeps prices, and so
  // track_.reached, index for index with stepList.
  for (const RushObject& row : stepList) prices.push_back(row.Prices.empty() ? 0 : row.Prices.front().Amount);
  track_ = rush_track::Compute(prices, Slot().token);
  // The template has a fixed 12 rows. With 9 steps, rows 10 to 12 are switched off.
  for (int n = 1; n <= rush_track::kRows; ++n) {
    engine::Transform* row = Row(n);
    if (!row) continue;
    if (n > static_cast<int>(stepList.size())) {
      row->gameObject()->SetActive(false);
      continue;
    }
    row->gameObject()->SetActive(true);
    const RushObject& step = stepList[static_cast<size_t>(n - 1)];
    // Only the first reward of a list is pictured here, while Claim pays the whole list through
    // LootOf.
    for (const auto& [path, rewards] : {std::pair{"PremiumItem", &step.SourcePremiumRewards},
                                        std::pair{"NormalItem", &step.SourceNormalRewards}}) {
      if (rewards->empty()) continue;
      if (engine::Transform* icon = At(row, std::string(path) + "/Item_icon/Icon"))
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
          SetImageIcon(image, RewardIcon(rewards->front().Currency));
      TextAt(row, std::string(path) + "/Amount", "x" + std::to_string(rewards->front().Amount));
    }
    if (engine::Transform* icon = At(row, "PremiumItem/Item_icon/Icon"))
      if (auto* look = icon->gameObject()->GetComponent<UIMaterialEffect>()) look->SetHSV(!unlocked);
    engine::Transform* premium = At(row, "PremiumItem");
    // The empty click is set before ItemProcess runs further down, because that call gives a
    // reached, unclaimed premium reward its claim click. Keep this order.
    if (unlocked) {
      AddButtonClick(premium, [] {});
    } else {
      PlayAt(premium, "Item_icon_normal");
      ShowAt(row, "PremiumItem/BtnClaim", false);
      ShowAt(row, "PremiumItem/Finished", false);
      engine::Ref<UIRushPanelBase> self(this);
      // A tap on a locked premium reward claims nothing; it animates the key on the buy button to
      // point the player there.
      AddButtonClick(premium, [self] {
        if (UIRushPanelBase* p = self.get(); p && p->m_BuyPremiumRewards)
          PlayAt(At(p->m_BuyPremiumRewards->transform(), "GoldKey"), "reaction");
      });
    }
    const bool reached = track_.reached[static_cast<size_t>(n - 1)];
    if (reached) {
      ItemProcess(row, step);
    } else {
      // Not reached: nothing to claim yet.
      for (const char* item : {"NormalItem", "PremiumItem"}) {
        ShowAt(row, std::string(item) + "/BtnClaim", false);
        ShowAt(row, std::string(item) + "/Finished", false);
      }
      PlayAt(At(row, "NormalItem"), "Item_icon_normal");
      AddButtonClick(At(row, "NormalItem"), [] {});
    }
    std::string sprite, number;
    BadgeLook(reached, n, sprite, number);
    if (engine::Transform* badge = At(row, "Image (3)")) {
      if (auto* image = badge->gameObject()->GetComponent<engine::Image>()) SetImageIcon(image, sprite);
      badge->gameObject()->SetActive(true);
    }
    TextAt(row, "CurToken", number);
    ShowAt(row, "CurToken", true);
    // All three lock pictures go off before one is switched on, so a row redrawn after an unlock
    // does not keep its old lock.
    ShowAt(row, "PremiumItem/LockEffect", false);
    ShowAt(row, "PremiumItem/Lock", false);
    ShowAt(row, "PremiumItem/LockEffectloop", false);
    ShowAt(row, unlocked ? "PremiumItem/LockEffectloop" : "PremiumItem/Lock", true);
  }
  StepEvent(2);
  FitTrack(static_cast<int>(std::min<size_t>(stepList.size(), rush_track::kRows)));
  if (engine::RectTransform* view = m_ScrollView.get())
    if (auto* scroll = view->gameObject()->GetComponent<engine::ScrollRect>())
      scroll->SetHorizontalNormalizedPosition(track_.scroll);
  StepEvent(3);
  if (engine::Image* bar = m_PremiumMiddleBar.get())
    if (engine::Transform* parent = bar->transform()->parent()) TextAt(parent, "TokenText", rush_track::TokenText(track_));
  // The slider is looked up below row 1, as in FitTrack, and not through m_Slider, which a panel
  // may leave unbound (see BindsSlider). SetValueWithoutNotify moves it without raising its change
  // event.
  if (engine::Transform* slider = Row(1) ? At(Row(1), "Slider") : nullptr)
    if (auto* s = slider->gameObject()->GetComponent<engine::Slider>()) s->SetValueWithoutNotify(track_.slider);
  // The bar grows by its width: a fill of 0.5 ends at 96.911 of 193.822 after a quarter of a
  // second.
  if (engine::Image* bar = m_PremiumMiddleBar.get())
    if (auto* rt = bar->gameObject()->transformAs<engine::RectTransform>())
      engine::UITweens::SizeDelta(rt, {track_.fill * kBarWidth, kBarHeight}, 0.25f);
  SetText(m_CurIndex.get(), std::to_string(track_.current));
  StepEvent(4);
}

// The track as long as its shown rows, and its slider from a row before the first badge to a row past the last, so
// its fill stands at the current step's badge.
void UIRushPanelBase::FitTrack(int shown) {
  // With 5 rows the box is 10 + 5 * 210 = 1060 wide, the slider 6 * 210 = 1260 and its x 630 - 210
  // = 420. A full step 2 gives the slider 2/6, which is 420 of 1260, or two row pitches from its
  // start. Changing the pitch or the span here means changing the formula in Compute too.
  if (engine::RectTransform* box = m_ScrollBox.get())
    box->SetSizeDelta({kRowGap + static_cast<float>(shown) * kRowPitch, box->sizeDelta().y});
  engine::Transform* slider = Row(1) ? At(Row(1), "Slider") : nullptr;
  if (auto* rt = slider ? slider->gameObject()->transformAs<engine::RectTransform>() : nullptr) {
    const float width = static_cast<float>(shown + 1) * kRowPitch;
    rt->SetSizeDelta({width, rt->sizeDelta().y});
    rt->SetAnchoredPosition({width / 2 - kRowPitch, rt->anchoredPosition().y});
  }
}

void UIRushPanelBase::BadgeLook(bool reached, int n, std::string& sprite, std::string& number) const {
  sprite = reached ? "box_activity_levelbox_yellow" : "box_activity_levelbox_null";
  number = engine::Format(reached ? "<font=\"Eczar-Bold SDF\" material=\"Eczar-Bold SDF_activity\">{0}</font>"
                                  : "<font=\"Eczar-Bold SDF\" material=\"Eczar-Bold SDF_activity_silver\">{0}</font>",
                          n);
}

// Leaves the row untouched when the step has no saved state. A locked premium reward is skipped,
// as UpdateStepData has already drawn it and set its click.
void UIRushPanelBase::ItemProcess(engine::Transform* row, const RushObject& step) {
  DataRush* record = DataRush::Instance();
  const DataRush::RushStepState* state = record->GetRushStepState(step.Step, type);
  if (!state || !row) return;
  const bool unlocked = record->IsLockPremiumReward(type);
  for (const bool premium : {true, false}) {
    if (premium && !unlocked) continue;
    const std::string item = premium ? "PremiumItem" : "NormalItem";
    engine::Transform* button = At(row, item);
    // A state of 2 or more counts as claimed; Claim uses the same limit, so the button and the
    // payment agree.
    const bool claimed = (premium ? state->premiumState : state->normalState) >= 2;
    PlayAt(button, claimed ? "Item_icon_normal" : "Item_icon_activity");
    ShowAt(row, item + "/BtnClaim", !claimed);
    ShowAt(row, item + "/Finished", claimed);
    if (claimed) {
      AddButtonClick(button, [] {});
      continue;
    }
    engine::Ref<UIRushPanelBase> self(this);
    // The click keeps the step's number, not the row or the step itself, and ClaimLater looks both
    // up again when the claim runs.
    const int n = step.Step;
    AddButtonClick(button, [self, n, premium] {
      if (UIRushPanelBase* p = self.get()) p->ClaimLater(n, premium);
    });
  }
}

// A tap on a claimable reward: the interstitial first; one still in progress means the tap claims nothing.
void UIRushPanelBase::ClaimLater(int step, bool premium) {
  ADManager* ads = ADManager::Existing();
  if (ads && ads->isProcessing) return;
  engine::Ref<UIRushPanelBase> self(this);
  // Runs after the ad, when the panel may be gone or closed; the claim is then dropped before
  // anything is written. The step is found by its number, but the row by its position in stepList,
  // since the two need not be equal.
  auto claim = [self, step, premium] {
    UIRushPanelBase* p = self.get();
    if (!p || p->UIIsClose()) return;
    for (size_t i = 0; i < p->stepList.size(); ++i) {
      if (p->stepList[i].Step != step) continue;
      engine::Transform* row = p->Row(static_cast<int>(i) + 1);
      if (!row) return;
      const RushObject s = p->stepList[i];
      p->Claim(s, row, premium);
      // Must follow Claim: it reads the state again and so turns the button to finished after a
      // successful claim, or leaves it claimable after a refused one.
      p->ItemProcess(row, s);
      return;
    }
  };
  // Without an ad manager the claim runs at once, so rewards do not depend on ads being present.
  if (ads)
    ads->ShowInsertAD(kInterstitial, claim);
  else
    claim();
}

// These two claim directly, without the interstitial; the end pass uses them.
void UIRushPanelBase::RewardRushStepReward(const RushObject& step, engine::Transform* row) { Claim(step, row, false); }
void UIRushPanelBase::RewardRushStepRewardPremium(const RushObject& step, engine::Transform* row) {
  Claim(step, row, true);
}

// Each condition for a claim is tested here again, because the state may have changed between the
// tap and the end of the ad. A claimed or locked reward just returns, which lets EndReward call
// this for both rewards of a reached step without checking them first.
void UIRushPanelBase::Claim(const RushObject& step, engine::Transform* row, bool premium) {
  DataRush* record = DataRush::Instance();
  const DataRush::RushStepState* state = record->GetRushStepState(step.Step, type);
  if (!state || (premium && !record->IsLockPremiumReward(type))) return;
  if ((premium ? state->premiumState : state->normalState) >= 2) return;
  const LootTable loots = LootOf(premium ? step.SourcePremiumRewards : step.SourceNormalRewards);
  {
    // The claim and where its loot goes reach the disk together: a run that ends during the flight keeps both.
    engine::PlayerPrefs::SavedTogether together;
    // The loot is stored before the step is marked. When StoreClaim returns false the step stays
    // unclaimed and no icon flies.
    if (!StoreClaim(loots)) return;
    if (premium)
      record->UpdatePremiumStepReward(step.Step, type);
    else
      record->UpdateNomralStepReward(step.Step, type);
  }
  FlyClaim(At(row, premium ? "PremiumItem/Item_icon/Icon" : "NormalItem/Item_icon/Icon"), loots);
}

bool UIRushPanelBase::StoreClaim(const LootTable& loots) {
  DataShip* ships = DataShip::Instance();
  // A reward with nothing to pay still counts as stored, so its step is marked claimed without
  // creating a ship.
  if (loots.empty()) return true;
  // The first claim creates a ship record and keeps its index; later claims add to that record, so
  // one visit to the panel fills one ship. If the record no longer exists, a new one takes its
  // place.
  if (shipIndex >= 0 && ships->GetShipDataByIndex(shipIndex))
    ships->UpdateShipLooks(shipIndex, loots);
  else
    shipIndex = ships->UpdateShip(loots);
  return true;
}

// Display only: with no icon, layer or target it returns, and the stored claim is unaffected.
void UIRushPanelBase::FlyClaim(engine::Transform* icon, const LootTable& /*loots*/) {
  engine::Transform* layer = FlightLayer();
  engine::GameObject* target = point.get();
  if (!icon || !layer || !target) return;
  engine::GameObject* copy = engine::GameObject::Instantiate(icon->gameObject(), layer);
  copy->transform()->SetPosition(icon->position());
  copy->transform()->SetLocalScale({1, 1, 1});
  engine::Ref<UIRushPanelBase> self(this);
  engine::Ref<engine::GameObject> flying(copy);
  // flyTween holds the latest flight and OnClose waits for that one. A second claim during a
  // flight replaces it, while the earlier copy still lands through its own callback.
  flyTween = engine::Tweens::Move(copy->transform(), target->transform()->position(), kFlySeconds).OnComplete([self, flying] {
    // The copy lives on a layer outside the panel, so it is destroyed before the panel is tested;
    // otherwise it would stay on screen when the panel closes during the flight.
    if (engine::GameObject* c = flying.get()) engine::Object::Destroy(c);
    UIRushPanelBase* p = self.get();
    if (!p || p->UIIsClose()) return;
    // The ship is read at landing, so it shows everything stored by then, including loot whose
    // icon is still on its way. The model is created at the first landing and reused afterwards.
    const DataShip::ShipData* ship = DataShip::Instance()->GetShipDataByIndex(p->shipIndex);
    if (!ship) return;
    if (!p->shipObject) {
      engine::GameObject* model = ship_model::Create({0, 0, 0});
      if (!model) return;
      if (engine::GameObject* at = p->point.get()) model->transform()->SetPosition(at->transform()->position());
      model->transform()->SetLocalScale({kShipScale, kShipScale, 1});
      p->shipObject = model;
    }
    engine::Transform* model = p->shipObject->transform();
    event_panels::ShowShipLoots(model->Find("RewardList"), ship->loots);
    UIShip::PlayEffect(model->Find("effects_UIYourReward"), "effects_UIYourReward_idle");
  });
}

// ---- Golden key, countdown and clicks ---------------------------------------------------------------------------

void UIRushPanelBase::OpenGoldKey(bool isLastGame) {
  UIManager* panels = UIManager::Existing();
  if (!panels) return;
  engine::Ref<UIRushPanelBase> self(this);
  // Handed to the golden key panel to be called back. It reads the unlock again, so a call without
  // an unlock schedules no effects and the redraw brings the locks back.
  std::function<void()> bought = [self, isLastGame] {
    UIRushPanelBase* p = self.get();
    if (!p || p->UIIsClose()) return;
    const bool unlocked = DataRush::Instance()->IsLockPremiumReward(p->type);
    // Drops effects still pending from an earlier call before new ones are queued.
    p->StopAnimations();
    for (int n = 1; n <= static_cast<int>(p->stepList.size()); ++n) {
      engine::Transform* row = p->Row(n);
      ShowAt(row, "PremiumItem/LockEffect", false);
      ShowAt(row, "PremiumItem/Lock", false);
      if (!unlocked) continue;
      // The unlock effects appear one after another.
      engine::Transform* effect = At(row, "PremiumItem/LockEffect");
      if (!effect) continue;
      engine::Ref<engine::GameObject> shown(effect->gameObject());
      // Row 1 is due at 0 s, row 2 at 0.13 s and row 12 at 1.43 s. The ids are kept so that
      // StopAnimations can cancel those that have not fired when the panel closes.
      p->animationTimers_.push_back(
          TimerManager::Add(static_cast<float>(n - 1) * kLockEffectStep, [shown](int) {
            if (engine::GameObject* go = shown.get()) go->SetActive(true);
          }));
    }
    p->UpdateStepData();
    if (isLastGame) {
      DataUser* user = DataUser::Existing();
      DataMap* map = DataMap::Existing();
      const DataRush::RushStepState* last = DataRush::Instance()->GetLastRushStep(p->type);
      TAEvent::SendEvent("festival_token_finish",
                         {{"user_level", AnalyticsValue(user ? user->GetCurLevel() : 0)},
                          {"user_island", AnalyticsValue(map ? map->GetClearedAreaCount() : 0)},
                          {"event_type", AnalyticsValue(p->Slot().currentRush)},
                          {"event_level", AnalyticsValue(last ? last->step : 0)},
                          {"end_purchase", AnalyticsValue(std::string("GoldenKey"))}});
    }
  };
  panels->OpenUI(ModuleEnum::UIGoldenKeyLogic, {bought, type});
}

void UIRushPanelBase::OpenAlmostDone() {
  UIManager* panels = UIManager::Existing();
  if (!panels) return;
  engine::Ref<UIRushPanelBase> self(this);
  // Only redraws if the panel is still open; it does not resume the close that led here, so the
  // player has to close again.
  std::function<void()> refresh = [self] {
    if (UIRushPanelBase* p = self.get(); p && !p->UIIsClose()) p->UpdateStepData();
  };
  panels->OpenUI(ModuleEnum::UIAlomstDoneLogic, {refresh, type});
}

bool UIRushPanelBase::TimeUpdate() {
  if (UIIsClose()) return false;
  std::string day;
  // SyncSystemTime can push delay below zero between two ticks, so the value is raised to 0 before
  // it is formatted.
  const std::string time = Utils::GetDayTimeText(std::max(delay, 0), day);
  SetText(m_ExpireTime.get(), time);
  SetText(m_DayExpireTime.get(), day);
  Show(m_DayExpireTime.get(), !day.empty());
  --delay;
  if (delay > 0) return true;
  delay = 0;
  SetText(m_ExpireTime.get(), Utils::GetDayTimeText(0));
  return false;
}

// The names are the ones given to Bind in BindUI; a renamed control needs both places changed.
void UIRushPanelBase::OnClick(const std::string& name) {
  UIManager* panels = UIManager::Existing();
  if (name == "BuyPremiumRewards") {
    if (!DataRush::Instance()->IsLockPremiumReward(type)) OpenGoldKey(false);
  } else if (name == "BtnDetails") {
    if (panels) panels->OpenUI(ModuleEnum::UIActivityTokenInfoLogic, {std::function<void()>{}});
  } else if (name == "BtnTips") {
    if (panels) panels->OpenUI(ModuleEnum::UIActivityTipsLogic);
  } else if (name == "BtnComplete") {
    OnClose();
  }
}

// ---- The end of the rush and the close --------------------------------------------------------------------------

void UIRushPanelBase::LockButtons(bool locked) {
  for (engine::Button* b : {m_BtnComplete.get(), m_Mask.get(), m_CloseBtn.get()})
    if (b) b->SetInteractable(!locked);
}

// Exactly one flag is true: the first for the main slot, the second for an event slot.
void UIRushPanelBase::Retire() {
  if (RushManager* rush = RushManager::Existing()) rush->ActivityExpire(type == DataRush::kMain, type != DataRush::kMain);
}

bool UIRushPanelBase::EndReward() {
  // Set before anything else so that the OnClose at the end of the wait passes its isComplete test
  // and does not start a second pass.
  isComplete = true;
  DataRush* record = DataRush::Instance();
  if (!record->CheckStepRewardState(type)) {
    NothingLeft();
    Retire();
    return true;
  }
  const std::vector<int> thresholds = rush_tables::Thresholds(stepList);
  const int tokens = Slot().token;
  for (size_t i = 0; i < stepList.size(); ++i) {
    // thresholds runs parallel to stepList; a step is claimed when the tokens reach its threshold
    // and it has a saved state.
    if (thresholds[i] > tokens || !record->GetRushStepState(stepList[i].Step, type)) continue;
    const RushObject step = stepList[i];
    engine::Transform* row = Row(static_cast<int>(i) + 1);
    RewardRushStepReward(step, row);
    RewardRushStepRewardPremium(step, row);
  }
  UpdateStepData();
  // isComplete is already true, so a tap now could close the panel before Retire runs; the lock
  // prevents that.
  LockButtons(true);
  engine::Ref<UIRushPanelBase> self(this);
  // The wait of 1 second must stay longer than the 0.5 second flight: OnClose returns while
  // flyTween is playing, so with a shorter wait this call would leave the panel open.
  TimerManager::Add(kEndPassSeconds, [self](int) {
    UIRushPanelBase* p = self.get();
    if (!p) return;
    p->LockButtons(false);
    p->Retire();
    p->OnClose();
  });
  return false;
}

void UIRushPanelBase::StopAnimations() {
  for (int id : animationTimers_) TimerManager::Delete(id);
  animationTimers_.clear();
}

void UIRushPanelBase::CloseShip() {
  if (engine::GameObject* ship = shipObject.get()) {
    // The model leaves with its own tween, which may end after the panel, so the callback holds
    // the model and not the panel.
    engine::Ref<engine::GameObject> leaving(ship);
    engine::Tweens::Move(ship->transform(), {0, 0, 0}, 0.3f).SetDelay(0.5f).OnComplete([leaving] {
      if (engine::GameObject* s = leaving.get()) engine::Object::Destroy(s);
    });
    shipObject = nullptr;
  }
  // Without a claim there is no ship to present. The index is cleared after the push, so a further
  // call does not queue the same ship again.
  if (shipIndex < 0 || !DataShip::Instance()->GetShipDataByIndex(shipIndex)) return;
  if (UIManager* panels = UIManager::Existing())
    panels->PushUI(ModuleEnum::UIShipRewardLogic, UIArgs::Value(false, -10, 0.8f), {shipIndex});
  shipIndex = -1;
}

// In the last phase with steps missing, the first close opens the almost-done panel and returns,
// the second starts EndReward and returns, and the timer's call finds isComplete set and closes.
// If nothing is left to claim, EndReward returns true and the second call closes at once.
void UIRushPanelBase::OnClose() {
  if (closing_) return;
  if (flyTween.IsActive() && flyTween.IsPlaying()) return;  // the player closes again after the flight
  DataRush* record = DataRush::Instance();
  if (record->IsLast(type)) {
    if (!isOnce) {
      Show(m_BtnDetails.get(), false);
      Show(m_BtnComplete.get(), true);
      if (!record->IsLastRewarded(type)) {
        // Set before either offer opens, so the next close skips this block and goes on to the end
        // pass, whether or not the player took the offer.
        isOnce = true;
        size_t states = 0;
        for (const RushObject& row : stepList)
          if (record->GetRushStepState(row.Step, type)) ++states;
        if (states < stepList.size()) {
          OpenAlmostDone();
          return;
        }
        if (!record->IsLockPremiumReward(type)) {
          OpenGoldKey(true);
          return;
        }
      }
    }
    if (!isComplete && !EndReward()) return;
  }
  // Set before the teardown so that a nested or repeated call returns at the top and the ship is
  // not queued twice.
  closing_ = true;
  CloseShip();
  StopAnimations();
  UIRushActivityView::OnClose();
}

// ---- The main land's panel --------------------------------------------------------------------------------------

UIRushChestActivityLogic* UIRushChestActivityLogic::Create(bool isShowArrow) {
  auto* ui = CreateUI<UIRushChestActivityLogic>(kTemplate, kLayer);
  if (ui) {
    ui->isShowArrow = isShowArrow;
    ui->type = DataRush::kMain;
  }
  return ui;
}

namespace event_panels {

// ShowLootIcons fills the list first, then the icons are set again through RewardIcon. The layout
// is chosen by count: two loots use List2 with Item1 and Item2, and loots beyond kShownLoots are
// not drawn.
void ShowShipLoots(engine::Transform* list, const LootTable& loots) {
  UIShip::ShowLootIcons(list, loots);
  const int shown = std::min(static_cast<int>(loots.size()), UIShip::kShownLoots);
  engine::Transform* layout = shown > 0 ? At(list, engine::Format("List{0}", shown)) : nullptr;
  int i = 0;
  for (const auto& [name, count] : loots) {
    if (++i > shown) break;
    engine::Transform* icon = At(layout, engine::Format("Item{0}/Icon", i));
    if (auto* image = icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr)
      SetImageIcon(image, RewardIcon(name));
  }
}

// The component and the module are registered under the same name, which has to stay equal in both
// calls; the event island's panel registers itself through its own function.
void RegisterRushPanels() {
  engine::Templates::RegisterComponent<UIRushChestActivityLogic>("UIRushChestActivityLogic");
  UIModules::Register("UIRushChestActivityLogic", &UIRushChestActivityLogic::Create, false);
  RegisterEventIslandRushPanel();
}

}  // namespace event_panels
