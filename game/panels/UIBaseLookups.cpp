// UIBase: control lookups by path, label setters, layout refreshes and the guide arrow.
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/panels/UIBase.h"

engine::GameObject* UIBase::FindChild(std::string_view, std::string_view) const { return nullptr; }
engine::GameObject* UIBase::FindChild(engine::GameObject*, std::string_view) const { return nullptr; }
engine::GameObject* UIBase::FindChild(engine::Transform*, std::string_view) const { return nullptr; }
engine::GameObject* UIBase::FindChild(engine::Component*, std::string_view) const { return nullptr; }
engine::GameObject* UIBase::ObjectAtPath(std::string_view, std::string_view) const { return nullptr; }
engine::GameObject* UIBase::ObjectFrom(engine::GameObject*, std::string_view) const { return nullptr; }
engine::GameObject* UIBase::ObjectFrom(engine::Transform*, std::string_view) const { return nullptr; }

#define UIBASE_KIND_GETTER(Getter, Kind)                                                                      \
  engine::Kind* UIBase::Getter(std::string_view a, std::string_view b) const { return GetUIControl<engine::Kind>(a, b); } \
  engine::Kind* UIBase::Getter(engine::GameObject* a, std::string_view b) const {                            \
    return GetUIControl<engine::Kind>(a, b);                                                                 \
  }                                                                                                           \
  engine::Kind* UIBase::Getter(engine::Transform* a, std::string_view b) const {                             \
    return GetUIControl<engine::Kind>(a, b);                                                                 \
  }
UIBASE_KIND_GETTER(GetTextControl, Text)
UIBASE_KIND_GETTER(GetTextMeshControl, Text)
UIBASE_KIND_GETTER(GetButtonControl, Button)
UIBASE_KIND_GETTER(GetImageControl, Image)
UIBASE_KIND_GETTER(GetRawImageControl, RawImage)
UIBASE_KIND_GETTER(GetSliderControl, Slider)
UIBASE_KIND_GETTER(GetToggleControl, Toggle)
UIBASE_KIND_GETTER(GetToggleGroupControl, ToggleGroup)
UIBASE_KIND_GETTER(GetScrollbarControl, Scrollbar)
UIBASE_KIND_GETTER(GetInputFieldControl, InputField)
UIBASE_KIND_GETTER(GetScrollRectControl, ScrollRect)
UIBASE_KIND_GETTER(GetDropdownControl, Dropdown)
UIBASE_KIND_GETTER(GetVerticalLayoutGroupControl, VerticalLayoutGroup)
UIBASE_KIND_GETTER(GetHorizontalLayoutGroupControl, HorizontalLayoutGroup)
UIBASE_KIND_GETTER(GetGridLayoutGroupControl, GridLayoutGroup)
UIBASE_KIND_GETTER(GetContentSizeFitterControl, ContentSizeFitter)
UIBASE_KIND_GETTER(GetLayoutElementControl, LayoutElement)
UIBASE_KIND_GETTER(GetCanvasGroupControl, CanvasGroup)
#undef UIBASE_KIND_GETTER

void UIBase::SetActive(std::string_view, bool, std::string_view) const {}
void UIBase::SetActive(engine::GameObject*, bool, std::string_view) const {}
void UIBase::SetActive(engine::Transform*, bool, std::string_view) const {}
void UIBase::SetActive(engine::Component*, bool, std::string_view) const {}
void UIBase::SetText(std::string_view, const std::string&, std::string_view) const {}
void UIBase::SetText(engine::Text*, const std::string&, std::string_view) const {}
void UIBase::SetText(engine::GameObject*, const std::string&, std::string_view) const {}
void UIBase::SetText(engine::Transform*, const std::string&, std::string_view) const {}
void UIBase::SetTextMesh(std::string_view, const std::string&, std::string_view) const {}
void UIBase::SetTextMesh(engine::Text*, const std::string&, std::string_view) const {}
void UIBase::SetTextMesh(engine::GameObject*, const std::string&, std::string_view) const {}
void UIBase::SetTextMesh(engine::Component*, const std::string&, std::string_view) const {}
void UIBase::SetTextMesh(engine::Transform*, const std::string&, std::string_view) const {}
void UIBase::ForceRefreshContentSizeFitter(engine::Transform*) const {}
void UIBase::ForceRefreshContentSizeFitter(engine::GameObject*) const {}
engine::Routine UIBase::RefreshContentSizeFitter(engine::Ref<engine::Transform>) { co_return; }
void UIBase::ShowGuideArrow(engine::Vector3, engine::Transform*, int) {}
void UIBase::HideGuideArrow() {}
