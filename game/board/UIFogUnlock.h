#pragma once
// The bubbles over the fog areas the player can work towards: `UIFogUnlock` for a mana area of the main island
// (what is still missing, a level or a character, else the mana held against the price), `UIFogUnlockSingle`
// for a season mist area (tokens held against the price). A bubble unlocks its area as soon as the requirements
// hold, opens the clear-fog panel while the price is at hand, and its confirmation pays and clears the fog.
//
//   UIFogUnlock::Create("Fog 2_1");    // on the board's bubble layer, at the area's centre cell
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "game/foundation/PubSub.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
struct Area;
struct SeasionArea;
class UIBar;
class UIClearFogLogic;

// One requirement line of a bubble (level, character): locked or met.
class UIFogUnlockItem : public engine::Cloneable<UIFogUnlockItem, engine::MonoBehaviour> {
 public:
  void ShowLockStatus(bool isLock);
  void ShowOrHide(bool isShow);

  engine::Ref<engine::GameObject> uiLock, uiUnlock, uiIcon;

 protected:
  void Awake() override;  // the children "Lock", "Unlock" and "Icon"
};

// The arrow a bubble can show, and its panel's position; shared by both bubbles.
class UIFogBubbleBase : public engine::MonoBehaviour {
 public:
  // Nothing while an arrow shows or the panel is open; a delay above 0 hides it again after that many seconds.
  void ShowArrow(float delay);
  void HideArrow();

  engine::Ref<UIClearFogLogic> uIClearFogLogic;
  engine::Ref<engine::GameObject> arrow;
  bool isShowArrow = false;

 protected:
  // The bar shows `held` of `price`. At the price the panel opens once (the camera glides to the bubble unless
  // the tutorial holds it) and the arrow goes; below it the panel closes. True when the panel opened now.
  bool OfferPrice(UIBar* bar, int held, int price, const std::string& icon, std::function<void()> confirm);
  // Closes and forgets the open panel.
  void ClosePanel();
  void OnDestroy() override;

  int arrowTimer_ = -1;
};

class UIFogUnlock : public UIFogBubbleBase {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIFogUnlock";
  // Null when `id` names no fog area (or the template does not load).
  static UIFogUnlock* Create(const std::string& id);

  void UpdateView();
  void SetPosition();
  void RefreshState();
  void UpdateMana(int param);
  // The panel's confirmation: pays the price and clears the area, then the bubble goes.
  void OnClick();
  void OnLevelUp(int lv);
  void OnCharacter();
  void ShowArrowToUnlock();
  int GetLevel() const;
  const Area* area() const;

  engine::Ref<engine::GameObject> uiLock, uiMana;
  engine::Ref<UIFogUnlockItem> uiCharacterLock, uiLevelLock;
  engine::Ref<engine::Image> uiCharacter;
  engine::Ref<engine::Text> uiLevel;
  engine::Ref<UIBar> uiBar;
  engine::Ref<engine::Button> btnClick;
  std::string areaId;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Listen();
  void StopListening(bool all);
  void OnManaUpdated(int amount) { OnLevelUp(amount); }
  std::vector<PubSub::Token> tokens_;
};

class UIFogUnlockSingle : public UIFogBubbleBase {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIFogUnlockSingle";
  // Null when `id` names no mist area (or the template does not load). Unlocks its area at once.
  static UIFogUnlockSingle* Create(const std::string& id);

  void UpdateView();
  void SetPosition();
  void RefreshState();
  void UpdateSeasonMana(int param);
  void OnClick();
  void OnCharacter() { RefreshState(); }
  void ShowArrowToUnlock();

  engine::Ref<engine::GameObject> uiMana;
  engine::Ref<UIBar> uiBar;
  std::string uid;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  PubSub::Token token_;
};

// The bubbles on the board for this run (the map model's rules decide which areas get one).
struct FogBubbles final : engine::Module {
  static FogBubbles& Get() { return engine::Use<FogBubbles>(); }

  // The living bubbles, in creation order, and their areas.
  std::vector<UIFogUnlock*> Bubbles() const;
  std::vector<std::string> BubbleAreas() const;
  UIFogUnlock* FindBubble(const std::string& areaId) const;
  UIFogUnlockSingle* Mist() const { return mist.get(); }

  std::vector<engine::Ref<UIFogUnlock>> bubbles;
  engine::Ref<UIFogUnlockSingle> mist;
};
