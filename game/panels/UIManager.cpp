/*
 * Two lists carry the work: `executeQueue` holds requests that wait and `uiList` holds panels that
 * are open. `PushUI` sorts a request into the first, and `Update` ages the delays and hands the
 * front request to `OpenUI`, which builds the panel through the class found in `moduleTypeList`
 * and records it in the second. `CloseUI`, `ClearUI` and `ClearClosedUI` take entries off again.
 * `Init` or `SetModuleClass` has to fill the map first, or an open only logs a warning. Opening,
 * queueing and the frame driver all switch the same input, and `SafeSystemEvent` limits how long
 * it stays off.
 */
#include "game/panels/UIManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Gestures.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/foundation/Utils.h"
#include "game/panels/PanelRects.h"
#include "game/panels/UIBase.h"
#include "game/ports/Board.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Hud.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"

namespace {
// Measured in unscaled time, so a slowed or paused game clock does not lengthen it.
constexpr float kInputGuardSeconds = 3.0f;

// Falls back to the number when a module has no name, so a log line still tells which one was
// meant.
std::string ModuleText(ModuleEnum module) {
  std::string_view name = Modules::Name(module);
  return name.empty() ? std::to_string(static_cast<int>(module)) : std::string(name);
}
}  // namespace

void UIManager::Init() {
  moduleTypeList.clear();
  // Starts at 1 because 0 is `None`, which has no panel.
  for (int v = 1; v < Modules::kCount; ++v) {
    auto module = static_cast<ModuleEnum>(v);
    std::string fullName = std::string(UIModules::kNamespace) + std::string(Modules::Name(module));
    if (const PanelClass* pc = UIModules::Find(fullName))
      moduleTypeList[module] = *pc;
    else
      engine::Log::Error("module load fail " + fullName);
  }
}

// Replaces an existing binding. `Init` empties the map, so a binding made before it is lost.
void UIManager::SetModuleClass(ModuleEnum module, PanelClass panelClass) {
  moduleTypeList[module] = std::move(panelClass);
}

// Decides which board must let go of a piece before a panel opens. On land "Halloween" every
// module but the main screen resets the island, the merge confirmation included; on "Main" that
// confirmation resets nothing. Without a `GameManager` the main-board branch applies.
void UIManager::EndPieceInteraction(ModuleEnum module) {
  if (module == ModuleEnum::UIFrameLogic) return;
  const GameManager* game = GameManager::Instance();  // null only while the run ends
  if (game && game->currentLandName != "Main") {
    ports::Use<EventIsland>().EndIslandInteraction();
  } else if (module != ModuleEnum::UIConfirmPopupLogic) {
    // The merge confirmation is opened by the main board itself while a piece is dropped.
    ports::Use<Board>().EndMainBoardInteraction();
  }
}

UIBase* UIManager::OpenUI(ModuleEnum module, const UIArgList& args) {
  UIBase* panel = nullptr;
  try {
    // Comes before the check for an open module, so a refused open still ends the piece
    // interaction.
    EndPieceInteraction(module);
    if (IsExistAndOpenedUI(module)) {
      // `PushUI` may have switched input off for this very request, so a refusal has to give it
      // back.
      SetUIEventSystem(true);
      return nullptr;
    }
    auto it = moduleTypeList.find(module);
    if (it != moduleTypeList.end()) {
      panel = it->second.create(args);
      // Thrown so that a null result takes the same logging path as a `create` that throws.
      if (!panel) throw std::runtime_error(it->second.name + ".Create made no panel");
      // Listed only once `create` has succeeded, so a failed one leaves no entry that would block
      // the next try.
      uiList.push_back({module, panel});
      // Laid out for a tall screen, a panel would run off a wide one, its buttons out of reach.
      if (Modules::IsCounted(module)) panel_rects::FitOnScreen(panel->gameObject());
    } else {
      // A feature whose panel is not in the game yet is still asked for by module: say so, open nothing.
      engine::Log::Warning("module not in the game: " + ModuleText(module));
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(e.what()) + " module = " + ModuleText(module));
    return nullptr;
  } catch (...) {
    engine::Log::Error("Create failed module = " + ModuleText(module));
    return nullptr;
  }
  // Also reached with a null panel when the module has no class: input comes back though nothing
  // opened.
  SetUIEventSystem(true);
  return panel;
}

void UIManager::CloseUI(ModuleEnum module, const UIArgList& args) {
  int index = GetUIIndex(module);
  if (index < 0) return;
  // The reference is copied out and the entry erased before the close runs, so code called by the
  // close already sees the module as not open and may open it again.
  engine::Ref<UIBase> panel = uiList[index].uiModule;
  uiList.erase(uiList.begin() + index);
  auto it = moduleTypeList.find(module);
  // An entry whose panel object was destroyed is dropped here with no close to run.
  if (it == moduleTypeList.end() || !panel) return;
  if (!args.empty())
    engine::Log::Error("CloseUI: OnClose takes no arguments; " + std::to_string(args.size()) +
                       " ignored module = " + ModuleText(module));
  if (panel->UIIsClose()) return;
  it->second.close(*panel);
}

void UIManager::PushUI(ModuleEnum module, const UIArgList& args) { PushUI(module, UIArgs::defaultValue(), args); }

void UIManager::PushUI(ModuleEnum module, UIArgs uIArgs, const UIArgList& args) {
  auto request = std::make_shared<CallbackObejct>();
  request->args = args;
  PushUI(std::move(request), module, uIArgs);
}

void UIManager::PushUI(std::shared_ptr<CallbackObejct> request, ModuleEnum module, UIArgs uIArgs) {
  // Only open panels are counted, not waiting requests, so a second push with nothing open
  // switches input off again.
  if (GetUICount() == 0) {
    SetUIEventSystem(false);
    // The main board whatever land is current.
    ports::Use<Board>().EndMainBoardInteraction();
  }
  // Overwrites whatever the caller had set in these four fields; `args` and the fields of a
  // derived request are kept.
  request->moduleName = module;
  request->delay = uIArgs.delay;
  request->priority = uIArgs.priority;
  request->isHideUI = uIArgs.isHideUI;
  // Behind every request of the same or a lower priority value: the queue stays sorted and stable.
  auto at = std::upper_bound(executeQueue.begin(), executeQueue.end(), request->priority,
                             [](int p, const std::shared_ptr<CallbackObejct>& r) { return p < r->priority; });
  // Priorities 2, 1, 1 pushed as A, B, C are inserted at 0, 0 and 1, which gives B, C, A.
  executeQueue.insert(at, std::move(request));
}

// Drops the entry without running the panel's `OnClose`.
void UIManager::ClearUI(ModuleEnum module) {
  int index = GetUIIndex(module);
  if (index >= 0) uiList.erase(uiList.begin() + index);
}

void UIManager::ClearClosedUI(ModuleEnum module) {
  int index = GetUIIndex(module);
  if (index < 0) return;
  UIBase* panel = uiList[index].uiModule.get();
  if (panel && !panel->UIIsClose()) return;
  uiList.erase(uiList.begin() + index);
}

// The index holds only until the list next changes.
int UIManager::GetUIIndex(ModuleEnum moduleName) const {
  for (size_t i = 0; i < uiList.size(); ++i)
    if (uiList[i].moduleEnum == moduleName) return static_cast<int>(i);
  return -1;
}

int UIManager::GetUICount() const {
  return static_cast<int>(
      std::count_if(uiList.begin(), uiList.end(), [](const UIObject& o) { return Modules::IsCounted(o.moduleEnum); }));
}

// May be null although the module has an entry, when the panel object was destroyed;
// `IsExistAndOpenedUI` looks at the entry alone.
UIBase* UIManager::GetOpenedUI(ModuleEnum module) const {
  int index = GetUIIndex(module);
  return index < 0 ? nullptr : uiList[index].uiModule.get();
}

bool UIManager::IsExistAndOpenedUI(ModuleEnum module) const { return GetUIIndex(module) >= 0; }

// Finds the request that would open first if the module is queued more than once. The queue keeps
// ownership, so the pointer should not be held across frames.
CallbackObejct* UIManager::GetQueueUI(ModuleEnum module) const {
  for (const auto& r : executeQueue)
    if (r->moduleName == module) return r.get();
  return nullptr;
}

bool UIManager::IsExistUI(ModuleEnum module) const { return IsExistAndOpenedUI(module) || GetQueueUI(module); }

// Uncounted open panels are left out, but a queued request counts whatever its module.
int UIManager::WaitOpenUICount() const { return GetUICount() + static_cast<int>(executeQueue.size()); }

// Looks the object up again whenever the remembered reference is empty, and gives null when there
// is none.
engine::EventSystem* UIManager::FindEventSystem() {
  if (!uIEventSystem) {
    if (engine::GameObject* go = engine::GameObject::Find("EventSystem"))
      uIEventSystem = go->GetComponent<engine::EventSystem>();
  }
  return uIEventSystem.get();
}

bool UIManager::IsUIEventSystemActive() {
  engine::EventSystem* events = FindEventSystem();
  return events && events->enabled();
}

void UIManager::SetUIEventSystem(bool bActive) {
  if (engine::EventSystem* events = FindEventSystem()) events->SetEnabled(bActive);
  SetFingersScript(bActive);
}

void UIManager::SetFingersScript(bool bActive) { engine::Gestures::SetEnabled(bActive); }

void UIManager::ShowMainBars(bool show) {
  ports::Use<Hud>().ShowMainBars(show);
}

void UIManager::SafeSystemEvent() {
  // Tested before this frame's time is added, so input returns on the frame after the total
  // reaches the limit; the next check then finds it on and zeroes the total.
  if (safeSystemEventdt >= kInputGuardSeconds) SetUIEventSystem(true);
  if (IsUIEventSystemActive())
    safeSystemEventdt = 0;
  else
    safeSystemEventdt += engine::Time::unscaledDeltaTime();
}

void UIManager::Update() {
  const GameManager* game = GameManager::Instance();
  if (!game || !game->enterGame) return;
  SafeSystemEvent();
  if (executeQueue.empty()) {
    if (GetUICount() == 0) ShowMainBars(true);
    SetUIEventSystem(true);
    return;
  }
  // Every request ages, also behind an open panel or a held queue, so one whose delay ran out
  // meanwhile opens as soon as the way is free.
  const float dt = engine::Time::deltaTime();
  for (auto& r : executeQueue)
    if (r->delay > 0) r->delay -= dt;
  if (GetUICount() > 0 || queueHeld_) {
    SetUIEventSystem(true);
    return;
  }
  // Only the front counts: a request with priority 2 and no delay still waits behind one with
  // priority 1 and 10 s left. Input is not switched on here, which is what keeps it off during the
  // delay.
  if (executeQueue.front()->delay > 0) return;
  // Taken off the queue before it opens, because creating the panel may push further requests and
  // shift the vector.
  std::shared_ptr<CallbackObejct> next = executeQueue.front();
  executeQueue.erase(executeQueue.begin());
  if (next->moduleName != ModuleEnum::None) OpenUI(next->moduleName, next->args);
  // Follows the request even when its panel failed to open or its module is `None`.
  ShowMainBars(!next->isHideUI);
}
