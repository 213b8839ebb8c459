/*
 * Fills the level-up panel, waits for Continue and pays the level's rewards. OnStart sets the
 * texts, reward groups and effects, while OnCreate starts the timer that arms Continue through
 * `isClick`. A click passes through the ad manager, whose action grants, disarms and starts the
 * exit; when the exit ends, CompleteAction runs OnClose. OnClose calls Grant again for the ways
 * out that skip Continue, and `granted_` turns that second call into nothing.
 */
#include "game/rewards/UILevelUpLogic.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/EffectPool.h"
#include "game/panels/LayerManager.h"
#include "game/services/ads/ADManager.h"
#include "game/startup/GameManager.h"

namespace {
using Money = Define::Currency;
constexpr const char* kFireworks1 = "effects_bgfireworks1";
constexpr const char* kFireworks2 = "effects_bgfireworks2";
constexpr const char* kExitState = "effects_UILevelup_out";
constexpr const char* kEffectLayer = "UI2";

// Behind the panel's card: the effect goes just before "Panel", so the card and its texts stay readable.
engine::GameObject* LoopEffect(const char* key, engine::Transform* parent) {
  // The fireworks are decoration: if the effect can't be played, the failure is logged and the
  // panel opens without it. Callers must accept null.
  try {
    engine::GameObject* fx = EffectPool::Instance()->PlayLoopEffect(key, {}, parent);
    // Taking the card's index pushes the card up by one: with "Panel" at 2, the effect gets 2 and
    // the card moves to 3.
    if (engine::Transform* card = parent->Find("Panel"); fx && card)
      fx->transform()->SetSiblingIndex(card->GetSiblingIndex());
    return fx;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Level-up panel without its fireworks: ") + e.what());
    return nullptr;
  }
}

// Group and label are checked separately, so a prefab lacking one still shows the other.
void ShowGroup(const engine::Ref<engine::RectTransform>& group, const engine::Ref<engine::Text>& label, int amount) {
  if (engine::RectTransform* g = group.get()) g->gameObject()->SetActive(true);
  if (engine::Text* t = label.get()) t->SetText(std::to_string(amount));
}
}  // namespace

UILevelUpLogic* UILevelUpLogic::Create() {
  return CreateUI<UILevelUpLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
}

void UILevelUpLogic::OnStart() {
  // The panel's own animation plays in place of the framework's open animation.
  bgfireworks1 = LoopEffect(kFireworks1, transform());
  bgfireworks2 = LoopEffect(kFireworks2, transform());
  // The celebration's particles, star and tap-to-continue text draw in this panel's band of "UI2", above its
  // own siblings' (today's effect art has no particles and none of the three children).
  const int band = transform()->GetSiblingIndex();
  // `true` takes in inactive children, so particles switched on later are already sorted. With the
  // panel at sibling index 3 they get order 4004, level with the glow and one below the star and
  // the text.
  for (engine::ParticleSystem* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles->sortingLayerName = kEffectLayer;
    particles->sortingOrder = band + 4001;
  }
  for (auto [path, order] : {std::pair{"effects_UILevelup/center/star", 4002},
                             std::pair{"effects_UILevelup/under/Taptocontinue/zt", 4002},
                             std::pair{"effects_UILevelup/under/Taptocontinue/glow", 4001}})
    if (engine::Transform* child = transform()->Find(path)) SetOrderInLayer(child->gameObject(), band + order, kEffectLayer);
  for (auto [path, key] : {std::pair{"Panel/Title", "window.levelup.title"},
                            std::pair{"Panel/ContinueBtn/Text", "window.levelup.continue"}}) {
    engine::Transform* label = transform()->Find(path);
    auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
    // An empty translation leaves the prefab's own text in place.
    const std::string translated = GameManager::GetTranslation(key);
    if (text && !translated.empty()) text->SetText(translated);
  }
  if (m_LevelTxt) m_LevelTxt->SetText(std::to_string(LevelManager::Instance()->GetUserLevel()));
  // All four are hidden first, whatever the prefab shows, because the loop below only ever
  // switches groups on.
  for (const auto* group : {&m_CoinGo, &m_ExpGo, &m_DiamondGo, &m_EnergyGo})
    if (engine::RectTransform* g = group->get()) g->gameObject()->SetActive(false);
  if (auto rewards = LevelManager::Instance()->GetLevelReward()) {
    for (const auto& [currency, amount] : *rewards) {
      if (currency == Money::COIN) ShowGroup(m_CoinGo, m_CoinNum, amount);
      if (currency == Money::EXP) ShowGroup(m_ExpGo, m_ExpNum, amount);
      if (currency == Money::ENERGY) ShowGroup(m_EnergyGo, m_EnergyNum, amount);
      if (currency == Money::CRYSTAL) ShowGroup(m_DiamondGo, m_DiamondNum, amount);
    }
  }
  // Comes after the groups are switched, so the box is laid out for the ones now visible.
  if (m_Box) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(m_Box.get());
}

void UILevelUpLogic::OnCreate() {
  isClick = false;
  AddTimer(kArmDelay, [this](int) { isClick = true; });
}

void UILevelUpLogic::OnClick(const std::string& name) {
  if (name != "ContinueBtn" || !isClick) return;
  // The ad may end after the panel is gone, so the action holds a Ref and looks again at
  // everything that could have changed since the click: destroyed, already continued, or closing.
  engine::Ref<UILevelUpLogic> self(this);
  // The policy may hold the action while another interstitial is pending; Continue then stays armed.
  ADManager::Instance()->ShowInsertAD("LevelUp", [self] {
    UILevelUpLogic* panel = self.get();
    if (!panel || !panel->isClick || panel->UIIsClose()) return;
    // Paid before leaving, so the rewards don't wait for the exit animation.
    panel->Grant();
    panel->isClick = false;
    panel->Leave();
    panel->ShowOrHideMask(false);
  });
}

void UILevelUpLogic::Leave() {
  engine::Transform* effects = transform()->Find("effects_UILevelup");
  engine::Animator* animator = effects ? effects->gameObject()->GetComponent<engine::Animator>() : nullptr;
  // Without the animator or its exit state there is nothing to wait for, so the panel completes at
  // once.
  if (!animator || !animator->HasState(kExitState)) {
    CompleteAction();
    return;
  }
  engine::Ref<UILevelUpLogic> self(this);
  animator->Play(kExitState);
  // The length is read after Play, so it is the exit state's and not that of the state before it.
  AddTimer(animator->currentStateLength(), [self](int) {
    if (UILevelUpLogic* panel = self.get()) panel->CompleteAction();
  });
}

void UILevelUpLogic::Grant() {
  if (granted_) return;
  // Set before anything is paid, so a call that comes back in during the payout returns at once.
  granted_ = true;
  const engine::Vector3 centre{0, 0, 0};
  if (auto rewards = LevelManager::Instance()->GetLevelReward()) {
    for (const auto& [currency, amount] : *rewards) {
      using Change = Define::CurrencyChangeType;
      if (currency == Money::COIN || currency == Money::ENERGY || currency == Money::CRYSTAL)
        GameManager::PlayCurrencyAnimate(currency, amount, centre, Change::LEVELUP);
      else if (currency == Money::EXP)
        GameManager::PlayExpAnimate(centre, amount, true);
    }
  }
  // Sent even when the level has no rewards.
  GameEvent::PLANT_RECOVER.Broadcast();
}

void UILevelUpLogic::ShowOrHideMask(bool isShow) {
  if (m_Mask) {
    if (auto* image = m_Mask->gameObject()->GetComponent<engine::Image>()) {
      engine::Color c = image->color();
      c.a = isShow ? 1.0f : 0.5f;
      image->SetColor(c);
    }
  }
  // Showing the mask never restarts the fireworks; only hiding goes on to put them away.
  if (isShow) return;
  // Each effect returns to the pool under the key it was played with, and its Ref is cleared so
  // that a second call can't return it twice.
  for (auto [key, effect] : {std::pair{kFireworks1, &bgfireworks1}, std::pair{kFireworks2, &bgfireworks2}}) {
    if (engine::GameObject* fx = effect->get()) EffectPool::Instance()->PushLoopEffect(key, fx);
    *effect = nullptr;
  }
}

void UILevelUpLogic::OnClose() {
  // The mask and the manager close without Continue: the level's rewards must not be lost on those paths.
  Grant();
  AfterClose();
}

// The caller's time is ignored in favour of kRemoveDelay.
void UILevelUpLogic::RemoveFromScene(float) { UILevelUp::RemoveFromScene(kRemoveDelay); }
