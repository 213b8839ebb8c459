// UIBase: control event binding.
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/panels/UIBase.h"

void UIBase::AddButtonClick(engine::Button*, ClickFn, int) {}
void UIBase::AddButtonClick(int, ClickFn, int) {}
void UIBase::AddButtonClick(std::string_view, ClickFn, std::string_view, int) {}
void UIBase::AddButtonClick(engine::GameObject*, ClickFn, std::string_view, int) {}
void UIBase::AddButtonClick(engine::Transform*, ClickFn, std::string_view, int) {}

#define UIBASE_BINDING(Name, Control, Fn)                                      \
  void UIBase::Name(engine::Control*, Fn) {}                                   \
  void UIBase::Name(int, Fn) {}                                                \
  void UIBase::Name(std::string_view, Fn, std::string_view) {}                 \
  void UIBase::Name(engine::GameObject*, Fn, std::string_view) {}              \
  void UIBase::Name(engine::Transform*, Fn, std::string_view) {}
UIBASE_BINDING(AddSliderChanged, Slider, SliderFn)
UIBASE_BINDING(AddScrollChanged, ScrollRect, ScrollFn)
UIBASE_BINDING(AddToggleChanged, Toggle, ToggleFn)
UIBASE_BINDING(AddInputFieldChanged, InputField, InputFn)
UIBASE_BINDING(AddDropdownChanged, Dropdown, DropdownFn)
#undef UIBASE_BINDING
