#pragma once
// Opens the game's panels by module: at once (`OpenUI`) or through a queue (`PushUI`) that opens one panel per
// frame, lowest priority value first, each after its delay and only while no counted panel is open. It keeps the
// open-panel list, closes a module's panel on request, hides or shows the main screen's bars around queued
// panels and switches the player's input (UI events and board touches) off while a queued panel is pending.
//
//   UIManager::Instance()->Open<UIExplainLogic>(GameManager::GetTranslation(key));
//   UIManager::Instance()->Push<UIExplainLogic>(UIArgs::Value(2), text, cb);
//
// The typed door (`Open<P>`, `Push<P>`) finds the module from the panel class and checks the arguments against its
// `Create` at compile time (PanelTypes.h). The untyped one (`OpenUI`, `PushUI`: a module and a `UIArgList`) is
// for data-driven opens and for code below the panel's library, which cannot see its class.
//
// Input goes off only when a request is queued with no counted panel open; it comes back when `OpenUI` is done,
// on every frame of the driver while a counted panel is open or the queue is empty, and at the latest after 3 s
// of real time. The driver does nothing until the game has been entered.
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/foundation/Singleton.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/PanelTypes.h"
#include "game/panels/UIModules.h"

namespace engine {
class EventSystem;
}

// How a queued request opens.
struct UIArgs {
  bool isHideUI = true;  // hide the main screen's bottom and centre bars (false: show them)
  int priority = 1;      // lower opens first
  float delay = 1.0f;    // seconds of game time after queueing before it may open

  static UIArgs defaultValue() { return {}; }
  static UIArgs Value(bool isHideUI, int priority, float delay) { return {isHideUI, priority, delay}; }
  static UIArgs Value(bool isHideUI) { return {isHideUI, 1, 1.0f}; }
  static UIArgs Value(int priority) { return {true, priority, 1.0f}; }
  static UIArgs Value(float delay) { return {true, 1, delay}; }
  static UIArgs Value(int priority, float delay) { return {true, priority, delay}; }
  static UIArgs Value(bool isHideUI, float delay) { return {isHideUI, 1, delay}; }
  static UIArgs Value(bool isHideUI, int priority) { return {isHideUI, priority, 1.0f}; }
};

// One queued request; features may derive their own to carry more.
class CallbackObejct {
 public:
  virtual ~CallbackObejct() = default;
  ModuleEnum moduleName = ModuleEnum::None;
  UIArgList args;
  float delay = 0;  // seconds left; counts down
  int priority = 0;
  bool isHideUI = true;
};

// One open panel.
struct UIObject {
  ModuleEnum moduleEnum = ModuleEnum::None;
  engine::Ref<UIBase> uiModule;
};

class UIManager : public Singleton<UIManager> {
 public:
  std::map<ModuleEnum, PanelClass> moduleTypeList;
  // By priority ascending; equal priorities in the order queued.
  std::vector<std::shared_ptr<CallbackObejct>> executeQueue;
  // In the order opened; at most one entry per module.
  std::vector<UIObject> uiList;
  engine::Ref<engine::EventSystem> uIEventSystem;
  float safeSystemEventdt = 0;  // real seconds the UI input has been off

  // Maps every module to the registered class of its name; logs "module load fail ZenkorGame.<name>" for each
  // one without. Also hands the panel base what it reports back (the end of a close).
  void Init();
  // Binds a module to a class, in place of what Init found (tests open stand-in panels this way).
  void SetModuleClass(ModuleEnum module, PanelClass panelClass);

  // Null when the module is open already (a module never opens twice), has no class, or its `Create` failed
  // (logged as "<failure> module = <name>"; input is then left as it was).
  UIBase* OpenUI(ModuleEnum module, const UIArgList& args = {});
  // Removes the module's entry and runs its panel's `OnClose` — unless that panel is already closing, so
  // nothing a close does (callbacks, rewards) runs twice. `args` must be empty: `OnClose` takes none.
  void CloseUI(ModuleEnum module, const UIArgList& args = {});
  void PushUI(ModuleEnum module, const UIArgList& args = {});
  void PushUI(ModuleEnum module, UIArgs uIArgs, const UIArgList& args = {});
  // A request of a derived kind: queued as given, its fields set from the module and `uIArgs`.
  void PushUI(std::shared_ptr<CallbackObejct> request, ModuleEnum module, UIArgs uIArgs);

  // OpenUI of P's module; the panel when it opened as a P.
  template <class P, class... A>
    requires CanOpen<P, A...>
  P* Open(A&&... args) {
    return dynamic_cast<P*>(OpenUI(ModuleOf<P>(), PanelArgs<P>(std::forward<A>(args)...)));
  }
  template <class P, class... A>
    requires CanOpen<P, A...>
  void Push(A&&... args) {
    PushUI(ModuleOf<P>(), PanelArgs<P>(std::forward<A>(args)...));
  }
  template <class P, class... A>
    requires CanOpen<P, A...>
  void Push(UIArgs uIArgs, A&&... args) {
    PushUI(ModuleOf<P>(), uIArgs, PanelArgs<P>(std::forward<A>(args)...));
  }

  // The open-panel list.
  void ClearUI(ModuleEnum module);
  // What a panel reports at the end of its close: as ClearUI, but an entry whose panel is open and not closing
  // stays. After CloseUI the module may open again while the old panel still animates out; its late report
  // must not take the new panel off the list.
  void ClearClosedUI(ModuleEnum module);
  int GetUIIndex(ModuleEnum moduleName) const;
  // Open panels that hold back the queue (not the main screen, the developer panel or the recovery prompt).
  int GetUICount() const;
  UIBase* GetOpenedUI(ModuleEnum module) const;
  bool IsExistAndOpenedUI(ModuleEnum module) const;

  // A held queue opens nothing, as if a panel stood open: a question asked outside the panels (the first start's
  // consent) comes first and alone.
  void HoldQueue(bool hold) { queueHeld_ = hold; }
  bool QueueHeld() const { return queueHeld_; }

  CallbackObejct* GetQueueUI(ModuleEnum module) const;
  // Open or queued.
  bool IsExistUI(ModuleEnum module) const;
  int WaitOpenUICount() const;

  bool IsUIEventSystemActive();
  void SetUIEventSystem(bool bActive);
  void SetFingersScript(bool bActive);

  void Update() override;
  void SafeSystemEvent();

 private:
  // The dispatcher on the object named "EventSystem", found on first use and remembered.
  engine::EventSystem* FindEventSystem();
  void EndPieceInteraction(ModuleEnum module);
  void ShowMainBars(bool show);
  bool queueHeld_ = false;
};
