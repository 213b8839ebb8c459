#pragma once
// The event island's rush panel (module 11): the main land's rush panel over the event slot, with the island's own
// title and rules (its activity model), a travel button to the island while the rush runs, and claims routed by
// where the player is: on the main land onto the panel's ship record, on the island into the event slot's loot
// (both written at the claim). The icons fly a three-point path, swelling and shrinking; on the island the ship
// flies into the travel button at the close. After the last phase's claim pass the island's board is wiped (unless
// nothing was left to claim) and "Holiday3" takes the player home; every close reruns the schedule. The end offer
// opened on the island comes with a word that the event is over, whose button takes the player home.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIRushEventIslandActivityLogic, {false});
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/events/panels/RushPanel.h"

namespace rush_flight {
// The icon's path from `a` to `target`: 200 units from the icon, below it and away from the target (straight
// down when it stands above or below the target, to the side when level with it); then a swing of 150 (against
// the icon's side of the screen) with a nudge of 20 × (rx, ry); then just short of the target.
std::vector<engine::Vector3> Waypoints(engine::Vector3 a, engine::Vector3 target, int rx, int ry);
}  // namespace rush_flight

class UIRushEventIslandActivityLogic : public UIRushPanelBase {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIRushEventIslandActivity";
  static constexpr const char* kHalloweenTemplate = "Prefabs/UI/UIRushEventIslandActivity_Halloween";
  static constexpr const char* kHalloween = "Halloween_event";
  static constexpr const char* kLandShip = "Prefabs/UI/Land/UILandShip";
  static constexpr int kLayer = 3000;
  static constexpr float kPathSeconds = 1.0f;

  struct IconProp {
    std::vector<engine::Vector3> waypoints;
    engine::Ref<engine::GameObject> go;
    int iconAni = 0;  // 0: no scaling, 1: swelling leg, 2: shrinking leg
    float dis = 0;
  };

  bool isClear = false;     // the end pass found nothing to claim: the island's board stays
  bool enterEvent = false;  // the travel button closed the panel
  std::vector<IconProp> iconGos;
  std::vector<engine::Tween> iconFlyer;

  static UIRushEventIslandActivityLogic* Create(bool isShowArrow);
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  // The icon's scale for its leg at world x.
  static float IconScale(const IconProp& icon, float x);

 protected:
  bool BindsSlider() const override { return false; }
  void Update() override;
  bool StoreClaim(const LootTable& loots) override;
  void FlyClaim(engine::Transform* icon, const LootTable& loots) override;
  void CloseShip() override;
  const std::vector<RushObject>* Rows() const override;
  void NothingLeft() override;
  void OpenAlmostDone() override;
  void BadgeLook(bool reached, int n, std::string& sprite, std::string& number) const override;

 private:
  void CreateShip(engine::Vector3 pos);
  void ShowShipItems(const LootTable& loots);
  bool OnMainLand() const;
  bool OnActivityLand() const;
  // The island's activity is over while the player stands on it: the explanation, then home.
  static void ExplainTheEnd();
};

namespace event_panels {
void RegisterEventIslandRushPanel();
}
