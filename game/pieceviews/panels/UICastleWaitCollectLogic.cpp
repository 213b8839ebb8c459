/*
 * Runs the castle's production panel in one of two modes: collecting for energy, or waiting with a
 * countdown that diamonds can cut short. OnCreate draws the stars and drops and, in waiting mode,
 * starts a coroutine that lowers the delay and reprices the skip each second. Paying energy,
 * paying diamonds and running out of time all meet in Finish, which runs the callback once and
 * closes. Closing in other ways leaves the callback uncalled, and the building icon passes it on
 * to the tips panel instead.
 */
#include "game/pieceviews/panels/UICastleWaitCollectLogic.h"

#include <any>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "game/board/PieceConfigs.h"
#include "game/board/PieceManager.h"
#include "game/board/PieceRows.h"
#include "game/board/PiecesMakingManager.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/logic/CastleRules.h"
#include "game/pieceviews/panels/UICastlePanels.h"
#include "game/pieceviews/UICastleLevelLogic.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"
#include "game/pieceviews/ViewParts.h"

namespace {

// Rows are keyed by obid and level, so "AM" at level 3 reads "AM_3". Null when there is no such
// row.
const PiecesMakingObject* MakingRow(const Castle& c, int level) {
  return PiecesMakingManager::Instance()->GetPiecesMakingById(c.obid + "_" + std::to_string(level));
}

using view_parts::ShowChild;

}  // namespace

UICastleWaitCollectLogic* UICastleWaitCollectLogic::Create(int32_t delay, std::function<void()> callback, Castle castle,
                                                           bool isCollect) {
  auto* ui = CreateUI<UICastleWaitCollectLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
  if (!ui) return nullptr;
  ui->delay = delay;
  ui->callback = std::move(callback);
  ui->castle = std::move(castle);
  ui->isCollect = isCollect;
  return ui;
}

// The price of the next star sits in the row of the next level. At the top level that row is not
// looked up and 0 is passed, as it is for a missing row.
std::array<float, 5> UICastleWaitCollectLogic::Fills(const Castle& c) {
  const PiecesMakingObject* next = c.level < castle_rules::kMaxLevel ? MakingRow(c, c.level + 1) : nullptr;
  return UICastleLevelLogic::StarFills(c.level, c.curUpgradePrice, next ? next->UpgradePrice : 0);
}

void UICastleWaitCollectLogic::OnCreate() {
  UpdateStar(castle);
  RefreshDropItem();
  // Only waiting mode counts down. The handle is kept so that OnClose can stop the coroutine.
  if (!isCollect) countdown_ = StartCoroutine(TimeUpdate(), {.name = "UICastleWaitCollectLogic.TimeUpdate"});
}

void UICastleWaitCollectLogic::UpdateStar(const Castle& c) {
  const std::string stars = kStarsPath;
  if (engine::Image* image = GetImageControl(stars + "/Castle/CastleImage"))
    image->SetSprite(SpritesManager::Instance()->GetSpriteById(c.obid));
  const std::array<float, 5> fills = Fills(c);
  // The array has five entries, so kMaxLevel must not grow beyond 5 without it.
  for (int i = 1; i <= castle_rules::kMaxLevel; ++i)
    if (engine::Image* fill = GetImageControl(stars + "/StarGroup/Star" + std::to_string(i) + "/Fill"))
      fill->SetFillAmount(fills[i - 1]);
  const std::string label = "<font=\"Eczar-Bold SDF\" material=\"Eczar-Bold SDF_portal_outline\">" +
                            GameManager::GetTranslation("window.castlewaitcollect.rating");
  int points = c.curUpgradePrice, price = 0;
  float share = 1;
  // At level 2 with 30 points and a level 3 price of 100, the text ends in "30/100" and the slider
  // takes fills[2], the share of the third star.
  if (c.level < castle_rules::kMaxLevel) {
    const PiecesMakingObject* next = MakingRow(c, c.level + 1);
    price = next ? next->UpgradePrice : 0;
    share = fills[c.level];
  } else {
    const PiecesMakingObject* top = MakingRow(c, castle_rules::kMaxLevel);
    // At the top level both figures are the top price, so the text reads as complete and matches
    // the full slider.
    points = price = top ? top->UpgradePrice : 0;
  }
  // Set without notifying, as this is a display update and not a move by the player.
  if (engine::Slider* slider = m_Slider.get()) slider->SetValueWithoutNotify(share);
  if (engine::Text* text = m_ExpNum.get()) text->SetText(label + engine::Format("</font>{0}/{1}", points, price));
}

// Shared by both modes up to the item list, then split: collect mode shows the energy price and
// hides the time, waiting mode shows the skip button and leaves its price to CalDiamond. It adds
// items without removing old ones, so it is meant to run once per view.
void UICastleWaitCollectLogic::RefreshDropItem() {
  if (engine::Text* title = m_TitleText.get())
    title->SetText(GameManager::GetTranslation("piece.name." + castle.obid));
  engine::Transform* content = transform()->Find(kItemsPath);
  const CastleConfig* row =
      PieceManager::Instance()->GetCastleById(castle.obid + "_" + std::to_string(castle.level));
  const auto item = engine::Resources::Load<engine::GameObjectTemplate>(kItemTemplate);
  if (content && row && item)
    for (const auto& [obid, weight] : row->pieceWeights) {
      engine::GameObject* copy = item->Instantiate(content);
      copy->transform()->SetLocalScale({1, 1, 1});
      copy->SetActive(true);
      if (engine::Transform* icon = copy->transform()->Find("Parent/Image"))
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
          image->SetSprite(SpritesManager::Instance()->GetSpriteById(obid));
    }
  if (isCollect) {
    // Collect reads this row later, so the amount charged is the amount displayed.
    pmo = MakingRow(castle, castle.level);
    if (engine::Text* price = m_NeedCollectPrice.get())
      price->SetText(std::to_string(pmo && pmo->Price ? pmo->Price->Amount : 0));
    if (m_Refresh) SetActive(m_Refresh->gameObject(), false);
    if (m_Collect) SetActive(m_Collect->gameObject(), true);
    // The parent is hidden rather than the text, so that whatever surrounds the time goes with it.
    if (engine::Transform* timeGroup = m_RefreshTime ? m_RefreshTime->transform()->parent() : nullptr)
      SetActive(timeGroup->gameObject(), false);
    return;
  }
  if (m_Refresh) SetActive(m_Refresh->gameObject(), true);
  if (m_Collect) SetActive(m_Collect->gameObject(), false);
  CalDiamond();
}

// Works out text and price from the current delay. needDiamond is what EndWait charges, so it must
// be refreshed with each change of delay or the player would pay a price other than the one shown.
void UICastleWaitCollectLogic::CalDiamond() {
  if (engine::Text* time = m_RefreshTime.get()) time->SetText(Utils::GetTimeText(delay));
  needDiamond = ConstantsManager::Instance()->CalBaseDayKillCdNeedDiamond(delay);
  engine::Transform* group = m_Refresh ? m_Refresh->transform() : nullptr;
  engine::Text* price = m_NeedPrice.get();
  // Below 1 the skip is free: the price and its image give way to the description. The branch for
  // a real price undoes each of these switches, so the two must stay mirrored.
  if (needDiamond < 1) {
    if (price) {
      price->SetText("<font=\"Eczar-Bold SDF\" material=\"Eczar-Bold_BTN_money\">" +
                     GameManager::GetTranslation("common.button.free") + "</font>");
      SetActive(price->gameObject(), false);
    }
    ShowChild(group, "Image", false);
    ShowChild(group, "TextDesc", true);
  } else {
    if (price) {
      price->SetText("<font=\"OleoScript-Bold SDF\" material=\"OleoScript-Bold_BTN\">" + std::to_string(needDiamond) +
                     "</font>");
      SetActive(price->gameObject(), true);
    }
    ShowChild(group, "Image", true);
    ShowChild(group, "TextDesc", false);
  }
  // The price can change its width, so the group is laid out again after the texts are set.
  if (group) ForceRefreshContentSizeFitter(group);
}

// Starting from a delay of 3 it shows 3, 2 and 1 and finishes after the third second. A delay of 0
// or less still waits one second before finishing, because the test comes after the first pause.
engine::Routine UICastleWaitCollectLogic::TimeUpdate() {
  CalDiamond();
  while (true) {
    engine::WaitForSeconds second{1};
    co_await second;
    --delay;
    if (delay < 1) {
      Finish();
      co_return;
    }
    CalDiamond();
  }
}

// One button serves both modes, and isCollect alone decides whether it costs energy or diamonds.
void UICastleWaitCollectLogic::OnClick(const std::string& name) {
  if (name == "CollectBtn") {
    if (isCollect) Collect();
    else EndWait();
    return;
  }
  if (name == "Icon") {
    // Everything the tips panel needs is copied into locals first, so nothing is read from the
    // view once it is closed.
    const int32_t left = delay;
    std::function<void()> action = callback;
    Castle copy = castle;
    const bool collect = isCollect;
    finished_ = true;  // the action travels on with the tips panel
    OnClose();
    UIManager::Instance()->Open<UICastleBuildTipsLogic>(left, std::move(action), std::move(copy), collect);
  }
}

void UICastleWaitCollectLogic::Collect() {
  // Too little energy leaves the panel open and the callback in place, so collecting can be tried
  // again.
  const int price = pmo && pmo->Price ? pmo->Price->Amount : 0;
  DataUser* user = DataUser::Instance();
  const int energy = user->GetDataUser().curEnergy;
  if (energy < price) {
    // The energy pack offer is the shop's to tell; without it the shop opens on its energy tab.
    GameManager::ShowTip(kNoEnergyTip);
    UIManager::Instance()->OpenUI(ModuleEnum::UIShopLogic, {std::any(kShopEnergyTab)});
    return;
  }
  // Sent before the charge, with the energy the player had before paying.
  GameEvent::WORKER_WORKING_EVENT.Broadcast(WorkerWorking{castle.obid, castle.level, price, energy, 0});
  user->UpdateEnergy(-price, false, Define::CurrencyChangeType::CASTLE);
  Finish();
}

void UICastleWaitCollectLogic::EndWait() {
  DataUser* user = DataUser::Instance();
  // needDiamond is the figure from the last CalDiamond. When it is 0 or less, the branch that
  // charges is skipped and the wait ends for free.
  if (user->GetUserCrystal() < needDiamond) {
    UIManager::Instance()->OpenUI(ModuleEnum::UIGemShopLogic, {std::any(kGemShopTab)});
    // Setting the flag bars Finish, so the callback cannot run for a wait that was not paid for.
    finished_ = true;  // the wait goes on: nothing is ended
    OnClose();
    engine::Log::Info("UICastleWaitCollect: " + std::to_string(needDiamond) + " diamonds missing");
    return;
  }
  if (needDiamond > 0) {
    // The event reports the state before the payment, so it has to go out before UpdateCrystal.
    const DataUserSave& s = user->GetDataUser();
    const int busy = GameManager::Instance()->GetWorkerWithWorking();
    GameEvent::WORKER_RUBY_TIMING_EVENT.Broadcast(WorkerRubyTiming{
        "main", s.curEnergy, s.worker - busy, busy, static_cast<int>(GameManager::Instance()->GetRemainTimeWithWorking()),
        0, static_cast<int>(GamingData::Instance()->GetAllRedWorkersRemainTime())});
    user->UpdateCrystal(-needDiamond, false, Define::CurrencyChangeType::SPEEDUP, "castleCollect");
  }
  Finish();
}

// The flag is raised and the callback moved out before the action runs, so an action that leads
// back here finds nothing left to do. The panel closes after the action, not before.
void UICastleWaitCollectLogic::Finish() {
  if (finished_) return;
  finished_ = true;
  std::function<void()> action = std::move(callback);
  callback = nullptr;
  if (action) action();
  OnClose();
}

// The countdown is stopped before the view is torn down, or it would go on to lower the delay and
// call Finish on a closed panel. A repeated close returns at once.
void UICastleWaitCollectLogic::OnClose() {
  if (UIIsClose()) return;
  StopCoroutine(countdown_);
  AfterClose();
}
