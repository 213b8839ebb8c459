#pragma once
// The one owner of every reward flight. Currency rewards are queued (`PushAnimateData`) and start on the first
// frame the game is entered, split into at most seven icons whose landings raise the shown figure until the last
// one shows the wallet's; the item and token flights fly one icon per call. Icons come from two pools that grow
// when they run dry. Flight times are game time (scaled).
//
//   AnimateManager::Instance()->Init();                                   // first loading step
//   AnimateManager::Instance()->PushAnimateData(Define::Currency::COIN, 50, uiPos, false, 100);
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/foundation/Define.h"
#include "game/foundation/GameRandom.h"
#include "game/foundation/Singleton.h"
#include "game/panels/TuningData.h"

class SceneObjectPool;
enum class FlightTarget : int;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// One currency flight request.
struct CurrencyAnimateObject {
  Define::Currency currency = Define::Currency::UNKNOW;
  int amount = 0;
  engine::Vector3 startPos;
  bool isUIAnimate = false;
  int curValue = 0;  // the wallet's figure before the reward: the shown figure counts up from here
  bool isAnimateFinished = false;
};

class AnimateManager : public Singleton<AnimateManager> {
 public:
  using Landing = std::function<void()>;
  static constexpr const char* kIconTemplate = "Prefabs/UI/UICurrencyAnimate";
  static constexpr const char* kSeasonIconTemplate = "Prefabs/UI/UISeasonAnimate";
  static constexpr int kRaisedOrder = 301;
  static constexpr float kPairDelay = 0.16f;  // the second of two normal requests in flight waits this long
  static constexpr float kIconSpacing = 0.1f;

  AnimateManager();
  ~AnimateManager() override;

  // Builds both pools and reads the three tuning assets. Repeatable; a missing template throws.
  void Init();
  // Queues a request. A currency without a flight or an amount below 1 is refused (false): its caller keeps
  // the credit and announces it.
  bool PushAnimateData(Define::Currency currency, int amount, engine::Vector3 startPos, bool isUIAnimate,
                       int curValue);
  // The icons and shares a currency amount flies as, in icon order.
  static std::vector<int> SplitAmount(int amount);

  // One icon of a normal or panel currency flight; a currency without a flight starts nothing.
  void Animate(Define::Currency currency, engine::Vector3 startPos, Landing onComplete, int index, float delayTime);
  void AnimateWithUI(Define::Currency currency, engine::Vector3 startPos, Landing onComplete, int index,
                     float delayTime);
  void ExpAnimate(engine::Vector3 startPos, Landing onComplete, int index, float delayTime);

  // The item and token flights: one icon each, `onComplete` once at its landing.
  void PlayTokenAnimate(engine::Vector3 startPos, Landing onComplete, int index);
  void PlayEventTokenAnimate(engine::Vector3 startPos, Landing onComplete, int index);
  void PlaySeasonTokenAnimate(engine::Vector3 startPos, Landing onComplete, int index);
  void WorkerAnimate(engine::Vector3 startPos, Landing onComplete, int index);
  void PlantAnimate(engine::Vector3 startPos, const std::string& obid, Landing onComplete, int index);
  void CollectionAnimate(engine::Vector3 startPos, const std::string& obid, Landing onComplete, int index);
  void PlantAnimateOrderReward(engine::Vector3 startPos, const std::string& obid, Landing onComplete, int index);

  // The flight layer (canvas layer 4000); null before the layers exist.
  static engine::Transform* FlightLayer();

  const std::deque<std::shared_ptr<CurrencyAnimateObject>>& currencyQueue() const { return currencyQueue_; }
  const std::vector<std::shared_ptr<CurrencyAnimateObject>>& animateQueue() const { return animateQueue_; }
  const AnimationScriptableObject& aniValue() const { return aniValue_; }

  // Game code: the per-frame step that starts waiting requests and clears finished ones.
  void Update() override;

  struct CurrencyLook;
  struct SwingLook;
  struct ReboundLook;

 private:
  void StartPlay(const std::shared_ptr<CurrencyAnimateObject>& request);
  void FlyCurrency(const CurrencyLook& look, engine::Vector3 startPos, Landing onComplete, int index,
                   float delayTime);
  void FlySwing(const SwingLook& look, engine::Vector3 startPos, Landing onComplete, int index);
  void FlyRebound(const ReboundLook& look, engine::Vector3 startPos, const std::string& obid, Landing onComplete,
                  int index);
  // An icon with the sprite on `space`, active; null (the landing run at once) without a target or a space.
  engine::GameObject* Launch(const std::optional<engine::Vector3>& target, engine::Transform* space, bool season,
                             const std::string& sprite, Landing& onComplete);
  engine::GameObject* TakeIcon(bool season);
  // Back to its pool with the sorting a pack flight gave it removed.
  void ReturnIcon(engine::GameObject* icon, bool season);
  // Seeds the flights' own generator as index × the clock's seconds; a point inside the unit circle.
  engine::Vector2 Jitter(int index);
  int RangeInt(int from, int toExclusive);

  std::unique_ptr<SceneObjectPool> currencyPool_;
  std::unique_ptr<SceneObjectPool> seasonCurreyPool_;
  engine::GameObject* iconOriginal_ = nullptr;
  engine::GameObject* seasonOriginal_ = nullptr;
  std::deque<std::shared_ptr<CurrencyAnimateObject>> currencyQueue_;
  std::vector<std::shared_ptr<CurrencyAnimateObject>> animateQueue_;
  MaterialScriptableObject values_;
  MaterialScriptableObject coinsValues_;
  AnimationScriptableObject aniValue_;
  // Flights draw their jitter here, never from the shared generator other code relies on.
  XorShiftRandom jitter_;
};
