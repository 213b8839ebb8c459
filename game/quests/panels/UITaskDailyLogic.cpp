/*
 * Lists the day's tasks by joining DataQuestDaily's records with QuestManager's quest rows, and
 * lets the player find or claim each. A record's status drives its row: 1 offers Find, 2 offers
 * the reward, 3 shows it as finished. Claim asks for an ad, then Reward marks the record and pays.
 * Once the ordinary tasks are all claimed, the clear-all record goes from 1 to 2, and claiming
 * that one rebuilds the list and closes the panel. OnCreate must build the item pool before
 * UpdateAllQuest can draw anything, and a countdown closes the panel at local midnight.
 */
#include "game/quests/panels/UITaskDailyLogic.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ui/UITweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/Utils.h"
#include "game/foundation/scene/ExtensionMethod.h"
#include "game/hud/UIFrameLogic.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/SceneObjectPool.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIExplainLogic.h"
#include "game/panels/UIManager.h"
#include "game/quests/DataQuestDaily.h"
#include "game/quests/QuestManager.h"
#include "game/services/ads/ADManager.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"

namespace {
using quest_panels::Activate;
using quest_panels::ChildOf;
using quest_panels::FindAction;
using quest_panels::SetChildText;
using quest_panels::ShowChild;
using Sub = Define::QuestSubType;
// The clear-all task sits in the same record list as the ordinary ones, so counts and rows tell it
// apart by this id.
constexpr const char* kClearAll = QuestManager::kDailyClearAll;
// The day strip's links: green up to today, purple for the days to come.
const engine::Color kArrowGreen{0.30f, 0.75f, 0.35f, 1};
const engine::Color kArrowPurple{0.60f, 0.40f, 0.85f, 1};

std::string Badge(int current, int target) { return UIFrameLogic::ProgressText(current, target); }

// An empty path means the image on the component's own object, which ProcessItem uses to tint a
// whole row. A null component with an empty path, a missing child or a child without an image
// gives null.
engine::Image* ImageAt(engine::Component* c, std::string_view path) {
  engine::Transform* t = path.empty() ? (c ? c->transform() : nullptr) : ChildOf(c, path);
  return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}

// A missing image is skipped, so a template without that part still draws the rest.
void SetSpriteAt(engine::Component* c, std::string_view path, std::string_view sprite) {
  if (engine::Image* image = ImageAt(c, path)) image->SetSprite(SpritesManager::Instance()->GetSpriteById(sprite));
}

// The one entry a task shows and pays.
std::optional<std::pair<Define::Currency, int>> FirstReward(const Quest& quest) {
  // A quest with no reward, or an empty one, gives nullopt; otherwise entries after the first are
  // ignored both on the row and in the payment.
  if (!quest.reward || quest.reward->empty()) return std::nullopt;
  return *quest.reward->begin();
}

// The comma goes in only once there is text, so "a" and "b" give "a,b" and an empty list gives an
// empty string.
std::string Joined(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
  return text;
}

// Everything except CRYSTAL is drawn as a coin, so another currency would need its own case here.
const char* CurrencySprite(Define::Currency c) { return c == Define::Currency::CRYSTAL ? "img_diamond" : "img_coin"; }

// The item hides, then shows after its turn; on the panel, so it ends with it.
engine::Routine Appear(engine::Ref<engine::GameObject> item, float delay) {
  if (engine::GameObject* go = item.get()) go->SetActive(false);
  engine::WaitForSeconds wait{delay};
  co_await wait;
  // The item is looked up again because it can be destroyed during the wait.
  if (engine::GameObject* go = item.get()) go->SetActive(true);
}

}  // namespace

// Chooses the guidance that the Find button starts. Related subtypes share one action, such as the
// two tree tasks and the worker task, and an unlisted subtype falls to Nothing.
FindAction UITaskDailyLogic::FindActionOf(Define::QuestSubType subType) {
  switch (subType) {
    case Sub::KILL_TREE:
    case Sub::HIT_TREE:
    case Sub::USE_WORKER: return FindAction::AnyObstacle;
    case Sub::COLLECT_INGREDIENT: return FindAction::CollectIngredient;
    case Sub::OPEN_CHEST: return FindAction::AnyChest;
    case Sub::COMPLETE_ORDER: return FindAction::OrderPanelNow;
    case Sub::SUPER_MATCH:
    case Sub::MATCH: return FindAction::Match;
    case Sub::PURCHASE_IN_MARKET: return FindAction::ShopSpecial;
    case Sub::CURRENCY_COLLECT: return FindAction::Currency;
    case Sub::CURRENCY_SPEND: return FindAction::ShopArrow;
    default: return FindAction::Nothing;
  }
}

UITaskDailyLogic* UITaskDailyLogic::Create() {
  return CreateUI<UITaskDailyLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
}

// Leaves the clear-all record out, because this is the number of tasks that must be claimed before
// clear-all opens.
int UITaskDailyLogic::OrdinaryCount() {
  int count = 0;
  for (const QuestDailyData* record : DataQuestDaily::Instance()->GetAllQuest())
    if (record->questId != kClearAll) ++count;
  return count;
}

// Counts whatever is at status 3, clear-all included. With five ordinary tasks it reaches 5 when
// they are claimed and 6 once clear-all is claimed too; Reward relies on the first value and
// UpdateAllQuest on the second.
int UITaskDailyLogic::ClaimedCount() {
  int count = 0;
  for (const QuestDailyData* record : DataQuestDaily::Instance()->GetAllQuest())
    if (record->status == 3) ++count;
  return count;
}

// One minute before local midnight this gives 60.
int UITaskDailyLogic::SecondsToMidnight(int now) {
  return Utils::NextLocalMidnight(now) - now;
}

void UITaskDailyLogic::OnStart() {
  OpenAnimation();
  // For the analytics event, finished holds tasks waiting to be claimed (status 2) and complete
  // holds those already claimed (status 3).
  std::vector<std::string> finished, complete;
  for (const QuestDailyData* record : DataQuestDaily::Instance()->GetAllQuest()) {
    if (record->status == 2) finished.push_back(record->questId);
    if (record->status == 3) complete.push_back(record->questId);
  }
  const DataUserSave& user = DataUser::Instance()->GetDataUser();
  TAEvent::SendEvent("daily_quest_open", {{"user_level", AnalyticsValue(LevelManager::Instance()->GetUserLevel())},
                                          {"user_island", AnalyticsValue(DataMap::Instance()->GetClearedAreaCount())},
                                          {"user_energy", AnalyticsValue(user.energy)},
                                          {"user_coin", AnalyticsValue(user.coin)},
                                          {"user_ruby", AnalyticsValue(user.crystal)},
                                          {"quest_finish", AnalyticsValue(Joined(finished))},
                                          {"quest_complete", AnalyticsValue(Joined(complete))}});
}

void UITaskDailyLogic::OnCreate() {
  quest_panels::TranslateLabel(this, "Panel/Title", "window.dailytask.title");
  quest_panels::TranslateLabel(this, "Panel/AllComplete/Text", "window.dailytask.alldone");
  for (int d = 1; m_Top && d <= static_cast<int>(QuestManager::Instance()->dailyClearRewards.size()); ++d)
    quest_panels::TranslateLabel(m_Top.get(), "Day" + std::to_string(d) + "/CurDay", "window.dailytask.today");
  // Without the template no pool is made, and UpdateAllQuest then returns without drawing.
  if (engine::Transform* item = ChildOf(m_Content.get(), kItemTemplate)) {
    // The template's labels before any copy is made.
    quest_panels::TranslateLabel(item, "FindBtn/Text", "window.task.find");
    quest_panels::TranslateLabel(item, "RewardBtn/Text", "window.dailytask.claim");
    quest_panels::TranslateLabel(item, "Finished/Text", "window.dailytask.done");
    quest_panels::TranslateLabel(item, "Currency/AllDesc", "daily.ClearAll.title");
    taskItemPool_ = std::make_unique<SceneObjectPool>(item, transform(), 8);
    // The template leaves the content because UpdateAllQuest hands every child of the content to
    // the pool; left there, it would be recycled as if it were a row.
    item->SetParent(transform(), false);
    item->gameObject()->SetActive(false);
  }
  UpdateAllQuest();
  delay = SecondsToMidnight(Utils::GetTimeStamp());
  ShowTime();
  engine::Ref<UITaskDailyLogic> self(this);
  // The Ref lets the timer notice that the panel has gone, and returning false ends the loop.
  AddLoopTimer(1, 1, [self](int) {
    UITaskDailyLogic* panel = self.get();
    if (!panel) return false;
    // The old value decides the end. From delay 2, the first tick sees 2 and shows 1; the second
    // sees 1, shows 0 and closes the panel.
    const int before = panel->delay--;
    panel->ShowTime();
    if (before <= 1) {
      panel->OnClose();
      return false;
    }
    return true;
  }, "countdown");
}

// The subtraction can take delay below zero. ShowTime then displays zero and the next countdown
// tick closes the panel, since its test is <= 1 rather than == 1.
void UITaskDailyLogic::SyncSystemTime() { delay -= delayTime; }

void UITaskDailyLogic::ShowTime() {
  const std::string text = Utils::GetTimeText(std::max(delay, 0));
  if (m_Time) m_Time->SetText(text);
  if (m_TimeEx) m_TimeEx->SetText(text);
}

// Does nothing while no clear-all row is drawn, so Reward can call it after any ordinary claim.
void UITaskDailyLogic::WriteClearAllBadge() {
  if (engine::GameObject* item = clearAllItem_.get())
    SetChildText(item->transform(), "Image/Image/Num", Badge(ClaimedCount(), OrdinaryCount()));
}

// Rebuilds all rows and the day strip from the current records. It runs when the panel is created
// and again after the clear-all claim; an ordinary claim redraws just the rows it affects.
void UITaskDailyLogic::UpdateAllQuest() {
  engine::Transform* content = m_Content ? m_Content.get() : nullptr;
  if (!content || !taskItemPool_) return;
  // Stopped before the rows are recycled; a pending Appear would otherwise switch on an item that
  // is back in the pool or reused for another task.
  StopAllCoroutines();
  // Walked from the end so the remaining indices stay valid if the pool takes children out of the
  // content.
  for (int i = content->childCount() - 1; i >= 0; --i) taskItemPool_->PushObject(content->GetChild(i));
  clearAllItem_ = nullptr;
  const std::vector<QuestDailyData*> records = DataQuestDaily::Instance()->GetAllQuest();
  for (size_t i = 0; i < records.size(); ++i) {
    const QuestDailyData& record = *records[i];
    const Quest* quest = QuestManager::Instance()->GetQuest(record.questId);
    engine::GameObject* item = quest ? taskItemPool_->GetObject() : nullptr;
    // A record whose quest row is missing gets no item, but it still counts towards the totals
    // below.
    if (!item) continue;
    item->transform()->SetParent(content, false);
    item->transform()->SetLocalScale(engine::Vector3::one());
    item->transform()->SetLocalPosition(engine::Vector3::zero());
    // The name is the row's key: Claim finds the item again under the content by this quest id.
    item->SetName(record.questId);
    // Each row appears kItemStep later than the one before, the first with no delay. The tag
    // groups these with the day strip's routines.
    StartCoroutine(Appear(engine::Ref<engine::GameObject>(item), static_cast<float>(i) * kItemStep),
                   {.tag = "Animation"});
    // The description icon wins; the piece's id is the substitute when the quest has none.
    if (const std::string icon = quest->descIcon.empty() ? quest->pieceObid : quest->descIcon; !icon.empty())
      SetImageIcon(*this, item, icon, "Image/Icon");
    // A pooled item may have served as either kind of row, so both branches set the visibility of
    // the reward box and of the clear-all label.
    if (record.questId != kClearAll) {
      SetChildText(item->transform(), "Image/Image/Num", Badge(record.curValue, record.targetValue));
      if (engine::Transform* box = ChildOf(item->transform(), "Currency/Box")) {
        box->SetLocalPosition({158, -27, 0});
        box->gameObject()->SetActive(true);
      }
      ShowChild(item->transform(), "Currency/AllDesc", false);
      if (const auto reward = FirstReward(*quest)) {
        SetSpriteAt(item->transform(), "Currency/Box/Coin", CurrencySprite(reward->first));
        SetChildText(item->transform(), "Currency/Box/Num", std::to_string(reward->second));
      }
    } else {
      ShowChild(item->transform(), "Currency/Box", false);
      ShowChild(item->transform(), "Currency/AllDesc", true);
      clearAllItem_ = item;
    }
    SetChildText(item->transform(), "TaskTile", quest_panels::WithTarget(quest->descMessage, record.targetValue));
    // The texts above can change the row's size, so the layout is rebuilt once they are set.
    if (auto* rect = item->transformAs<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    ProcessItem(record, item);
  }
  const int claimed = ClaimedCount();
  // Clear-all has to be claimed as well: with five tasks plus clear-all, 5 of 6 still shows the
  // list and 6 of 6 swaps it for the completion view. An empty list does not count as all claimed.
  const bool allClaimed = !records.empty() && claimed == static_cast<int>(records.size());
  // Has to follow the loop, which is where clearAllItem_ is set.
  WriteClearAllBadge();
  Activate(m_AllComplete.get(), allClaimed);
  Activate(m_NoAllComplete.get(), !allClaimed);
  Activate(m_ScrollView.get(), !allClaimed);

  // The day strip: today's clear-all reward is already counted once it is claimed.
  const int today = DataQuestDaily::Instance()->GetDayRewardCount() - (allClaimed ? 1 : 0);
  const std::vector<CurrencyObject>& days = QuestManager::Instance()->dailyClearRewards;
  // With a count of 3 and clear-all unclaimed, today is 3: days 1 and 2 are finished and grey, day
  // 3 is current, later days are purple. After the claim a count of 4 minus 1 keeps today at 3,
  // and day 3 changes to finished.
  for (size_t i = 0; i < days.size(); ++i) {
    const int d = static_cast<int>(i) + 1;
    engine::Transform* day = ChildOf(m_Top.get(), "Day" + std::to_string(d));
    if (!day) continue;
    StartCoroutine(Appear(engine::Ref<engine::GameObject>(day->gameObject()), static_cast<float>(i) * kDayStep),
                   {.tag = "Animation"});
    SetSpriteAt(day, "Icon/Icon", CurrencySprite(Define::ToCurrency(days[i].Currency)));
    // All markers go off first, so a redraw after the claim does not leave the current-day marks
    // beside the finished one.
    for (const char* marker : {"Finished", "CurDay", "CurBg"}) ShowChild(day, marker, false);
    auto* look = ChildOf(day, "Icon/Icon") ? ChildOf(day, "Icon/Icon")->gameObject()->GetComponent<UIMaterialEffect>() : nullptr;
    engine::Color arrow = kArrowGreen;
    if (d > today) {
      arrow = kArrowPurple;
      if (look) look->SetGray(false);
    } else if (d == today) {
      ShowChild(day, allClaimed ? "Finished" : "CurDay", true);
      if (!allClaimed) ShowChild(day, "CurBg", true);
      if (look) look->SetGray(false);
    } else {
      ShowChild(day, "Finished", true);
      if (look) look->SetGray(true);
    }
    if (engine::Image* image = ImageAt(day, "arrow")) image->SetColor(arrow);
    // The last day has nothing after it to link to.
    if (i + 1 == days.size()) ShowChild(day, "arrow", false);
  }
}

// Sets one row's button, mark and tint from its record's status. Reward also calls it on its own,
// so a single row can change state without a rebuild. A status outside 1 to 3 leaves all three
// parts hidden.
void UITaskDailyLogic::ProcessItem(const QuestDailyData& record, engine::GameObject* item) {
  for (const char* part : {"FindBtn", "RewardBtn", "Finished"}) ShowChild(item->transform(), part, false);
  engine::Image* root = ImageAt(item->transform(), {});
  // Copied so the click handlers own their id and do not depend on the record still being there
  // when the player taps.
  const std::string questId = record.questId;
  if (record.status == 3) {
    if (root) root->SetColor(maskColor);
    ShowChild(item->transform(), "Finished", true);
  } else if (record.status == 2) {
    if (root) root->SetColor(UIWHITECOLOR);
    ShowChild(item->transform(), "RewardBtn", true);
    AddButtonClick(item, [this, questId] { Claim(questId); }, "RewardBtn");
  } else if (record.status == 1) {
    if (root) root->SetColor(UIWHITECOLOR);
    ShowChild(item->transform(), "FindBtn", true);
    AddButtonClick(item, [this, questId] { ProcessFind(questId); }, "FindBtn");
  }
}

void UITaskDailyLogic::Claim(const std::string& questId) {
  // One claim at a time: the ad policy answers a request made while another runs at once.
  if (claiming_) return;
  claiming_ = true;
  engine::Ref<UITaskDailyLogic> self(this);
  ADManager::Instance()->ShowInsertAD(kPlacement, [self, questId] {
    UITaskDailyLogic* panel = self.get();
    if (!panel) return;
    // Released before the early returns below, so a claim that finds no row does not block the
    // next one.
    panel->claiming_ = false;
    if (panel->UIIsClose() || !panel->m_Content) return;
    // Looked up after the ad because the list may have been rebuilt meanwhile. If the row is gone
    // nothing is paid and the record stays at status 2.
    engine::Transform* item = panel->m_Content->Find(questId);
    if (item) panel->Reward(questId, item->gameObject());
  });
}

void UITaskDailyLogic::Reward(const std::string& questId, engine::GameObject* item) {
  DataQuestDaily* daily = DataQuestDaily::Instance();
  const Quest* quest = QuestManager::Instance()->GetQuest(questId);
  // Paid from status 2 only, and marked claimed in the same step.
  if (!quest || daily->GetQuestStateByQuestId(questId) != 2) return;
  if (questId != kClearAll) {
    // Marked before the flight starts, so a repeated call stops at the status check above.
    daily->SetQuestState(questId, 3);
    if (const auto reward = FirstReward(*quest)) {
      engine::Vector3 from{};
      if (auto* coin = dynamic_cast<engine::RectTransform*>(ChildOf(item->transform(), "Currency/Box/Coin"))) {
        engine::Vector3 corners[4];
        coin->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the coin's centre: (100,
        // 200) and (140, 240) give (120, 220). The point is then converted into the space of the
        // panel's parent, or kept in world space when there is none.
        const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        from = transform()->parent() ? transform()->parent()->InverseTransformPoint(centre) : centre;
      }
      GameManager::PlayCurrencyAnimateWithUI(reward->first, reward->second, from, Define::CurrencyChangeType::QUEST);
    }
    // Fetched again after the status change, so the row is drawn as finished.
    if (const QuestDailyData* record = daily->GetByQuestId(questId)) ProcessItem(*record, item);
    WriteClearAllBadge();
    // Clear-all is still at status 1 here, so it is not in the claimed count: with five tasks, the
    // fifth claim makes 5 equal 5. Requiring status 1 means this step opens it once and cannot
    // pull a claimed one back to 2.
    if (ClaimedCount() == OrdinaryCount() && daily->GetQuestStateByQuestId(kClearAll) == 1) {
      daily->SetQuestState(kClearAll, 2);
      if (const QuestDailyData* clearAll = daily->GetByQuestId(kClearAll); clearAll && clearAllItem_)
        ProcessItem(*clearAll, clearAllItem_.get());
    }
    GameManager::SendSdkEvent("fa_daily_task", "af_daily_task");
  } else {
    const std::vector<CurrencyObject>& days = QuestManager::Instance()->dailyClearRewards;
    // Read before the record moves to 3, because the day count that UpdateAllQuest uses already
    // includes a claimed clear-all.
    const int index = daily->ClearAllRewardIndex();
    daily->SetQuestState(kClearAll, 3);
    // The day's reward is a currency: it is credited with its flight, as a task's is, rather than carried as a
    // ship of pieces the board has no kind for.
    if (index >= 0 && static_cast<size_t>(index) < days.size())
      GameManager::PlayCurrencyAnimateWithUI(Define::ToCurrency(days[index].Currency), days[index].Amount, {},
                                             Define::CurrencyChangeType::QUEST);
    // Recycles the rows, so item must not be used after this call.
    UpdateAllQuest();
    GameManager::SendSdkEvent("fa_daily_task_all", "af_daily_task_all");
  }
  TAEvent::SendEvent("quest",
                     {{"quest_id", AnalyticsValue(questId)},
                      {"quest_type", AnalyticsValue("daily")},
                      {"quest_name", AnalyticsValue(engine::LocalizationManager::GetTranslation(quest->descMessage, "English"))},
                      {"quest_status", AnalyticsValue(1)},
                      {"user_level", AnalyticsValue(LevelManager::Instance()->GetUserLevel())},
                      {"user_island", AnalyticsValue(DataMap::Instance()->GetClearedAreaCount())}});
  // Comes last, after the event has been sent. An ordinary claim leaves the panel open for the
  // next task.
  if (questId == kClearAll) OnClose();
}

// An ordinary task starts its guidance and then closes the panel to uncover it. Clear-all keeps
// the panel open and scrolls to the first row not yet finished.
void UITaskDailyLogic::ProcessFind(const std::string& questId) {
  const Quest* quest = QuestManager::Instance()->GetQuest(questId);
  if (!quest) return;
  quest_panels::RunFind(FindActionOf(quest->subType), *quest);
  if (questId != kClearAll) {
    OnClose();
    return;
  }
  engine::Transform* content = m_Content.get();
  int index = 0;
  engine::GameObject* target = nullptr;
  for (int i = 0; content && i < content->childCount(); ++i) {
    engine::Transform* finished = content->GetChild(i)->Find("Finished");
    // A row without a "Finished" child counts as unfinished. If every row is finished, index stays
    // 0 and target null, so the list scrolls to the top and nothing blinks.
    if (!finished || !finished->gameObject()->activeSelf()) {
      index = i;
      target = content->GetChild(i)->gameObject();
      break;
    }
  }
  SnapTo(index, target);
}

// Scrolls in two moves, first to 50 short of the row and then onto it; for index 0 that is -50 and
// then 0. The callbacks hold Refs because the panel can close during the 0.7 s this takes.
void UITaskDailyLogic::SnapTo(int index, engine::GameObject* target) {
  engine::RectTransform* content = m_Content.get();
  engine::ScrollRect* scroll = m_ScrollView ? m_ScrollView->gameObject()->GetComponent<engine::ScrollRect>() : nullptr;
  if (!content) return;
  const float y = static_cast<float>(index) * kItemPitch;
  engine::Ref<engine::RectTransform> list(content);
  engine::Ref<engine::ScrollRect> scrollRef(scroll);
  engine::Ref<engine::GameObject> blink(target);
  engine::UITweens::AnchorPosY(content, y - 50, 0.3f).OnComplete([list, scrollRef, blink, y] {
    // Stops the scroll view's own movement so that it does not pull against the second tween.
    if (engine::ScrollRect* s = scrollRef.get()) s->StopMovement();
    engine::RectTransform* c = list.get();
    if (!c) return;
    engine::UITweens::AnchorPosY(c, y, 0.4f).OnComplete([list, scrollRef, blink, y] {
      // Sets the exact end position, including x at 0, whatever the tween or a drag left.
      if (engine::RectTransform* at = list.get()) at->SetAnchoredPosition({0, y});
      if (engine::ScrollRect* s = scrollRef.get()) s->StopMovement();
      if (engine::GameObject* t = blink.get())
        ExtensionMethod::DOAlpha(t->transform(), 0.5f, 0.2f).SetLoops(4, engine::LoopType::Yoyo);
    });
  });
}

// The rows' Find and reward buttons do not pass through here by name; ProcessItem gives them their
// own handlers.
void UITaskDailyLogic::OnClick(const std::string& name) {
  if (name == "QuestBtn")
    UIManager::Instance()->Open<UIExplainLogic>(GameManager::GetTranslation("window.dailytask.explain.content"));
}

// Reached from the countdown, a find and the clear-all claim, so a second call has to do nothing.
// The appear routines are stopped before the panel is torn down.
void UITaskDailyLogic::OnClose() {
  if (UIIsClose()) return;
  StopAllCoroutines();
  AfterClose();
}
