#pragma once
// What every generated view `UI<Name>` shares: its control fields bound by index from the template's control
// list, the control events routed by control name, and "Mask" and "CloseBtn" closing the panel. A view is a
// list of its controls:
//
//   class UIExplain : public UIViewBase {
//    public:
//     engine::Ref<engine::Button> m_Mask;
//     engine::Ref<engine::Text> m_Desc;
//     engine::Ref<engine::Button> m_CloseBtn;
//    protected:
//     void BindUI() override {
//       Bind(m_Mask, 0, "Mask");        // field and click routed as "Mask"
//       Bind(m_Desc, 1);                // field only
//       Bind(m_CloseBtn, 2, "CloseBtn");
//     }
//   };
//
// Views that bind their events on the first frame instead call BindField in BindUI and BindEvent in BindUIEvent.
// A behaviour class `UI<Name>Logic` derives from the view and overrides OnStart, OnCreate, OnClick, OnClose ...
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "game/panels/UIBase.h"
#include "game/panels/UIView.h"

class UIViewBase : public UIBase {
 public:
  virtual void OnStart() { OpenAnimation(); }
  virtual void OnCreate() {}
  virtual void OnClick(const std::string& /*name*/) {}
  virtual void OnSliderChanged(const std::string& /*name*/, float /*v*/) {}
  virtual void OnToggleChanged(const std::string& /*name*/, bool /*isOn*/) {}
  virtual void OnDropdownChanged(const std::string& /*name*/, int /*v*/) {}
  virtual void OnInputFieldChanged(const std::string& /*name*/, const std::string& /*v*/, bool /*isEnd*/) {}
  virtual void AfterClose() { CloseAnimation(); }
  virtual void BeforeClose();
  virtual void OnClose() { AfterClose(); }

  void Closed() override { BeforeClose(); }

  // The routers: each drops the event while the panel is closing or closed. A click on "Mask" or "CloseBtn"
  // runs ActiveClose then OnClose; any other name goes to OnClick.
  void RouteClick(const std::string& name);
  void RouteSliderChanged(const std::string& name, float v);
  void RouteToggleChanged(const std::string& name, bool isOn);
  void RouteDropdownChanged(const std::string& name, int v);
  void RouteInputFieldChanged(const std::string& name, const std::string& v, bool isEnd);

  // Every control field set to none (BeforeClose does the same).
  void UnBindUI();

 protected:
  void Awake() override;
  void Start() override;

  // Binds the control fields (and, in most views, their events).
  virtual void BindUI() {}
  // Views that bind their events on the first frame.
  virtual void BindUIEvent() {}
  // Whether "Mask" and "CloseBtn" close the panel in the router (a view that closes itself says false).
  virtual bool RoutesCloseControls() const { return true; }

  // m_<Name> = the list entry at `index` as that field's kind (throws for an index outside the list or an
  // entry of another kind; an empty entry binds none).
  template <class T>
  void BindField(engine::Ref<T>& field, int index) {
    field = uiView ? uiView->Get<T>(index) : nullptr;
    resets_.push_back([&field] { field = nullptr; });
  }
  // Routes the events of the control at `index` under `name`: buttons' clicks, toggles, sliders, input fields
  // and drop-downs; other kinds have none. The entry must be the control `name` of kind T (see Bind).
  template <class T>
  void BindEvent(int index, std::string name) {
    if (NamedControl<T>(index, name)) RouteEvents<T>(index, std::move(name));
  }
  // The field and, with a name, the control's events. A named entry is checked: when the list has no control
  // `name` at `index` (or it is of another kind) one line naming the panel, the control and the field m_<name>
  // is logged, the field binds none and the panel goes on without it.
  template <class T>
  void Bind(engine::Ref<T>& field, int index, std::string name = {}) {
    if (name.empty()) {
      BindField(field, index);
      return;
    }
    T* control = NamedControl<T>(index, name);
    field = control;
    resets_.push_back([&field] { field = nullptr; });
    if (control) RouteEvents<T>(index, std::move(name));
  }

 private:
  template <class T>
  void RouteEvents(int index, std::string name) {
    if constexpr (std::is_same_v<T, engine::Button>)
      AddButtonClick(index, [this, name] { RouteClick(name); });
    else if constexpr (std::is_same_v<T, engine::Toggle>)
      AddToggleChanged(index, [this, name](bool isOn) { RouteToggleChanged(name, isOn); });
    else if constexpr (std::is_same_v<T, engine::Slider>)
      AddSliderChanged(index, [this, name](float v) { RouteSliderChanged(name, v); });
    else if constexpr (std::is_same_v<T, engine::InputField>)
      AddInputFieldChanged(index, [this, name](const std::string& v, bool end) { RouteInputFieldChanged(name, v, end); });
    else if constexpr (std::is_same_v<T, engine::Dropdown>)
      AddDropdownChanged(index, [this, name](int v) { RouteDropdownChanged(name, v); });
  }
  template <class T>
  T* NamedControl(int index, const std::string& name) const {
    engine::Component* entry = NamedEntry(index, name);
    if (!entry) return nullptr;
    if (T* control = dynamic_cast<T*>(entry)) return control;
    ReportWrongKind(name, *entry, typeid(T));
    return nullptr;
  }
  // The entry at `index` when it is a control named `name`; otherwise null, logged.
  engine::Component* NamedEntry(int index, const std::string& name) const;
  void ReportWrongKind(const std::string& name, const engine::Component& entry, const std::type_info& wanted) const;

  std::vector<std::function<void()>> resets_;
};
