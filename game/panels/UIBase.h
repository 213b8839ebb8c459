#pragma once
// The base of every panel, popup and piece bubble: its state and open/close chain, per-tag timers that die when
// the close begins, the pause/resume reaction, making a panel from its template, control lookups by path and
// control event binding.
//
//   class UIShopLogic : public UIShop {            // UIShop: the generated view (UIViewBase.h)
//    public:
//     static UIShopLogic* Create(int tab) {
//       UIShopLogic* ui = CreateUI<UIShopLogic>("Prefabs/UI/UIShop", 1000);
//       if (ui) ui->tab = tab;                       // stored after the creation hooks, before the first frame
//       return ui;
//     }
//   };
//
// A closing panel tells the panel manager its module (named like its class) is closed, and panels are placed on
// the canvas's layers; both only once those exist. The board, above this library, is asked through its port.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/core/MonoBehaviour.h"
#include "game/foundation/PubSub.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class ContentSizeFitter;
class Dropdown;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class Image;
class InputField;
class LayoutElement;
class RawImage;
class RectTransform;
class Scrollbar;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
class VerticalLayoutGroup;
}  // namespace engine

class UIView;

// The control kinds of the lookup getters: getter, engine type. The engine's labels carry rich text, so the text
// and rich-text getters give the same kind.
#define UIBASE_CONTROL_KINDS(X)                                                                          \
  X(GetTextControl, Text)                                                                                \
  X(GetTextMeshControl, Text)                                                                            \
  X(GetButtonControl, Button)                                                                            \
  X(GetImageControl, Image)                                                                              \
  X(GetRawImageControl, RawImage)                                                                        \
  X(GetSliderControl, Slider)                                                                            \
  X(GetToggleControl, Toggle)                                                                            \
  X(GetToggleGroupControl, ToggleGroup)                                                                  \
  X(GetScrollbarControl, Scrollbar)                                                                      \
  X(GetInputFieldControl, InputField)                                                                    \
  X(GetScrollRectControl, ScrollRect)                                                                    \
  X(GetDropdownControl, Dropdown)                                                                        \
  X(GetVerticalLayoutGroupControl, VerticalLayoutGroup)                                                  \
  X(GetHorizontalLayoutGroupControl, HorizontalLayoutGroup)                                              \
  X(GetGridLayoutGroupControl, GridLayoutGroup)                                                          \
  X(GetContentSizeFitterControl, ContentSizeFitter)                                                      \
  X(GetLayoutElementControl, LayoutElement)                                                              \
  X(GetCanvasGroupControl, CanvasGroup)

// The binding families besides buttons: operation, control type, callback type.
#define UIBASE_BINDING_FAMILIES(X)                  \
  X(AddSliderChanged, Slider, SliderFn)             \
  X(AddScrollChanged, ScrollRect, ScrollFn)         \
  X(AddToggleChanged, Toggle, ToggleFn)             \
  X(AddInputFieldChanged, InputField, InputFn)      \
  X(AddDropdownChanged, Dropdown, DropdownFn)

enum class UIState : int32_t { None = 0, Opening = 1, Opened = 2, Closing = 3, Closed = 4 };

class UIBase : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kDefaultTimerTag = "defaultTimerTag";
  static constexpr std::string_view kAnimatorName = "Windows2";
  static constexpr float kAnimationTime = 0.5f;
  static constexpr float kRemoveDelay = 0.6f;
  static constexpr std::string_view kDefaultSortingLayer = "UI2";
  static constexpr std::string_view kGuideArrowKey = "effects_UI_Arrowtip";

  static inline const engine::Color UIDISABLECOLOR{1, 1, 1, 0.78f};
  static inline const engine::Color UIWHITECOLOR{1, 1, 1, 1};
  static inline const engine::Color UNSELECTCOLOR{103 / 255.0f, 37 / 255.0f, 32 / 255.0f, 178 / 255.0f};
  static inline const engine::Color SELECTCOLOR{103 / 255.0f, 37 / 255.0f, 32 / 255.0f, 1};
  static inline const engine::Color UIMASKTEXTCOLOR{1, 1, 1, 0.7f};

  UIBase();
  ~UIBase() override;

  // --- state, open and close -------------------------------------------------------------------------------
  UIState uiState() const { return uiState_; }
  // Closing or Closed: every control event of the panel is dropped.
  bool UIIsClose() const;
  virtual void RemoveFromScene(float time = kRemoveDelay);
  virtual void Opened() {}
  virtual void Closed() {}
  virtual void ActiveClose() {}
  virtual void OpenAnimation();
  virtual void CloseAnimation();
  // `m` is the module number found for the panel's class (0 when none).
  virtual void CloseAnimator(int m);
  virtual void ApplicationPause();
  virtual void ApplicationFocus();
  virtual void SyncSystemTime() {}
  // The panel's class name as the module lookup sees it.
  std::string ClassName() const;

  // --- timers ------------------------------------------------------------------------------------------------
  // -1 (and nothing added) once the close has begun or without a handler. A tag other than the default
  // replaces the timers it already holds.
  int AddTimer(float delay, std::function<void(int)> handler, std::string_view timerTag = kDefaultTimerTag);
  int AddLoopTimer(float delay, float cycle, std::function<bool(int)> handler,
                   std::string_view timerTag = kDefaultTimerTag);
  void ClearAllTimer();
  // The timers held under a tag (fired one-shot ids stay until ClearAllTimer); empty once the map is gone.
  std::vector<int> TimersOf(std::string_view timerTag) const;
  bool hasTimerMap() const { return timerIdList_.has_value(); }

  // --- pause and resume --------------------------------------------------------------------------------------
  int lastSytemUptime = 0;
  int delayTime = 0;
  int timerId = 0;

  // --- layers and sorting ------------------------------------------------------------------------------------
  engine::Transform* GetLayer(int layerIndex) const;
  void SetOrderInLayer(engine::GameObject* gameObject, int sortingOrder,
                       std::string_view sortingLayerID = kDefaultSortingLayer);
  void SetOrderInLayer(std::string_view childPath, int sortingOrder,
                       std::string_view sortingLayerID = kDefaultSortingLayer);

  // --- making a panel ----------------------------------------------------------------------------------------
  // Copies the template at `pathName` onto a canvas layer, shown and stretched over it. A missing template
  // throws with the reason; a template without a T is destroyed again and gives null.
  template <class T>
  static T* CreateUI(std::string_view pathName, int layerIndex) {
    return TakeComponent<T>(CopyOntoLayer(pathName, layerIndex));
  }
  // Copies it under `parent` at local zero and scale one; its saved shown state stands.
  template <class T>
  static T* CreateUI(std::string_view pathName, engine::Transform* parent) {
    return TakeComponent<T>(CopyUnder(pathName, parent));
  }

  // A copy of the template at `path` under `parent` (the scene root when null), its creation hooks run. A path
  // with no template behind it throws std::invalid_argument naming the path.
  static engine::GameObject* CopyTemplate(std::string_view path, engine::Transform* parent = nullptr);

  // --- control lookups (path receivers start at the panel's object; an empty args2 means "no path") ---------
  engine::GameObject* FindChild(std::string_view args1, std::string_view args2 = {}) const;
  engine::GameObject* FindChild(engine::GameObject* args1, std::string_view args2 = {}) const;
  engine::GameObject* FindChild(engine::Transform* args1, std::string_view args2 = {}) const;
  engine::GameObject* FindChild(engine::Component* args1, std::string_view args2 = {}) const;

  template <class T>
  T* GetUIControl(std::string_view args1, std::string_view args2 = {}) const {
    return ControlOf<T>(ObjectAtPath(args1, args2));
  }
  template <class T>
  T* GetUIControl(engine::GameObject* args1, std::string_view args2 = {}) const {
    return ControlOf<T>(ObjectFrom(args1, args2));
  }
  template <class T>
  T* GetUIControl(engine::Transform* args1, std::string_view args2 = {}) const {
    return ControlOf<T>(ObjectFrom(args1, args2));
  }

#define UIBASE_DECLARE_GETTER(Getter, Kind)                                               \
  engine::Kind* Getter(std::string_view args1, std::string_view args2 = {}) const;       \
  engine::Kind* Getter(engine::GameObject* args1, std::string_view args2 = {}) const;    \
  engine::Kind* Getter(engine::Transform* args1, std::string_view args2 = {}) const;
  UIBASE_CONTROL_KINDS(UIBASE_DECLARE_GETTER)
#undef UIBASE_DECLARE_GETTER

  void SetActive(std::string_view args1, bool value, std::string_view args2 = {}) const;
  void SetActive(engine::GameObject* args1, bool value, std::string_view args2 = {}) const;
  void SetActive(engine::Transform* args1, bool value, std::string_view args2 = {}) const;
  void SetActive(engine::Component* args1, bool value, std::string_view args2 = {}) const;

  void SetText(std::string_view args1, const std::string& value, std::string_view args2 = {}) const;
  void SetText(engine::Text* args1, const std::string& value, std::string_view args2 = {}) const;
  void SetText(engine::GameObject* args1, const std::string& value, std::string_view args2 = {}) const;
  void SetText(engine::Transform* args1, const std::string& value, std::string_view args2 = {}) const;
  void SetTextMesh(std::string_view args1, const std::string& value, std::string_view args2 = {}) const;
  void SetTextMesh(engine::Text* args1, const std::string& value, std::string_view args2 = {}) const;
  void SetTextMesh(engine::GameObject* args1, const std::string& value, std::string_view args2 = {}) const;
  void SetTextMesh(engine::Component* args1, const std::string& value, std::string_view args2 = {}) const;
  void SetTextMesh(engine::Transform* args1, const std::string& value, std::string_view args2 = {}) const;

  // Rebuilds every content-size fitter under `parent` (active ones, depth-first, its own first) at once.
  void ForceRefreshContentSizeFitter(engine::Transform* parent) const;
  void ForceRefreshContentSizeFitter(engine::GameObject* parent) const;
  // A routine that rebuilds the fitters from `trans` up to its root in its first step, then ends.
  static engine::Routine RefreshContentSizeFitter(engine::Ref<engine::Transform> trans = nullptr);

  // One pooled guide arrow per panel; a second Show gives the first back before taking one again.
  void ShowGuideArrow(engine::Vector3 startPos, engine::Transform* parent = nullptr, int angle = 0);
  void HideGuideArrow();
  bool mIsShowGuideArrow = false;
  engine::Ref<engine::GameObject> guideArrowGo;

  // --- control event binding: a binding replaces what was attached before; events are dropped while this
  // panel is closing or closed (or gone); an accepted click plays "button_click" first unless audioId >= 1.
  using ClickFn = std::function<void()>;
  void AddButtonClick(engine::Button* control, ClickFn func, int audioId = -1);
  void AddButtonClick(int args, ClickFn func, int audioId = -1);
  void AddButtonClick(std::string_view args1, ClickFn func, std::string_view args2 = {}, int audioId = -1);
  void AddButtonClick(engine::GameObject* args1, ClickFn func, std::string_view args2 = {}, int audioId = -1);
  void AddButtonClick(engine::Transform* args1, ClickFn func, std::string_view args2 = {}, int audioId = -1);

  using SliderFn = std::function<void(float)>;
  using ScrollFn = std::function<void(engine::Vector2)>;
  using ToggleFn = std::function<void(bool)>;
  using InputFn = std::function<void(const std::string&, bool)>;
  using DropdownFn = std::function<void(int)>;
#define UIBASE_DECLARE_BINDING(Name, Control, Fn)                                           \
  void Name(engine::Control* control, Fn func);                                            \
  void Name(int args, Fn func);                                                            \
  void Name(std::string_view args1, Fn func, std::string_view args2 = {});                 \
  void Name(engine::GameObject* args1, Fn func, std::string_view args2 = {});              \
  void Name(engine::Transform* args1, Fn func, std::string_view args2 = {});
  UIBASE_BINDING_FAMILIES(UIBASE_DECLARE_BINDING)
#undef UIBASE_DECLARE_BINDING

  // The template's ordered control list, set by the generated view when it is created.
  engine::Ref<UIView> uiView;

 protected:
  void Awake() override;
  void Start() override {}
  void OnDestroy() override;
  void SetState(UIState state) { uiState_ = state; }
  // The end of a timed close, for overrides of CloseAnimator that wait their own time: the manager clears the
  // module, then, if the panel still lives (null when it is gone), it is Closed and Closed() runs.
  static void FinishClose(UIBase* panel, int m);

 private:
  static engine::GameObject* CopyOntoLayer(std::string_view pathName, int layerIndex);
  static engine::GameObject* CopyUnder(std::string_view pathName, engine::Transform* parent);
  static void DestroyCopy(engine::GameObject* copy);
  template <class T>
  static T* TakeComponent(engine::GameObject* copy) {
    if (!copy) return nullptr;
    T* found = copy->GetComponent<T>();
    if (!found) DestroyCopy(copy);
    return found;
  }
  template <class T>
  static T* ControlOf(engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
  }
  engine::GameObject* ObjectAtPath(std::string_view args1, std::string_view args2) const;
  engine::GameObject* ObjectFrom(engine::GameObject* args1, std::string_view args2) const;
  engine::GameObject* ObjectFrom(engine::Transform* args1, std::string_view args2) const;
  engine::Animator* WindowsAnimator() const;
  // Plays `state`, then after the animation time calls `then` with this panel, or null once it is gone.
  int AfterWindowsState(engine::Animator* animator, std::string_view state, std::function<void(UIBase*)> then);
  int AddTaggedTimer(std::string_view timerTag, bool logReplacement, const std::function<int()>& add);

  UIState uiState_ = UIState::None;
  PubSub::Token CallbackPause, CallbackFocus;
  std::optional<std::map<std::string, std::vector<int>, std::less<>>> timerIdList_;
};
