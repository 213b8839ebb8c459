/*
 * Sells rush progress for crystals through two panels built to one pattern. The creator stores a
 * callback and the rush's type, OnCreate() works out the offer and its price or closes at once
 * when there is nothing to sell, and OnClick() leads to Buy(). Buy() compares the balance before
 * it touches anything, then changes the crystals and the rush record within one saving scope.
 * Every way out passes through OnClose(), whose flag makes the report and the closing happen once.
 * The panels hold just the offer; what was bought lives in DataRush and DataUser.
 */
#include "game/events/panels/RushOffers.h"

#include <any>
#include <exception>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/events/panels/PanelTexts.h"
#include "game/foundation/Define.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/IconsManager.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"

namespace {

using event_panels::SetText;
using event_panels::Show;

// Null at any stage, a missing component, child or text, gives null, which SetText() ignores. A
// template without the label therefore shows no price instead of failing.
engine::Text* ChildText(engine::Component* c, const char* path) {
  engine::Transform* t = c ? c->transform()->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// A reward box's "Icon" and "Amount" from the first entry of a reward list.
void ShowReward(const UIBase& panel, engine::Transform* box, const std::vector<CurrencyObject>& rewards) {
  // An empty list leaves the box with whatever the template shows. With several rewards only the
  // first is displayed, though the step may grant more.
  if (!box || rewards.empty()) return;
  const CurrencyObject& r = rewards.front();
  if (!r.RewardIcon.empty()) SetImageIcon(panel, box, r.RewardIcon, "Icon");
  if (engine::Transform* amount = box->Find("Amount"))
    if (auto* text = amount->gameObject()->GetComponent<engine::Text>()) text->SetText("x" + std::to_string(r.Amount));
}

// Returns a copy, so a panel's rows stay as they were when it opened even if the manager loads its
// tables again. Without a manager or a current table the list is empty, which callers treat as
// nothing to offer.
std::vector<RushObject> StepRows(const std::string& type) {
  RushManager* rush = RushManager::Existing();
  const std::vector<RushObject>* rows =
      !rush ? nullptr : (type == DataRush::kMain ? rush->GetCurrActivityData() : rush->GetCurrEventData());
  return rows ? *rows : std::vector<RushObject>{};
}

// An empty `currentRush` is the mark of a slot without a running rush.
bool RushRuns(const std::string& type) { return !DataRush::Instance()->GetRushData(type).currentRush.empty(); }

// Both Buy() methods send this before paying, so it describes the state ahead of the purchase.
// Idle workers are the total less the busy ones: 5 workers with 2 busy are sent as 3 and 2.
void BroadcastWorkers() {
  const DataUserSave& s = DataUser::Instance()->GetDataUser();
  const int busy = GameManager::Instance()->GetWorkerWithWorking();
  // An empty land name counts as the main land too.
  const bool main = GameManager::Instance()->currentLandName.empty() ||
                    GameManager::Instance()->currentLandName == "Main";
  GameEvent::WORKER_RUBY_TIMING_EVENT.Broadcast(WorkerRubyTiming{
      main ? "main" : "event", s.curEnergy, s.worker - busy, busy,
      static_cast<int>(GameManager::Instance()->GetRemainTimeWithWorking()), ports::Use<Codex>().RedWorkerEntries(),
      static_cast<int>(GamingData::Instance()->GetAllRedWorkersRemainTime())});
}

// 0 stands for no step reached yet.
int LastStep(const std::string& type) {
  const DataRush::RushStepState* last = DataRush::Instance()->GetLastRushStep(type);
  return last ? last->step : 0;
}

// Uses only records that already exist, so sending a report does not create them; a missing one is
// reported as 0.
AnalyticsProps Progress(const std::string& type) {
  DataUser* user = DataUser::Existing();
  DataMap* map = DataMap::Existing();
  return {{"user_level", AnalyticsValue(user ? user->GetCurLevel() : 0)},
          {"user_island", AnalyticsValue(map ? map->GetClearedAreaCount() : 0)},
          {"event_type", AnalyticsValue(DataRush::Instance()->GetRushData(type).currentRush)},
          {"event_level", AnalyticsValue(LastStep(type))}};
}

void OpenGemShop(int entry) {
  if (UIManager* panels = UIManager::Existing()) panels->OpenUI(ModuleEnum::UIGemShopLogic, {std::any(entry)});
}

}  // namespace

// ---- Golden key -------------------------------------------------------------------------------------------------

UIGoldenKeyLogic* UIGoldenKeyLogic::Create(std::function<void()> cb, std::string type) {
  auto* ui = CreateUI<UIGoldenKeyLogic>(kTemplate, kLayer);
  if (ui) {
    // OnCreate() reads the type to find the rush, so it has to be in place before that runs.
    ui->cb = std::move(cb);
    ui->type = std::move(type);
  }
  return ui;
}

void UIGoldenKeyLogic::OnCreate() {
  event_panels::Translate(transform(), "Panel/Title", "window.event.token.goldenkey.title");
  event_panels::Translate(transform(), "Panel/Desc", "window.event.token.goldenkey.desc");
  if (!RushRuns(type)) {
    OnClose();
    return;
  }
  try {
    curPrice = ConstantsManager::Instance()->GetRushGoldPrice();
  } catch (const std::exception& ex) {
    // A damaged constant must not sell the key for nothing.
    engine::Log::Error(std::string("UIGoldenKey: ") + ex.what() + "; the key is not on sale");
    OnClose();
    return;
  }
  SetText(ChildText(m_OpenBtn.get(), "Text"), std::to_string(curPrice));
  engine::Transform* content = m_Content ? m_Content->transform() : nullptr;
  engine::Transform* item = content ? content->Find(kItem) : nullptr;
  if (!item) return;
  // The row in the template serves as the pattern and stays hidden. Its copies start hidden as
  // well, which is why each is switched on below.
  item->gameObject()->SetActive(false);
  for (const RushObject& row : StepRows(type)) {
    engine::GameObject* copy = engine::GameObject::Instantiate(item->gameObject(), content);
    copy->SetActive(true);
    copy->transform()->SetLocalScale({1, 1, 1});
    if (auto* rt = copy->transformAs<engine::RectTransform>()) rt->SetSizeDelta({143, 143});
    ShowReward(*this, copy->transform(), row.SourcePremiumRewards);
  }
}

std::vector<engine::GameObject*> UIGoldenKeyLogic::Items() const {
  std::vector<engine::GameObject*> out;
  engine::Transform* content = m_Content ? m_Content->transform() : nullptr;
  for (int i = 0; content && i < content->childCount(); ++i) {
    engine::GameObject* c = content->GetChild(i)->gameObject();
    // Matches the start of the name, so copies with a suffix count. The check for active leaves
    // out the hidden pattern row.
    if (c->activeSelf() && c->name().rfind(kItem, 0) == 0) out.push_back(c);
  }
  return out;
}

void UIGoldenKeyLogic::OnClick(const std::string& name) {
  if (name == "OpenBtn") Buy();
}

void UIGoldenKeyLogic::Buy() {
  DataRush* record = DataRush::Instance();
  // Unlocked already (or bought by this panel): there is nothing more to sell.
  if (!RushRuns(type) || bought_ || record->IsLockPremiumReward(type)) {
    OnClose();
    return;
  }
  DataUser* user = DataUser::Instance();
  // A balance equal to the price is enough. On this path nothing is spent or recorded and the
  // callback is not run.
  if (user->GetUserCrystal() < curPrice) {
    OpenGemShop(kGemShopEntry);
    OnClose();
    return;
  }
  BroadcastWorkers();
  // Set before the payment, so that a second click arriving while it is under way lands in the
  // closing branch above and is not charged.
  bought_ = true;
  {
    // The key and its price reach the disk together.
    engine::PlayerPrefs::SavedTogether together;
    record->SetLockPremiumReward(type);
    user->UpdateCrystal(-curPrice, false, Define::CurrencyChangeType::TOKEN_ACTIVITY, "token_goldkey_buy", "");
  }
  // Runs after the saving scope has ended and before the panel goes, so the opener's refresh
  // already sees the unlocked rewards. It runs for a purchase only.
  if (cb) cb();
  OnClose();
}

// Reached from OnCreate() and Buy() as well as from a plain close; the flag keeps the report to
// one. Without a running rush there is no progress to report and the panel just closes.
void UIGoldenKeyLogic::OnClose() {
  if (closed_) return;
  closed_ = true;
  if (RushRuns(type)) {
    AnalyticsProps props = Progress(type);
    // Read from the record and not from `bought_`, so it is also 1 when the rewards had been
    // unlocked before this panel opened.
    props.push_back({"golden_key", AnalyticsValue(DataRush::Instance()->IsLockPremiumReward(type) ? 1 : 0)});
    TAEvent::SendEvent("festival_token_golden_key", props);
  }
  UIGoldenKey::OnClose();
}

// ---- Almost done ------------------------------------------------------------------------------------------------

UIAlomstDoneLogic* UIAlomstDoneLogic::Create(std::function<void()> callback, std::string type) {
  auto* ui = CreateUI<UIAlomstDoneLogic>(kTemplate, kLayer);
  if (ui) {
    ui->callback = std::move(callback);
    ui->type = std::move(type);
  }
  return ui;
}

// Goes by position, not by step number plus one, so gaps in the numbering do no harm. For rows
// with steps 1, 2 and 5, a last step of 2 gives position 2, the row of step 5; a last step of 5
// gives none, and so does a step that is not in the table.
std::optional<size_t> UIAlomstDoneLogic::OfferedRow(const std::vector<RushObject>& rows,
                                                    const DataRush::RushStepState* last) {
  if (!last) return rows.empty() ? std::nullopt : std::optional<size_t>(0);
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].Step == last->step) return i + 1 < rows.size() ? std::optional<size_t>(i + 1) : std::nullopt;
  return std::nullopt;
}

void UIAlomstDoneLogic::OnCreate() {
  isBuyAlomst = false;
  event_panels::Translate(transform(), "Panel/Title", "window.event.token.almostdone.title");
  event_panels::Translate(transform(), "Panel/Desc", "window.event.token.almostdone.desc");
  if (!RushRuns(type)) {
    OnClose();
    return;
  }
  stepList = StepRows(type);
  const std::optional<size_t> row = OfferedRow(stepList, DataRush::Instance()->GetLastRushStep(type));
  if (!row) {
    OnClose();
    return;
  }
  // Kept for Buy(), which uses the same position to read the thresholds.
  row_ = *row;
  const RushObject& offered = stepList[row_];
  step = offered.Step;
  Show(m_Diamond.get(), false);
  Show(m_Coin.get(), true);
  needDiamond = 0;
  // Premium rewards are shown and charged only when they are unlocked, as the player could not
  // claim them otherwise. With a normal price of 15 and a premium price of 30 the offer costs 45
  // with the key and 15 without it.
  if (DataRush::Instance()->IsLockPremiumReward(type)) {
    Show(m_Diamond.get(), true);
    ShowReward(*this, m_Diamond ? m_Diamond->transform() : nullptr, offered.SourcePremiumRewards);
    needDiamond += offered.PremiumRewardsPrice.Amount;
  }
  ShowReward(*this, m_Coin ? m_Coin->transform() : nullptr, offered.SourceNormalRewards);
  needDiamond += offered.NormalRewardsPrice.Amount;
  SetText(ChildText(m_OpenBtn.get(), "Text"), std::to_string(needDiamond));
}

// The button closes the panel whether the purchase went through or the balance was too low. A
// `step` of 0 means that no offer was worked out, so nothing is sold.
void UIAlomstDoneLogic::OnClick(const std::string& name) {
  if (name != "OpenBtn") return;
  if (!isBuyAlomst && step > 0 && RushRuns(type)) Buy();
  OnClose();
}

void UIAlomstDoneLogic::Buy() {
  DataUser* user = DataUser::Instance();
  if (user->GetUserCrystal() < needDiamond) {
    OpenGemShop(kGemShopEntry);
    return;
  }
  BroadcastWorkers();
  DataRush* record = DataRush::Instance();
  // Built from `stepList`, so both lists share their positions and `row_` fits either.
  const std::vector<int> thresholds = rush_tables::Thresholds(stepList);
  {
    // The crystals, the tokens, the step and the final claim reach the disk together.
    engine::PlayerPrefs::SavedTogether together;
    user->UpdateCrystal(-needDiamond, false, Define::CurrencyChangeType::TOKEN_ACTIVITY, "token_end_buy", "");
    const int threshold = thresholds[row_];
    // Adds just the missing tokens: with a threshold of 30 and 15 tokens held, 15 are added.
    record->UpdateToken(threshold - record->GetRushData(type).token, true, type);
    // Read again after the change, since the loop compares against the new count.
    const int tokens = record->GetRushData(type).token;
    for (size_t i = 0; i < stepList.size(); ++i) {
      // Passes over rows beyond the tokens and rows already recorded. The first one left is
      // recorded and the loop stops, so a purchase adds one step at most.
      if (thresholds[i] > tokens || record->GetRushStep(stepList[i].Step, type)) continue;
      record->AddRushStep(stepList[i].Step, type);
      break;
    }
    record->SetLastRewarded(type);
  }
  // Reached only after payment; OnClose() uses it to report the step sold or "None".
  isBuyAlomst = true;
}

void UIAlomstDoneLogic::OnClose() {
  if (closed_) return;
  closed_ = true;
  if (RushRuns(type)) {
    AnalyticsProps props = Progress(type);
    props.push_back({"end_purchase", AnalyticsValue(isBuyAlomst ? std::to_string(step) : std::string("None"))});
    TAEvent::SendEvent("festival_token_finish", props);
  }
  // Unlike the golden key's, this callback runs on every close: after a purchase, after a refusal,
  // and when OnCreate() found nothing to offer. An opener must not take it as proof of a purchase.
  if (callback) callback();
  UIAlomstDone::OnClose();
}

namespace event_panels {

// Has to run before either panel is opened by its module name. An empty callback is allowed for
// both, since each panel tests it before the call.
void RegisterOfferPanels() {
  engine::Templates::RegisterComponent<UIGoldenKeyLogic>("UIGoldenKeyLogic");
  engine::Templates::RegisterComponent<UIAlomstDoneLogic>("UIAlomstDoneLogic");
  UIModules::Register("UIGoldenKeyLogic", &UIGoldenKeyLogic::Create, std::function<void()>{},
                      std::string(DataRush::kMain));
  UIModules::Register("UIAlomstDoneLogic", &UIAlomstDoneLogic::Create, std::function<void()>{},
                      std::string(DataRush::kMain));
}

}  // namespace event_panels
