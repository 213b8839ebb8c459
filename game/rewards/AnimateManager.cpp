/*
 * Flies pooled icons from a reward's origin to a counter or button and tells the caller when each
 * one lands. Money requests queue until Update, once the game is entered, splits each into icons
 * whose landings step the counter up and end on the stored balance. Tokens, workers, produce and
 * pack items start directly, on paths of their own. Every flight begins in Launch, which runs the
 * landing at once if it cannot fly, and otherwise ends with ReturnIcon and the caller's callback.
 * Init has to come first, as it builds the pools and loads the tuning.
 */
#include "game/rewards/AnimateManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TuningAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ui/UITweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/panels/EffectPool.h"
#include "game/panels/LayerManager.h"
#include "game/panels/SceneObjectPool.h"
#include "game/panels/SpritesManager.h"
#include "game/rewards/FlightTargets.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/startup/AudioManager.h"
#include "game/startup/GameManager.h"

using engine::Vector3;
using Money = Define::Currency;

namespace {
constexpr int kCurrencyPoolSize = 10;
constexpr int kSeasonPoolSize = 5;
constexpr int kFlightLayer = 4000;

// A currency without a case falls to the Crystal counter, but PushAnimateData has refused those
// outside COIN to CRYSTAL before this is asked.
FlightTarget CounterOf(Money currency) {
  switch (currency) {
    case Money::COIN: return FlightTarget::Coin;
    case Money::EXP: return FlightTarget::Exp;
    case Money::MANA: return FlightTarget::Mana;
    case Money::ENERGY: return FlightTarget::Energy;
    case Money::EVENTENERGY: return FlightTarget::EventEnergy;
    default: return FlightTarget::Crystal;
  }
}

// Relies on the flying currencies forming one unbroken run in the enum. A new value placed between
// COIN and CRYSTAL would pass here and still need its own case in CounterOf and LookOf.
bool HasFlight(Money currency) { return currency >= Money::COIN && currency <= Money::CRYSTAL; }

using flight_targets::Control;

// Scale up and back to 1, then 1 exactly; `after` when the bounce ends.
void Bounce(engine::Transform* control, float scale, float time, std::function<void()> after = {},
            engine::Ease ease1 = engine::Ease::OutQuad, engine::Ease ease2 = engine::Ease::OutQuad) {
  // Without a control the callback still runs, so a landing effect that was just switched on is
  // switched off again.
  if (!control) {
    if (after) after();
    return;
  }
  engine::Ref<engine::Transform> ref(control);
  engine::Sequence bounce = engine::Tweens::NewSequence();
  bounce.Append(engine::Tweens::Scale(control, scale, time).SetEase(ease1));
  bounce.Append(engine::Tweens::Scale(control, 1.0f, time).SetEase(ease2));
  bounce.SetTarget(control->gameObject());
  bounce.OnComplete([ref, after = std::move(after)] {
    if (engine::Transform* t = ref.get()) t->SetLocalScale({1, 1, 1});
    if (after) after();
  });
}

void SetSprite(engine::GameObject* icon, const std::string& id) {
  auto* image = icon->GetComponent<engine::Image>();
  if (!image) return;
  // A name the art lacks keeps the icon's last picture rather than flying a blank.
  if (auto sprite = SpritesManager::Instance()->GetSpriteById(id)) image->SetSprite(std::move(sprite));
  // Pooled icons change pictures between flights, so the size is taken anew from the sprite now
  // set.
  image->SetNativeSize();
}

float Read(const AnimationScriptableObject& tuning, float AnimationScriptableObject::*field) {
  return tuning.*field;
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

// After `wait`, scale the icon to `first` in `t1`, then to `second` in `t2`; ends with the icon.
void ScaleTwice(engine::GameObject* icon, float wait, float first, float t1, float second, float t2) {
  engine::Transform* tr = icon->transform();
  // A sequence of its own, because steps appended to the flight's sequence would run after the
  // move instead of alongside it. Sharing the icon as target lets one Kill on the icon stop both.
  engine::Sequence scale = engine::Tweens::NewSequence();
  if (wait > 0) scale.AppendInterval(wait);
  scale.Append(engine::Tweens::Scale(tr, first, t1));
  scale.Append(engine::Tweens::Scale(tr, second, t2));
  scale.SetTarget(icon);
}

// A missing asset, or one holding another record type, gives a default-made Record and a warning,
// so flights still run. The record is returned by value, so nothing points into the asset
// afterwards.
template <class Record>
Record LoadTuning(const char* name) {
  auto asset = engine::Resources::Load<engine::TuningAsset>(name);
  const Record* record = asset ? asset->template As<Record>() : nullptr;
  if (!record) engine::Log::Warning(std::string("AnimateManager: no tuning asset ") + name + ", defaults used");
  return record ? *record : Record{};
}
}  // namespace

// ---- Looks of the flights ------------------------------------------------------------------------------------

struct AnimateManager::CurrencyLook {
  const char* sprite;
  FlightTarget target;
  // These fields name members of the tuning record instead of holding numbers, since the looks are
  // constants that exist before Init loads the tuning. FlyCurrency reads the numbers at each
  // flight.
  float AnimationScriptableObject::*minScale;
  float AnimationScriptableObject::*maxScale;
  std::vector<Vector3> AnimationScriptableObject::*offsets;
  // Starts at alpha 0 and fades in over 0.1 s when the burst begins, so an icon waiting out its
  // delay is not seen at the start point.
  bool hiddenUntilMove;
  bool burstScaled;
  float bounceScale;
  // The time of each half of the bounce: 0.15 means 0.15 s up and 0.15 s down, 0.3 s in all.
  float bounceTime;
  const char* sound;  // at each landing, in place of a counter effect
};

namespace {
using A = AnimationScriptableObject;
using Look = AnimateManager::CurrencyLook;
// The looks must live for the whole run, as a flight keeps a pointer to its look until it lands.
const Look kCoin{"img_coin", FlightTarget::Coin, &A::CoinMinScale, &A::CoinMaxScale, &A::coinOffsetVec3, true, false,
                 1.1f, 0.15f, nullptr};
const Look kCoinUI{"img_coin", FlightTarget::Coin, &A::CoinMinScale, &A::CoinMaxScale, &A::coinOffsetVec3, true, true,
                   1.1f, 0.15f, nullptr};
const Look kMana{"Mana1", FlightTarget::Mana, &A::ManeMinScale, &A::ManaMaxScale, &A::manaOffsetVec3, true, false,
                 1.1f, 0.12f, nullptr};
const Look kEnergy{"img_energy", FlightTarget::Energy, &A::EnergeMinScale, &A::EnergeMaxScale, &A::energeOffsetVec3,
                   true, false, 1.1f, 0.15f, nullptr};
const Look kEnergyUI{"img_energy", FlightTarget::Energy, &A::EnergeMinScale, &A::EnergeMaxScale,
                     &A::energeOffsetVec3, false, false, 1.1f, 0.15f, nullptr};
const Look kEventEnergy{"img_energy_event", FlightTarget::EventEnergy, &A::EnergeMinScale, &A::EnergeMaxScale,
                        &A::energeOffsetVec3, false, false, 1.1f, 0.15f, nullptr};
const Look kEventEnergyUI{"img_energy_event", FlightTarget::EventEnergy, &A::EnergeMinScale, &A::EnergeMaxScale,
                          &A::energeOffsetVec3, true, false, 1.1f, 0.15f, nullptr};
const Look kDiamond{"img_diamond", FlightTarget::Crystal, &A::DiamonMinScale, &A::DiamonMaxScale,
                    &A::DiamonOffsetVec3, true, false, 1.1f, 0.15f, nullptr};
const Look kDiamondUI{"img_diamond", FlightTarget::Crystal, &A::DiamonMinScale, &A::DiamonMaxScale,
                      &A::DiamonOffsetVec3, true, true, 1.1f, 0.15f, nullptr};
// Serves both kinds of money request as well as ExpAnimate.
const Look kExp{"img_level_star", FlightTarget::Exp, &A::ExpMinScale, &A::ExpMaxScale, &A::ExpOffsetVec3, true, false,
                1.15f, 0.2f, "get_xp"};

// On null, Animate and AnimateWithUI return without running the landing, so the currency has to be
// filtered before it gets here.
const Look* LookOf(Money currency, bool withUI) {
  switch (currency) {
    case Money::COIN: return withUI ? &kCoinUI : &kCoin;
    case Money::EXP: return &kExp;
    case Money::MANA: return &kMana;
    case Money::ENERGY: return withUI ? &kEnergyUI : &kEnergy;
    case Money::EVENTENERGY: return withUI ? &kEventEnergyUI : &kEventEnergy;
    case Money::CRYSTAL: return withUI ? &kDiamondUI : &kDiamond;
    default: return nullptr;
  }
}
}  // namespace

// A flight that drops, pauses and then curves to its target. The drop is a share of the total:
// with baseTime 0.6, dropShare 0.3 and index 2 the total is 0.8 s, 0.24 s for the drop and 0.56 s
// for the curve, and the pause comes on top.
struct AnimateManager::SwingLook {
  bool season;  // the season pool, over the board canvas
  const char* sprite;
  FlightTarget target;
  float startScale;
  bool sideByX;  // which axis decides the side the icon swings out to
  float baseTime, dropShare, pause;
  float scaleUp, scaleDown;
  const char* effect;  // under the target control at a landing
  Vector3 effectAt;
  // May differ from the target: kToken flies to RushToken but bounces RushTokenButton.
  FlightTarget bounced;
};

namespace {
using Swing = AnimateManager::SwingLook;
const Swing kToken{false, "img_crown_2", FlightTarget::RushToken, 1, false, 0.6f, 0.3f, 0.15f, 1.1f, 0.8f,
                   "effects_UIMergeContest_harvest", {73, 82, 0}, FlightTarget::RushTokenButton};
// Differs from kToken only in its target, the control that bounces and the place of the effect.
const Swing kEventToken{false, "img_crown_2", FlightTarget::EventRushToken, 1, false, 0.6f, 0.3f, 0.15f, 1.1f, 0.8f,
                        "effects_UIMergeContest_harvest", {106, -115, 0}, FlightTarget::EventRushTokenButton};
const Swing kSeasonToken{true, "icon_season2", FlightTarget::SeasonBubble, 1, false, 0.6f, 0.3f, 0.15f, 1.1f, 0.8f,
                         nullptr, {}, FlightTarget::RushTokenButton};
const Swing kWorker{false, "img_worker", FlightTarget::Worker, 0.75f, true, 0.75f, 0.25f, 0.06f, 0.9f, 0.75f,
                    nullptr, {}, FlightTarget::Worker};
}  // namespace

// A flight that first pulls back, away from its target, and then flies to it.
struct AnimateManager::ReboundLook {
  FlightTarget target;
  FlightTarget bounced;  // its child "Image" bounces
  bool timedByIndex;     // the codex flight: longer per icon number, landing 0.1 s before the path ends
};

namespace {
const AnimateManager::ReboundLook kPlant{FlightTarget::Order, FlightTarget::OrderButton, false};
const AnimateManager::ReboundLook kCollection{FlightTarget::Collection, FlightTarget::CollectionButton, true};
}  // namespace

// ---- Set-up and the request queue ------------------------------------------------------------------------------

AnimateManager::AnimateManager() = default;
AnimateManager::~AnimateManager() = default;

// Null means there is no layer to fly on, and Launch answers that by running the landing at once.
// Layers that are not ready make GetTransformLayer throw, which is turned into the same null.
engine::Transform* AnimateManager::FlightLayer() {
  LayerManager* layers = LayerManager::Instance();
  if (!layers) return nullptr;
  try {
    return layers->GetTransformLayer(kFlightLayer);
  } catch (const std::exception&) {
    return nullptr;  // the layers are not made yet: the flight lands at once
  }
}

// May run again: the old originals are destroyed first, then pools and tuning are made anew. A
// missing icon template throws, whereas missing tuning only falls back to defaults.
void AnimateManager::Init() {
  auto original = [this](const char* path) {
    auto asset = engine::Resources::Load<engine::GameObjectTemplate>(path);
    if (!asset) throw std::runtime_error(std::string("AnimateManager: no template ") + path);
    engine::GameObject* copy = asset->Instantiate(transform());
    // The copy serves only as the pattern handed to a pool, so it stays hidden.
    copy->SetActive(false);
    return copy;
  };
  if (iconOriginal_) engine::Object::Destroy(iconOriginal_);
  if (seasonOriginal_) engine::Object::Destroy(seasonOriginal_);
  iconOriginal_ = original(kIconTemplate);
  seasonOriginal_ = original(kSeasonIconTemplate);
  currencyPool_ = std::make_unique<SceneObjectPool>(iconOriginal_, transform(), kCurrencyPoolSize);
  seasonCurreyPool_ = std::make_unique<SceneObjectPool>(seasonOriginal_, transform(), kSeasonPoolSize);
  // Goes before the three loads below, which read assets as these record types.
  RegisterTuningRecords();
  values_ = LoadTuning<MaterialScriptableObject>("MaterialData");
  coinsValues_ = LoadTuning<MaterialScriptableObject>("CoinsData");
  aniValue_ = LoadTuning<AnimationScriptableObject>("AnimationData");
}

bool AnimateManager::PushAnimateData(Money currency, int amount, Vector3 startPos, bool isUIAnimate,
                                     int curValue) {
  // Such a request would launch no icon and never finish, keeping every counter raised for the rest of the run.
  if (!HasFlight(currency) || amount < 1) return false;
  // Only queued here. Update starts it, so a request made before the game is entered waits and is
  // not lost.
  currencyQueue_.push_back(std::make_shared<CurrencyAnimateObject>(
      CurrencyAnimateObject{currency, amount, startPos, isUIAnimate, curValue, false}));
  return true;
}

// The shares have to add up to the whole amount, as StartPlay marks a request finished only when
// the landed sum equals it exactly.
std::vector<int> AnimateManager::SplitAmount(int amount) { return GameManager::TokenShares(amount); }

void AnimateManager::Update() {
  const GameManager* game = GameManager::Instance();
  if (!game || !game->enterGame) return;
  size_t finished = 0;
  // The raised counters drop to order 0 only when every started request is done, so one request's
  // end does not lower a counter another still flies to. This comes before new requests start
  // below; the other way round, a finished batch would not be cleared while a fresh request was in
  // the list.
  for (const auto& request : animateQueue_) finished += request->isAnimateFinished ? 1 : 0;
  if (finished > 0 && finished == animateQueue_.size()) {
    for (FlightTarget counter : {FlightTarget::Coin, FlightTarget::Crystal, FlightTarget::Mana, FlightTarget::Energy,
                                 FlightTarget::EventEnergy, FlightTarget::Exp})
      flight_targets::SetCounterOrder(counter, 0);
    animateQueue_.clear();
  }
  while (!currencyQueue_.empty()) {
    // Taken off the queue before it starts, because with nowhere to fly the landings run inside
    // StartPlay, and a listener that queues another request then must not disturb this one. The
    // loop goes on to start that request too.
    std::shared_ptr<CurrencyAnimateObject> request = currencyQueue_.front();
    currencyQueue_.pop_front();
    StartPlay(request);
  }
}

void AnimateManager::StartPlay(const std::shared_ptr<CurrencyAnimateObject>& request) {
  // The list owns the request from here until Update clears it.
  animateQueue_.push_back(request);
  request->isAnimateFinished = false;
  struct Tally {
    int shown;
    int landed = 0;
  };
  // One running total shared by all icons of the request. With curValue 100 and shares of 5 and 5,
  // the counter is told 105 and then 110, and landed reaches the amount 10 with the second icon.
  auto tally = std::make_shared<Tally>(Tally{request->curValue});
  flight_targets::SetCounterOrder(CounterOf(request->currency), kRaisedOrder);
  // The second request in the list starts later, so two rewards given together do not fly as one
  // heap. The size counts requests that are finished but not yet cleared, and a third request gets
  // no delay.
  float delay = (!request->isUIAnimate && animateQueue_.size() == 2) ? kPairDelay : 0.0f;
  const std::vector<int> shares = SplitAmount(request->amount);
  // Weak, so a landing does not keep the request alive and does nothing once it is gone.
  std::weak_ptr<CurrencyAnimateObject> weak = request;
  for (size_t icon = 0; icon < shares.size(); ++icon) {
    const int share = shares[icon];
    Landing land = [weak, tally, share] {
      std::shared_ptr<CurrencyAnimateObject> r = weak.lock();
      if (!r) return;
      const Money c = r->currency;
      // Experience is announced as this icon's gain; the other currencies as the new total to
      // show.
      if (c == Money::EXP) {
        GameEvent::EXP_UPDATED.Broadcast(share);
      } else {
        tally->shown += share;
        if (c == Money::COIN) GameEvent::COIN_UPDATED.Broadcast(tally->shown);
        if (c == Money::MANA) GameEvent::MANA_UPDATED.Broadcast(tally->shown);
        if (c == Money::ENERGY) GameEvent::ENERGY_UPDATED.Broadcast(tally->shown);
        if (c == Money::EVENTENERGY) GameEvent::EVENT_ENERGY_UPDATED.Broadcast(tally->shown);
        if (c == Money::CRYSTAL) GameEvent::CRYSTAL_UPDATED.Broadcast(tally->shown);
      }
      tally->landed += share;
      // Past this point it is the last icon. The shown total was built up from curValue, and the
      // balance may have changed during the flight, so the counter is now set to the stored
      // figure. Experience, sent as gains, has no such step.
      if (tally->landed != r->amount) return;
      r->isAnimateFinished = true;
      const DataUserSave& wallet = DataUser::Instance()->GetDataUser();
      if (c == Money::COIN) GameEvent::COIN_UPDATED.Broadcast(wallet.coin);
      if (c == Money::MANA) GameEvent::MANA_UPDATED.Broadcast(wallet.mana);
      if (c == Money::ENERGY) GameEvent::ENERGY_UPDATED.Broadcast(wallet.curEnergy);
      if (c == Money::CRYSTAL) GameEvent::CRYSTAL_UPDATED.Broadcast(wallet.crystal);
      if (c == Money::EVENTENERGY) {
        // Event energy is read through its port instead of the user's wallet record.
        GameEvent::EVENT_ENERGY_UPDATED.Broadcast(ports::Use<EventIsland>().EventEnergy());
      }
    };
    if (request->isUIAnimate) AnimateWithUI(request->currency, request->startPos, land, static_cast<int>(icon), delay);
    else Animate(request->currency, request->startPos, land, static_cast<int>(icon), delay);
    delay += kIconSpacing;
  }
}

// ---- Icons -----------------------------------------------------------------------------------------------------

engine::GameObject* AnimateManager::TakeIcon(bool season) {
  SceneObjectPool* pool = season ? seasonCurreyPool_.get() : currencyPool_.get();
  // Null until Init has run. Launch treats the null icon like a missing target and lands at once.
  if (!pool) {
    engine::Log::Error("AnimateManager: a flight before Init");
    return nullptr;
  }
  return pool->GetObject();
}

void AnimateManager::ReturnIcon(engine::GameObject* icon, bool season) {
  // An icon that is gone or about to be destroyed must not go back, or the pool would hand out a
  // dead object later.
  if (!icon || icon->IsMarkedForDestroy()) return;
  // A pack flight sorts its icon on a layer of its own; the next flight with this icon must not inherit it.
  if (auto* canvas = icon->GetComponent<engine::Canvas>()) {
    canvas->SetOverrideSorting(false);
    canvas->SetSortingLayerName("Default");
    canvas->SetSortingOrder(0);
  }
  icon->SetActive(false);
  // Back under the manager, so the icon does not stay a child of the layer or canvas it flew on
  // and go down with it.
  icon->transform()->SetParent(transform(), false);
  SceneObjectPool* pool = season ? seasonCurreyPool_.get() : currencyPool_.get();
  if (pool) pool->PushObject(icon);
}

// The common start of all flights. The callback comes by reference because it is run here only
// when no icon is launched; otherwise it is left untouched for the caller to move into its flight.
// A caller that gets null must therefore return without running it again.
engine::GameObject* AnimateManager::Launch(const std::optional<Vector3>& target, engine::Transform* space,
                                           bool season, const std::string& sprite, Landing& onComplete) {
  // The target and space are checked first, so a flight that cannot start takes nothing from the
  // pool.
  engine::GameObject* icon = target && space ? TakeIcon(season) : nullptr;
  if (!icon) {
    if (onComplete) onComplete();  // nowhere to fly: whatever the landing shows catches up at once
    return nullptr;
  }
  SetSprite(icon, sprite);
  icon->transform()->SetParent(space, false);
  icon->SetActive(true);
  return icon;
}

// A random point within the unit circle. Pairs from the square of -1 to 1 are drawn until one
// fits: (0.9, 0.9) gives 1.62 and is drawn again, (0.6, 0.6) gives 0.72 and is kept. It also
// reseeds jitter_, so it fixes the draws that follow.
engine::Vector2 AnimateManager::Jitter(int index) {
  // 32-bit product, wrapping: icon 0 always draws from seed 0.
  const uint32_t seed = static_cast<uint32_t>(index) * static_cast<uint32_t>(Utils::GetTimeStamp());
  jitter_.InitState(static_cast<int>(seed));
  for (;;) {
    const float x = jitter_.Value() * 2 - 1, y = jitter_.Value() * 2 - 1;
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

// Draws on from the seed last set by Jitter, so in FlySwing it has to follow that call to vary
// with the icon's index.
int AnimateManager::RangeInt(int from, int toExclusive) { return jitter_.Range(from, toExclusive); }

// ---- Money flights ------------------------------------------------------------------------------------------

void AnimateManager::Animate(Money currency, Vector3 startPos, Landing onComplete, int index, float delayTime) {
  if (const Look* look = LookOf(currency, false)) FlyCurrency(*look, startPos, std::move(onComplete), index, delayTime);
}

void AnimateManager::AnimateWithUI(Money currency, Vector3 startPos, Landing onComplete, int index,
                                   float delayTime) {
  if (const Look* look = LookOf(currency, true)) FlyCurrency(*look, startPos, std::move(onComplete), index, delayTime);
}

void AnimateManager::ExpAnimate(Vector3 startPos, Landing onComplete, int index, float delayTime) {
  FlyCurrency(kExp, startPos, std::move(onComplete), index, delayTime);
}

// The icon waits out its delay, bursts to an offset chosen by its index, then flies through the
// layer's origin to the counter.
void AnimateManager::FlyCurrency(const CurrencyLook& look, Vector3 startPos, Landing onComplete, int index,
                                 float delayTime) {
  // Read once, so a counter that moves during the flight is not followed.
  const std::optional<Vector3> target = flight_targets::Point(look.target);
  engine::GameObject* icon = Launch(target, FlightLayer(), false, look.sprite, onComplete);
  if (!icon) return;
  auto* image = icon->GetComponent<engine::Image>();
  if (image && look.hiddenUntilMove) image->SetColor({1, 1, 1, 0});
  const Vector3 t = *target;
  engine::Transform* tr = icon->transform();
  const float minScale = Read(aniValue_, look.minScale), maxScale = Read(aniValue_, look.maxScale);
  tr->SetLocalScale({minScale, minScale, minScale});
  // Takes the target's z in place of the caller's, as the later path points do.
  const Vector3 p{startPos.x, startPos.y, t.z};
  Vector3 burst = p + AnimationScriptableObject::OffsetFor(aniValue_.*look.offsets, index);
  // The rate multiplies the whole point, not just the offset: a start x of 100 with an offset of
  // 20 at a rate of 0.5 gives 60, not 110.
  if (look.burstScaled) burst = {burst.x * aniValue_.UIAnitionRate, burst.y * aniValue_.UIAnitionRate, burst.z};
  tr->SetLocalPosition(p);

  // The callbacks below run later, when the icon may have been destroyed, so they hold Refs and
  // test them.
  engine::Ref<engine::Image> imageRef(image);
  engine::Ref<engine::Transform> trRef(tr);
  const float sp1 = aniValue_.scalePoint1Time, sp2 = aniValue_.scalePoint2Time;
  engine::Sequence flight = engine::Tweens::NewSequence();
  flight.AppendInterval(delayTime);
  flight.Append(engine::Tweens::LocalMove(tr, burst, aniValue_.flyPoint_1_Time)
                    .SetEase(aniValue_.CollectResourceAniCurve_1)
                    .OnStart([imageRef] {
                      if (engine::Image* img = imageRef.get()) engine::UITweens::Color(img, {1, 1, 1, 1}, 0.1f);
                    }));
  flight.Append(engine::Tweens::LocalPath(tr, {Vector3{0, 0, t.z}, t}, aniValue_.flyPoint_2_Time)
                    .SetEase(aniValue_.CollectResourceAniCurve_2)
                    .OnWaypointChange([trRef, sp1, sp2, minScale, maxScale](int waypoint) {
                      engine::Transform* at = trRef.get();
                      if (!at) return;
                      // Grows to maxScale at the first change and shrinks back to minScale at the
                      // second, so the icon is largest on the way and small again for the counter.
                      if (waypoint == 0) engine::Tweens::Scale(at, maxScale, sp1);
                      if (waypoint == 1) engine::Tweens::Scale(at, minScale, sp2);
                    }));
  flight.SetTarget(icon);
  engine::Ref<engine::GameObject> iconRef(icon);
  engine::Ref<AnimateManager> self(this);
  const CurrencyLook* lookPtr = &look;
  flight.OnComplete([self, iconRef, lookPtr, onComplete = std::move(onComplete)] {
    const CurrencyLook& l = *lookPtr;
    // The effect stays on for as long as the counter bounces. Bounce calls back even without a
    // control, so the effect is switched off in that case too.
    engine::GameObject* effect = flight_targets::LandingEffect(l.target);
    if (effect) effect->SetActive(true);
    engine::Ref<engine::GameObject> effectRef(effect);
    Bounce(Control(l.target), l.bounceScale, l.bounceTime, [effectRef] {
      if (engine::GameObject* e = effectRef.get()) e->SetActive(false);
    });
    if (l.sound) AudioManager::PlaySound(l.sound);
    // The icon goes back before the callback runs, so a landing that starts another flight can
    // already be given this icon.
    if (AnimateManager* manager = self.get()) manager->ReturnIcon(iconRef.get(), false);
    if (onComplete) onComplete();
  });
}

// ---- Drop and swing: tokens and workers -----------------------------------------------------------------------

void AnimateManager::PlayTokenAnimate(Vector3 startPos, Landing onComplete, int index) {
  FlySwing(kToken, startPos, std::move(onComplete), index);
}
void AnimateManager::PlayEventTokenAnimate(Vector3 startPos, Landing onComplete, int index) {
  FlySwing(kEventToken, startPos, std::move(onComplete), index);
}
void AnimateManager::PlaySeasonTokenAnimate(Vector3 startPos, Landing onComplete, int index) {
  FlySwing(kSeasonToken, startPos, std::move(onComplete), index);
}
void AnimateManager::WorkerAnimate(Vector3 startPos, Landing onComplete, int index) {
  FlySwing(kWorker, startPos, std::move(onComplete), index);
}

// The icon drops to a point beside its start and 100 lower, pauses, then curves to the target
// through a bend point.
void AnimateManager::FlySwing(const SwingLook& look, Vector3 startPos, Landing onComplete, int index) {
  std::optional<Vector3> target = flight_targets::Point(look.target);
  engine::Transform* space = look.season ? flight_targets::GameCanvas() : FlightLayer();
  // The season token flies on the game canvas instead of the flight layer, and its target is put
  // at z 0 there.
  if (look.season && target) target->z = 0;
  engine::GameObject* icon = Launch(target, space, look.season, look.sprite, onComplete);
  if (!icon) return;
  const Vector3 t = *target;
  engine::Transform* tr = icon->transform();
  tr->SetLocalScale({look.startScale, look.startScale, look.startScale});
  const engine::Vector2 u = Jitter(index);
  // Up to 30 units off the start in any direction, so icons leaving the same place do not cover
  // each other.
  const Vector3 j{startPos.x + 30 * u.x, startPos.y + 30 * u.y, startPos.z};
  tr->SetLocalPosition(j);
  // For a worker starting at x 100 with its target at x 300, 100 - 300 is below 0: the low side,
  // with a negative f that swings the icon left, away from the target. Tokens compare y instead,
  // though the swing itself is still along x.
  const bool lowSide = look.sideByX ? startPos.x - t.x < 0 : startPos.y - t.y < 0;
  const int f = lowSide ? RangeInt(-200, -50) : RangeInt(50, 200);
  const float h = lowSide ? 0.5f : 0.4f, g = lowSide ? 100.0f : -100.0f;
  const Vector3 d{j.x + static_cast<float>(f), j.y - 100, j.z};
  // The bend point lies part of the way from the drop point to the target, pushed 100 to the side
  // opposite the swing. On the low side, with d at (0, 0) and t at (200, 400), half way is (100,
  // 200) and the bend point (200, 200).
  const Vector3 c = d + (t - d) * h + Vector3{g, 0, 0};
  // Each further icon takes 0.1 s longer, so icons launched together land one after another.
  const float duration = look.baseTime + static_cast<float>(index) * 0.1f;
  const float drop = look.dropShare * duration;

  engine::Sequence flight = engine::Tweens::NewSequence();
  flight.Append(engine::Tweens::LocalMove(tr, d, drop));
  flight.AppendInterval(look.pause);
  flight.Append(engine::Tweens::LocalPath(tr, {c, t}, duration - drop));
  // Set on the sequence, so the one ease shapes drop, pause and curve as a whole.
  flight.SetEase(engine::Ease::InSine);
  flight.SetTarget(icon);
  // Growing and shrinking each take half of the curve's time. For a token with index 0 the total
  // is 0.6 and the drop 0.18, so the scaling waits 0.33 s, then takes 0.21 s up and 0.21 s down.
  ScaleTwice(icon, drop + 0.15f, look.scaleUp, (duration - drop) / 2, look.scaleDown, (duration - drop) / 2);

  engine::Ref<engine::GameObject> iconRef(icon);
  engine::Ref<AnimateManager> self(this);
  const SwingLook* lookPtr = &look;
  flight.OnComplete([self, iconRef, lookPtr, onComplete = std::move(onComplete)] {
    const SwingLook& l = *lookPtr;
    if (l.effect) {
      if (engine::Transform* under = Control(l.target)) {
        // The effect is only decoration: if playing it throws, that is logged, and the bounce, the
        // icon's return and the callback below still happen.
        try {
          engine::GameObject* fx = EffectPool::Instance()->PlayEffect(l.effect, {}, under, true, 3.0f);
          fx->transform()->SetLocalPosition(l.effectAt);
        } catch (const std::exception& e) {
          engine::Log::Warning(std::string("Token landing without its effect: ") + e.what());
        }
      }
    }
    Bounce(Control(l.bounced), 1.1f, 0.15f);
    // The flag has to be the one given to Launch, or the icon would end up in the other pool and
    // later fly as the wrong kind.
    if (AnimateManager* manager = self.get()) manager->ReturnIcon(iconRef.get(), l.season);
    if (onComplete) onComplete();
  });
}

// ---- Rebound: produce and codex --------------------------------------------------------------------------------

void AnimateManager::PlantAnimate(Vector3 startPos, const std::string& obid, Landing onComplete, int index) {
  FlyRebound(kPlant, startPos, obid, std::move(onComplete), index);
}
void AnimateManager::CollectionAnimate(Vector3 startPos, const std::string& obid, Landing onComplete, int index) {
  FlyRebound(kCollection, startPos, obid, std::move(onComplete), index);
}

// The icon is pulled back from the target, then flies through the layer's origin to it. Produce
// and codex icons share the path but differ in timing and in how the landing is triggered.
void AnimateManager::FlyRebound(const ReboundLook& look, Vector3 startPos, const std::string& obid,
                                Landing onComplete, int index) {
  const std::optional<Vector3> target = flight_targets::Point(look.target);
  engine::GameObject* icon = Launch(target, FlightLayer(), false, obid, onComplete);
  if (!icon) return;
  // Aims 35 above the target's own point, and the pull-back direction is worked out from this
  // raised point too.
  const Vector3 t{target->x, target->y + 35, target->z};
  engine::Transform* tr = icon->transform();
  tr->SetLocalScale({values_.StartScale, values_.StartScale, values_.StartScale});
  const Vector3 s{startPos.x, startPos.y, t.z};
  tr->SetLocalPosition(s);
  engine::Vector2 away{s.x - t.x, s.y - t.y};
  const float length = std::sqrt(away.x * away.x + away.y * away.y);
  // A start exactly on the target has no direction, so it gets no pull-back instead of a division
  // by zero. With s at (30, 40) and t at (0, 0) the length is 50 and away is (0.6, 0.8); a Rebound
  // of 10 then puts back at (36, 48).
  away = length > 0 ? engine::Vector2{away.x / length, away.y / length} : engine::Vector2{0, 0};
  // Only the rebound distance comes from the CoinsData tuning; the times, scales and curve of this
  // flight come from MaterialData.
  const Vector3 back{s.x + away.x * coinsValues_.Rebound, s.y + away.y * coinsValues_.Rebound, s.z};
  const float duration = look.timedByIndex ? values_.Timer + static_cast<float>(index) * 0.1f : values_.Timer;

  engine::Tween path = engine::Tweens::LocalPath(tr, {back, Vector3{0, 0, t.z}, t}, duration);
  engine::Sequence flight = engine::Tweens::NewSequence();
  // The codex flight puts the curve on the whole sequence, so the callback inserted below follows
  // the eased time as well. The produce flight eases only its path.
  if (look.timedByIndex) {
    flight.Append(path);
    flight.SetEase(values_.animCurve);
  } else {
    flight.Append(path.SetEase(values_.animCurve));
  }
  flight.SetTarget(icon);
  // MaxScaleTimer is a share of the duration, so the two steps fill it exactly: 0.4 of 1 s gives
  // 0.4 s of growing and 0.6 s of shrinking.
  ScaleTwice(icon, 0, values_.MaxScale, duration * values_.MaxScaleTimer, values_.MinScale,
             duration * (1 - values_.MaxScaleTimer));

  engine::Ref<engine::GameObject> iconRef(icon);
  engine::Ref<AnimateManager> self(this);
  // Shared so that either ending below can hold it; only one of them is set up per flight, so the
  // landing has a single trigger.
  auto land = std::make_shared<Landing>([self, iconRef, bounced = look.bounced, onComplete = std::move(onComplete)] {
    engine::Transform* button = Control(bounced);
    // Bounces the button's picture and not the button itself. A missing button or child gives
    // null, which Bounce accepts.
    Bounce(button ? button->Find("Image") : nullptr, 1.12f, 0.3f, {}, engine::Ease::OutSine, engine::Ease::InSine);
    if (AnimateManager* manager = self.get()) manager->ReturnIcon(iconRef.get(), false);
    if (onComplete) onComplete();
    AudioManager::PlaySound("FoodFly");
  });
  if (look.timedByIndex) {
    // The codex icon lands when the parallel wait ends, 0.1 s of sequence time before the path would.
    flight.InsertCallback(std::max(0.0f, duration - 0.1f), [land, iconRef] {
      // Has to come before the landing, which hands the icon back to the pool. It stops the
      // scaling as well, since that sequence has the same target.
      engine::Tweens::Kill(iconRef.get());  // the rest of the path would move the pooled icon
      (*land)();
    });
  } else {
    flight.OnComplete([land] { (*land)(); });
  }
}

// ---- Direct curve: pack items ----------------------------------------------------------------------------------

void AnimateManager::PlantAnimateOrderReward(Vector3 startPos, const std::string& obid, Landing onComplete,
                                             int index) {
  const std::optional<Vector3> target = flight_targets::Point(FlightTarget::OrderButton);
  engine::GameObject* icon = Launch(target, FlightLayer(), false, obid, onComplete);
  if (!icon) return;
  const Vector3 t = *target;
  engine::Transform* tr = icon->transform();
  tr->SetLocalScale({0.85f, 0.85f, 0.85f});
  // A canvas with its own sorting lifts the icon out of the flight layer's order. A pooled icon
  // may still carry one from an earlier flight, as ReturnIcon resets the canvas but does not
  // remove it, hence get or add.
  auto* canvas = icon->GetOrAddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName("UIMASK");
  canvas->SetSortingOrder(10);
  const engine::Vector2 u = Jitter(index);
  const Vector3 j{startPos.x + 30 * u.x, startPos.y + 30 * u.y, startPos.z};
  tr->SetLocalPosition(j);
  // Icon 0 takes 0.4 s and icon 3 takes 0.7 s, so a pack's items arrive in turn.
  const float duration = 0.4f + static_cast<float>(index) * 0.1f;
  engine::Sequence flight = engine::Tweens::NewSequence();
  // The middle point is exactly half way between start and target, so the icon does not swing out
  // to a side.
  flight.Append(engine::Tweens::LocalPath(tr, {Lerp(j, t, 0.5f), t}, duration));
  flight.SetEase(engine::Ease::Linear);
  flight.SetTarget(icon);
  // The halves add up to the flight's duration, so the icon lands at scale 0.5. ReturnIcon does
  // not reset the scale; each kind of flight sets its own before it moves.
  ScaleTwice(icon, 0, 1.1f, duration / 2, 0.5f, duration / 2);
  engine::Ref<engine::GameObject> iconRef(icon);
  engine::Ref<AnimateManager> self(this);
  // As in the other flights, the icon is back in the pool before the caller's callback runs.
  flight.OnComplete([self, iconRef, onComplete = std::move(onComplete)] {
    Bounce(Control(FlightTarget::OrderButton), 1.1f, 0.15f);
    if (AnimateManager* manager = self.get()) manager->ReturnIcon(iconRef.get(), false);
    if (onComplete) onComplete();
  });
}
