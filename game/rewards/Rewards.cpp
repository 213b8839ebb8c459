/*
 * Joins the rewards library to the rest of the program through two entry points. One installs a
 * port object that keeps no state and forwards each request to the flight manager, the chest
 * rolls, the obstacle rewards or the extra-worker record. The other makes the library's panels
 * known by name. Code that holds only the port interface can thus start flights without including
 * these classes.
 */
#include "game/rewards/Rewards.h"

#include <functional>
#include <memory>
#include <utility>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/board/UIControl.h"
#include "game/panels/UIModules.h"
#include "game/rewards/AnimateManager.h"
#include "game/rewards/ChestContents.h"
#include "game/rewards/ObstacleRewards.h"
#include "game/rewards/UILevelUpLogic.h"
#include "game/rewards/DataExtraWorker.h"
#include "game/rewards/UIExtraWorkerPanels.h"
#include "game/ports/Port.h"
#include "game/ports/Rewards.h"
#include "game/startup/GameManager.h"

namespace {
using Money = Define::Currency;
using ChangeType = Define::CurrencyChangeType;

// A screen point in the main canvas "UICanvas", as the interface camera sees it.
std::optional<engine::Vector3> ScreenToMainCanvas(engine::Vector3 screenPos) {
  // Gives no point when the canvas, its rectangle or the board's control is missing, or when the
  // conversion fails, so callers must handle an empty result. The depth of a found point is 0.
  engine::GameObject* canvas = engine::GameObject::Find("UICanvas");
  auto* rect = canvas ? canvas->transformAs<engine::RectTransform>() : nullptr;
  UIControl* control = BoardScene::Get().control.get();
  if (!rect || !control) return std::nullopt;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {screenPos.x, screenPos.y},
                                                                        control->uiCamera.get(), local))
    return std::nullopt;
  return engine::Vector3{local.x, local.y, 0};
}

// The flights, a chest's roll, the main canvas and the extra-worker record, as the libraries below ask for them.
class RewardFlights final : public Rewards {
 public:
  void RemoveObstacleReward(const Obstacle& obstacle, engine::Vector3 piecePos) override {
    ObstacleRewards::UpdateRemoveObstacleReward(obstacle, piecePos);
  }
  // The board's worker pieces fly to the worker counter.
  void WorkerAnimate(engine::Vector3 uiStart, std::function<void()> onLand, int index) override {
    // The landing callback is moved along, so it belongs to the flight manager from here on.
    AnimateManager::Instance()->WorkerAnimate(uiStart, std::move(onLand), index);
  }
  // A collected pile's flight, credited on landing.
  void PlayCurrencyAnimate(Money currency, int amount, engine::Vector3 uiStart, const std::string& obid) override {
    // The port's callers cannot choose a change type: whatever comes this way is booked as PIECE,
    // with the piece's id passed on.
    GameManager::PlayCurrencyAnimate(currency, amount, uiStart, ChangeType::PIECE, obid);
  }
  std::vector<std::string> CalChestObjects(const Chest& chest) override {
    return ChestContents::CalChestObjects(chest);
  }
  std::vector<std::string> CalSKPackObjects(const SKPack& pack) override {
    return ChestContents::CalSKPackObjects(pack);
  }
  // Flights begun through GameManager's currency call arrive here, so replacing the port is enough
  // to redirect or record them. The manager's own answer is returned unchanged.
  bool PushFlight(Money currency, int amount, engine::Vector3 start, bool isUIAnimate, int shown) override {
    return AnimateManager::Instance()->PushAnimateData(currency, amount, start, isUIAnimate, shown);
  }
  void FlyToken(TokenKind kind, engine::Vector3 start, std::function<void()> onLand, int index) override {
    AnimateManager* flights = AnimateManager::Instance();
    // Just one case runs, so the callback is moved once although three lines name it. A new token
    // kind needs its own case here, or its flight would not start and its callback would never be
    // called.
    switch (kind) {
      case TokenKind::Rush: flights->PlayTokenAnimate(start, std::move(onLand), index); break;
      case TokenKind::EventRush: flights->PlayEventTokenAnimate(start, std::move(onLand), index); break;
      case TokenKind::Season: flights->PlaySeasonTokenAnimate(start, std::move(onLand), index); break;
    }
  }
  void FlyPlant(engine::Vector3 start, const std::string& obid, int index) override {
    AnimateManager::Instance()->PlantAnimate(start, obid, {}, index);
  }
  std::optional<engine::Vector3> ScreenToUi(engine::Vector3 screenPos) override {
    return ScreenToMainCanvas(screenPos);
  }
  bool AddWorkerBtnActive() override { return DataExtraWorker::Instance()->IsAddWorkerBtnActive(); }
  void SetAddWorkerBtnActive() override { DataExtraWorker::Instance()->SetAddWorkerBtnActive(); }
  bool ExtraWorkerFreeUsed() override { return DataExtraWorker::Instance()->IsUseFree(); }
  int ExtraWorkerStartTime() override { return DataExtraWorker::Instance()->GetDataWorker().startTime; }
  void CheckExtraWorkerPeriod() override {
    // Does nothing while there is no extra-worker record.
    if (DataExtraWorker* worker = DataExtraWorker::Instance()) worker->CheckExpire();
  }
};
}  // namespace

void rewards::InstallPorts() {
  // The port takes ownership of the new object; a later install of the same interface, as tests
  // do, takes its place.
  ports::Install<Rewards>(std::make_unique<RewardFlights>());
}

void rewards::RegisterPanels() {
  // Each panel is registered twice under the same name: its component type for the templates, and
  // the function that creates it for the modules. The two strings must stay equal to the panel's
  // name. The buy panel's creator takes a shop id, the time panel's takes nothing.
  engine::Templates::RegisterComponent<UILevelUpLogic>("UILevelUpLogic");
  UIModules::Register("UILevelUpLogic", &UILevelUpLogic::Create);
  engine::Templates::RegisterComponent<UIExtraWorkerBuyLogic>("UIExtraWorkerBuyLogic");
  UIModules::Register("UIExtraWorkerBuyLogic", &UIExtraWorkerBuyLogic::Create);
  engine::Templates::RegisterComponent<UIExtraWorkerTimeLogic>("UIExtraWorkerTimeLogic");
  UIModules::Register("UIExtraWorkerTimeLogic", &UIExtraWorkerTimeLogic::Create);
}
