/*
 * Counts a wait down and offers ways out of it: paying, watching a video, or stopping the task.
 * The countdown takes a second off delay, then reprices the rest and refreshes the video button.
 * Reaching zero, a payment and a video that uses up the wait all go through Finish, which runs the
 * callback at most once. The finished_ flag marks the panel as settled, so stopping the task or
 * leaving for the gem shop sets it and closes without the callback. The piece's kind decides the
 * currency, the buttons shown and how a stop is carried out.
 */
#include "game/pieceviews/panels/UICompleteNowLogic.h"

#include <any>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/board/MergeObject.h"
#include "game/economy/ConstantsManager.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/foundation/scene/Extension.h"
#include "game/panels/LayerManager.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/SpritesManager.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/UIBuilding.h"
#include "game/pieceviews/UICastle.h"
#include "game/pieceviews/UIMine.h"
#include "game/pieceviews/UIObstacle.h"
#include "game/pieceviews/UIPiece.h"
#include "game/pieceviews/UIPlant.h"
#include "game/pieceviews/UISeasonPiece.h"
#include "game/pieceviews/WorkerTaskOf.h"
#include "game/ports/Board.h"
#include "game/ports/Codex.h"
#include "game/ports/Festival.h"
#include "game/ports/Hud.h"
#include "game/ports/Port.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"
#include "game/pieceviews/ViewParts.h"

namespace {

// A missing piece or one without data counts as UNKNOW, which falls through to the default cases:
// the buy button alone is offered.
Define::PieceType KindOf(const UIPiece* piece) {
  return piece && piece->data ? piece->data->GetDataType() : Define::PieceType::UNKNOW;
}

// Must name the same kinds for which UpdateButtonState can show the video box, or the button would
// show and do nothing.
bool TakesVideo(Define::PieceType kind) {
  return kind == Define::PieceType::BUILDING || kind == Define::PieceType::SN;
}

using view_parts::ShowChild;

int CurrentLevel() { return LevelManager::Instance()->GetUserLevel(); }

}  // namespace

// The isDay flag selects which of the two price formulas is applied to the delay. The piece may be
// null; the wait is then priced in diamonds.
UICompleteNowLogic* UICompleteNowLogic::Create(int32_t delay, std::function<void()> cb, bool isDay, UIPiece* uIPiece) {
  auto* ui = CreateUI<UICompleteNowLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
  if (!ui) return nullptr;
  ui->delay = delay;
  ui->cb = std::move(cb);
  ui->isDay = isDay;
  ui->uIPiece = uIPiece;
  return ui;
}

// A positive modifier both scales the price and turns it into coins. A base of 15 with a modifier
// of 2.5 is 37.5, floored to 37 coins; with a modifier of 0 it stays 15 diamonds. Flooring can
// reach 0, which the panel treats as free.
UICompleteNowLogic::Price UICompleteNowLogic::PriceOf(int32_t delay, bool isDay, float timersPriceModifier) {
  const ConstantsManager* constants = ConstantsManager::Instance();
  Price price;
  price.amount = isDay ? constants->CalBaseDayKillCdNeedDiamond(delay) : constants->CalBaseHourKillCdNeedDiamond(delay);
  if (timersPriceModifier > 0) {
    price.coins = true;
    price.amount = static_cast<int>(std::floor(timersPriceModifier * static_cast<float>(price.amount)));
  }
  return price;
}

// Puts a multi-line text on one line: carriage returns are dropped, a run of newlines becomes one
// space, and trailing spaces are cut. "10:30\r\n\nMon\n" gives "10:30 Mon". A text of line breaks
// alone comes out empty, which UpdateADTime takes as having no time to show.
std::string UICompleteNowLogic::AvailabilityText(const std::string& nextTime) {
  std::string out;
  out.reserve(nextTime.size());
  for (char c : nextTime) {
    if (c == '\r') continue;
    if (c == '\n') {
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
      continue;
    }
    out.push_back(c);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The first match wins, so the order of the tests counts: a season special is a building as well,
// and tested after UIBuilding it would be reported as "building" instead of "order".
std::string UICompleteNowLogic::SpendKind(const UIPiece* piece) {
  if (!piece) return "order";
  if (dynamic_cast<const UIObstacle*>(piece)) return "obstacle";  // resources too
  if (dynamic_cast<const UIPlant*>(piece)) return "plant";
  if (dynamic_cast<const UISpecial*>(piece)) return "order";
  if (dynamic_cast<const UIBuilding*>(piece)) return "building";
  if (dynamic_cast<const UICastle*>(piece)) return "castle";
  if (dynamic_cast<const UIMine*>(piece)) return "mine";
  return "order";
}

void UICompleteNowLogic::OnCreate() {
  nextTimeObject = {};
  if (engine::Button* ad = m_ADBtn.get()) {
    uIADBtnMaterialEffect = ad->gameObject()->GetOrAddComponent<UIMaterialEffect>();
    if (UIMaterialEffect* look = uIADBtnMaterialEffect.get()) look->SetGray(false);
  }
  timersPriceModifier = 0;
  const Define::PieceType kind = KindOf(uIPiece.get());
  // Coin pricing is limited to buildings and mines. The modifier has to be settled before
  // CalDiamond, which prices with it.
  if (kind == Define::PieceType::BUILDING || kind == Define::PieceType::MINE)
    timersPriceModifier = ports::Use<Festival>().TimersPriceModifier();
  CalDiamond();
  UpdateButtonState();
  countdown_ = StartCoroutine(Countdown(), {.name = "UICompleteNowLogic.Countdown"});
  ForceRefreshContentSizeFitter(transform());
}

// Prices the wait that is left now, so the amount follows the countdown. Despite its name,
// needDiamond holds coins when the modifier applies; Pay charges this stored value, so what is
// taken is what was last shown.
void UICompleteNowLogic::CalDiamond() {
  if (engine::Text* time = m_Time.get()) time->SetText(Utils::GetTimeText(delay));
  const Price price = PriceOf(delay, isDay, timersPriceModifier);
  needDiamond = price.amount;
  engine::Transform* group = m_go ? m_go->transform() : nullptr;
  if (engine::Transform* icon = group ? group->Find("Image/Img") : nullptr)
    if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
      image->SetSprite(SpritesManager::Instance()->GetSpriteById(price.coins ? "img_coin" : "img_diamond"));
  if (engine::Text* text = m_NeedDiamond.get()) {
    if (needDiamond < 1)
      text->SetText("<font=\"Eczar-Bold SDF\" material=\"Eczar-Bold_BTN_money\">" +
                    GameManager::GetTranslation("common.button.free") + "</font>");
    else
      text->SetText("<font=\"OleoScript-Bold SDF\" material=\"OleoScript-Bold_BTN\">" + std::to_string(needDiamond) +
                    "</font>");
  }
  // A free wait shows the word alone, without a currency picture. The group is laid out again
  // because its width depends on both.
  ShowChild(group, "Image", needDiamond >= 1);
  if (group) ForceRefreshContentSizeFitter(group);
}

// Starts from the buy button alone and then adds what the piece's kind allows, so it can be called
// again whenever delay changes.
void UICompleteNowLogic::UpdateButtonState() {
  if (m_BuyBtn) SetActive(m_BuyBtn->gameObject(), true);
  if (m_ADBox) SetActive(m_ADBox->gameObject(), false);
  if (m_StopBtn) SetActive(m_StopBtn->gameObject(), false);
  UIPiece* piece = uIPiece.get();
  if (!piece) return;
  switch (KindOf(piece)) {
    case Define::PieceType::BUILDING:
    case Define::PieceType::SN: {
      try {
        const ConstantsManager* constants = ConstantsManager::Instance();
        AdBuildingMinTime = constants->GetIntConstant("AdBuildingMinTime");
        AdBuildingSkipTime = constants->GetIntConstant("AdBuildingSkipTime");
      } catch (const std::exception& e) {
        // Without its constants the video has nothing to offer; the rest of the panel still works.
        engine::Log::Error(std::string("UICompleteNow: ") + e.what());
        // No delay exceeds the largest int32_t, so the comparison below turns the offer down.
        AdBuildingMinTime = std::numeric_limits<int32_t>::max();
        AdBuildingSkipTime = 0;
      }
      // The comparison is strict: if the minimum were 300, a wait of 300 would get no video and
      // one of 301 would.
      const bool offer = AdBuildingMinTime < delay;
      if (m_ADBox) SetActive(m_ADBox->gameObject(), offer);
      if (offer) isClickAd = true;
      const auto* building = dynamic_cast<UIBuilding*>(piece);
      const worker_task::Task task = worker_task::Of(piece->data);
      // Either source is enough: the building view's own flag or the task's optional one, which is
      // tested for presence before it is read. Work done by a red worker gets no stop button.
      const bool redWorked = (building && building->isUseRedWorking) || (task.isRedWorker && *task.isRedWorker);
      if (m_StopBtn) SetActive(m_StopBtn->gameObject(), !redWorked);
      break;
    }
    case Define::PieceType::OBSTACLE:
    case Define::PieceType::RESOURCE:
    case Define::PieceType::CASTLE:
    case Define::PieceType::MINE:
      if (m_StopBtn) SetActive(m_StopBtn->gameObject(), true);
      break;
    default: break;
  }
}

// Does nothing while the video box is hidden, so no event is sent for a video that is not offered.
// GetVideoDelay gives the wait and also fills nextTimeObject, whose text is read below.
void UICompleteNowLogic::UpdateADTime() {
  if (!m_ADBox || !m_ADBox->gameObject()->activeSelf()) return;
  const int wait = ADManager::Instance()->GetVideoDelay(kVideoPlacement, &nextTimeObject);
  const bool available = wait < 1;
  if (m_TimeBox) SetActive(m_TimeBox->gameObject(), !available);
  if (UIMaterialEffect* look = uIADBtnMaterialEffect.get()) look->SetGray(!available);
  std::string caption = "common.button.free";
  if (!available) {
    // A ready-made time text is preferred to the counted wait. The clock icon goes with the
    // counted wait and is hidden beside the text.
    const std::string next = AvailabilityText(nextTimeObject.nextTime);
    if (m_TimeIcon) SetActive(m_TimeIcon->gameObject(), next.empty());
    if (engine::Text* text = m_ADTime.get()) text->SetText(next.empty() ? Utils::GetTimeText(wait) : next);
    caption = "common.button.wait";
  }
  ShowChild(m_ADBtn ? m_ADBtn->transform() : nullptr, "Image", available);
  if (engine::Text* text = m_AdText.get()) text->SetText(GameManager::GetTranslation(caption));
  SendVideoEvent("show", available ? 1 : 0);
  ForceRefreshContentSizeFitter(transform());
}

// The key becomes a field name of the event, which lets one helper report both "show" and
// "btn_click".
void UICompleteNowLogic::SendVideoEvent(const char* key, int value) {
  TAEvent::SendEvent("video_ad", {{"user_level", AnalyticsValue(CurrentLevel())},
                                  {"user_island", AnalyticsValue(ports::Use<Board>().ClearedAreaCount())},
                                  {key, AnalyticsValue(value)},
                                  {"video_type", AnalyticsValue(std::string(kVideoPlacement))}});
}

// Works on the member and not on a local copy, so a video that shortens the wait between two ticks
// is picked up at the next one. A delay of 2 shows 1 after the first second and finishes after the
// second.
engine::Routine UICompleteNowLogic::Countdown() {
  CalDiamond();
  UpdateADTime();
  while (true) {
    engine::WaitForSeconds second{1};
    co_await second;
    --delay;
    if (delay <= 0) {
      // Checked before repricing, so an elapsed wait is not priced again. Finish closes the panel,
      // hence the immediate return.
      Finish();
      co_return;
    }
    CalDiamond();
    UpdateADTime();
  }
}

void UICompleteNowLogic::OnClick(const std::string& name) {
  if (name == "BuyBtn") Pay();
  else if (name == "ADBtn") WatchVideo();
  else if (name == "StopBtn") Stop();
}

void UICompleteNowLogic::Pay() {
  DataUser* user = DataUser::Instance();
  const bool shopOpen = ports::Use<Hud>().ShopIsActive();
  // The same test as in PriceOf, so the currency taken is the currency shown.
  if (timersPriceModifier > 0) {
    // Short of coins, the panel stays open either way: a tip while the shop is not active,
    // otherwise the shop's coin tab.
    if (user->GetDataUser().coin < needDiamond) {
      if (!shopOpen) GameManager::ShowTip(kNoCoinsTip);
      else UIManager::Instance()->OpenUI(ModuleEnum::UIShopLogic, {std::any(kShopCoinsTab)});
      return;
    }
    user->UpdateCoin(-needDiamond, false, Define::CurrencyChangeType::SPEEDUP, "building");
    Finish();
    return;
  }
  // Short of diamonds, the tip leaves the panel open, but going to the gem shop closes it.
  if (user->GetUserCrystal() < needDiamond) {
    if (!shopOpen) {
      GameManager::ShowTip(kNoDiamondsTip);
      return;
    }
    UIManager::Instance()->OpenUI(ModuleEnum::UIGemShopLogic, {std::any(kGemShopArgument)});
    finished_ = true;  // the wait goes on: nothing is finished
    OnClose();
    return;
  }
  // A free wait takes no diamonds and sends no worker event; it goes straight to Finish.
  if (needDiamond >= 1) {
    const DataUserSave& s = user->GetDataUser();
    const int busy = GameManager::Instance()->GetWorkerWithWorking();
    // Sent before the diamonds are taken. Idle workers are the total less the busy ones: 5 workers
    // with 2 busy are reported as 3 and 2.
    GameEvent::WORKER_RUBY_TIMING_EVENT.Broadcast(WorkerRubyTiming{
        "main", s.curEnergy, s.worker - busy, busy, static_cast<int>(GameManager::Instance()->GetRemainTimeWithWorking()),
        ports::Use<Codex>().RedWorkerEntries(), static_cast<int>(GamingData::Instance()->GetAllRedWorkersRemainTime())});
    user->UpdateCrystal(-needDiamond, false, Define::CurrencyChangeType::SPEEDUP, SpendKind(uIPiece.get()));
  }
  Finish();
}

void UICompleteNowLogic::WatchVideo() {
  if (!TakesVideo(KindOf(uIPiece.get()))) return;
  ADManager* ads = ADManager::Instance();
  if (!ads->IsShowAD(kVideoPlacement)) {
    GameManager::ShowTip(kNoVideoTip);
    return;
  }
  // The panel may close while the video plays, so the reward goes through a handle and is dropped
  // if the panel is gone.
  engine::Ref<UICompleteNowLogic> self(this);
  ads->ShowRewardedVideo(kVideoPlacement, [self] {
    if (UICompleteNowLogic* panel = self.get()) panel->OnVideoReward();
  }, true);
}

void UICompleteNowLogic::OnVideoReward() {
  // The countdown keeps its own pace and may have settled the panel before the reward arrives.
  if (UIIsClose() || finished_) return;
  auto* building = dynamic_cast<UIBuilding*>(uIPiece.get());  // a season special is one too
  if (!building) return;
  const int32_t old = delay;
  // The building's own time is moved first and then read back, so the panel follows the building
  // instead of doing its own sum. If the skip were 600, a wait of 1000 would roll down to 400,
  // while one of 500 would be used up and finish here.
  building->UpdateBuildingTime(-AdBuildingSkipTime);
  delay = building->GetBuildingTimeDelay();
  if (delay <= 0) {
    Finish();
    return;
  }
  if (engine::Text* time = m_Time.get()) {
    Extension::RollTimeText(time, static_cast<float>(old), static_cast<float>(delay), 1.0f);
    engine::Transform* t = time->transform();
    engine::Ref<engine::Transform> handle(t);
    // The growth, the pause and the shrink take 0.2 + 0.6 + 0.2 = 1 second, the same as the
    // rolling digits.
    engine::Sequence pulse = engine::Tweens::NewSequence();
    pulse.Append(engine::Tweens::Scale(t, 1.15f, 0.2f))
        .AppendInterval(0.6f)
        .Append(engine::Tweens::Scale(t, 1.0f, 0.2f))
        .AppendCallback([handle] {
          if (engine::Transform* tr = handle.get()) tr->SetLocalScale({1, 1, 1});
        });
    pulse.SetTarget(t);
  }
  // The shorter wait may no longer exceed AdBuildingMinTime, in which case the video offer
  // disappears.
  UpdateButtonState();
}

// Hands the stop to the view that runs the task, chosen by the data's kind and confirmed by a
// cast; where the cast fails, the panel closes without stopping anything.
void UICompleteNowLogic::Stop() {
  UIPiece* piece = uIPiece.get();
  switch (KindOf(piece)) {
    case Define::PieceType::BUILDING:
    case Define::PieceType::SN:
      if (auto* building = dynamic_cast<UIBuilding*>(piece)) building->StopBuilding();
      break;
    case Define::PieceType::OBSTACLE:
    case Define::PieceType::RESOURCE:
      if (auto* obstacle = dynamic_cast<UIObstacle*>(piece)) obstacle->StopKillTree();
      break;
    case Define::PieceType::CASTLE:
      if (auto* castle = dynamic_cast<UICastle*>(piece)) castle->StopBuilding();
      break;
    case Define::PieceType::MINE:
      if (auto* mine = dynamic_cast<UIMine*>(piece)) mine->StopBuilding();
      break;
    default: break;
  }
  finished_ = true;  // a stopped task is not finished
  OnClose();
}

// The flag is set and the callback moved to a local before it runs. An action that comes back here
// returns at once, and one that closes the panel does not destroy itself when OnClose clears cb.
void UICompleteNowLogic::Finish() {
  if (finished_) return;
  finished_ = true;
  std::function<void()> action = std::move(cb);
  cb = nullptr;
  if (action) action();
  OnClose();
}

void UICompleteNowLogic::OnClose() {
  if (UIIsClose()) return;
  if (isClickAd) SendVideoEvent("btn_click", 0);
  // A close that did not come through Finish drops the action unrun. The countdown is stopped as
  // well, so it cannot tick on and finish a closed panel.
  cb = nullptr;
  StopCoroutine(countdown_);
  AfterClose();
}
