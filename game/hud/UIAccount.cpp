/*
 * Keeps the player's account figures on the main screen in step with saved data: level,
 * experience, coins, crystals, mana, energy, event energy and workers. Awake subscribes to the
 * game events, Start writes the first values, and later events reach Update methods that count a
 * label towards its new value. The Show methods write the current state directly and also finish
 * the experience and energy counts. Coroutines and tweens may outlast their labels, so they hold
 * Refs and look the object up again on each use.
 */
#include "game/hud/UIAccount.h"

#include <cmath>
#include <cstdlib>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/templates/FieldTable.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/ports/CloudSave.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"

namespace {

// A label that is unassigned or already destroyed is skipped, so callers need no null tests of
// their own.
void Write(const engine::Ref<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.get()) t->SetText(std::move(value));
}

const DataUserSave& User() { return DataUser::Instance()->GetDataUser(); }

// What the current level takes to the next; 0 when the level is not known.
int LevelNeed() { return LevelManager::Instance()->GetExpNeeded(); }

}  // namespace

// Below 10000 the number is written in full, from there on in thousands with one decimal: 9999
// stays "9999" and 12300 becomes "12.3K".
std::string UIAccount::FormatNum(int num) {
  if (num < 10000) return std::to_string(num);
  return engine::Format("{0:F1}K", static_cast<float>(num) / 1000.0f);
}

// Maps progress onto a bar that starts at 0.05 and gains 8/9 over a full level: 50 of 100 gives
// about 0.494 and 100 of 100 about 0.939. A need of zero or less counts as no progress, which
// avoids dividing by zero. The share is not clamped.
float UIAccount::ExpFill(int levelExp, int need) {
  const float share = need > 0 ? static_cast<float>(levelExp) / static_cast<float>(need) : 0.0f;
  return share * 8.0f / 9.0f + 0.05f;
}

// The flag keeps each subscription single and lets OnDestroy unsubscribe only what was subscribed.
void UIAccount::Awake() {
  if (!listening_) Listen(true);
}

void UIAccount::OnDestroy() {
  if (listening_) Listen(false);
}

// One list serves both directions, so an event added here is subscribed and unsubscribed alike.
// The flag is set first and records the new state for Awake and OnDestroy.
void UIAccount::Listen(bool on) {
  listening_ = on;
  // The lambda is generic because the handlers differ in type: some take an int, the two time
  // handlers take nothing.
  auto each = [this, on](const auto& event, auto handler) {
    if (on)
      event.AddListener(this, handler);
    else
      event.RemoveListener(this, handler);
  };
  each(GameEvent::COIN_UPDATED, &UIAccount::UpdateCoin);
  each(GameEvent::CRYSTAL_UPDATED, &UIAccount::UpdateCrystal);
  each(GameEvent::MANA_UPDATED, &UIAccount::UpdateMana);
  each(GameEvent::EXP_UPDATED, &UIAccount::UpdateExp);
  each(GameEvent::ENERGY_UPDATED, &UIAccount::UpdateEnergy);
  each(GameEvent::EVENT_ENERGY_UPDATED, &UIAccount::UpdateEventEnergy);
  each(GameEvent::WORKER_UPDATED, &UIAccount::WorkerEnergy);
  each(GameEvent::ENERGY_TIME_UPDATE, &UIAccount::UpdateEnergyTime);
  each(GameEvent::EVENT_ENERGY_TIME_UPDATE, &UIAccount::UpdateEventEnergyTime);
  each(GameEvent::UPDATE_USER_LEVEL_EFFECT, &UIAccount::PlayUserLevelEffect);
}

void UIAccount::Start() {
  LevelManager* levels = LevelManager::Instance();
  // The level data is computed before anything reads it: the broadcast below and ShowExp both use
  // its results.
  levels->SetLevelData();
  GameEvent::LEVEL_DATA_INIT.Broadcast(levels->GetUserLevel());
  Write(uiManaText, std::to_string(User().mana));
  Write(uiCrystalText, std::to_string(User().crystal));
  Write(uiCoinText, std::to_string(User().coin));
  ShowExp();
  ShowEnergy();
  ShowWorker();
  ShowCrystal();
  ShowCoin();
  ShowMana();
  // A player who has uploaded before learns the cloud copy's level once per run.
  if (User().saveLevel != 0) ports::Use<CloudSave>().RefreshSaveLevel();
}

// Both halves are shortened separately, so 1200 of 15000 reads "1200/15.0K".
std::string UIAccount::NeedText(int value) const { return FormatNum(value) + "/" + FormatNum(LevelNeed()); }

void UIAccount::ShowExp() {
  const LevelManager* levels = LevelManager::Instance();
  Write(uiLevelText, levels->IsCanUpgrade() ? std::to_string(levels->GetUserLevel()) : std::string("MAX"));
  Write(uiExpPrecent, NeedText(levels->GetExpGained()));
  // The bar is optional: with no object, or none carrying an Image, the texts are still written
  // and only the animation is left out.
  engine::GameObject* bar = expProgresslinelight.get();
  auto* image = bar ? bar->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  engine::Ref<engine::Image> ref(image);
  // The tween starts from the fill now on screen, not from zero, so a gain that arrives in
  // mid-animation carries on from where the bar stands. The callback holds a Ref, since the image
  // may be destroyed before the tween ends.
  engine::Tweens::Float([ref](float v) { if (engine::Image* i = ref.get()) i->SetFillAmount(v); },
                        image->fillAmount(), ExpFill(levels->GetExpGained(), LevelNeed()), kBarTime)
      .SetTarget(bar);
}

void UIAccount::ShowEnergy() {
  Write(uiEnergyText, std::to_string(User().curEnergy) + "/" + std::to_string(User().energy));
}

void UIAccount::ShowEventEnergy() {
  EventIsland& island = ports::Use<EventIsland>();
  Write(uiEventEnergyText,
        std::to_string(island.EventEnergy()) + "/" + std::to_string(island.EventEnergyCapacity()));
}

void UIAccount::ShowWorker() {
  Write(uiWorkerText, std::to_string(User().curWorker) + "/" + std::to_string(User().worker));
}

void UIAccount::ShowCrystal() { Write(uiCrystalText, engine::Format("{0}", User().crystal)); }
void UIAccount::ShowCoin() { Write(uiCoinText, engine::Format("{0}", User().coin)); }
void UIAccount::ShowMana() { Write(uiManaText, engine::Format("{0}", User().mana)); }

// The argument is the new total, not the gain; the starting number is read from the label.
void UIAccount::UpdateCoin(int total) { StartCoroutine(PlayTextAnim(total, uiCoinText)); }
void UIAccount::UpdateCrystal(int total) { StartCoroutine(PlayTextAnim(total, uiCrystalText)); }
void UIAccount::UpdateMana(int total) { StartCoroutine(PlayTextAnim(total, uiManaText)); }

// Counts from the number on the label to endNum, one step a frame. The step is rounded towards
// zero, so the loop stops short and the last write supplies the exact value: if kCountFrames were
// 10, a gain of 105 would step by 10, reach 90 in the loop and land on 105 afterwards. Differences
// below kCountAtOnceBelow skip the loop. Falling totals count downwards through a negative step.
engine::Routine UIAccount::PlayTextAnim(int endNum, engine::Ref<engine::Text> text) {
  co_await engine::NextFrame{};
  // Looked up after the wait, because the label may have gone during that frame. The raw pointer
  // is not used past the next suspension; later writes go through the Ref.
  engine::Text* label = text.get();
  if (!label) co_return;
  const int start = Utils::ParserInt(label->text(), 0);
  const int step = (endNum - start) / kCountFrames;
  if (std::abs(endNum - start) >= kCountAtOnceBelow) {
    for (int k = 0; k < kCountFrames; ++k) {
      Write(text, std::to_string(start + k * step));
      co_await engine::NextFrame{};
    }
  }
  Write(text, std::to_string(endNum));
}

// Unlike the coin, crystal and mana handlers, this one receives the change and not the total. The
// level data is refreshed first, so that the coroutine works back from the new total.
void UIAccount::UpdateExp(int change) {
  LevelManager::Instance()->SetLevelData();
  StartCoroutine(ExpCount(change));
}

engine::Routine UIAccount::ExpCount(int change) {
  co_await engine::NextFrame{};
  const LevelManager* levels = LevelManager::Instance();
  Write(uiLevelText, std::to_string(levels->GetUserLevel()));
  // The old value is the new one less the change: with 130 gained and a change of 50 the count
  // starts at 80. After a level-up, 20 gained and a change of 50 give -30, and the negative start
  // skips the count.
  const int start = levels->GetExpGained() - change;
  const int step = change / kCountFrames;
  // A small change, or a gain that crossed into a new level, shows the final state at once.
  if (std::abs(change) >= kCountAtOnceBelow && start >= 0) {
    for (int k = 0; k < kCountFrames; ++k) {
      Write(uiExpPrecent, NeedText(start + k * step));
      co_await engine::NextFrame{};
    }
  }
  // Writes the exact figures that the rounded steps may have missed, and starts the bar moving
  // once the text has finished.
  ShowExp();
}

void UIAccount::UpdateEnergy(int value) {
  PlayEnergyAnim(value, User().energy, uiEnergyText, &UIAccount::ShowEnergy);
}

void UIAccount::UpdateEventEnergy(int value) {
  PlayEnergyAnim(value, ports::Use<EventIsland>().EventEnergyCapacity(), uiEventEnergyText,
                 &UIAccount::ShowEventEnergy);
}

// Animates the number before the slash and keeps the capacity fixed for the whole count. Values
// below 2, or a missing label, go straight to the show method, which reads the stored state
// instead of the argument.
void UIAccount::PlayEnergyAnim(int value, int capacity, engine::Ref<engine::Text> text, void (UIAccount::*show)()) {
  engine::Text* label = text.get();
  if (value < 2 || !label) {
    (this->*show)();
    return;
  }
  const std::string& shown = label->text();
  // "12/30" gives 12. With no slash, find returns npos and substr takes the whole text; text that
  // does not parse falls back to 0.
  const int start = Utils::ParserInt(std::string_view(shown).substr(0, shown.find('/')), 0);
  const std::string tail = "/" + std::to_string(capacity);
  // The tween belongs to the label, not to this component, so the component may be gone when it
  // completes; the Ref lets the callback notice.
  engine::Ref<UIAccount> self(this);
  engine::Tweens::Float(
      [text, tail](float v) { Write(text, std::to_string(static_cast<int>(std::floor(v))) + tail); },
      static_cast<float>(start), static_cast<float>(value), kEnergyCountTime)
      .SetTarget(label)
      .OnComplete([self, show] {
        // Redraws from the stored values, which replaces the capacity captured at the start if it
        // has changed during the count.
        if (UIAccount* account = self.get()) (account->*show)();
      });
}

// The event's number is ignored; both worker figures are read from the saved data.
void UIAccount::WorkerEnergy(int) { ShowWorker(); }

// The text and the visibility are decided separately: negative seconds leave the last time in
// place, while the group shows or hides by the below flag alone. Either pointer may be null.
void UIAccount::ShowCountdown(engine::GameObject* group, engine::Text* text, int seconds, bool below) {
  if (seconds >= 0 && text) text->SetText(Utils::FormatTime(seconds));
  if (group) group->SetActive(below);
}

void UIAccount::UpdateEnergyTime() {
  // The group is shown while energy is under its capacity and hidden once full, even if a time is
  // still reported.
  ShowCountdown(energyTimeGo.get(), uiEnergyTimeText.get(), DataUser::Instance()->GetEnergyTime(),
                User().curEnergy < User().energy);
}

void UIAccount::UpdateEventEnergyTime() {
  EventIsland& island = ports::Use<EventIsland>();
  ShowCountdown(eventEnergyTimeGo.get(), uiEventEnergyTimeText.get(), island.EventEnergyTime(),
                island.EventEnergy() < island.EventEnergyCapacity());
}

void UIAccount::PlayUserLevelEffect(int) {}

void UIAccount::RegisterTemplateType() {
  using engine::templates::FieldTable;
  using A = UIAccount;
  // Builds a getter and setter pair for one member. The table deals in raw pointers while the
  // component stores Refs, so the setter wraps what it is given.
  auto text = [](engine::Ref<engine::Text> A::*field) {
    return std::pair{[field](const A& a) { return (a.*field).get(); },
                     [field](A& a, engine::Text* t) { a.*field = engine::Ref<engine::Text>(t); }};
  };
  auto object = [](engine::Ref<engine::GameObject> A::*field) {
    return std::pair{[field](const A& a) { return (a.*field).get(); },
                     [field](A& a, engine::GameObject* g) { a.*field = engine::Ref<engine::GameObject>(g); }};
  };
  FieldTable<A> table;
  // The strings are the names the table knows these members by, and the two must be changed
  // together with care: uiExpPrecent is spelled the same way in both places.
  for (auto [name, field] : {std::pair{"uiLevelText", &A::uiLevelText}, {"uiExpPrecent", &A::uiExpPrecent},
                             {"uiCoinText", &A::uiCoinText}, {"uiCrystalText", &A::uiCrystalText},
                             {"uiManaText", &A::uiManaText}, {"uiEnergyText", &A::uiEnergyText},
                             {"uiEnergyTimeText", &A::uiEnergyTimeText}, {"uiEventEnergyText", &A::uiEventEnergyText},
                             {"uiEventEnergyTimeText", &A::uiEventEnergyTimeText}, {"uiWorkerText", &A::uiWorkerText}}) {
    auto [get, set] = text(field);
    table.Ref(name, get, set);
  }
  for (auto [name, field] : {std::pair{"expProgresslinelight", &A::expProgresslinelight},
                             {"energyTimeGo", &A::energyTimeGo}, {"eventEnergyTimeGo", &A::eventEnergyTimeGo},
                             {"upgradeEffect", &A::upgradeEffect}}) {
    auto [get, set] = object(field);
    table.Ref(name, get, set);
  }
  // Comes last, once the table holds all the text and object references added above.
  table.Register("UIAccount");
}
